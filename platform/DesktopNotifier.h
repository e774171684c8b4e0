#pragma once
#include "platform/UserNotificationCenter.h"

#include <QDBusConnection>
#include <QHash>
#include <QObject>
#include <functional>

// Shows notifications through the desktop's notification server (org.freedesktop.Notifications on
// the session bus) and reports the clicks on them. Only signals from the server that owns the
// name are heard, and only about notifications posted here.
class DesktopNotifier : public QObject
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
    QDBusConnection m_bus;
    QString m_appName;
    QString m_desktopEntry;
    QHash<uint, QString> m_bodyAction; // our notifications: id -> what a click on the body means
};
