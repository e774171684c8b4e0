/*
 * Deletes a spinner while it is animating and then lets a second of test time pass, so that a tick
 * reaching the dead widget would show up.
 */
#include "platform/ActivityIndicator.h"
#include "tests/support/TestEnvironment.h"

#include <QPointer>

namespace {

using ActivityIndicatorTest = TestEnvironment;

TEST_F(ActivityIndicatorTest, AnActivityIndicatorStopsItsTimerWhenDestroyed)
{
    QPointer<ActivityIndicator> spinner = new ActivityIndicator();
    spinner->startAnimating();
    EXPECT_TRUE(spinner->isAnimating());
    spinner->stopAnimating();
    EXPECT_FALSE(spinner->isAnimating());
    // Started again because deleting a stopped spinner would say nothing about a live timer.
    spinner->startAnimating();
    delete spinner;
    advance(1.0);
    EXPECT_TRUE(spinner.isNull());
}

} // namespace
