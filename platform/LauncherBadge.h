#pragma once
#include "platform/Services.h"

class QDBusConnection;

// The count on the app's launcher icon, for docks that read the Unity LauncherEntry signal.
class LauncherBadge : public BadgeService
{
public:
    void setBadgeNumber(int number) override;
    // The same on a given bus (the notification command's).
    static void send(const QDBusConnection& bus, int number);
};
