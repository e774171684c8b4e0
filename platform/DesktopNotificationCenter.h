#pragma once
#include "platform/SystemdTimers.h"
#include "platform/UserNotificationCenter.h"

#include <QDBusConnection>
#include <functional>
#include <memory>

class QThreadPool;

// The desktop's notification centre. Pending requests are systemd user timers (SystemdTimers),
// written and started off the main thread, so they show when the app is not running. Without a
// user systemd manager the running app shows its due requests itself. Authorised exactly when a
// notification server answers on the session bus: there is no permission dialog to ask.
class DesktopNotificationCenter : public UserNotificationCenter
{
public:
    struct Options
    {
        SystemdTimers::Config timers;
        std::function<QDBusConnection()> bus; // null: the session bus
        // Shows a due request in the running app; null: a desktop notification on the bus.
        std::function<void(const NotificationRequest&, const QList<NotificationAction>&)> show;
        // A click on a shown request's foreground action in the running app; null: raise the windows.
        std::function<void()> activate;
    };

    explicit DesktopNotificationCenter(Options options);
    ~DesktopNotificationCenter() override;

    void requestAuthorization(int options,
                              std::function<void(bool granted, QString error)> completion) override;
    void getAuthorizationStatus(std::function<void(AuthorizationStatus)> completion) override;
    void setNotificationCategories(const QList<NotificationCategory>& categories) override;
    void addNotificationRequest(const NotificationRequest& request,
                                std::function<void(QString error)> completion) override;
    void getPendingNotificationRequests(std::function<void(QList<NotificationRequest>)> completion) override;
    void removeAllPendingNotificationRequests() override;

    // Tests: waits for the background work and lets its answers reach the main thread.
    void waitForIdle();

    struct State;

private:
    void scheduleBatch();
    void enqueueBatch();
    std::shared_ptr<State> d;
    std::unique_ptr<QThreadPool> m_worker;
};
