#pragma once
#include "platform/Services.h"

// The count on the app's launcher icon, for docks that read the Unity LauncherEntry signal.
class LauncherBadge : public BadgeService
{
public:
    void setBadgeNumber(int number) override;
};
