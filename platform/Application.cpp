#include "platform/Application.h"

#include "platform/Device.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "platform/RunLoop.h"
#include "platform/Services.h"
#include "platform/Strings.h"

#include <QApplication>
#include <QFontDatabase>
#include <QSessionManager>
#include <QSocketNotifier>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <iterator>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {
// The signals that end the app. Their handler may do almost nothing safely, so it writes the
// signal's number into a socket that the event loop watches, and the loop does the rest.
constexpr int kEndingSignals[] = {SIGTERM, SIGINT, SIGHUP};
struct sigaction g_previousActions[std::size(kEndingSignals)];
int g_wakeFds[2] = {-1, -1}; // [0] written by the handler, [1] watched by the loop

void onEndingSignal(int signal)
{
    const int savedErrno = errno;
    const unsigned char byte = static_cast<unsigned char>(signal);
    [[maybe_unused]] const ssize_t written = ::write(g_wakeFds[0], &byte, 1);
    errno = savedErrno;
}
} // namespace

Application& Application::shared()
{
    static Application app;
    return app;
}

int Application::run(QApplication& app, std::shared_ptr<ApplicationDelegate> delegate)
{
    // Filling the font database (fontconfig's set-up) is the slowest step of a start: a worker does
    // it while the first screen loads, and Qt's font lookups wait for it under the database's lock.
    std::thread fonts([] { QFontDatabase::families(); });
    for (const QString& arg : app.arguments()) {
        if (arg == QLatin1String("--idiom=phone"))
            Device::setIdiom(Device::Idiom::Phone);
        else if (arg == QLatin1String("--idiom=pad"))
            Device::setIdiom(Device::Idiom::Pad);
    }
    Strings::load();
    Services::installReal();
    m_delegate = std::move(delegate);
    m_active = false;
    m_state = State::Unknown;
    m_terminated = false;

    QObject::connect(&app, &QGuiApplication::applicationStateChanged, &app,
                     [this](Qt::ApplicationState state) {
                         switch (state) {
                         case Qt::ApplicationActive:
                             notifyBecomeActive();
                             break;
                         case Qt::ApplicationInactive:
                             notifyResignActive();
                             break;
                         case Qt::ApplicationHidden:
                         case Qt::ApplicationSuspended:
                             notifyEnterBackground();
                             break;
                         }
                     });
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &app, [this] { notifyTerminate(); });
    // Logout: the session is ending. A save-state request is no such sign (session managers send
    // one right after start), so it only writes out what is pending.
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &app,
                     [this](QSessionManager&) { terminate(); });
    QObject::connect(&app, &QGuiApplication::saveStateRequest, &app,
                     [](QSessionManager&) { Preferences::standard().synchronize(); });
    m_quit = [] { QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection); };
    installSignalHandlers();

    if (m_delegate)
        m_delegate->applicationDidFinishLaunching();
    // The window shown at launch may already be active, in which case no state change follows.
    RunLoop::main().schedule(0, [this] {
        if (QGuiApplication::applicationState() == Qt::ApplicationActive)
            notifyBecomeActive();
    });
    const int code = app.exec();
    removeSignalHandlers();
    m_quit = nullptr;
    fonts.join();
    // The delegate owns widgets: let it go while the QApplication still exists.
    m_delegate.reset();
    return code;
}

void Application::launchForTesting(std::shared_ptr<ApplicationDelegate> delegate)
{
    resetForTesting();
    m_delegate = std::move(delegate);
    if (m_delegate)
        m_delegate->applicationDidFinishLaunching();
}

void Application::resetForTesting()
{
    removeSignalHandlers();
    m_quit = nullptr;
    m_delegate.reset();
    m_idleTimerDisabled = false;
    m_badge = 0;
    m_active = false;
    m_state = State::Unknown;
    m_terminated = false;
}

void Application::setIdleTimerDisabled(bool disabled)
{
    m_idleTimerDisabled = disabled;
    if (auto inhibitor = Services::get().idleInhibitor)
        inhibitor->setInhibited(disabled);
}

void Application::setApplicationIconBadgeNumber(int number)
{
    m_badge = number;
    if (auto badge = Services::get().badge)
        badge->setBadgeNumber(number);
}

void Application::openURL(const QUrl& url, std::function<void(bool)> completion)
{
    if (auto opener = Services::get().urlOpener) {
        opener->open(url, std::move(completion));
        return;
    }
    if (completion)
        dispatchMain([completion] { completion(false); });
}

// The lifecycle follows the phone's order (resign active before background), and a state is
// reported once however many of the window and Qt tell us about it.
void Application::notifyResignActive()
{
    if (m_state == State::Inactive || m_state == State::Background)
        return;
    m_state = State::Inactive;
    m_active = false;
    if (m_delegate)
        m_delegate->applicationWillResignActive();
}

void Application::notifyEnterBackground()
{
    if (m_state == State::Background)
        return;
    if (m_state == State::Active)
        notifyResignActive();
    m_state = State::Background;
    m_active = false;
    if (m_delegate)
        m_delegate->applicationDidEnterBackground();
}

void Application::notifyBecomeActive()
{
    if (m_state == State::Active || m_terminated)
        return;
    m_state = State::Active;
    m_active = true;
    if (m_delegate)
        m_delegate->applicationDidBecomeActive();
}

void Application::notifyTerminate()
{
    if (m_terminated)
        return;
    m_terminated = true;
    if (m_delegate)
        m_delegate->applicationWillTerminate();
}

void Application::terminate()
{
    notifyTerminate();
    Preferences::standard().synchronize();
    if (m_quit)
        m_quit();
}

void Application::installSignalHandlers()
{
    if (m_signalNotifier)
        return;
    if (g_wakeFds[0] < 0 &&
        ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, g_wakeFds) != 0) {
        Log::write(QStringLiteral("Cannot watch for SIGTERM, SIGINT and SIGHUP: %1")
                       .arg(QString::fromLocal8Bit(std::strerror(errno))));
        g_wakeFds[0] = g_wakeFds[1] = -1;
        return;
    }
    m_signalNotifier = new QSocketNotifier(qintptr(g_wakeFds[1]), QSocketNotifier::Read);
    QObject::connect(m_signalNotifier, &QSocketNotifier::activated, m_signalNotifier, [this] {
        unsigned char bytes[16];
        while (::read(g_wakeFds[1], bytes, sizeof bytes) > 0) {
        }
        terminate();
    });
    struct sigaction action = {};
    action.sa_handler = onEndingSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (size_t i = 0; i < std::size(kEndingSignals); ++i)
        ::sigaction(kEndingSignals[i], &action, &g_previousActions[i]);
}

void Application::removeSignalHandlers()
{
    if (!m_signalNotifier)
        return;
    for (size_t i = 0; i < std::size(kEndingSignals); ++i)
        ::sigaction(kEndingSignals[i], &g_previousActions[i], nullptr);
    // The socket stays open: a signal that came in meanwhile still has somewhere to write.
    delete m_signalNotifier;
    m_signalNotifier = nullptr;
}
