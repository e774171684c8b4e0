/*
 * Turns a pose, given as absolute angles, into joint positions once and then draws them as SVG.
 * The constructor does all the geometry in y-up model units with the pelvis at the origin, and
 * fills a list of limb segments whose order is also the drawing order. bounds() and svg() only
 * read that result, so callers can measure a figure first, choose a scale and origin from the box,
 * and then draw it. The torso, neck, head and ponytail are kept outside the segment list and have
 * their own steps in both methods.
 */
#include "tools/Figure.h"

#include <QtMath>

namespace {

// Proportions in model units; the renderer scales the whole figure to its picture.
constexpr double torsoLength = 80;
constexpr double neckLength = 7;
constexpr double headRadius = 17;
constexpr double upperArm = 44;
constexpr double foreArm = 40;
constexpr double thighLength = 62;
constexpr double shinLength = 56;
constexpr double footLength = 15;
constexpr double limbWidth = 17;
constexpr double torsoWidth = 28;

const QString light = QStringLiteral("#ECECF2");
const QString dim = QStringLiteral("#7E7E8C");
const QString accent = QStringLiteral("#F5C518");
const QString accentDim = QStringLiteral("#A8871A");
const QString hair = QStringLiteral("#C9C9D3");
const QString mat = QStringLiteral("#2E2E39"); // the mat seen from above, as the pictures draw it

// Unit vector in y-up space: 0 gives (1, 0), 90 gives (0, 1) and 270 points straight down.
QPointF direction(double degrees)
{
    const double r = qDegreesToRadians(degrees);
    return {qCos(r), qSin(r)};
}

// Positive degrees turn counterclockwise because y points up. Turning (0, 1) by -90 gives (1, 0),
// so an upright figure seen from the side faces right.
QPointF turned(QPointF v, double degrees)
{
    const double r = qDegreesToRadians(degrees);
    return {v.x() * qCos(r) - v.y() * qSin(r), v.x() * qSin(r) + v.y() * qCos(r)};
}

// Fixed notation with one decimal keeps exponents, which a plain format could produce for tiny
// values, out of the path data.
QString number(double v)
{
    return QString::number(v, 'f', 1);
}

} // namespace

// Returns a factor, not a length: the constructor multiplies it with the segment's full length. A
// far segment's own entry wins, then the near one's, then 1.0. With only fore set to 0.5, ffore
// also gives 0.5.
double Figure::Pose::lengthOf(const QString& segment) const
{
    if (const auto it = length.constFind(segment); it != length.constEnd())
        return *it;
    // A far segment without its own length follows the near one.
    static const QHash<QString, QString> nearOf = {{QStringLiteral("farm"), QStringLiteral("arm")},
                                                   {QStringLiteral("ffore"), QStringLiteral("fore")},
                                                   {QStringLiteral("fthigh"), QStringLiteral("thigh")},
                                                   {QStringLiteral("fshin"), QStringLiteral("shin")}};
    // Near segments and the torso are not in the table, so they come back empty here and keep
    // their full length.
    const QString near = nearOf.value(segment);
    return near.isEmpty() ? 1.0 : length.value(near, 1.0);
}

