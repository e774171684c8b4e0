// A seeded monkey over the whole app: random clicks, drags, wheel turns, keys, time and lifecycle
// changes on whatever the window shows, with the app's promises checked after every event.
//
// Replay or soak: MIDLINE_MONKEY_SEED=<seed>[,<seed>...] MIDLINE_MONKEY_EVENTS=<count>
//   test_app --gtest_filter='Monkey/*'; MIDLINE_MONKEY_TRACE=1 prints every event as it runs.
// The same seed runs the same events: a seeded generator, virtual time, nothing of the wall clock.
#include "app/ExercisesAppDelegate.h"
#include "platform/Application.h"
#include "platform/Device.h"
#include "platform/NavigationController.h"
#include "platform/RunLoop.h"
#include "platform/ViewController.h"
#include "platform/Window.h"
#include "platform/WorkQueue.h"
#include "tests/support/AppTest.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QHashSeed>
#include <QMap>
#include <QPointer>
#include <QSet>
#include <QWheelEvent>
#include <QWindow>
#include <QtTest/qtestkeyboard.h>
#include <QtTest/qtestmouse.h>
#include <QtTest/qtestspontaneevent.h>

#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <deque>
#include <malloc.h>
#include <ostream>
#include <random>
#include <sqlite3.h>
#include <string>
#include <unistd.h>
#include <vector>

// Set when the test runs under AddressSanitizer: called before it ends the process on a report.
extern "C" void __sanitizer_set_death_callback(void (*callback)(void)) __attribute__((weak));
extern "C" size_t __sanitizer_get_current_allocated_bytes() __attribute__((weak));

namespace {

// Far above what any screen of the app shows at once, far below what a leak reaches in a run.
constexpr int kMaxLiveWidgets = 2500;
constexpr int kMaxLiveScreens = 16;
constexpr int kMaxPendingCalls = 300; // timers and delayed calls: a forgotten repeating timer piles up
constexpr int kDefaultEvents = 3000;
constexpr unsigned kDefaultSeeds[] = {2, 3, 4}; // between them they reach every screen on both idioms

// Where the monkey is, for a crash: written before each event, printed by the handlers below.
char g_where[256] = "";

void tellWhere()
{
    if (g_where[0])
        (void)!write(STDERR_FILENO, g_where, strlen(g_where));
}

struct sigaction g_previous[NSIG];

void onFatalSignal(int signal)
{
    tellWhere();
    // Hand the signal to whoever handled it before (the sanitizer's report, or the default end):
    // a fault repeats on return, a raised signal is raised again.
    sigaction(signal, &g_previous[signal], nullptr);
    if (signal == SIGABRT || signal == SIGFPE)
        raise(signal);
}

void watchForCrashes()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    // A runaway recursion overflows the stack; the handler needs one of its own.
    static char altStack[64 * 1024];
    stack_t stack{};
    stack.ss_sp = altStack;
    stack.ss_size = sizeof altStack;
    stack_t current{};
    if (sigaltstack(nullptr, &current) == 0 && (current.ss_flags & SS_DISABLE))
        sigaltstack(&stack, nullptr);
    for (int signal : {SIGSEGV, SIGBUS, SIGABRT, SIGFPE, SIGILL}) {
        struct sigaction action
        {
        };
        action.sa_handler = onFatalSignal;
        action.sa_flags = SA_ONSTACK;
        sigemptyset(&action.sa_mask);
        sigaction(signal, &action, &g_previous[signal]);
    }
    if (__sanitizer_set_death_callback)
        __sanitizer_set_death_callback(tellWhere);
}

struct MonkeyCase
{
    Device::Idiom idiom;
    unsigned seed;
};

void PrintTo(const MonkeyCase& c, std::ostream* out)
{
    *out << (c.idiom == Device::Idiom::Pad ? "pad" : "phone") << ", seed " << c.seed;
}

std::vector<unsigned> seedsToRun()
{
    const QString env = qEnvironmentVariable("MIDLINE_MONKEY_SEED");
    std::vector<unsigned> seeds;
    for (const QString& part : env.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const unsigned seed = part.trimmed().toUInt(&ok);
        if (ok)
            seeds.push_back(seed);
    }
    if (seeds.empty())
        seeds.assign(std::begin(kDefaultSeeds), std::end(kDefaultSeeds));
    return seeds;
}

