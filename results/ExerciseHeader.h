#pragma once
#include <QList>
#include <QPixmap>
#include <QString>

class ImageView;
class Label;
class TextView;

// The top of the exercise pages: name, description and the looping pictures of one exercise, read
// from the exercise database's row of that id.
struct ExerciseHeader
{
    bool found = false; // the database opened and has the row
    QString name;
    QString description;
    QList<QPixmap> frames; // the bundle images that columns 3 to 6 name, in column order

    static ExerciseHeader read(int exerciseId);
    // Fills the views; without a row they keep what the layout gave them. The frames loop, one
    // pass every 2 seconds.
    void applyTo(Label* nameLabel, TextView* descriptionView, ImageView* pictures) const;

    static constexpr double kAnimationSeconds = 2.0;
};
