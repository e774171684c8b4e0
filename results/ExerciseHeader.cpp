/*
 * Looks up one exercise by id and copies its texts and pictures out of the database, so that the
 * result can fill a page after the connection is gone.
 */
#include "results/ExerciseHeader.h"

#include "data/SqliteDatabase.h"
#include "data/Utility.h"
#include "platform/Bundle.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/TextView.h"

ExerciseHeader ExerciseHeader::read(int exerciseId)
{
    ExerciseHeader header;
    const QString path = Utility::getResourseDatabasePath();
    if (path.isEmpty())
        return header;
    SqliteDatabase db(path, SqliteDatabase::Mode::ReadOnly);
    SqliteStatement st(db, QStringLiteral("SELECT * FROM exercise where exercise_id = ?"));
    if (!st.bindInt(1, exerciseId) || !st.step())
        return header;
    header.found = true;
    header.name = Utility::Get_SQL_StringField(st.handle(), 1);
    header.description = Utility::Get_SQL_StringField(st.handle(), 2);
    const int columns = sqlite3_column_count(st.handle());
    // Columns count from 0, while the bound parameter above counts from 1. A table of 5 columns
    // ends the loop after column 4. An empty name or a picture that doesn't load is skipped, so
    // frames holds 0 to 4 pictures without gaps.
    for (int column = 3; column <= 6 && column < columns; ++column) {
        const QString name = Utility::Get_SQL_StringField(st.handle(), column).trimmed();
        const QPixmap frame = name.isEmpty() ? QPixmap() : Bundle::main().image(name);
        if (!frame.isNull())
            header.frames.append(frame);
    }
    return header;
}

void ExerciseHeader::applyTo(Label* nameLabel, TextView* descriptionView, ImageView* pictures) const
{
    if (!found)
        return;
    if (nameLabel)
        nameLabel->setText(name);
    if (descriptionView)
        descriptionView->setText(description);
    if (pictures) {
        pictures->setAnimationImages(frames);
        pictures->setAnimationDuration(kAnimationSeconds);
        pictures->startAnimating();
    }
}
