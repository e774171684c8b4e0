/*
 * Sends Notify calls over D-Bus and turns the server's signals back into Qt signals keyed by
 * notification id. post() calls asynchronously, and the answer fills m_shown, which handle()
 * consults for each incoming signal. A signal can be handled before the answer that names its id,
 * so handle() parks unknown ids in m_early while posts are unanswered, and the answer's handler
 * replays them. An entry in m_shown lasts until its server reports it closed. None of this state
 * is locked, so it must stay on the object's thread.
 */
#include "platform/DesktopNotifier.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QVariantMap>
#include <utility>

const QString DesktopNotifier::kService = QStringLiteral("org.freedesktop.Notifications");
const QString DesktopNotifier::kDefaultAction = QStringLiteral("default");

namespace {
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
// The signals are matched on any sender, so other programs' notifications land in m_early too
// while a post is unanswered. Beyond this many, further ones are dropped.
const int kMaxEarly = 32;
} // namespace

DesktopNotifier::DesktopNotifier(const QDBusConnection& bus, const QString& appName,
                                 const QString& desktopEntry, QObject* parent)
    : QObject(parent), m_bus(bus), m_appName(appName), m_desktopEntry(desktopEntry)
{
    if (!m_bus.isConnected())
        return;
    // Matched on any sender here, checked against the server that answered below: a match on the
    // service name would drop a signal that comes before QtDBus has looked the name's owner up.
    // The rules go out before any Notify on this connection, so the bus applies them first.
    m_bus.connect(QString(), kPath, kService, QStringLiteral("ActionInvoked"), this,
                  SLOT(onActionInvoked(uint, QString)));
    m_bus.connect(QString(), kPath, kService, QStringLiteral("NotificationClosed"), this,
                  SLOT(onNotificationClosed(uint, uint)));
}

void DesktopNotifier::post(const QString& title, const QString& body,
                           const QList<NotificationAction>& actions, bool sound,
                           std::function<void(uint id, const QString& error)> posted)
{
    // Here posted runs before post() returns, unlike on the answer's path below.
    if (!m_bus.isConnected()) {
        if (posted)
            posted(0, QStringLiteral("no session bus"));
        return;
    }
    // A flat list of key, title, key, title. With a background action "later" and a foreground
    // action "open" titled "Open", it ends in "open", "Open", "default", "Open", and bodyAction is
    // "open".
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
    // Without a foreground action no default key is offered, and the empty bodyAction makes
    // handle() ignore a body click.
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
    ++m_waiting;
    // The watcher is a child of this object, so if the notifier is destroyed first, posted is not
    // called.
    auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, bodyAction, posted = std::move(posted)](QDBusPendingCallWatcher* w) {
                w->deleteLater();
                --m_waiting;
                QDBusPendingReply<uint> reply = *w;
                if (reply.isError() || reply.value() == 0) {
                    // With no other post unanswered, no held signal can find its notification any
                    // more.
                    if (m_waiting == 0)
                        m_early.clear();
                    if (posted)
                        posted(0, reply.isError() ? reply.error().message()
                                                  : QStringLiteral("no notification id"));
                    return;
                }
                const uint id = reply.value();
                // The service of the answer is the server's unique bus name, which handle()
                // compares with a signal's sender.
                m_shown.insert(id, Shown{reply.reply().service(), bodyAction});
                // Called before the replay below, so the caller knows the id when actionInvoked or
                // closed arrives for it.
                if (posted)
                    posted(id, QString());
                // The list is emptied first because handle() and this loop may append to it. If
                // the answer is id 7 and signals for 7 and 8 are held, 7 is handled now and 8 is
                // kept only while another post is unanswered.
                const QList<Early> early = std::exchange(m_early, {});
                for (const Early& event : early) {
                    if (event.id == id)
                        handle(event);
                    else if (m_waiting > 0)
                        m_early.append(event);
                }
            });
}

QString DesktopNotifier::sender() const
{
    // The message belongs to the slot call in progress, so the name is copied into the Early
    // before the event can be held.
    return calledFromDBus() ? message().service() : QString();
}

void DesktopNotifier::onActionInvoked(uint id, const QString& actionKey)
{
    handle(Early{sender(), id, false, actionKey, 0});
}

void DesktopNotifier::onNotificationClosed(uint id, uint reason)
{
    handle(Early{sender(), id, true, QString(), reason});
}

void DesktopNotifier::handle(const Early& event)
{
    const auto it = m_shown.constFind(event.id);
    if (it == m_shown.cend()) {
        if (m_waiting > 0 && m_early.size() < kMaxEarly)
            m_early.append(event); // perhaps about the post still on its way
        return;                    // otherwise another program's notification
    }
    if (event.sender != it->server)
        return; // not from the server that showed it
    if (event.isClose) {
        // Removed before the signal, so a slot connected to closed finds the id already gone. The
        // iterator is invalid from here on.
        m_shown.remove(event.id);
        Q_EMIT closed(event.id, event.reason);
        return;
    }
    // A click leaves the entry in m_shown; only a close takes it out.
    const QString key = event.key == kDefaultAction ? it->bodyAction : event.key;
    if (!key.isEmpty())
        Q_EMIT actionInvoked(event.id, key);
}