int eventsToRun()
{
    bool ok = false;
    const int count = qEnvironmentVariableIntValue("MIDLINE_MONKEY_EVENTS", &ok);
    return ok && count > 0 ? count : kDefaultEvents;
}

std::vector<MonkeyCase> monkeyCases()
{
    std::vector<MonkeyCase> cases;
    for (Device::Idiom idiom : {Device::Idiom::Phone, Device::Idiom::Pad}) {
        for (unsigned seed : seedsToRun())
            cases.push_back({idiom, seed});
    }
    return cases;
}

// Heap in use, in MB: what the program holds, not what the allocator keeps from the system.
long heapMegabytes()
{
    if (__sanitizer_get_current_allocated_bytes)
        return long(__sanitizer_get_current_allocated_bytes() / (1024 * 1024));
    const struct mallinfo2 info = mallinfo2();
    return long((info.uordblks + info.hblkhd) / (1024 * 1024));
}

class Monkey
{
public:
    Monkey(ExercisesAppDelegate& app, unsigned seed) : m_app(app), m_rng(seed) {}

    // One random event; returns what it did, for the failure report.
    QString step()
    {
        // Work left on the worker threads (image loads, scans) lands before the next event, not
        // whenever a busy machine lets it: a seed then replays the same run.
        WorkQueue::waitUntilIdle();
        WorkQueue::deliverHandBacks();
        // Now and then a patient stretch: time passes and only the screen's surface is touched, so
        // countdowns, exercises and rests run out as they do for someone who keeps at it.
        if (m_patience > 0)
            --m_patience;
        else if (chance(0.02))
            m_patience = uniformInt(5, 25);
        const int kind = m_patience > 0 ? pick({10, 0, 10, 5, 0, 75, 0}) : pick({30, 3, 10, 5, 8, 38, 6});
        QString what;
        switch (kind) {
        case 0:
            what = click(false);
            break;
        case 1:
            what = click(true);
            break;
        case 2:
            what = drag();
            break;
        case 3:
            what = wheel();
            break;
        case 4:
            what = key();
            break;
        case 5:
            return wait();
        default:
            what = lifecycle();
            break;
        }
        // A person's next action comes a moment later; often while something still slides.
        advance(uniform(0.0, 0.25));
        return what;
    }

private:
    // Drawn from the generator's raw numbers, which the standard fixes, so a seed replays alike
    // with any standard library.
    double unit() { return double(m_rng()) / 4294967296.0; }
    double uniform(double low, double high) { return low + (high - low) * unit(); }
    int uniformInt(int low, int high) { return low + int(m_rng() % quint32(high - low + 1)); }
    bool chance(double p) { return unit() < p; }
    int pick(std::initializer_list<int> weights)
    {
        int total = 0;
        for (int w : weights)
            total += w;
        int roll = uniformInt(0, total - 1);
        int index = 0;
        for (int w : weights) {
            if (roll < w)
                return index;
            roll -= w;
            ++index;
        }
        return index - 1;
    }

    Window* window() const { return m_app.window(); }

    void advance(double seconds)
    {
        RunLoop::main().advance(seconds);
        // Input timestamps follow virtual time, so drags and double clicks read as a person's.
        m_virtualMs = qint64(std::llround(RunLoop::main().now() * 1000.0));
    }

    ulong nextTimestamp(int atLeastMs = 1)
    {
        m_timestamp = std::max<qint64>(m_timestamp + atLeastMs, m_base + m_virtualMs);
        return ulong(m_timestamp);
    }

