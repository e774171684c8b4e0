/*
 * Resets the workout globals, then the database paths, and nothing of the app.
 */
#include "tests/support/TestEnvironment.h"

#include "data/DatabasePaths.h"
#include "data/Globals.h"

void setUpTestedLayers()
{
    resetWorkoutGlobals();
    DatabasePaths::reset();
}
