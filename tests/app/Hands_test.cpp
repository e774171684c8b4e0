// Every gesture a person's hands make, on every control of every screen the buttons lead to, on
// both idioms: a walk through the app finds the screens, then each gesture goes to the centre of
// each control through the window, from a fresh replay of the way there, and the app must stay
// whole after it. MIDLINE_HANDS_TRACE=1 prints each screen's controls and any way that did not replay.
#include "app/ExercisesAppDelegate.h"
#include "platform/Application.h"
#include "platform/Device.h"
#include "platform/NavigationController.h"
#include "platform/RunLoop.h"
#include "platform/ScrollView.h"
#include "platform/TableView.h"
#include "platform/ViewController.h"
#include "platform/Window.h"
#include "tests/support/AppTest.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QDir>
#include <QMap>
#include <QWheelEvent>
#include <QWindow>
#include <QtTest/qtestkeyboard.h>
#include <QtTest/qtestmouse.h>
#include <QtTest/qtestspontaneevent.h>

#include <cmath>
#include <sqlite3.h>
#include <vector>

namespace {

enum class Gesture {
    Click,
    DoubleClick,
    ShortDrag,
    Drag,
    SideDrag,
    WheelUp,
    WheelDown,
    Tab,
    Backtab,
    Return,
    Enter,
    Space,
    Escape,
    Up,
    Down,
    Left,
    Right,
    PageUp,
    PageDown,
};

// One row of the table the test walks. A row that leaves the last field out gets mayNavigate true,
// so a gesture is allowed to change screens unless its row says false.
struct GestureCase
{
    Gesture gesture;
    const char* name;
    bool mayNavigate = true; // false: the wheel, focus moves and arrows leave the screen where it is
};

// The order matters: the gestures run from top to bottom on one control, and the app is launched
// again in between only when the stack names changed. A later gesture may therefore meet a scroll
// position or focus left by an earlier one.
const GestureCase kGestures[] = {
    {Gesture::Click, "click"},
    {Gesture::DoubleClick, "double click"},
    {Gesture::ShortDrag, "3 px drag"},
    {Gesture::Drag, "14 px drag"},
    {Gesture::SideDrag, "14 px side drag"},
    {Gesture::WheelUp, "wheel up", false},
    {Gesture::WheelDown, "wheel down", false},
    {Gesture::Tab, "Tab", false},
    {Gesture::Backtab, "Shift+Tab", false},
    {Gesture::Return, "Return"},
    {Gesture::Enter, "Enter"},
    {Gesture::Space, "Space"},
    {Gesture::Escape, "Escape"},
    {Gesture::Up, "Up", false},
    {Gesture::Down, "Down", false},
    {Gesture::Left, "Left", false},
    {Gesture::Right, "Right", false},
    {Gesture::PageUp, "Page Up", false},
    {Gesture::PageDown, "Page Down", false},
};

// A control on screen: its name and which of that name it is, so a replay finds it again.
struct Control
{
    // The text of describeWidget, a '#' and an ordinal counted from 0, as in "Button(startT_o)#0".
    QString key;
    // Borrowed from the running app. A press or relaunch can destroy it, so callers keep the key
    // and look the control up anew before each gesture.
    QWidget* widget = nullptr;
    QPoint centre; // in the window
};

struct Screen
{
    // Compared as a whole string by goTo to tell whether a replay arrived.
    QString stack;             // what the stack shows when there
    // A step is either a control key to click or "wait:" followed by seconds to let pass.
    std::vector<QString> path; // the buttons pressed from launch to get there
};

class HandsTest : public AppTest, public ::testing::WithParamInterface<Device::Idiom>
{
protected:
    Window* window() const { return app->window(); }

    // A fresh home each time, so what a launch remembers (a hint seen once) cannot change the way.
    void relaunch()
    {
        // On the first call nothing has been launched, so the SetUp that gtest ran still stands.
        // Later calls end the old app first, then empty its home, then set up again, so the folder
        // is never removed while an app is using it.
        if (app) {
            TearDown();
            QDir(home()).removeRecursively();
            QDir().mkpath(home());
            SetUp();
        }
        // Has to come before launch, so that the screens are built for the idiom under test.
        Device::setIdiom(GetParam());
        // Back to zero along with the emptied home; broken() hands this count to wholeAppFault.
        m_rows = 0;
        launch();
        QApplication::setActiveWindow(app->window());
        advance(1.0);
    }