    // A point of the window where a widget of the top screen takes the mouse, found by hit test:
    // Qt delivers the press to whatever covers that point, as it would for a person.
    bool reachablePoint(QPoint& at, QWidget** target)
    {
        Window* w = window();
        if (!w || !w->isVisible())
            return false;
        const QList<QWidget*> all = w->findChildren<QWidget*>();
        std::vector<QWidget*> controls;
        std::vector<QWidget*> others;
        for (QWidget* widget : all) {
            if (!widget->isVisible() || !widget->isEnabled() || widget->width() <= 0 ||
                widget->height() <= 0 || widget->testAttribute(Qt::WA_TransparentForMouseEvents))
                continue;
            (qobject_cast<QAbstractButton*>(widget) ? controls : others).push_back(widget);
        }
        for (int attempt = 0; attempt < 24; ++attempt) {
            const bool control = !controls.empty() && m_patience == 0 && (others.empty() || chance(0.6));
            std::vector<QWidget*>& from = control ? controls : others;
            if (from.empty())
                return false;
            QWidget* widget =
                control ? pickControl(controls) : from[size_t(uniformInt(0, int(from.size()) - 1))];
            for (int tries = 0; tries < 3; ++tries) {
                const QPoint local(uniformInt(0, widget->width() - 1), uniformInt(0, widget->height() - 1));
                const QPoint p = widget->mapTo(w, local);
                if (!w->rect().contains(p))
                    continue;
                QWidget* hit = w->childAt(p);
                if (hit == widget || (qobject_cast<QAbstractButton*>(widget) && widget->isAncestorOf(hit))) {
                    at = p;
                    *target = widget;
                    return true;
                }
            }
        }
        return false;
    }

    // How deep the user is: screens on the stack and presented over it.
    int depth() const
    {
        NavigationController* nav = m_app.navigationController();
        if (!nav)
            return 0;
        int count = int(nav->viewControllers().size());
        for (ViewController* shown = nav->topViewController(); shown && shown->presentedViewController();
             shown = shown->presentedViewController())
            ++count;
        return count;
    }

    QString controlKey(const QWidget* control) const
    {
        NavigationController* nav = m_app.navigationController();
        ViewController* top = nav ? nav->topViewController() : nullptr;
        return describeWidget(control) + QLatin1Char('@') +
               QString::fromLatin1(top ? top->metaObject()->className() : "none") + QString::number(depth());
    }

    // Buttons that were seen to lead back are pressed less, so the monkey gets deep into the app
    // as a person working through it does, without being told which buttons those are.
    QWidget* pickControl(const std::vector<QWidget*>& controls)
    {
        std::vector<int> weights;
        int total = 0;
        for (QWidget* control : controls) {
            weights.push_back(m_leadsBack.contains(controlKey(control)) ? 1 : 4);
            total += weights.back();
        }
        int roll = uniformInt(0, total - 1);
        for (size_t i = 0; i < controls.size(); ++i) {
            if (roll < weights[i])
                return controls[i];
            roll -= weights[i];
        }
        return controls.back();
    }

    void mouse(QEvent::Type type, const QPoint& at, Qt::MouseButton button, ulong timestamp)
    {
        QWindow* handle = window() ? window()->windowHandle() : nullptr;
        if (!handle)
            return;
        if (type == QEvent::MouseButtonPress)
            m_buttons |= button;
        else if (type == QEvent::MouseButtonRelease)
            m_buttons &= ~button;
        qt_handleMouseEvent(handle, at, handle->mapToGlobal(at), m_buttons,
                            type == QEvent::MouseMove ? Qt::NoButton : button, type, Qt::NoModifier,
                            int(timestamp));
        QCoreApplication::sendPostedEvents();
    }

    QString click(bool twice)
    {
        QPoint at;
        QWidget* target = nullptr;
        if (!reachablePoint(at, &target))
            return QStringLiteral("click: nothing reachable");
        const QString what =
            QStringLiteral("%1 %2 at %3,%4")
                .arg(twice ? QStringLiteral("double click") : QStringLiteral("click"), describeWidget(target))
                .arg(at.x())
                .arg(at.y());
        const bool button = qobject_cast<QAbstractButton*>(target) != nullptr; // the click may delete it
        const QString key = button ? controlKey(target) : QString();
        const int before = depth();
        // Far enough from the last click that Qt makes no double click of it by accident.
        mouse(QEvent::MouseButtonPress, at, Qt::LeftButton, nextTimestamp(1000));
        mouse(QEvent::MouseButtonRelease, at, Qt::LeftButton, nextTimestamp());
        if (twice) {
            mouse(QEvent::MouseButtonPress, at, Qt::LeftButton, nextTimestamp(60));
            mouse(QEvent::MouseButtonRelease, at, Qt::LeftButton, nextTimestamp());
        }
        if (button && depth() < before)
            m_leadsBack.insert(key);
        // Often one waits to see what a button did.
        if (button && chance(0.2))
            m_patience = uniformInt(5, 25);
        return what;
    }

