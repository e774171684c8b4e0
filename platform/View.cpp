/*
 * Gives plain widgets their colours, corners, shadows and fades, and moves them with timed
 * animations. The look setters store a value as a dynamic property on the widget and then rebuild
 * its style sheet from the stored values, so they can be called in any order. A widget holds one
 * graphics effect, which a shadow and a fade have to share: the shadow is remembered in a property
 * while the fade is in place. Running animations sit in one table and are driven by id from the
 * run loop. An entry leaves the table before its completion runs, so a completion is called at
 * most once.
 */
#include "platform/View.h"

#include "platform/Label.h"
#include "platform/RunLoop.h"
#include "platform/TextView.h"
#include "platform/Window.h"

#include <QAbstractButton>
#include <QGraphicsDropShadowEffect>
#include <QGraphicsOpacityEffect>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QRegularExpression>
#include <QWheelEvent>
#include <QWidget>
#include <cmath>
#include <memory>

namespace {
const char* const kBackgroundColor = "backgroundColor";
const char* const kCornerRadius = "cornerRadius";
const char* const kTextColor = "midlineTextColor";
const char* const kStyleId = "midlineViewId";
const char* const kShadow = "midlineShadow"; // remembered while an opacity effect holds the slot
// These mark the generated rule inside a style sheet, so the next pass can cut out that text and
// leave the rest.
const QString kBegin = QStringLiteral("/*view*/");
const QString kEnd = QStringLiteral("/*end view*/");

QString rgba(const QColor& c)
{
    return QStringLiteral("rgba(%1, %2, %3, %4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alpha());
}

// Builds the declarations from the stored properties; an unset one adds nothing. A background of
// (35, 35, 43) with radius 8.4 gives "background-color: rgba(35, 35, 43, 255); border-radius:
// 8px;".
QString declarations(const QWidget* view)
{
    QString out;
    const QColor bg = view->property(kBackgroundColor).value<QColor>();
    if (bg.isValid())
        out += QStringLiteral("background-color: %1; ").arg(rgba(bg));
    const QVariant radius = view->property(kCornerRadius);
    if (radius.isValid() && radius.toDouble() > 0)
        out += QStringLiteral("border-radius: %1px; ").arg(qRound(radius.toDouble()));
    const QColor text = view->property(kTextColor).value<QColor>();
    if (text.isValid())
        out += QStringLiteral("color: %1; ").arg(rgba(text));
    return out.trimmed();
}

// Our looks live in the widget's own style sheet, which wins over the app's class rules. Leaf widgets
// (labels, buttons) keep plain declarations, as their own setters write them; anything that may hold
// subviews gets a rule for itself alone, so children do not inherit its background.
void applyLook(QWidget* view)
{
    QString sheet = view->styleSheet();
    const int begin = sheet.indexOf(kBegin);
    if (begin >= 0) {
        const int end = sheet.indexOf(kEnd, begin);
        sheet.remove(begin, end >= 0 ? end + kEnd.size() - begin : sheet.size() - begin);
    }
    sheet = sheet.trimmed();
    const QString own = declarations(view);
    const bool leaf = qobject_cast<QLabel*>(view) || qobject_cast<QAbstractButton*>(view);
    if (leaf && !sheet.contains(QLatin1Char('{'))) {
        // The lookbehind stops "color" from matching at the tail of a longer name: in "color: red;
        // selection-color: blue" the first declaration goes and the second stays.
        static const QRegularExpression ours(
            QStringLiteral("(?<![-\\w])(background-color|border-radius|color)\\s*:[^;]*;?"));
        sheet.remove(ours);
        sheet = sheet.trimmed();
        if (!sheet.isEmpty() && !sheet.endsWith(QLatin1Char(';')))
            sheet += QLatin1Char(';');
        view->setStyleSheet(own.isEmpty() ? sheet : (sheet.isEmpty() ? own : sheet + QLatin1Char(' ') + own));
        return;
    }
    // Bare declarations cannot stand beside a rule in one sheet. The universal rule keeps their
    // reach, the widget and its descendants, and its brace keeps them from being wrapped again
    // next time.
    if (!sheet.isEmpty() && !sheet.contains(QLatin1Char('{')))
        sheet = QStringLiteral("* { %1 }").arg(sheet);
    if (!own.isEmpty()) {
        // The number is given once and kept, so the selector below goes on matching this widget
        // alone. It has to be set before the sheet is applied, because the selector reads the
        // property.
        static int nextId = 1;
        if (!view->property(kStyleId).isValid())
            view->setProperty(kStyleId, nextId++);
        // Without this attribute a plain QWidget subclass does not paint a background that comes
        // from a style sheet.
        view->setAttribute(Qt::WA_StyledBackground, true);
        const QString rule =
            QStringLiteral("%1 *[%2=\"%3\"] { %4 } %5")
                .arg(kBegin, QLatin1String(kStyleId), view->property(kStyleId).toString(), own, kEnd);
        sheet = sheet.isEmpty() ? rule : sheet + QLatin1Char(' ') + rule;
    }
    view->setStyleSheet(sheet);
}

// The full recipe of a shadow, kept apart from the effect object because Qt deletes that object
// when another effect replaces it.
struct ShadowLook
{
    QColor color;
    double radius = 0;
    QPointF offset;
};

void installShadow(QWidget* view, const ShadowLook& look)
{
    auto* effect = new QGraphicsDropShadowEffect(view);
    effect->setColor(look.color);
    effect->setBlurRadius(look.radius);
    effect->setOffset(look.offset);
    view->setGraphicsEffect(effect);
}
} // namespace

Q_DECLARE_METATYPE(ShadowLook)

namespace View {

QRect frame(const QWidget* view)
{
    return view ? view->geometry() : QRect();
}

void setFrame(QWidget* view, const QRect& frame)
{
    if (view)
        view->setGeometry(frame);
}

QRect bounds(const QWidget* view)
{
    return view ? QRect(QPoint(0, 0), view->size()) : QRect();
}

void addSubview(QWidget* parent, QWidget* child)
{
    if (!parent || !child)
        return;
    // setParent hides the widget, which is why show() has to come after it.
    if (child->parentWidget() != parent)
        child->setParent(parent);
    child->show();
    // A view added to the window goes under the sheets that stay above every screen.
    Window::raiseUnderSheets(child);
}

namespace {
// Accepting an event ends its journey; an ignored one would go on to the parent widget, which is
// the very view being covered.
class InputShield : public QWidget
{
public:
    explicit InputShield(QWidget* parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("inputShield"));
        setAttribute(Qt::WA_NoSystemBackground);
        // It holds the keyboard too, so a held Space cannot press a button of a sliding screen.
        setFocusPolicy(Qt::StrongFocus);
    }

protected:
    void mousePressEvent(QMouseEvent* event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent* event) override { event->accept(); }
    void mouseDoubleClickEvent(QMouseEvent* event) override { event->accept(); }
    void mouseMoveEvent(QMouseEvent* event) override { event->accept(); }
    void wheelEvent(QWheelEvent* event) override { event->accept(); }
    void keyPressEvent(QKeyEvent* event) override { event->accept(); }
    void keyReleaseEvent(QKeyEvent* event) override { event->accept(); }
    bool focusNextPrevChild(bool) override { return true; } // Tab stays here too
};
} // namespace

std::shared_ptr<QWidget> shieldInput(QWidget* view)
{
    if (!view)
        return nullptr;
    // The size is taken once, so the shield does not follow a later resize of the view. As a child
    // of the view it is destroyed with it, and the guard lets the handle's deleter notice that.
    auto* shield = new InputShield(view);
    shield->setProperty(Window::kCoversWindowProperty, true);
    shield->setGeometry(view->rect());
    shield->show();
    shield->raise();
    shield->setFocus(Qt::OtherFocusReason);
    QPointer<QWidget> guard(shield);
    return std::shared_ptr<QWidget>(shield, [guard](QWidget*) {
        if (!guard)
            return; // went with its view
        // Later: the press it swallowed may still be on its way.
        guard->hide();
        guard->deleteLater();
    });
}

void removeFromSuperview(QWidget* view)
{
    if (!view)
        return;
    view->hide();
    view->setParent(nullptr);
}

void setBackgroundColor(QWidget* view, const QColor& color)
{
    if (!view)
        return;
    // An invalid colour stores an empty QVariant, which removes the property, so the rebuilt sheet
    // has no background of ours.
    view->setProperty(kBackgroundColor, color.isValid() ? QVariant::fromValue(color) : QVariant());
    applyLook(view);
}

QColor backgroundColor(const QWidget* view)
{
    return view ? view->property(kBackgroundColor).value<QColor>() : QColor();
}

void setCornerRadius(QWidget* view, double radius)
{
    if (!view)
        return;
    view->setProperty(kCornerRadius, std::max(0.0, radius));
    applyLook(view);
}

void setShadow(QWidget* view, const QColor& color, double opacity, double radius, QPointF offset)
{
    if (!view)
        return;
    if (!color.isValid()) {
        view->setProperty(kShadow, QVariant());
        // Tests for a drop shadow so that removing the shadow in the middle of a fade leaves the
        // opacity effect alone.
        if (qobject_cast<QGraphicsDropShadowEffect*>(view->graphicsEffect()))
            view->setGraphicsEffect(nullptr);
        return;
    }
    ShadowLook look;
    look.color = color;
    // The colour's own alpha and the opacity multiply: alpha 0.5 with opacity 0.4 gives 0.2.
    look.color.setAlphaF(float(std::clamp(opacity, 0.0, 1.0) * color.alphaF()));
    look.radius = radius;
    look.offset = offset;
    // Stored even during a fade, because setAlpha reads it to bring the shadow back.
    view->setProperty(kShadow, QVariant::fromValue(look));
    // A view can carry one effect; while it is faded, the fade wins and the shadow returns after.
    if (!qobject_cast<QGraphicsOpacityEffect*>(view->graphicsEffect()))
        installShadow(view, look);
}

void setAlpha(QWidget* view, double alpha)
{
    if (!view)
        return;
    alpha = std::clamp(alpha, 0.0, 1.0);
    auto* effect = qobject_cast<QGraphicsOpacityEffect*>(view->graphicsEffect());
    // Full opacity takes the effect away instead of setting it to 1, which frees the slot for the
    // remembered shadow. With no fade in place nothing is touched, so a shadow already showing
    // stays.
    if (alpha >= 1.0) {
        if (effect) {
            view->setGraphicsEffect(nullptr);
            const QVariant shadow = view->property(kShadow);
            if (shadow.isValid())
                installShadow(view, shadow.value<ShadowLook>());
        }
        return;
    }
    if (!effect) {
        effect = new QGraphicsOpacityEffect(view);
        view->setGraphicsEffect(effect);
    }
    effect->setOpacity(alpha);
}

double alpha(const QWidget* view)
{
    if (!view)
        return 1.0;
    const auto* effect = qobject_cast<const QGraphicsOpacityEffect*>(view->graphicsEffect());
    return effect ? effect->opacity() : 1.0;
}

void setTextColor(QWidget* view, const QColor& color)
{
    if (!view)
        return;
    // Widgets with a colour setter of their own keep their state in step.
    if (auto* label = qobject_cast<Label*>(view)) {
        label->setTextColor(color);
        return;
    }
    if (auto* text = qobject_cast<TextView*>(view)) {
        text->setTextColor(color);
        return;
    }
    view->setProperty(kTextColor, color.isValid() ? QVariant::fromValue(color) : QVariant());
    applyLook(view);
}

} // namespace View