Figure::Figure(const Pose& pose, Style style) : m_female(style == Style::Female), m_pose(pose)
{
    // Front and top views spread the shoulders and hips across the body; a side view stacks them.
    const bool front = pose.view != View::Side;
    const QPointF up = direction(pose.torso);
    const QPointF frontward = turned(up, -90);
    m_pelvis = {0, 0};
    m_shoulder = m_pelvis + up * torsoLength * pose.lengthOf(QStringLiteral("torso"));
    // A positive curl pushes the control point towards the back and rounds the spine. The
    // quadratic curve passes halfway to its control point, so a curl of 20 moves the middle of the
    // back by 10.
    m_spineControl = (m_pelvis + m_shoulder) / 2 - frontward * pose.curl;
    m_neck = m_shoulder;
    m_headRadius = headRadius;
    // The centre lies 24 units from the neck point, so the head's edge starts 7 units away.
    // Without an angle of its own the head continues the torso's line.
    m_head = m_neck + direction(pose.head.value_or(pose.torso)) * (neckLength + headRadius);
    if (m_female) {
        const QPointF headUp = direction(pose.head.value_or(pose.torso));
        // In front and top views the ponytail shows beyond the crown; from the side it sits behind
        // the head and slightly lower. Its distance exceeds the head's radius, so part of it stays
        // visible once the head is drawn over it.
        m_ponytail = front ? m_head + headUp * (headRadius + 4)
                           : m_head - turned(headUp, -90) * (headRadius + 3) - headUp * 4;
    }

    // Zero in a side view, which puts the near and far joints on the same point.
    const double shoulderHalf = front ? (m_female ? 17 : 21) : 0;
    const double hipHalf = front ? (m_female ? 14 : 11) : 0;
    // For an upright figure this points left, so subtracting it puts the near joints on the
    // picture's right and the far ones on its left.
    const QPointF across = turned(up, 90);
    // Arms start a little below the top of the spine.
    const QPointF armRoot = m_shoulder - up * 7;
    m_nearShoulder = armRoot - across * shoulderHalf;
    m_farShoulder = armRoot + across * shoulderHalf;
    m_nearHip = m_pelvis - across * hipHalf;
    m_farHip = m_pelvis + across * hipHalf;
    if (front)
        m_torsoOutline = {m_nearHip, m_nearShoulder + up * 5, m_farShoulder + up * 5, m_farHip};

    // Both angles are absolute, so a limb is straight when they are equal, and turning the upper
    // part moves the lower one without rotating it. Returns root, joint and end.
    auto limb = [](QPointF root, double a1, double l1, double a2, double l2) {
        const QPointF joint = root + direction(a1) * l1;
        return QVector<QPointF>{root, joint, joint + direction(a2) * l2};
    };
    auto leg = [&](QPointF hip, double thigh, double shin, std::optional<double> foot, const QString& thighId,
                   const QString& shinId) {
        // The foot becomes a fourth point of the leg in side views only. It defaults to a right
        // angle with the shin: a shin of 270 gives 360, which points right, the way an upright
        // figure faces.
        QVector<QPointF> points =
            limb(hip, thigh, thighLength * pose.lengthOf(thighId), shin, shinLength * pose.lengthOf(shinId));
        if (!front)
            points.append(points.last() + direction(foot.value_or(shin + 90)) * footLength);
        return points;
    };

    const double farArm = pose.farArm.value_or(pose.arm);
    const double farFore = pose.farFore.value_or(pose.fore);
    const double farThigh = pose.farThigh.value_or(pose.thigh);
    const double farShin = pose.farShin.value_or(pose.shin);
    // This stays empty when neither foot is set, so that leg() can derive the default from the far
    // shin rather than the near one.
    const std::optional<double> farFoot = pose.farFoot ? pose.farFoot : pose.foot;

    // Upper and lower limb segments are separate so either can carry the accent.
    auto addLimb = [&](const QString& upperId, const QString& lowerId, QVector<QPointF> points, bool far) {
        // The two parts share the joint point, so their round caps close the bend. The lower part
        // takes all points from the joint on, which is how the foot gets the shin's id and colour.
        m_segments.append({upperId, {points[0], points[1]}, limbWidth, far});
        m_segments.append({lowerId, points.mid(1), limbWidth, far});
    };
    auto arm = [&](QPointF shoulder, double upper, double lower, const QString& upperId,
                   const QString& lowerId) {
        return limb(shoulder, upper, upperArm * pose.lengthOf(upperId), lower,
                    foreArm * pose.lengthOf(lowerId));
    };
    const QString farm = QStringLiteral("farm"), ffore = QStringLiteral("ffore"),
                  fthigh = QStringLiteral("fthigh"), fshin = QStringLiteral("fshin"),
                  nearArm = QStringLiteral("arm"), fore = QStringLiteral("fore"),
                  thigh = QStringLiteral("thigh"), shin = QStringLiteral("shin");
    // The order of these four calls decides what covers what: far arm, far leg, near leg, near
    // arm. Front and top views mark nothing as far, so both sides get the same brightness and are
    // drawn over the torso.
    addLimb(farm, ffore, arm(m_farShoulder, farArm, farFore, farm, ffore), !front);
    addLimb(fthigh, fshin, leg(m_farHip, farThigh, farShin, farFoot, fthigh, fshin), !front);
    addLimb(thigh, shin, leg(m_nearHip, pose.thigh, pose.shin, pose.foot, thigh, shin), false);
    addLimb(nearArm, fore, arm(m_nearShoulder, pose.arm, pose.fore, nearArm, fore), false);
}

QRectF Figure::bounds() const
{
    // A rectangle without size is null to Qt, and uniting it with another gives the other one. The
    // pelvis itself comes in with the first spine sample.
    QRectF box(m_pelvis, QSizeF(0, 0));
    auto include = [&box](QPointF p, double radius) {
        box = box.united(QRectF(p.x() - radius, p.y() - radius, 2 * radius, 2 * radius));
    };
    for (const Segment& s : m_segments)
        for (QPointF p : s.points)
            include(p, s.width / 2);
    // The step of 0.125 is exact in binary, so t reaches 1.0 precisely and the shoulder end is
    // sampled too.
    for (double t = 0; t <= 1.0; t += 0.125) { // the spine is a curve: sample it
        const QPointF p =
            (1 - t) * (1 - t) * m_pelvis + 2 * t * (1 - t) * m_spineControl + t * t * m_shoulder;
        include(p, torsoWidth / 2);
    }
    include(m_head, m_headRadius);
    if (m_female)
        include(m_ponytail, 9);
    // With y pointing up, top() of this box is the smallest y and so the figure's lowest point.
    // Code that stands the figure on a floor relies on this.
    return box;
}