    QString drag()
    {
        QPoint at;
        QWidget* target = nullptr;
        if (!reachablePoint(at, &target))
            return QStringLiteral("drag: nothing reachable");
        const double angle = uniform(0.0, 2 * M_PI);
        const double length = uniform(3.0, 160.0);
        const int moves = uniformInt(2, 6);
        const QPoint end = at + QPoint(int(std::lround(std::cos(angle) * length)),
                                       int(std::lround(std::sin(angle) * length)));
        const QString what = QStringLiteral("drag %1 from %2,%3 to %4,%5")
                                 .arg(describeWidget(target))
                                 .arg(at.x())
                                 .arg(at.y())
                                 .arg(end.x())
                                 .arg(end.y());
        mouse(QEvent::MouseButtonPress, at, Qt::LeftButton, nextTimestamp(1000));
        for (int i = 1; i <= moves; ++i) {
            advance(1.0 / 60.0);
            const QPoint p = at + (end - at) * i / moves;
            mouse(QEvent::MouseMove, p, Qt::LeftButton, nextTimestamp());
        }
        if (chance(0.5))
            advance(uniform(0.0, 0.3)); // held still before letting go: no flick
        mouse(QEvent::MouseButtonRelease, end, Qt::LeftButton, nextTimestamp());
        return what;
    }

    QString wheel()
    {
        QPoint at;
        QWidget* target = nullptr;
        if (!reachablePoint(at, &target))
            return QStringLiteral("wheel: nothing reachable");
        QWindow* handle = window()->windowHandle();
        if (!handle)
            return QStringLiteral("wheel: no window");
        const bool vertical = chance(0.7);
        const int notches = uniformInt(-3, 3) * 120;
        const QPoint delta = vertical ? QPoint(0, notches) : QPoint(notches, 0);
        // Through the window, as the system sends it: Qt finds the widget and passes it on.
        QWheelEvent event(at, handle->mapToGlobal(at), QPoint(), delta, Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        event.setTimestamp(nextTimestamp());
        QSpontaneKeyEvent::setSpontaneous(&event);
        QCoreApplication::sendEvent(handle, &event);
        return QStringLiteral("wheel %1 by %2,%3").arg(describeWidget(target)).arg(delta.x()).arg(delta.y());
    }

    QString key()
    {
        struct Key
        {
            Qt::Key code;
            const char* text;
            const char* name;
        };
        static const Key keys[] = {{Qt::Key_Return, "\r", "Return"},
                                   {Qt::Key_Escape, "\x1b", "Escape"},
                                   {Qt::Key_Space, " ", "Space"},
                                   {Qt::Key_Tab, "\t", "Tab"}};
        const Key& k = keys[uniformInt(0, 3)];
        QWindow* handle = window() ? window()->windowHandle() : nullptr;
        if (!handle)
            return QStringLiteral("key: no window");
        const QString text = QString::fromLatin1(k.text);
        qt_handleKeyEvent(handle, QEvent::KeyPress, k.code, Qt::NoModifier, text);
        qt_handleKeyEvent(handle, QEvent::KeyRelease, k.code, Qt::NoModifier, text);
        QCoreApplication::sendPostedEvents();
        QWidget* focus = window()->focusWidget();
        return QStringLiteral("key %1 on %2")
            .arg(QString::fromLatin1(k.name), focus ? describeWidget(focus) : QStringLiteral("nothing"));
    }

    QString wait()
    {
        // Mostly short pauses, sometimes a whole exercise or rest.
        const double seconds = chance(0.5) ? uniform(0.0, 2.0) : uniform(0.0, 40.0);
        advance(seconds);
        return QStringLiteral("wait %1 s").arg(seconds, 0, 'f', 2);
    }

    QString lifecycle()
    {
        Application& application = Application::shared();
        switch (uniformInt(0, 2)) {
        case 0:
            application.notifyResignActive();
            return QStringLiteral("resign active");
        case 1:
            application.notifyEnterBackground();
            return QStringLiteral("enter background");
        default:
            application.notifyBecomeActive();
            return QStringLiteral("become active");
        }
    }

    ExercisesAppDelegate& m_app;
    std::mt19937 m_rng;
    int m_patience = 0; // events left in a patient stretch
    QSet<QString> m_leadsBack;
    Qt::MouseButtons m_buttons;
    qint64 m_virtualMs = 0;
    // Far from whatever an earlier test of the process sent, so no event pairs up with one of those.
    qint64 m_base = qint64(QTest::lastMouseTimestamp) + 100000;
    qint64 m_timestamp = m_base;
};

class MonkeyRun : public AppTest
{
protected:
    void SetUp() override
    {
        // Hash order may not differ between a run and its replay.
        QHashSeed::setDeterministicGlobalSeed();
        AppTest::SetUp();
    }