namespace Animation {
namespace {
constexpr double kFrameInterval = 1.0 / 60.0;
constexpr double kEndSlack = 1e-6; // frame sums land a hair before the end

// One animation in progress. Either the timer or the zero-delay call drives it, depending on the
// duration.
struct Running
{
    QPointer<QObject> owner;
    // Tells an owner that has been destroyed from one that was not given; the pointer is null in
    // both cases.
    bool owned = false;
    double start = 0;
    double duration = 0;
    Step step;
    std::function<void(bool)> done;
    std::shared_ptr<Timer> timer;
    RunLoop::Id zeroCall = 0;
};

QHash<quint64, std::shared_ptr<Running>>& running()
{
    static QHash<quint64, std::shared_ptr<Running>> table;
    return table;
}

quint64 g_nextId = 1;

double eased(double t)
{
    t = std::clamp(t, 0.0, 1.0);
    return t < 0.5 ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2) / 2;
}

void stop(Running& r)
{
    if (r.timer)
        r.timer->invalidate();
    r.timer.reset();
    if (r.zeroCall)
        RunLoop::main().cancel(r.zeroCall);
    r.zeroCall = 0;
}

// Ends an animation: removes it first, so the callbacks may start new ones (or cancel this one).
void end(quint64 id, bool finished, bool applyLast)
{
    // An id that has already ended is not found, so a late cancel or finish does nothing.
    auto it = running().find(id);
    if (it == running().end())
        return;
    std::shared_ptr<Running> r = it.value();
    running().erase(it);
    stop(*r);
    if (applyLast && r->step)
        r->step(1.0);
    if (r->done)
        r->done(finished);
}

void tick(quint64 id)
{
    auto it = running().find(id);
    if (it == running().end())
        return;
    // This copy keeps the entry alive while its step runs, since the step may cancel the animation
    // and so erase it from the table.
    std::shared_ptr<Running> r = it.value();
    // With the owner gone the animation is dropped without calling done. Whatever its callbacks
    // captured is released with the entry.
    if (r->owned && r->owner.isNull()) {
        running().remove(id);
        stop(*r);
        return;
    }
    // Progress comes from the clock, not from counted frames, so a late tick jumps ahead and the
    // duration holds. After 0.0875 of 0.35 seconds the linear progress is 0.25 and the step
    // receives 0.125.
    const double elapsed = RunLoop::main().now() - r->start;
    if (r->duration <= 0 || elapsed >= r->duration - kEndSlack) {
        end(id, true, true);
        return;
    }
    if (r->step)
        r->step(eased(elapsed / r->duration));
}

// A newer animation of the same property of a view takes over from the older one.
quint64 replacing(QWidget* view, const char* key, quint64 id)
{
    // An unset property reads as 0, which is no animation since ids start at 1. The new id is
    // stored before the old animation is cancelled, so if the old completion starts yet another
    // one, that one finds and replaces the new id.
    const quint64 previous = view->property(key).toULongLong();
    view->setProperty(key, id);
    if (previous)
        cancel(previous);
    return id;
}
} // namespace