// Later elements cover earlier ones in SVG, so the order of the steps below is the figure's depth
// order.
QString Figure::svg(QPointF origin, double scale, double strokeScale, bool ghost) const
{
    // SVG has y pointing down, hence the minus sign for y.
    auto map = [&](QPointF p) { return QPointF(origin.x() + p.x() * scale, origin.y() - p.y() * scale); };
    auto pathOf = [&](const QVector<QPointF>& points) {
        QString d;
        for (int i = 0; i < points.size(); ++i) {
            const QPointF q = map(points[i]);
            d += (i ? QStringLiteral(" L") : QStringLiteral("M")) + number(q.x()) + QLatin1Char(' ') +
                 number(q.y());
        }
        return d;
    };
    auto stroke = [&](const QString& d, const QString& colour, double width) {
        // The three-argument arg() fills all markers in one pass, so inserted text is not searched
        // for markers again.
        return QStringLiteral("<path d=\"%1\" fill=\"none\" stroke=\"%2\" stroke-width=\"%3\" "
                              "stroke-linecap=\"round\" stroke-linejoin=\"round\"/>\n")
            .arg(d, colour, number(width * scale * strokeScale));
    };
    // An accented far limb gets the darker accent, so that depth still reads.
    auto colourOf = [&](const QString& id, bool far) {
        if (m_pose.accent.contains(id))
            return far ? accentDim : accent;
        return far ? dim : light;
    };

    QString out;
    if (ghost) {
        out += QStringLiteral("<g opacity=\"0.22\">\n");
        for (const Segment& s : m_segments)
            if (m_pose.accent.contains(s.id))
                out += stroke(pathOf(s.points), accent, s.width);
        out += QStringLiteral("</g>\n");
        return out;
    }

    // Far limbs first, then the body, then the near limbs over it.
    for (const Segment& s : m_segments)
        if (s.far)
            out += stroke(pathOf(s.points), colourOf(s.id, true), s.width);

    const QString torsoColour = colourOf(QStringLiteral("torso"), false);
    // The outline is filled and also stroked in the same colour, which rounds its corners and
    // widens it by half a limb's width on each side.
    if (m_pose.view != View::Side) {
        QString d = pathOf(m_torsoOutline) + QStringLiteral(" Z");
        out +=
            QStringLiteral(
                "<path d=\"%1\" fill=\"%2\" stroke=\"%2\" stroke-width=\"%3\" stroke-linejoin=\"round\"/>\n")
                .arg(d, torsoColour, number(limbWidth * scale * strokeScale));
    } else {
        const QPointF a = map(m_pelvis), c = map(m_spineControl), b = map(m_shoulder);
        const QString d = QStringLiteral("M%1 %2 Q%3 %4 %5 %6")
                              .arg(number(a.x()), number(a.y()), number(c.x()), number(c.y()), number(b.x()),
                                   number(b.y()));
        out += stroke(d, torsoColour, torsoWidth);
    }
    if (m_pose.view == View::Top) {
        // Seen from above the arms lie along the body: an edge in the mat's colour keeps them
        // apart from it. All edges go first, so they never cut into the arms themselves.
        static const QSet<QString> arms = {QStringLiteral("arm"), QStringLiteral("fore"),
                                           QStringLiteral("farm"), QStringLiteral("ffore")};
        // The extra 7 units leave an edge of 3.5 on either side of the arm that is drawn over it
        // below.
        for (const Segment& s : m_segments)
            if (arms.contains(s.id))
                out += stroke(pathOf(s.points), mat, s.width + 7);
    }
    for (const Segment& s : m_segments)
        if (!s.far)
            out += stroke(pathOf(s.points), colourOf(s.id, false), s.width);
    // Neck and head last, over any limb that passes behind them; the female figure has a ponytail.
    out += stroke(pathOf({m_neck, m_head}), light, limbWidth * 0.8);
    // Drawn before the head, which covers the inner part of the circle.
    if (m_female) {
        const QPointF p = map(m_ponytail);
        out += QStringLiteral("<circle cx=\"%1\" cy=\"%2\" r=\"%3\" fill=\"%4\"/>\n")
                   .arg(number(p.x()), number(p.y()), number(8.5 * scale * strokeScale), hair);
    }
    const QPointF h = map(m_head);
    // The head grows less than the strokes and never shrinks below its own size: a strokeScale of
    // 1.25 gives a factor of 1.125, and 1.0 gives 1.0.
    out += QStringLiteral("<circle cx=\"%1\" cy=\"%2\" r=\"%3\" fill=\"%4\"/>\n")
               .arg(number(h.x()), number(h.y()),
                    number(m_headRadius * scale * std::max(1.0, strokeScale * 0.9)), light);

    return out;
}
