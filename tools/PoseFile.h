#pragma once
#include "tools/Figure.h"

#include <QString>
#include <QVector>

// The exercise pictures as data, one line each:
//   pose crunch_1 torso=180 thigh=50 shin=297 foot=0 accent=torso
//   icon icon_crunch crunch_2
// Poses that share a name up to the last '_' form one exercise and are framed together,
// so the figure does not jump between its two pictures.
class PoseFile
{
public:
    struct Icon
    {
        QString name;
        QString pose;
    };

    bool load(const QString& path);
    QString error() const { return m_error; }

    const QVector<Figure::Pose>& poses() const { return m_poses; }
    const QVector<Icon>& icons() const { return m_icons; }
    const Figure::Pose* find(const QString& name) const;
    static QString groupOf(const QString& poseName);

private:
    bool parsePose(const QStringList& words, int line);

    QVector<Figure::Pose> m_poses;
    QVector<Icon> m_icons;
    QString m_error;
};
