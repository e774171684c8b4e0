/*
 * Reads the pose text line by line into two lists, poses and icons, and stops at the first line it
 * can't accept. load() cuts comments and splits the words, then hands pose lines to parsePose()
 * and deals with icon lines itself. Both check names through find(), which makes the order of
 * lines matter: an icon has to come after the pose it uses. A failure returns false with the
 * reason in m_error, and entries read before it stay in the lists.
 */
#include "tools/PoseFile.h"

#include <QFile>
#include <QRegularExpression>

bool PoseFile::load(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        m_error = path + QStringLiteral(": cannot read");
        return false;
    }
    // Counted from 1 and raised before any line is skipped, so messages match the numbers an
    // editor shows.
    int line = 0;
    while (!file.atEnd()) {
        ++line;
        QString text = QString::fromUtf8(file.readLine());
        // A '#' starts a comment anywhere in a line, so names and values can't contain one.
        const int hash = text.indexOf(QLatin1Char('#'));
        if (hash >= 0)
            text.truncate(hash);
        const QStringList words = text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
        if (words.isEmpty())
            continue;
        if (words[0] == QLatin1String("pose")) {
            if (!parsePose(words, line))
                return false;
        } else if (words[0] == QLatin1String("icon") && words.size() == 3) {
            // Because of this check a caller can look up the pose of a loaded icon without
            // handling a null result.
            if (!find(words[2])) {
                m_error = QStringLiteral("line %1: icon of unknown pose %2").arg(line).arg(words[2]);
                return false;
            }
            m_icons.append({words[1], words[2]});
        } else {
            // An icon line with too few or too many words ends up here as well.
            m_error = QStringLiteral("line %1: cannot read \"%2\"").arg(line).arg(text.trimmed());
            return false;
        }
    }
    return true;
}

// The pointer refers to an element of m_poses, so it holds only until another pose is appended.
// Returns null for an unknown name.
const Figure::Pose* PoseFile::find(const QString& name) const
{
    for (const Figure::Pose& p : m_poses)
        if (p.name == name)
            return &p;
    return nullptr;
}

// "crunch_1" gives "crunch". A name without '_', or with its only one in front, is its own group,
// so a name that isn't empty never yields an empty group.
QString PoseFile::groupOf(const QString& poseName)
{
    const int cut = poseName.lastIndexOf(QLatin1Char('_'));
    return cut > 0 ? poseName.left(cut) : poseName;
}

// Starts from the defaults of Pose and overrides what the line names; if a number key is repeated,
// the last one counts. The pose joins the list only after its whole line has been accepted.
bool PoseFile::parsePose(const QStringList& words, int line)
{
    if (words.size() < 2) {
        m_error = QStringLiteral("line %1: pose without a name").arg(line);
        return false;
    }
    Figure::Pose pose;
    pose.name = words[1];
    if (find(pose.name)) {
        m_error = QStringLiteral("line %1: pose %2 given twice").arg(line).arg(pose.name);
        return false;
    }
    for (int i = 2; i < words.size(); ++i) {
        // Without a '=' the index is -1, so left() returns the whole word as the key and the value
        // stays empty. A bare "arm" is then reported as not a number.
        const int eq = words[i].indexOf(QLatin1Char('='));
        const QString key = words[i].left(eq);
        const QString value = eq > 0 ? words[i].mid(eq + 1) : QString();
        // view and accent hold words, so they have to be handled before the conversion to a number
        // below.
        if (key == QLatin1String("view")) {
            if (value == QLatin1String("side"))
                pose.view = Figure::View::Side;
            else if (value == QLatin1String("front"))
                pose.view = Figure::View::Front;
            else if (value == QLatin1String("top"))
                pose.view = Figure::View::Top;
            else {
                m_error = QStringLiteral("line %1: view must be side, front or top").arg(line);
                return false;
            }
            continue;
        }
        static const QStringList segments = {
            QStringLiteral("torso"), QStringLiteral("arm"),    QStringLiteral("fore"),
            QStringLiteral("farm"),  QStringLiteral("ffore"),  QStringLiteral("thigh"),
            QStringLiteral("shin"),  QStringLiteral("fthigh"), QStringLiteral("fshin")};
        if (key == QLatin1String("accent")) {
            for (const QString& part : value.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
                // These ids must match the ones Figure gives its segments, since it looks up
                // accents and lengths by the same strings.
                if (!segments.contains(part)) {
                    m_error = QStringLiteral("line %1: no segment %2 to accent").arg(line).arg(part);
                    return false;
                }
                pose.accent.insert(part);
            }
            continue;
        }
        bool ok = false;
        const double angle = value.toDouble(&ok);
        if (!ok) {
            m_error = QStringLiteral("line %1: %2 is not a number").arg(line).arg(words[i]);
            return false;
        }
        // "armlen=0.5" is stored as 0.5 under "arm". A key such as "headlen" has no segment behind
        // it and falls through to the unknown key message.
        if (key.endsWith(QLatin1String("len")) && segments.contains(key.chopped(3))) {
            if (angle <= 0 || angle > 1.5) {
                m_error = QStringLiteral("line %1: %2 must lie above 0 and up to 1.5").arg(line).arg(key);
                return false;
            }
            pose.length.insert(key.chopped(3), angle);
            continue;
        }
        // Setting an optional field counts even when the value is 0: "foot=0" fixes the foot's
        // direction, while leaving it out makes Figure derive one.
        if (key == QLatin1String("torso"))
            pose.torso = angle;
        else if (key == QLatin1String("curl"))
            pose.curl = angle;
        else if (key == QLatin1String("head"))
            pose.head = angle;
        else if (key == QLatin1String("arm"))
            pose.arm = angle;
        else if (key == QLatin1String("fore"))
            pose.fore = angle;
        else if (key == QLatin1String("farm"))
            pose.farArm = angle;
        else if (key == QLatin1String("ffore"))
            pose.farFore = angle;
        else if (key == QLatin1String("thigh"))
            pose.thigh = angle;
        else if (key == QLatin1String("shin"))
            pose.shin = angle;
        else if (key == QLatin1String("fthigh"))
            pose.farThigh = angle;
        else if (key == QLatin1String("fshin"))
            pose.farShin = angle;
        else if (key == QLatin1String("foot"))
            pose.foot = angle;
        else if (key == QLatin1String("ffoot"))
            pose.farFoot = angle;
        else {
            m_error = QStringLiteral("line %1: unknown key %2").arg(line).arg(key);
            return false;
        }
    }
    m_poses.append(pose);
    return true;
}
