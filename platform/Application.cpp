#include "platform/Application.h"

#include "platform/Device.h"
#include "platform/RunLoop.h"
#include "platform/Services.h"
#include "platform/Strings.h"

#include <QApplication>
#include <QFontDatabase>
#include <thread>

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

    QObject::connect(&app, &QGuiApplication::applicationStateChanged, &app, [this](Qt::ApplicationState state) {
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

    if (m_delegate)
        m_delegate->applicationDidFinishLaunching();
    // The window shown at launch may already be active, in which case no state change follows.
    RunLoop::main().schedule(0, [this] {
        if (QGuiApplication::applicationState() == Qt::ApplicationActive)
            notifyBecomeActive();
    });
    const int code = app.exec();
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
