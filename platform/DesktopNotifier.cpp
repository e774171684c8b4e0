#include "platform/DesktopNotifier.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QVariantMap>

const QString DesktopNotifier::kService = QStringLiteral("org.freedesktop.Notifications");
const QString DesktopNotifier::kDefaultAction = QStringLiteral("default");

namespace {
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
} // namespace

DesktopNotifier::DesktopNotifier(const QDBusConnection& bus, const QString& appName, const QString& desktopEntry,
                                 QObject* parent)
    : QObject(parent), m_bus(bus), m_appName(appName), m_desktopEntry(desktopEntry)
{
    if (!m_bus.isConnected())
        return;
    // Naming the service makes QtDBus match the sender against the name's current owner.
    m_bus.connect(kService, kPath, kService, QStringLiteral("ActionInvoked"), this,
                  SLOT(onActionInvoked(uint, QString)));
    m_bus.connect(kService, kPath, kService, QStringLiteral("NotificationClosed"), this,
                  SLOT(onNotificationClosed(uint, uint)));
}

void DesktopNotifier::post(const QString& title, const QString& body, const QList<NotificationAction>& actions,
                           bool sound, std::function<void(uint id, const QString& error)> posted)
{
    if (!m_bus.isConnected()) {
        if (posted)
            posted(0, QStringLiteral("no session bus"));
        return;
    }
    QStringList actionList;
    QString bodyAction;
    QString bodyTitle;
    for (const NotificationAction& action : actions) {
        actionList << action.identifier << action.title;
        if (bodyAction.isEmpty() && action.foreground) {
            bodyAction = action.identifier;
            bodyTitle = action.title;
        }
    }
    if (!bodyAction.isEmpty())
        actionList << kDefaultAction << bodyTitle;
    QVariantMap hints;
    if (!m_desktopEntry.isEmpty())
        hints.insert(QStringLiteral("desktop-entry"), m_desktopEntry);
    if (sound)
        hints.insert(QStringLiteral("sound-name"), QStringLiteral("message-new-instant"));
    else
        hints.insert(QStringLiteral("suppress-sound"), true);

    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kService, QStringLiteral("Notify"));
    call << m_appName << uint(0) << m_desktopEntry << title << body << actionList << hints << int(-1);
    auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, bodyAction, posted = std::move(posted)](QDBusPendingCallWatcher* w) {
                w->deleteLater();
                QDBusPendingReply<uint> reply = *w;
                if (reply.isError() || reply.value() == 0) {
                    if (posted)
                        posted(0, reply.isError() ? reply.error().message() : QStringLiteral("no notification id"));
                    return;
                }
                m_bodyAction.insert(reply.value(), bodyAction);
                if (posted)
                    posted(reply.value(), QString());
            });
}

void DesktopNotifier::onActionInvoked(uint id, const QString& actionKey)
{
    const auto it = m_bodyAction.constFind(id);
    if (it == m_bodyAction.cend())
        return; // another program's notification
    const QString key = actionKey == kDefaultAction ? *it : actionKey;
    if (!key.isEmpty())
        Q_EMIT actionInvoked(id, key);
}

void DesktopNotifier::onNotificationClosed(uint id, uint reason)
{
    if (m_bodyAction.remove(id) > 0)
        Q_EMIT closed(id, reason);
}
