#pragma once
#include <QString>
#include <QUrl>
#include <functional>
#include <memory>

class QApplication;
class QSocketNotifier;
class Window;

// The application-delegate callbacks.
class ApplicationDelegate
{
public:
    virtual ~ApplicationDelegate() = default;
    virtual void applicationDidFinishLaunching() {}
    virtual void applicationWillResignActive() {}
    virtual void applicationDidEnterBackground() {}
    virtual void applicationDidBecomeActive() {}
    virtual void applicationWillTerminate() {}
};

// The shared application: its delegate, the idle timer, the badge and opening URLs. Lifecycle:
// deactivating the window sends resign active, minimising it enter background, activating it
// become active (also right after launch), quitting terminate. The desktop ending the app
// (SIGTERM, SIGINT, SIGHUP, the session manager at logout) goes through terminate() too.
class Application
{
public:
    static Application& shared();

    // Parses --idiom=phone|pad, loads the string table, installs the real services, makes the
    // delegate, calls applicationDidFinishLaunching and runs the event loop. Returns its exit code.
    int run(QApplication& app, std::shared_ptr<ApplicationDelegate> delegate);

    // Tests: sets the delegate and calls applicationDidFinishLaunching without an event loop.
    void launchForTesting(std::shared_ptr<ApplicationDelegate> delegate);
    void resetForTesting();
    // Tests of the data helpers: a delegate without a launch.
    void setDelegateForTesting(std::shared_ptr<ApplicationDelegate> delegate)
    {
        m_delegate = std::move(delegate);
    }

    ApplicationDelegate* delegate() const { return m_delegate.get(); }
    template <typename T> T* delegateAs() const { return dynamic_cast<T*>(m_delegate.get()); }

    void setIdleTimerDisabled(bool disabled);
    bool isIdleTimerDisabled() const { return m_idleTimerDisabled; }
    void setApplicationIconBadgeNumber(int number);
    int applicationIconBadgeNumber() const { return m_badge; }
    // Opens a URL with empty options; completion(success) runs later on the main thread.
    void openURL(const QUrl& url, std::function<void(bool)> completion = {});

    // Lifecycle notifications (the real window's state changes call these; tests too).
    void notifyResignActive();
    void notifyEnterBackground();
    void notifyBecomeActive();
    void notifyTerminate();

    // Ends the app through its terminate path: applicationWillTerminate, the preferences written
    // out, then the event loop ends once the current event is done.
    void terminate();
    // What ends the event loop; run() sets QCoreApplication::quit, tests a recorder.
    void setQuitHandler(std::function<void()> quit) { m_quit = std::move(quit); }
    // SIGTERM, SIGINT and SIGHUP call terminate() from the event loop; remove restores the
    // handlers that were there before. run() installs them for its loop.
    void installSignalHandlers();
    void removeSignalHandlers();

private:
    Application() = default;
    std::shared_ptr<ApplicationDelegate> m_delegate;
    bool m_idleTimerDisabled = false;
    int m_badge = 0;
    bool m_active = false;
    // Last lifecycle state delivered; Unknown until the first one, so tests may start from any.
    enum class State { Unknown, Active, Inactive, Background };
    State m_state = State::Unknown;
    bool m_terminated = false;
    std::function<void()> m_quit;
    QSocketNotifier* m_signalNotifier = nullptr;
};
