// Renders the bundle's PNGs: every SVG source under its own name, and the exercise pictures
// and catalogue icons from the pose data.
// Usage: midline_render_art --poses POSES.txt --out FOLDER --stamp FILE SOURCE.svg...
#include "tools/Figure.h"
#include "tools/PoseFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>
#include <cstdlib>

namespace {

// The SVG text below repeats these sizes as plain numbers, in the background and the centre point,
// so they have to change together.
constexpr int pictureWidth = 600;
constexpr int pictureHeight = 450;
constexpr int iconSize = 120;

// The tool runs in build environments without a session; that warning is noise there.
void quietHandler(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (message.startsWith(QLatin1String("QStandardPaths:")))
        return;
    std::fprintf(stderr, "%s\n", qPrintable(message));
    if (type == QtFatalMsg)
        std::abort();
}

// Only prints; the caller still has to return its own failure.
void fail(const QString& message)
{
    std::fprintf(stderr, "midline_render_art: %s\n", qPrintable(message));
}

// Draws the SVG into a PNG at target and reports its own errors, so callers just pass the failure
// on. An empty size means the size the SVG itself declares.
bool renderSvg(const QByteArray& svg, QSize size, const QString& target)
{
    QSvgRenderer renderer(svg);
    if (!renderer.isValid()) {
        fail(target + QStringLiteral(": invalid SVG"));
        return false;
    }
    if (size.isEmpty())
        size = renderer.defaultSize();
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined contents, so without this fill the areas the SVG leaves open
    // would show garbage.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    painter.end();
    if (!image.save(target, "PNG")) {
        fail(target + QStringLiteral(": cannot write"));
        return false;
    }
    return true;
}

// The viewBox equals the pixel size, so one SVG unit is one pixel in the pictures built here.
QString svgHeader(int w, int h)
{
    return QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%2\" viewBox=\"0 "
                          "0 %1 %2\">\n")
        .arg(w)
        .arg(h);
}

// Framing shared by the poses of one exercise: one scale and one centre.
struct Frame
{
    // Pixels per model unit; the centre below is in model units, y up.
    double scale = 1;
    double centreX = 0;
    double centreY = 0;
};

// Takes the largest scale at which every pose fits the given pixel area, capped by maxScale. If
// the shared box is 245 wide and the tallest pose 150 high, limits of 490 by 330 allow 2.0 and
// 2.2, and a cap of 1.75 wins. The first pose's view decides for the whole group.
Frame frameFor(const QVector<const Figure::Pose*>& poses, Figure::Style style, double width, double height,
               double maxScale)
{
    QRectF all;
    double tallest = 0;
    for (const Figure::Pose* p : poses) {
        const QRectF b = Figure(*p, style).bounds();
        all = all.isNull() ? b : all.united(b);
        // Each floor pose is moved down to the floor by itself, so its own height counts. Boxes
        // from -120 to 100 and from -10 to 140 span 260 together, but neither needs more than 220.
        tallest = std::max(tallest, b.height());
    }
    // Poses on the floor each rest on it; seen from above, the exercise's whole extent is centred.
    const bool top = !poses.isEmpty() && poses.first()->view == Figure::View::Top;
    Frame f;
    f.scale = std::min({maxScale, width / all.width(), height / (top ? all.height() : tallest)});
    f.centreX = all.center().x();
    f.centreY = all.center().y();
    return f;
}

// Places a pose so its lowest point rests on the floor line or, seen from above, in the middle.
QPointF originFor(const Figure::Pose& pose, const Figure& figure, const Frame& frame, QPointF centre,
                  double floorY)
{
    // Puts the centre of the group's shared box on the picture's centre. The pose's own box plays
    // no part, so the pelvis stays in place from one picture to the next.
    if (pose.view == Figure::View::Top)
        return {centre.x() - frame.centreX * frame.scale, centre.y() + frame.centreY * frame.scale};
    // top() is the lowest model point because y points up there. With a floor at 372, a lowest
    // point of -125 and a scale of 1.6 the origin lands at 172, and that point maps back to 372.
    // The x uses the shared centre, so the pelvis doesn't shift sideways within an exercise.
    return {centre.x() - frame.centreX * frame.scale, floorY + figure.bounds().top() * frame.scale};
}

