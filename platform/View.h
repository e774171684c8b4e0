#pragma once
#include <QColor>
#include <QPointF>
#include <QRect>
#include <QString>
#include <functional>
#include <memory>

class QObject;
class QWidget;

// Frames and looks of plain widgets, as the screens describe them.
namespace View {
QRect frame(const QWidget* view); // geometry in the parent's coordinates
void setFrame(QWidget* view, const QRect& frame);
QRect bounds(const QWidget* view);                // (0, 0, width, height)
void addSubview(QWidget* parent, QWidget* child); // reparents, shows and raises to the top
void removeFromSuperview(QWidget* view);          // hides and detaches; the caller owns it again
// A clear cover over view that takes every press, wheel turn and key while a transition runs: input
// mid-slide reaches neither screen, as on the platform the screens were designed for. It goes when
// the last copy of the handle does (kept by the transition's completion, which goes also when an
// animation is dropped unfinished). Null for a null view.
std::shared_ptr<QWidget> shieldInput(QWidget* view);
void setBackgroundColor(QWidget* view, const QColor& color);
QColor backgroundColor(const QWidget* view); // invalid when none was set
void setCornerRadius(QWidget* view, double radius);
// Drop shadow (colour with opacity, blur radius, offset). A null colour removes it.
void setShadow(QWidget* view, const QColor& color, double opacity, double radius, QPointF offset);
void setAlpha(QWidget* view, double alpha);
double alpha(const QWidget* view);
// A widget's own look set by the layout file or code: text colour, font by family and size.
void setTextColor(QWidget* view, const QColor& color);
} // namespace View

// Animations on the RunLoop (exact under virtual time; about 60 steps a second).
namespace Animation {
using Step = std::function<void(double progress)>; // 0 .. 1, eased in-out
// Runs step over duration seconds, then done(finished). A null owner never cancels.
quint64 run(const QObject* owner, double duration, Step step, std::function<void(bool)> done = {});
void cancel(quint64 id); // done(false)
void finish(quint64 id); // jumps to the end at once: step(1), then done(true)
bool isRunning(quint64 id);
// Conveniences.
quint64 frame(QWidget* view, const QRect& to, double duration, std::function<void(bool)> done = {});
quint64 alpha(QWidget* view, double to, double duration, std::function<void(bool)> done = {});
} // namespace Animation
