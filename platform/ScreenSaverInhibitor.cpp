#include "platform/ScreenSaverInhibitor.h"

#include "platform/Log.h"
#include "platform/RunLoop.h"
#include "platform/Strings.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

namespace {
const QString kService = QStringLiteral("org.freedesktop.ScreenSaver");
const QString kPath = QStringLiteral("/org/freedesktop/ScreenSaver");
} // namespace

ScreenSaverInhibitor::ScreenSaverInhibitor() : m_context(std::make_unique<QObject>()) {}

// One line is enough to explain why the screen may dim; the app asks again every few seconds.
void ScreenSaverInhibitor::logOnce(const QString& line)
{
    if (m_logged)
        return;
    m_logged = true;
    Log::write(line);
}

ScreenSaverInhibitor::~ScreenSaverInhibitor()
{
    RunLoop::main().cancelAll(m_context.get());
    m_wanted = false;
    release();
}

// The bus is told on the next turn of the run loop, and only when the wanted state differs from
// what it has: a release and re-request in one turn (the app's idle tick) sends nothing, and the
// first request waits until the window is up.
void ScreenSaverInhibitor::setInhibited(bool inhibited)
{
    m_wanted = inhibited;
    if (m_settling)
        return;
    m_settling = true;
    RunLoop::main().schedule(
        0, [this] { settle(); }, m_context.get());
}

void ScreenSaverInhibitor::settle()
{
    m_settling = false;
    if (m_wanted)
        request();
    else
        release();
}

void ScreenSaverInhibitor::request()
{
    if (m_cookie || m_pending)
        return;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        logOnce(QStringLiteral("No session bus: the screen may dim"));
        return;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kService, QStringLiteral("Inhibit"));
    // The reason is the app's own text, from its string table.
    call << QCoreApplication::applicationName() << L("IdleInhibitor_Reason");
    m_pending = true;
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), m_context.get());
    QObject::connect(
        watcher, &QDBusPendingCallWatcher::finished, m_context.get(), [this](QDBusPendingCallWatcher* w) {
            w->deleteLater();
            m_pending = false;
            QDBusPendingReply<quint32> reply = *w;
            if (reply.isError()) {
                logOnce(QStringLiteral("Screen saver inhibit failed: %1").arg(reply.error().message()));
                return;
            }
            m_cookie = reply.value();
            if (!m_wanted) // switched off while we waited
                release();
        });
}

void ScreenSaverInhibitor::release()
{
    if (!m_cookie)
        return;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (bus.isConnected()) {
        QDBusMessage call =
            QDBusMessage::createMethodCall(kService, kPath, kService, QStringLiteral("UnInhibit"));
        call << m_cookie;
        bus.send(call);
    }
    m_cookie = 0;
}