// Builds the layers from back to front: background, mat, ghost of the other pose, figure. other
// may be null, and then there is no ghost.
QString exercisePicture(const Figure::Pose& pose, const Figure::Pose* other, const Frame& frame)
{
    // Also the top of the mat's edge drawn below, so the figure's lowest point touches the mat.
    const double floorY = 372;
    // The centre of the picture and of the mat seen from above, which runs from 44 to 556 across
    // and from 100 to 350 down.
    const QPointF centre(300, 225);
    QString svg = svgHeader(pictureWidth, pictureHeight);
    svg += QStringLiteral(
        "<defs><linearGradient id=\"bg\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\">"
        "<stop offset=\"0\" stop-color=\"#262630\"/><stop offset=\"1\" "
        "stop-color=\"#18181F\"/></linearGradient>"
        "<radialGradient id=\"glow\" cx=\"0.5\" cy=\"0.5\" r=\"0.5\">"
        "<stop offset=\"0\" stop-color=\"#F5C518\" stop-opacity=\"0.10\"/>"
        "<stop offset=\"1\" stop-color=\"#F5C518\" stop-opacity=\"0\"/></radialGradient></defs>\n"
        "<rect width=\"600\" height=\"450\" rx=\"28\" fill=\"url(#bg)\"/>\n"
        "<ellipse cx=\"300\" cy=\"250\" rx=\"260\" ry=\"170\" fill=\"url(#glow)\"/>\n");
    // The mat the figure works on: its edge seen from the side, the whole mat seen from above.
    if (pose.view == Figure::View::Top)
        svg +=
            QStringLiteral("<rect x=\"44\" y=\"100\" width=\"512\" height=\"250\" rx=\"30\" fill=\"#2E2E39\" "
                           "stroke=\"#50505F\" stroke-width=\"3\"/>\n");
    else
        svg += QStringLiteral(
                   "<rect x=\"62\" y=\"%1\" width=\"476\" height=\"14\" rx=\"7\" fill=\"#3A3A47\"/>\n"
                   "<rect x=\"62\" y=\"%1\" width=\"476\" height=\"3\" rx=\"1.5\" fill=\"#50505F\"/>\n")
                   .arg(floorY);
    const Figure figure(pose, Figure::Style::Male);
    if (other) {
        // The ghost shares the frame but gets an origin from its own bounds, so both poses rest on
        // the same floor at the same scale.
        const Figure ghost(*other, Figure::Style::Male);
        svg += ghost.svg(originFor(*other, ghost, frame, centre, floorY), frame.scale, 1.0, true);
    }
    svg += figure.svg(originFor(pose, figure, frame, centre, floorY), frame.scale, 1.0);
    svg += QStringLiteral("</svg>\n");
    return svg;
}

// Frames the pose alone, not with its group, so an icon can use a larger part of its area than a
// shared frame would allow.
QString iconPicture(const Figure::Pose& pose, Figure::Style style)
{
    const double floorY = 92;
    const bool top = pose.view == Figure::View::Top;
    // The limits keep the figure within the tile, and from above within the mat, which is 100 by
    // 72 there.
    const Frame frame = frameFor({&pose}, style, 92, top ? 64 : 70, 0.6);
    QString svg = svgHeader(iconSize, iconSize);
    svg += QStringLiteral("<defs><linearGradient id=\"bg\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\">"
                          "<stop offset=\"0\" stop-color=\"#2C2C36\"/><stop offset=\"1\" "
                          "stop-color=\"#1F1F27\"/></linearGradient></defs>\n"
                          "<rect x=\"2\" y=\"2\" width=\"116\" height=\"116\" rx=\"24\" fill=\"url(#bg)\" "
                          "stroke=\"#3A3A47\" stroke-width=\"2\"/>\n");
    if (top)
        svg +=
            QStringLiteral("<rect x=\"10\" y=\"24\" width=\"100\" height=\"72\" rx=\"12\" fill=\"#2E2E39\" "
                           "stroke=\"#F5C518\" stroke-opacity=\"0.55\" stroke-width=\"2.5\"/>\n");
    else
        svg += QStringLiteral("<rect x=\"14\" y=\"%1\" width=\"92\" height=\"5\" rx=\"2.5\" fill=\"#F5C518\" "
                              "opacity=\"0.55\"/>\n")
                   .arg(floorY + 1);
    const Figure figure(pose, style);
    // Strokes are a quarter thicker than in the large pictures so that limbs still read at this
    // size: at a scale of 0.6 a limb is 12.75 pixels wide instead of 10.2.
    svg += figure.svg(originFor(pose, figure, frame, QPointF(60, 60), floorY), frame.scale, 1.25);
    svg += QStringLiteral("</svg>\n");
    return svg;
}

} // namespace

