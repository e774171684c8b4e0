#include "tests/support/TestEnvironment.h"

#include "app/Theme.h"
#include "app/ViewClasses.h"
#include "data/DatabasePaths.h"
#include "data/Globals.h"

void setUpTestedLayers()
{
    registerViewClasses();
    resetWorkoutGlobals();
    DatabasePaths::reset();
    // Pictures for people show the app's own look.
    if (!qEnvironmentVariableIsEmpty("MIDLINE_SHOTS"))
        applyTheme();
}
