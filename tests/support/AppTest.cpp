#include "tests/support/AppTest.h"

#include "platform/Application.h"

void AppTest::TearDown()
{
    Application::shared().resetForTesting();
    app.reset();
    TestEnvironment::TearDown();
}

ExercisesAppDelegate& AppTest::launch()
{
    app = std::make_shared<ExercisesAppDelegate>();
    Application::shared().launchForTesting(app);
    return *app;
}