// Renders the SVG sources, then the exercise pictures, then the icons, and touches the stamp last.
// Any failure returns before that point, so the stamp is written only after a run in which every
// picture was saved. Exit code 2 means wrong usage, 1 a failed step.
int main(int argc, char** argv)
{
    // Rendering needs fonts but no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Installed before the application object exists, so that messages from its construction pass
    // through the filter as well.
    qInstallMessageHandler(quietHandler);
    QGuiApplication app(argc, argv);

    QString posesPath, outDir, stampPath;
    QStringList sources;
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--poses") && i + 1 < args.size())
            posesPath = args[++i];
        else if (args[i] == QLatin1String("--out") && i + 1 < args.size())
            outDir = args[++i];
        else if (args[i] == QLatin1String("--stamp") && i + 1 < args.size())
            stampPath = args[++i];
        else
            sources.append(args[i]);
    }
    // Only the output folder is required; without --poses or --stamp those steps are skipped.
    if (outDir.isEmpty()) {
        fail(QStringLiteral("usage: --poses POSES.txt --out FOLDER --stamp FILE SOURCE.svg..."));
        return 2;
    }
    QDir().mkpath(outDir);

    for (const QString& source : sources) {
        QFile file(source);
        if (!file.open(QIODevice::ReadOnly)) {
            fail(source + QStringLiteral(": cannot read"));
            return 1;
        }
        // completeBaseName() drops just the last suffix, so "a.b.svg" becomes "a.b.png".
        const QString target =
            outDir + QLatin1Char('/') + QFileInfo(source).completeBaseName() + QStringLiteral(".png");
        if (!renderSvg(file.readAll(), QSize(), target))
            return 1;
    }

    if (!posesPath.isEmpty()) {
        PoseFile poses;
        if (!poses.load(posesPath)) {
            fail(poses.error());
            return 1;
        }
        // The groups hold pointers into the list owned by poses, which stays valid because nothing
        // is loaded after this point.
        QHash<QString, QVector<const Figure::Pose*>> groups;
        for (const Figure::Pose& p : poses.poses())
            groups[PoseFile::groupOf(p.name)].append(&p);
        for (const Figure::Pose& p : poses.poses()) {
            const QVector<const Figure::Pose*>& group = groups[PoseFile::groupOf(p.name)];
            const bool top = p.view == Figure::View::Top; // inside the mat seen from above
            // From above, 440 by 210 leaves a margin of 36 and 20 pixels inside the mat of 512 by
            // 250. On the floor, a height of 330 ends 42 pixels below the picture's upper edge.
            const Frame frame =
                frameFor(group, Figure::Style::Male, top ? 440 : 490, top ? 210 : 330, top ? 2.4 : 1.75);
            // Each picture shows the other picture's moving limbs faintly, so the motion reads.
            const Figure::Pose* other = nullptr;
            // Poses are told apart by address, which works because p is a reference into the same
            // list the pointers came from; with a copy, a pose could become its own ghost. The
            // first other pose with an accent wins, so of three accented poses the first shows the
            // second, and the other two show the first.
            for (const Figure::Pose* q : group)
                if (q != &p && !q->accent.isEmpty()) {
                    other = q;
                    break;
                }
            const QString target = outDir + QLatin1Char('/') + p.name + QStringLiteral(".png");
            if (!renderSvg(exercisePicture(p, other, frame).toUtf8(), QSize(pictureWidth, pictureHeight),
                           target))
                return 1;
        }
        for (const PoseFile::Icon& icon : poses.icons()) {
            // find() can't return null here: load() refuses an icon whose pose is unknown.
            const Figure::Pose& pose = *poses.find(icon.pose);
            // Each icon gives two files, the male figure under the plain name and the female one
            // with "_f" added.
            if (!renderSvg(iconPicture(pose, Figure::Style::Male).toUtf8(), QSize(iconSize, iconSize),
                           outDir + QLatin1Char('/') + icon.name + QStringLiteral(".png")) ||
                !renderSvg(iconPicture(pose, Figure::Style::Female).toUtf8(), QSize(iconSize, iconSize),
                           outDir + QLatin1Char('/') + icon.name + QStringLiteral("_f.png")))
                return 1;
        }
    }

    if (!stampPath.isEmpty()) {
        // Opening the file for writing already creates or empties it; nothing needs to be written
        // into it.
        QFile stamp(stampPath);
        if (!stamp.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            fail(stampPath + QStringLiteral(": cannot write"));
            return 1;
        }
    }
    return 0;
}
