#pragma once
#include <QHash>
#include <QPointF>
#include <QRectF>
#include <QSet>
#include <QString>
#include <QVector>
#include <optional>

// The one figure every exercise picture and catalogue icon is drawn with. A pose is a handful
// of absolute segment angles (degrees, 0 = right, 90 = up) from the pelvis outwards, so every
// picture keeps the same proportions and style. The figure's front is its torso direction
// turned 90 degrees clockwise: lying on the back means a torso of 180 (head to the left).
class Figure
{
public:
    // Top: lying on the mat, seen from above (drawn like Front, framed on the mat).
    enum class View { Side, Front, Top };
    enum class Style { Male, Female };

    struct Pose
    {
        QString name;
        View view = View::Side;
        double torso = 90, curl = 0;
        std::optional<double> head;
        double arm = 270, fore = 270, thigh = 270, shin = 270;
        // The far side's limbs (the figure's other side in a front view); unset copies the near side.
        std::optional<double> farArm, farFore, farThigh, farShin;
        std::optional<double> foot, farFoot;
        // Length of a segment against its full length, for one that points towards the viewer.
        // Keys: torso, arm, fore, farm, ffore, thigh, shin, fthigh, fshin (far ones default to near).
        QHash<QString, double> length;
        double lengthOf(const QString& segment) const;
        // Segments drawn in the accent colour: torso, arm, fore, farm, ffore, thigh, shin, fthigh, fshin.
        QSet<QString> accent;
    };

    Figure(const Pose& pose, Style style);

    // Model space (y up, pelvis at the origin), including the strokes' thickness.
    QRectF bounds() const;

    // SVG elements of the figure. A model point p lands at (origin.x + p.x * scale,
    // origin.y - p.y * scale). A ghost draws only the accented segments, faintly.
    QString svg(QPointF origin, double scale, double strokeScale, bool ghost = false) const;

private:
    struct Segment
    {
        QString id;
        QVector<QPointF> points;
        double width;
        bool far;
    };

    QPointF m_pelvis, m_shoulder, m_spineControl, m_head, m_neck;
    QPointF m_nearHip, m_farHip, m_nearShoulder, m_farShoulder;
    QVector<Segment> m_segments;     // in drawing order
    QVector<QPointF> m_torsoOutline; // front and top views
    double m_headRadius = 0;
    QPointF m_ponytail;
    bool m_female = false;
    Pose m_pose;
};
