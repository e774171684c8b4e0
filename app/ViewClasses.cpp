#include "app/ViewClasses.h"

#include "menus/RegisterMenuViews.h"
#include "platform/PlatformWidgets.h"
#include "workout/RegisterWorkoutViews.h"

void registerViewClasses()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    registerPlatformWidgets();
    registerWorkoutViews();
    registerMenuViews();
}
