#include "app/ViewClasses.h"

#include "menus/RegisterMenuViews.h"
#include "results/RegisterResultsViews.h"
#include "registerMidlineLayouts.h"
#include "workout/RegisterWorkoutViews.h"

void registerViewClasses()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    registerWorkoutViews();
    registerMenuViews();
    registerResultsViews();
    registerMidlineLayouts();
}