    QString stackNames() const
    {
        QStringList names = screenStackNames();
        // Sheets and alerts over the screens count as a place of their own.
        for (QWidget* child : window()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            // Only direct children of the window that are visible and carry the property count.
            // One of class Foo adds "+Foo", so the same screens with and without it are two
            // different places.
            if (child->isVisible() && child->property(Window::kAboveScreensProperty).toBool())
                names << QStringLiteral("+") + QString::fromLatin1(child->metaObject()->className());
        }
        return names.join(QLatin1Char(' '));
    }

    // The controls whose centre takes the mouse: buttons, whatever takes focus, scrolling areas.
    std::vector<Control> controls() const
    {
        std::vector<Control> found;
        Window* w = window();
        QMap<QString, int> seen;
        for (QWidget* widget : w->findChildren<QWidget*>()) {
            if (!widget->isVisible() || !widget->isEnabled() || widget->width() <= 0 || widget->height() <= 0)
                continue;
            const bool button = qobject_cast<QAbstractButton*>(widget) != nullptr;
            const bool interactive = button || widget->focusPolicy() != Qt::NoFocus ||
                                     qobject_cast<QAbstractScrollArea*>(widget) != nullptr ||
                                     widget->inherits("TableView") || widget->inherits("TableViewCell");
            if (!interactive)
                continue;
            const QString name = describeWidget(widget);
            // The number is taken before the two position checks below, so a covered or
            // scrolled-out control still uses one up. If the first of two equal names is covered,
            // the second is still #1 and its key does not shift.
            const int ordinal = seen[name]++;
            const QPoint centre = widget->mapTo(w, widget->rect().center());
            if (!w->rect().contains(centre))
                continue;
            // childAt gives the deepest child under the point, so a label inside a cell still
            // counts as a hit on the cell. A hit on anything else, or on nothing, means the mouse
            // would not reach this control.
            QWidget* hit = w->childAt(centre);
            if (hit != widget && !widget->isAncestorOf(hit))
                continue;
            found.push_back({name + QLatin1Char('#') + QString::number(ordinal), widget, centre});
        }
        return found;
    }

    // The result points into the vector passed in, so the caller must keep that vector alive while
    // using it; a temporary from controls() would leave it dangling.
    const Control* findControl(const std::vector<Control>& all, const QString& key) const
    {
        for (const Control& c : all) {
            if (c.key == key)
                return &c;
        }
        return nullptr;
    }

    // Event times follow the virtual clock but always rise by at least atLeastMs, even when the
    // clock stands still. With m_base 100000, a last stamp of 100500 and the clock at 1.0 s,
    // asking for 1000 gives max(101500, 101000) = 101500.
    ulong nextTimestamp(int atLeastMs = 1)
    {
        const qint64 virtualMs = qint64(std::llround(RunLoop::main().now() * 1000.0));
        m_timestamp = std::max<qint64>(m_timestamp + atLeastMs, m_base + virtualMs);
        return ulong(m_timestamp);
    }

    void mouse(QEvent::Type type, const QPoint& at, ulong timestamp)
    {
        // A press may have closed the window, in which case the remaining events of the gesture
        // are dropped.
        QWindow* handle = window() ? window()->windowHandle() : nullptr;
        if (!handle)
            return;
        // Qt wants the buttons held after the event here, so a release reports none. The argument
        // after it is the button that changed, which is none for a move.
        const Qt::MouseButtons buttons =
            type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton);
        qt_handleMouseEvent(handle, at, handle->mapToGlobal(at), buttons,
                            type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, type, Qt::NoModifier,
                            int(timestamp));
        // Delivers what the handlers posted before the next event of the gesture is sent.
        QCoreApplication::sendPostedEvents();
    }

    void click(const QPoint& at)
    {
        // A gap of 1000 ms, well over the usual double-click interval, keeps Qt from joining this
        // press with the click before it.
        mouse(QEvent::MouseButtonPress, at, nextTimestamp(1000));
        mouse(QEvent::MouseButtonRelease, at, nextTimestamp());
    }

