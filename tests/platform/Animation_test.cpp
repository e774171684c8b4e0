/*
 * Runs animations on the test clock and checks their steps, endings and timing. `Animation::run`
 * calls one function with the progress of each frame and another with whether the run was
 * completed; the fixture collects both, so a test that starts more than one run clears the lists
 * in between. Frames come only while `advance` or `runPending` turns the run loop, whereas
 * `cancel` and `finish` report the ending at once.
 */
#include "platform/RunLoop.h"
#include "platform/View.h"
#include "tests/support/TestEnvironment.h"

#include <QWidget>
#include <memory>
#include <vector>

namespace {

class AnimationTest : public TestEnvironment
{
protected:
    std::vector<double> steps;
    std::vector<bool> endings;

    // With a null owner the run depends on no object's life. The callbacks capture the fixture, so
    // both lists belong to whichever run is active.
    quint64 start(const QObject* owner, double duration)
    {
        return Animation::run(
            owner, duration, [this](double p) { steps.push_back(p); },
            [this](bool finished) { endings.push_back(finished); });
    }
};

TEST_F(AnimationTest, EndsExactlyOnTimeWithProgressOne)
{
    for (double duration : {0.1, 0.35, 0.5, 1.0, 2.3}) {
        SCOPED_TRACE(duration);
        steps.clear();
        endings.clear();
        start(nullptr, duration);
        // Stops 0.02 s short, a little more than one frame of 1/60 s, so an ending that came a
        // frame early is caught.
        advance(duration - 0.02);
        EXPECT_TRUE(endings.empty());
        advance(0.02);
        ASSERT_EQ(endings, std::vector<bool>{true});
        ASSERT_FALSE(steps.empty());
        EXPECT_EQ(steps.back(), 1.0);
        // For 0.35 s that is 21 steps; the tolerance allows for a frame more or less at either
        // end.
        EXPECT_NEAR(double(steps.size()), duration * 60, 1.5); // about sixty frames a second
        for (std::size_t i = 1; i < steps.size(); ++i)
            EXPECT_LE(steps[i - 1], steps[i]);
        // A further second shows that the ending is reported once only.
        advance(1);
        EXPECT_EQ(endings.size(), 1u);
    }
}

TEST_F(AnimationTest, ProgressEasesInAndOut)
{
    // Progress cannot be -1, so the checks below fail if no frame fell on these moments.
    double quarter = -1, half = -1;
    Animation::run(nullptr, 1.0, [&](double p) {
        // The clock stands at 0 when the run starts, so its time is the run's own: 0.25 s is frame
        // 15 and 0.5 s is frame 30. The small tolerance absorbs rounding.
        const double t = RunLoop::main().now();
        if (std::abs(t - 0.25) < 1e-6)
            quarter = p;
        if (std::abs(t - 0.5) < 1e-6)
            half = p;
    });
    advance(1);
    EXPECT_GT(quarter, 0.0);
    EXPECT_LT(quarter, 0.25); // slow start
    EXPECT_NEAR(half, 0.5, 1e-9);
}

TEST_F(AnimationTest, CancelFinishAndZeroDuration)
{
    const quint64 cancelled = start(nullptr, 1.0);
    advance(0.2);
    const std::size_t stepsBefore = steps.size();
    // Cancelling reports false and adds no step, so the progress stays where it was.
    Animation::cancel(cancelled);
    EXPECT_EQ(endings, std::vector<bool>{false});
    EXPECT_FALSE(Animation::isRunning(cancelled));
    advance(1);
    EXPECT_EQ(steps.size(), stepsBefore);

    steps.clear();
    endings.clear();
    const quint64 finished = start(nullptr, 1.0);
    advance(0.1);
    // Finishing jumps straight to progress 1 and reports true, long before the second is over.
    Animation::finish(finished);
    EXPECT_EQ(steps.back(), 1.0);
    EXPECT_EQ(endings, std::vector<bool>{true});

    steps.clear();
    endings.clear();
    // Zero duration still goes through the run loop: one step of 1.0 and the ending, both on the
    // next pass.
    start(nullptr, 0);
    EXPECT_TRUE(endings.empty()); // not inside the call
    RunLoop::main().runPending();
    EXPECT_EQ(steps, std::vector<double>{1.0});
    EXPECT_EQ(endings, std::vector<bool>{true});
}

TEST_F(AnimationTest, StopsSilentlyWhenItsOwnerGoes)
{
    auto owner = std::make_unique<QObject>();
    const quint64 id = start(owner.get(), 1.0);
    advance(0.3);
    const std::size_t stepsBefore = steps.size();
    // Unlike a cancel, the owner's end reports nothing, since the callbacks may depend on what has
    // just gone.
    owner.reset();
    advance(1);
    EXPECT_EQ(steps.size(), stepsBefore);
    EXPECT_TRUE(endings.empty());
    EXPECT_FALSE(Animation::isRunning(id));
}

TEST_F(AnimationTest, FrameAndAlphaReachTheirTargets)
{
    QWidget parent;
    parent.resize(400, 800);
    auto* view = new QWidget(&parent);
    // Starts a full height below the parent's top, just out of sight, and slides up.
    view->setGeometry(0, 800, 400, 800);
    bool frameDone = false, alphaDone = false;
    Animation::frame(view, QRect(0, 0, 400, 800), 0.5, [&](bool f) { frameDone = f; });
    // Moving and fading run on the same view together; neither one ends the other.
    Animation::alpha(view, 0.0, 0.5, [&](bool f) { alphaDone = f; });
    advance(0.25);
    EXPECT_GT(view->y(), 0);
    EXPECT_LT(view->y(), 800);
    EXPECT_GT(View::alpha(view), 0.0);
    EXPECT_LT(View::alpha(view), 1.0);
    advance(0.25);
    EXPECT_TRUE(frameDone);
    EXPECT_TRUE(alphaDone);
    EXPECT_EQ(view->geometry(), QRect(0, 0, 400, 800));
    EXPECT_EQ(View::alpha(view), 0.0);
}

TEST_F(AnimationTest, NewerFrameAnimationTakesOverTheView)
{
    QWidget view;
    view.setGeometry(0, 0, 10, 10);
    std::vector<bool> first, second;
    Animation::frame(&view, QRect(100, 0, 10, 10), 1.0, [&](bool f) { first.push_back(f); });
    advance(0.5);
    Animation::frame(&view, QRect(0, 50, 10, 10), 0.5, [&](bool f) { second.push_back(f); });
    // The first run is ended with false inside the call that starts the second.
    EXPECT_EQ(first, std::vector<bool>{false});
    // Goes to 1.5 s, past the 1.0 s at which the first run would have landed at x 100.
    advance(1);
    EXPECT_EQ(second, std::vector<bool>{true});
    EXPECT_EQ(view.geometry(), QRect(0, 50, 10, 10)); // the older one never lands on top
}

} // namespace