quint64 run(const QObject* owner, double duration, Step step, std::function<void(bool)> done)
{
    const quint64 id = g_nextId++;
    auto r = std::make_shared<Running>();
    r->owner = const_cast<QObject*>(owner);
    r->owned = owner != nullptr;
    r->start = RunLoop::main().now();
    // An infinite or NaN duration counts as zero.
    r->duration = std::isfinite(duration) ? duration : 0;
    r->step = std::move(step);
    r->done = std::move(done);
    running().insert(id, r);
    // Even with no duration the step and completion wait for the run loop, so the caller has the
    // id before either runs.
    if (r->duration <= 0)
        r->zeroCall = RunLoop::main().schedule(0, [id] { tick(id); });
    else
        r->timer = Timer::scheduledTimer(kFrameInterval, true, [id] { tick(id); });
    return id;
}

void cancel(quint64 id)
{
    end(id, false, false);
}

void finish(quint64 id)
{
    end(id, true, true);
}

bool isRunning(quint64 id)
{
    return running().contains(id);
}

quint64 frame(QWidget* view, const QRect& to, double duration, std::function<void(bool)> done)
{
    if (!view)
        return 0;
    // Read before the older animation is cancelled, though cancelling moves nothing: the new slide
    // sets out from wherever the old one had got to.
    const QRect from = view->geometry();
    QPointer<QWidget> guard(view);
    const quint64 id = run(
        view, duration,
        [guard, from, to](double p) {
            if (!guard)
                return;
            // Rounds to whole pixels: halfway from 0 to 101 is 50.5, which becomes 51. The last
            // step uses the target itself, so no rounding is left over.
            auto mix = [p](int a, int b) { return int(std::lround(a + (b - a) * p)); };
            guard->setGeometry(p >= 1.0
                                   ? to
                                   : QRect(mix(from.x(), to.x()), mix(from.y(), to.y()),
                                           mix(from.width(), to.width()), mix(from.height(), to.height())));
        },
        std::move(done));
    return replacing(view, "midlineFrameAnimation", id);
}

quint64 alpha(QWidget* view, double to, double duration, std::function<void(bool)> done)
{
    if (!view)
        return 0;
    // Starts from the current opacity, so reversing a half-done fade does not jump. A fade that
    // ends at 1 goes through View::setAlpha, which also brings back a remembered shadow.
    const double from = View::alpha(view);
    QPointer<QWidget> guard(view);
    const quint64 id = run(
        view, duration,
        [guard, from, to](double p) {
            if (guard)
                View::setAlpha(guard, p >= 1.0 ? to : from + (to - from) * p);
        },
        std::move(done));
    return replacing(view, "midlineAlphaAnimation", id);
}

} // namespace Animation