    // The class of the screen in front: the top of the stack, or what it presents.
    QString shownScreen() const
    {
        ViewController* shown =
            app->navigationController() ? app->navigationController()->topViewController() : nullptr;
        while (shown && shown->presentedViewController())
            shown = shown->presentedViewController();
        return shown ? QString::fromLatin1(shown->metaObject()->className()) : QStringLiteral("none");
    }

    // The stack from the root, then what is presented over it.
    QString stackNames() const
    {
        QStringList names = screenStackNames();
        return names.join(QLatin1Char(' '));
    }

    // The most seen at once in a run.
    struct Peaks
    {
        int widgets = 0;
        int screens = 0;
        int pending = 0;
    };

    // What must hold after every event; empty when all does.
    QString broken(int& rows, Peaks& peaks)
    {
        Window* window = app->window();
        if (!window || !window->isVisible())
            return QStringLiteral("the window is gone");
        NavigationController* nav = app->navigationController();
        ViewController* top = nav ? nav->topViewController() : nullptr;
        if (!top || !top->isViewLoaded() || !top->view()->isVisible() || top->view()->window() != window)
            return QStringLiteral("the window shows no screen");
        if (!nav->isAnimating() && top->view()->geometry() != nav->view()->rect())
            return QStringLiteral("the top screen stopped half-way");
        if (const QString fault = wholeAppFault(window, app->userDataDBPath(), rows); !fault.isEmpty())
            return fault;
        const int widgets = int(QApplication::allWidgets().size());
        const int screens = ViewController::liveCount();
        const int pending = RunLoop::main().pendingCount();
        peaks = {std::max(peaks.widgets, widgets), std::max(peaks.screens, screens),
                 std::max(peaks.pending, pending)};
        if (widgets > kMaxLiveWidgets)
            return QStringLiteral("%1 live widgets").arg(widgets);
        if (screens > kMaxLiveScreens)
            return QStringLiteral("%1 live screens").arg(screens);
        if (pending > kMaxPendingCalls)
            return QStringLiteral("%1 timers and delayed calls pending").arg(pending);
        return QString();
    }

