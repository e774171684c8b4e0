/*
 * Takes the shared `Application` through launch, lifecycle notices, its services and the signals
 * that end a process. A delegate writes each callback down as one word, so a test compares whole
 * sequences. SetUp launches with a fresh delegate, and launching again inside a test starts the
 * lifecycle over. Signal handling belongs to the whole process, so the tests that touch it put it
 * back.
 */
#include "platform/Application.h"
#include "platform/RunLoop.h"
#include "tests/support/TestEnvironment.h"

#include <QCoreApplication>
#include <csignal>

namespace {

class RecordingDelegate : public ApplicationDelegate
{
public:
    void applicationDidFinishLaunching() override { calls << QStringLiteral("launch"); }
    void applicationWillResignActive() override { calls << QStringLiteral("resign"); }
    void applicationDidEnterBackground() override { calls << QStringLiteral("background"); }
    void applicationDidBecomeActive() override { calls << QStringLiteral("active"); }
    void applicationWillTerminate() override { calls << QStringLiteral("terminate"); }
    QStringList calls;
};

class ApplicationTest : public TestEnvironment
{
protected:
    void SetUp() override
    {
        TestEnvironment::SetUp();
        delegate = std::make_shared<RecordingDelegate>();
        // Finishing the launch is reported inside this call, which is why every recorded list
        // begins with "launch".
        app().launchForTesting(delegate);
    }
    Application& app() { return Application::shared(); }
    std::shared_ptr<RecordingDelegate> delegate;
};

TEST_F(ApplicationTest, LaunchForTestingSetsTheDelegateAndFinishesLaunching)
{
    EXPECT_EQ(app().delegate(), delegate.get());
    EXPECT_EQ(app().delegateAs<RecordingDelegate>(), delegate.get());
    EXPECT_EQ(delegate->calls, QStringList{QStringLiteral("launch")});
    // The reset drops the application's link to the delegate; the object itself lives on in the
    // fixture.
    app().resetForTesting();
    EXPECT_EQ(app().delegate(), nullptr);
}

TEST_F(ApplicationTest, LifecycleCallbacksComeInThePhonesOrderOncePerChange)
{
    app().notifyBecomeActive();
    app().notifyBecomeActive();    // reported by Qt and the window alike
    app().notifyEnterBackground(); // resign comes first
    // Entering the background has already made the app inactive, so this adds nothing to the list.
    app().notifyResignActive();
    app().notifyBecomeActive();
    app().notifyResignActive();
    // The app was made inactive just before, so ending it adds a single word, and the repeat adds
    // none.
    app().notifyTerminate();
    app().notifyTerminate();
    EXPECT_EQ(delegate->calls,
              (QStringList{QStringLiteral("launch"), QStringLiteral("active"), QStringLiteral("resign"),
                           QStringLiteral("background"), QStringLiteral("active"), QStringLiteral("resign"),
                           QStringLiteral("terminate")}));
}

// Straight after launch the app is not active yet. Entering the background then gives "background"
// alone, without the "resign" that comes first for an active app, while a resign asked for by
// itself is still passed on.
TEST_F(ApplicationTest, EachCallbackCanBeDrivenRightAfterLaunch)
{
    for (auto [notify, expected] : {std::pair{&Application::notifyResignActive, "resign"},
                                    std::pair{&Application::notifyEnterBackground, "background"},
                                    std::pair{&Application::notifyBecomeActive, "active"},
                                    std::pair{&Application::notifyTerminate, "terminate"}}) {
        auto fresh = std::make_shared<RecordingDelegate>();
        // A new launch clears the state left by the round before, so each notice meets a just
        // launched app.
        app().launchForTesting(fresh);
        (app().*notify)();
        EXPECT_EQ(fresh->calls, (QStringList{QStringLiteral("launch"), QString::fromLatin1(expected)}));
    }
}

TEST_F(ApplicationTest, IdleTimerAndBadgeGoToTheirServices)
{
    app().setIdleTimerDisabled(true);
    app().setIdleTimerDisabled(true);
    EXPECT_TRUE(app().isIdleTimerDisabled());
    app().setIdleTimerDisabled(false);
    // Each call is handed on, repeats included, unlike the lifecycle notices, which are passed on
    // only when something changes.
    EXPECT_EQ(fakes.idle->history, (QList<bool>{true, true, false}));

    app().setApplicationIconBadgeNumber(3);
    app().setApplicationIconBadgeNumber(0);
    EXPECT_EQ(app().applicationIconBadgeNumber(), 0);
    EXPECT_EQ(fakes.badge->numbers, (QList<int>{3, 0}));
}

TEST_F(ApplicationTest, OpenUrlCompletesOnALaterPass)
{
    const QUrl url(QStringLiteral("https://example.org/rate"));
    QList<bool> results;
    app().openURL(url, [&results](bool ok) { results << ok; });
    // Changed between two calls while both completions are still waiting. The results true and
    // false show that each call takes its answer when made, not when the completion runs.
    fakes.urls->answer = false;
    app().openURL(url, [&results](bool ok) { results << ok; });
    app().openURL(url); // no completion is fine
    EXPECT_TRUE(results.isEmpty());
    RunLoop::main().runPending();
    EXPECT_EQ(results, (QList<bool>{true, false}));
    EXPECT_EQ(fakes.urls->opened, (QList<QUrl>{url, url, url}));
}

// The desktop ends the app with a signal: it must leave through the terminate path, once.
TEST_F(ApplicationTest, EndingSignalsLeaveThroughTheTerminatePathOnce)
{
    for (auto [signal, name] :
         {std::pair{SIGTERM, "SIGTERM"}, std::pair{SIGINT, "SIGINT"}, std::pair{SIGHUP, "SIGHUP"}}) {
        SCOPED_TRACE(name);
        auto fresh = std::make_shared<RecordingDelegate>();
        app().launchForTesting(fresh);
        int quits = 0;
        // Counts instead of quitting, so that the test process goes on.
        app().setQuitHandler([&quits] { ++quits; });
        app().installSignalHandlers();
        app().installSignalHandlers(); // a second install changes nothing
        // `raise` returns only after the handler has run. Without an installed handler the default
        // action of these signals would end the test process here.
        std::raise(signal);
        std::raise(signal); // impatient: the second one finds the app already ending
        EXPECT_EQ(fresh->calls, QStringList{QStringLiteral("launch")}) << "the handler itself does nothing";
        // The real work is done on the event loop, because a signal handler may interrupt the
        // program anywhere and can do very little itself.
        QCoreApplication::processEvents();
        EXPECT_EQ(fresh->calls, (QStringList{QStringLiteral("launch"), QStringLiteral("terminate")}));
        // The quit may be asked for more than once; only the terminate callback must come a single
        // time.
        EXPECT_GE(quits, 1);
        // Taken out in each round, so that the next install starts from the handlers found before.
        app().removeSignalHandlers();
    }
}

TEST_F(ApplicationTest, RemovingTheHandlersRestoresThePreviousOnes)
{
    int quits = 0;
    app().setQuitHandler([&quits] { ++quits; });
    // Ignoring is a state that can be seen: if removal restored the default action instead, the
    // signal below would end the process.
    std::signal(SIGHUP, SIG_IGN);
    app().installSignalHandlers();
    app().removeSignalHandlers();
    std::raise(SIGHUP); // ignored again, as before
    // Gives a notice that slipped through the chance to arrive before the checks.
    QCoreApplication::processEvents();
    EXPECT_EQ(quits, 0);
    EXPECT_EQ(delegate->calls, QStringList{QStringLiteral("launch")});
    // Leaves the default action for the tests that follow.
    std::signal(SIGHUP, SIG_DFL);
}

} // namespace
