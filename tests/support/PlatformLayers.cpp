#include "tests/support/TestEnvironment.h"

// The platform alone keeps no state above what the environment resets.
void setUpTestedLayers() {}
