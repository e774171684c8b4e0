#pragma once
#include "platform/UserNotificationCenter.h"

#include <QDBusConnection>
#include <QDBusContext>
#include <QHash>
#include <QList>
#include <QObject>
#include <functional>

// Shows notifications through the desktop's notification server (org.freedesktop.Notifications on
// the session bus) and reports the clicks on them. Only signals from the server that showed a
// notification are heard, and only about the notifications posted here.
class DesktopNotifier : public QObject, protected QDBusContext
{
    Q_OBJECT
public:
    static const QString kService; // "org.freedesktop.Notifications"
    // The key a click on the notification itself (not on a button) reports.
    static const QString kDefaultAction;

    // appName and desktopEntry say whose notification it is ("Midline", "org.midline.Midline").
    DesktopNotifier(const QDBusConnection& bus, const QString& appName, const QString& desktopEntry,
                    QObject* parent = nullptr);

    // Posts title and body with the actions as buttons; a click on the notification itself counts
    // as its first foreground action. posted(id, error) runs on the main thread: id 0 and an error
    // text when it could not be shown.
    void post(const QString& title, const QString& body, const QList<NotificationAction>& actions, bool sound,
              std::function<void(uint id, const QString& error)> posted);

Q_SIGNALS:
    // actionKey is the action's identifier (a click on the body gives the first foreground one).
    void actionInvoked(uint id, const QString& actionKey);
    void closed(uint id, uint reason);

private Q_SLOTS:
    void onActionInvoked(uint id, const QString& actionKey);
    void onNotificationClosed(uint id, uint reason);

private:
    struct Shown
    {
        QString server;     // the unique bus name that showed it
        QString bodyAction; // what a click on the body means
    };
    // A signal that came before the answer to its Notify: the answer and the signal travel apart.
    struct Early
    {
        QString sender;
        uint id = 0;
        bool isClose = false;
        QString key;
        uint reason = 0;
    };
    void handle(const Early& event);
    QString sender() const;

    QDBusConnection m_bus;
    QString m_appName;
    QString m_desktopEntry;
    QHash<uint, Shown> m_shown;
    QList<Early> m_early;
    int m_waiting = 0; // posts not answered yet
};