    // Launches the app and runs the monkey; a failure ends the test with the seed, the event, the
    // events before it and how to replay them. trace, when given, gets every event and the stack after it.
    void run(const MonkeyCase& c, int events, QStringList* trace = nullptr)
    {
        Device::setIdiom(c.idiom);
        launch();
        // As on a desktop: the window has the keyboard, so focus leaves what gets hidden.
        QApplication::setActiveWindow(app->window());
        advance(0.5);
        const QString idiom = c.idiom == Device::Idiom::Pad ? QStringLiteral("pad") : QStringLiteral("phone");
        Monkey monkey(*app, c.seed);
        QMap<QString, int> screensSeen;
        const bool print = !qEnvironmentVariableIsEmpty("MIDLINE_MONKEY_TRACE");
        std::deque<QString> recent;
        int rows = 0;
        Peaks peaks;
        long heapPeaks[2] = {0, 0}; // first half, second half: flat memory has the second no higher
        ASSERT_EQ(broken(rows, peaks), QString()) << "at launch";
        watchForCrashes();
        for (int i = 0; i < events; ++i) {
            std::snprintf(g_where, sizeof g_where,
                          "\nmonkey crashed: seed %u, %s, event %d; replay: MIDLINE_MONKEY_SEED=%u "
                          "MIDLINE_MONKEY_EVENTS=%d test_app --gtest_filter='Monkey/*%s_%u'\n",
                          c.seed, qPrintable(idiom), i, c.seed, i + 1, qPrintable(idiom), c.seed);
            recent.push_back(QStringLiteral("%1: %2 [%3]").arg(i).arg(monkey.step(), stackNames()));
            if (print)
                std::printf("%s\n", qPrintable(recent.back()));
            if (trace)
                trace->append(recent.back());
            if (recent.size() > 25)
                recent.pop_front();
            ++screensSeen[shownScreen()];
            if (i % 100 == 0) {
                long& peak = i < events / 2 ? heapPeaks[0] : heapPeaks[1];
                peak = std::max(peak, heapMegabytes());
            }
            const QString fault = broken(rows, peaks);
            if (!fault.isEmpty()) {
                g_where[0] = '\0';
                QString trail;
                for (const QString& line : recent)
                    trail += QStringLiteral("  ") + line + QLatin1Char('\n');
                FAIL() << qPrintable(fault) << "\nseed " << c.seed << ", " << qPrintable(idiom) << ", event "
                       << i << "\nlast events:\n"
                       << qPrintable(trail) << "replay: MIDLINE_MONKEY_SEED=" << c.seed
                       << " MIDLINE_MONKEY_EVENTS=" << (i + 1) << " test_app --gtest_filter='Monkey/*"
                       << qPrintable(idiom) << "_" << c.seed << "'";
            }
        }
        g_where[0] = '\0';
        // Soak runs count what was run from this line; the screens show how far the monkey got.
        QStringList seen;
        for (auto it = screensSeen.cbegin(); it != screensSeen.cend(); ++it)
            seen << QStringLiteral("%1 %2").arg(it.key()).arg(it.value());
        std::printf("monkey: %d events, seed %u, %s; peaks: %d widgets, %d screens, %d pending calls; "
                    "heap peak %ld MB in the first half, %ld MB in the second; screens: %s\n",
                    events, c.seed, qPrintable(idiom), peaks.widgets, peaks.screens, peaks.pending,
                    heapPeaks[0], heapPeaks[1], qPrintable(seen.join(QStringLiteral(", "))));
    }
};

class MonkeyTest : public MonkeyRun, public ::testing::WithParamInterface<MonkeyCase>
{
};

TEST_P(MonkeyTest, RandomEventsKeepTheAppWhole)
{
    run(GetParam(), eventsToRun());
}

INSTANTIATE_TEST_SUITE_P(Monkey, MonkeyTest, ::testing::ValuesIn(monkeyCases()),
                         [](const ::testing::TestParamInfo<MonkeyCase>& info) {
                             return std::string(info.param.idiom == Device::Idiom::Pad ? "pad_" : "phone_") +
                                    std::to_string(info.param.seed);
                         });

// A failure is worth only as much as its replay: the same seed on a fresh home runs the same
// events on the same screens.
TEST_F(MonkeyRun, TheSameSeedRunsTheSameEventsAgain)
{
    const MonkeyCase c{Device::Idiom::Phone, 7};
    QStringList first;
    run(c, 400, &first);
    ASSERT_FALSE(HasFatalFailure());
    // A brand-new home, as for a run of its own.
    TearDown();
    QDir(home()).removeRecursively();
    QDir().mkpath(home());
    SetUp();
    QStringList second;
    run(c, 400, &second);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(first.size(), second.size());
    for (int i = 0; i < first.size(); ++i)
        ASSERT_EQ(first[i], second[i]);
}

} // namespace