    void drag(const QPoint& from, const QPoint& by)
    {
        mouse(QEvent::MouseButtonPress, from, nextTimestamp(1000));
        // Three moves, one frame apart, the last landing on the end point. For a drag of -14 the
        // rounded offsets are -5, -9 and -14.
        for (int i = 1; i <= 3; ++i) {
            advance(1.0 / 60.0);
            mouse(QEvent::MouseMove, from + by * i / 3, nextTimestamp());
        }
        advance(0.2); // held still before letting go: no flick
        mouse(QEvent::MouseButtonRelease, from + by, nextTimestamp());
    }

    void wheel(const QPoint& at, int notches)
    {
        QWindow* handle = window()->windowHandle();
        // Qt counts 120 units of angle for one wheel notch, positive for up. The empty pixel delta
        // makes it a plain mouse wheel rather than a touchpad.
        QWheelEvent event(at, handle->mapToGlobal(at), QPoint(), QPoint(0, notches * 120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        event.setTimestamp(nextTimestamp());
        QSpontaneKeyEvent::setSpontaneous(&event);
        QCoreApplication::sendEvent(handle, &event);
    }

    // The event goes to the window, and Qt passes it on to the widget in focus. The text is what
    // the key would type; arrows and paging keys have none.
    void key(Qt::Key code, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = QString())
    {
        QWindow* handle = window()->windowHandle();
        qt_handleKeyEvent(handle, QEvent::KeyPress, code, modifiers, text);
        qt_handleKeyEvent(handle, QEvent::KeyRelease, code, modifiers, text);
        QCoreApplication::sendPostedEvents();
    }

    void perform(Gesture gesture, const Control& control)
    {
        const QPoint at = control.centre;
        // Keys go to the control in focus, as after a Tab to it.
        if (control.widget->focusPolicy() & Qt::TabFocus)
            control.widget->setFocus(Qt::TabFocusReason);
        switch (gesture) {
        case Gesture::Click:
            click(at);
            break;
        case Gesture::DoubleClick:
            click(at);
            // Only 60 ms after the click's release, so Qt takes this press as the second half of a
            // double click.
            mouse(QEvent::MouseButtonPress, at, nextTimestamp(60));
            mouse(QEvent::MouseButtonRelease, at, nextTimestamp());
            break;
        case Gesture::ShortDrag:
            // Qt's default drag distance is 10 px: 3 px stays below it, like an unsteady click,
            // while the 14 px drags go past it.
            drag(at, QPoint(0, 3));
            break;
        case Gesture::Drag:
            drag(at, QPoint(0, -14));
            break;
        case Gesture::SideDrag:
            drag(at, QPoint(14, 0));
            break;
        case Gesture::WheelUp:
            wheel(at, 1);
            break;
        case Gesture::WheelDown:
            wheel(at, -1);
            break;
        case Gesture::Tab:
            key(Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
            break;
        case Gesture::Backtab:
            // Qt reports Shift+Tab as a key of its own, Backtab, with Shift still held.
            key(Qt::Key_Backtab, Qt::ShiftModifier);
            break;
        case Gesture::Return:
            key(Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
            break;
        case Gesture::Enter:
            key(Qt::Key_Enter, Qt::KeypadModifier, QStringLiteral("\r"));
            break;
        case Gesture::Space:
            key(Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
            break;
        case Gesture::Escape:
            key(Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"));
            break;
        case Gesture::Up:
            key(Qt::Key_Up);
            break;
        case Gesture::Down:
            key(Qt::Key_Down);
            break;
        case Gesture::Left:
            key(Qt::Key_Left);
            break;
        case Gesture::Right:
            key(Qt::Key_Right);
            break;
        case Gesture::PageUp:
            key(Qt::Key_PageUp);
            break;
        case Gesture::PageDown:
            key(Qt::Key_PageDown);
            break;
        }
    }

    // What must hold once the app has settled; empty when all does.
    QString broken()
    {
        Window* w = window();
        if (!w || !w->isVisible())
            return QStringLiteral("the window is gone");
        NavigationController* nav = app->navigationController();
        ViewController* top = nav ? nav->topViewController() : nullptr;
        if (!top || !top->isViewLoaded() || !top->view()->isVisible() || top->view()->window() != w)
            return QStringLiteral("the window shows no screen");
        if (nav->isAnimating())
            return QStringLiteral("a slide is still running");
        // A settled top screen fills the navigation view exactly, so any leftover offset or size
        // from a slide shows up here.
        if (top->view()->geometry() != nav->view()->rect())
            return QStringLiteral("the top screen stopped half-way");
        // Follows the chain of controllers presented one over another. These are measured against
        // the whole window, not the navigation view.
        for (ViewController* shown = top->presentedViewController(); shown;
             shown = shown->presentedViewController()) {
            if (shown->isViewLoaded() && shown->view()->isVisible() && shown->view()->geometry() != w->rect())
                return QStringLiteral("%1 stopped half-way")
                    .arg(QString::fromLatin1(shown->metaObject()->className()));
        }
        // Once settled, no list or page stays scrolled past either end.
        for (TableView* table : w->findChildren<TableView*>()) {
            // The furthest valid offset: content 900 high in a table of 600 gives 300. Content of
            // 200 gives 0 instead of -400, so a short list may only rest at 0.
            const int end = std::max(0, table->contentHeight() - table->height());
            if (table->isVisible() && (table->contentOffsetY() < 0 || table->contentOffsetY() > end))
                return QStringLiteral("%1 scrolled to %2 of 0..%3")
                    .arg(describeWidget(table))
                    .arg(table->contentOffsetY())
                    .arg(end);
        }
        for (ScrollView* page : w->findChildren<ScrollView*>()) {
            const QPoint at = page->contentOffset();
            const int endX = std::max(0, page->contentSize().width() - page->width());
            const int endY = std::max(0, page->contentSize().height() - page->height());
            if (page->isVisible() && (at.x() < 0 || at.y() < 0 || at.x() > endX || at.y() > endY))
                return QStringLiteral("%1 scrolled to %2,%3 of %4,%5")
                    .arg(describeWidget(page))
                    .arg(at.x())
                    .arg(at.y())
                    .arg(endX)
                    .arg(endY);
        }
        return wholeAppFault(w, app->userDataDBPath(), m_rows);
    }

    // Launches afresh and presses the buttons of the path; false when one is not there any more.
    bool goTo(const Screen& screen)
    {
        relaunch();
        for (const QString& step : screen.path) {
            // "wait:" is five characters long, so "wait:45" lets 45 seconds of the app's clock
            // pass.
            if (step.startsWith(QLatin1String("wait:"))) {
                advance(step.mid(5).toDouble());
                continue;
            }
            // Gathered again at every step, since the last press may have replaced the widgets.
            const std::vector<Control> all = controls();
            const Control* c = findControl(all, step);
            if (!c)
                return false;
            click(c->centre);
            advance(1.0);
        }
        if (!qEnvironmentVariableIsEmpty("MIDLINE_HANDS_TRACE") && stackNames() != screen.stack)
            std::printf("missed %s: %s\n", qPrintable(screen.stack), qPrintable(stackNames()));
        // Finding every button is not enough: the replay must also end at the recorded stack.
        return stackNames() == screen.stack;
    }

    // The screens the buttons lead to, breadth first, each with the shortest way there.
    std::vector<Screen> explore(size_t maxScreens, size_t maxDepth)
    {
        std::vector<Screen> screens;
        relaunch();
        screens.push_back({stackNames(), {}});
        QSet<QString> known{screens.front().stack};
        // The vector doubles as the queue and grows during the loop, hence the index, and the copy
        // of the entry below: push_back may move the elements.
        for (size_t next = 0; next < screens.size() && screens.size() < maxScreens; ++next) {
            const Screen from = screens[next];
            // Screens at the depth limit stay in the result but are not searched further.
            if (from.path.size() >= maxDepth)
                continue;
            if (!goTo(from))
                continue;
            // Keys are collected before anything is pressed, because the widgets may not outlive
            // the first press.
            std::vector<QString> buttons;
            if (!qEnvironmentVariableIsEmpty("MIDLINE_HANDS_TRACE")) {
                for (const Control& c : controls())
                    std::printf("%s: %s\n", qPrintable(from.stack), qPrintable(c.key));
                std::printf("explored %s\n", qPrintable(from.stack));
            }
            for (const Control& c : controls()) {
                if (qobject_cast<QAbstractButton*>(c.widget) || c.widget->inherits("TableViewCell"))
                    buttons.push_back(c.key);
            }
            bool there = true;
            for (const QString& button : buttons) {
                // The slow replay is needed only when the last press led away from this screen.
                // Once the way back fails, the remaining buttons are given up.
                if (!there && !goTo(from))
                    break;
                const std::vector<Control> all = controls();
                const Control* c = findControl(all, button);
                if (!c)
                    continue;
                click(c->centre);
                advance(1.0);
                const QString stack = stackNames();
                there = stack == from.stack;
                if (!there && !known.contains(stack) && screens.size() < maxScreens) {
                    known.insert(stack);
                    // The way to the new screen is the way here plus the button just pressed.
                    Screen reached{stack, from.path};
                    reached.path.push_back(button);
                    screens.push_back(reached);
                }
            }
        }
        return screens;
    }

    // Starts 100 seconds past the last stamp QtTest used, so events here come later than those of
    // earlier tests in the same process. It must stay declared before m_timestamp, which is
    // initialised from it.
    qint64 m_base = qint64(QTest::lastMouseTimestamp) + 100000;
    qint64 m_timestamp = m_base;
    int m_rows = 0;
};

TEST_P(HandsTest, EveryGestureOnEveryControlKeepsTheAppWhole)
{
    Device::setIdiom(GetParam());
    std::vector<Screen> screens = explore(60, 5);
    // The player changes with time alone: its countdown, a running exercise, a rest, the end.
    for (size_t i = 0, found = screens.size(); i < found; ++i) {
        if (!screens[i].stack.endsWith(QLatin1String("ExerciseViewController")))
            continue;
        // Each wait is a separate replay from launch, not a continuation of the one before.
        for (const char* wait : {"wait:2", "wait:8", "wait:45", "wait:400"}) {
            Screen later{QString(), screens[i].path};
            later.path.push_back(QStringLiteral("Button(startT_o)#0"));
            later.path.push_back(QString::fromLatin1(wait));
            // The result is ignored: the stack is still empty and cannot match. What is showing
            // afterwards becomes the stack that later replays have to reach.
            goTo(later);
            later.stack = stackNames();
            screens.push_back(later);
        }
    }
    QStringList reached;
    for (const Screen& s : screens)
        reached << s.stack;
    // Puts the list of screens into gtest's report.
    RecordProperty("screens", qPrintable(reached.join(QStringLiteral(" | "))));
    int performed = 0;
    for (const Screen& screen : screens) {
        if (!goTo(screen))
            continue;
        std::vector<QString> keys;
        for (const Control& c : controls())
            keys.push_back(c.key);
        bool there = true;
        for (const QString& controlKey : keys) {
            for (const GestureCase& g : kGestures) {
                // One visit serves many gestures; the way is replayed only after a gesture has
                // changed the stack. A failed replay ends this control's gestures, and the next
                // control tries again.
                if (!there && !goTo(screen))
                    break;
                const std::vector<Control> all = controls();
                const Control* c = findControl(all, controlKey);
                // An earlier gesture may have scrolled the control out of reach; it is then
                // skipped and not counted.
                if (!c)
                    continue;
                perform(g.gesture, *c);
                ++performed;
                // Gives slides and scroll bounces a second to finish, since broken() reports a
                // slide still running as a fault.
                advance(1.0);
                const QString fault = broken();
                // A broken app ends the test for this idiom at once, while an unexpected change of
                // screen below is recorded and the walk goes on.
                ASSERT_EQ(fault, QString())
                    << g.name << " on " << qPrintable(controlKey) << " at " << qPrintable(screen.stack)
                    << "; now " << qPrintable(stackNames());
                there = stackNames() == screen.stack;
                EXPECT_TRUE(there || g.mayNavigate)
                    << g.name << " on " << qPrintable(controlKey) << " at " << qPrintable(screen.stack)
                    << " led to " << qPrintable(stackNames());
            }
        }
    }
    std::printf("hands: %d screens, %d gestures: %s\n", int(screens.size()), performed,
                qPrintable(reached.join(QStringLiteral(" | "))));
}

// Runs the whole walk once for each idiom; the lambda makes the test names end in "phone" or
// "pad".
INSTANTIATE_TEST_SUITE_P(Hands, HandsTest, ::testing::Values(Device::Idiom::Phone, Device::Idiom::Pad),
                         [](const ::testing::TestParamInfo<Device::Idiom>& info) {
                             return std::string(info.param == Device::Idiom::Pad ? "pad" : "phone");
                         });

} // namespace
