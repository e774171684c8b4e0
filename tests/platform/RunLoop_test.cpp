/*
 * Checks the main run loop, its timers and its thread hops on a clock that the tests move by hand.
 * Calls are scheduled with a delay, advance() moves the clock and runs what falls due, and a log,
 * list or counter shows what ran. RunLoop::main() is one shared object, so the tests count on
 * starting with an empty loop at time zero. Only the last two tests use real threads, and there
 * the main thread must also process Qt events.
 */
#include "platform/RunLoop.h"
#include "tests/support/TestEnvironment.h"

#include <QCoreApplication>
#include <QObject>
#include <QPointer>
#include <QThread>
#include <memory>

namespace {

class RunLoopTest : public TestEnvironment
{
protected:
    RunLoop& loop() { return RunLoop::main(); }
    QStringList log;
    auto note(const QString& what)
    {
        return [this, what] { log << what; };
    }
};

TEST_F(RunLoopTest, FiresInTimeOrderAndSameTimeInInsertionOrder)
{
    // Added out of order on purpose: "c" goes in first but is due last, while "a" and "b" share a
    // time and differ only in when they were added.
    loop().schedule(2, note(QStringLiteral("c")));
    loop().schedule(1, note(QStringLiteral("a")));
    loop().schedule(1, note(QStringLiteral("b")));
    loop().schedule(0, note(QStringLiteral("now")));
    EXPECT_EQ(loop().pendingCount(), 4);
    EXPECT_DOUBLE_EQ(loop().nextDue(), 0);

    loop().advance(1.5);
    EXPECT_EQ(log, (QStringList{QStringLiteral("now"), QStringLiteral("a"), QStringLiteral("b")}));
    EXPECT_DOUBLE_EQ(loop().now(), 1.5);
    // nextDue() is a distance from now, not a clock time: "c" is due at 2 and the clock stands at
    // 1.5, which leaves 0.5.
    EXPECT_DOUBLE_EQ(loop().nextDue(), 0.5);

    loop().advance(0.5); // an item due exactly at the end of the span runs
    EXPECT_EQ(log.last(), QStringLiteral("c"));
    EXPECT_EQ(loop().pendingCount(), 0);
    // With nothing pending the answer is -1, which cannot be mistaken for the 0 of a call due now.
    EXPECT_DOUBLE_EQ(loop().nextDue(), -1);
}

TEST_F(RunLoopTest, EachCallSeesItsOwnDueTime)
{
    QList<double> seen;
    // The clock must stop at each call's due time instead of jumping to the end of the span;
    // otherwise all three calls would read 10.
    for (double d : {0.25, 3.0, 1.0})
        loop().schedule(d, [this, &seen] { seen << loop().now(); });
    loop().advance(10);
    EXPECT_EQ(seen, (QList<double>{0.25, 1.0, 3.0}));
    EXPECT_DOUBLE_EQ(loop().now(), 10);
}

TEST_F(RunLoopTest, CallsScheduledDuringAdvanceRunWhenTheyFallInsideTheSpan)
{
    loop().schedule(1, [this] {
        log << QStringLiteral("first");
        // These delays count from 1, the due time of the running call, so they fall due at 1, 3
        // and 6. The first two lie within the span of 4 and run in the same advance(); the third
        // stays pending.
        loop().schedule(0, note(QStringLiteral("same moment")));
        loop().schedule(2, note(QStringLiteral("at 3")));
        loop().schedule(5, note(QStringLiteral("at 6")));
    });
    loop().advance(4);
    EXPECT_EQ(log,
              (QStringList{QStringLiteral("first"), QStringLiteral("same moment"), QStringLiteral("at 3")}));
    EXPECT_EQ(loop().pendingCount(), 1);
}

TEST_F(RunLoopTest, CancelDropsOneCallAndCancelAllEveryCallOfAnOwner)
{
    QObject owner;
    QObject other;
    const RunLoop::Id id = loop().schedule(1, note(QStringLiteral("cancelled")));
    loop().schedule(1, note(QStringLiteral("owned 1")), &owner);
    loop().schedule(2, note(QStringLiteral("owned 2")), &owner);
    loop().schedule(1, note(QStringLiteral("other")), &other);
    loop().cancel(id);
    loop().cancel(id); // twice is harmless
    // Takes the owner's calls at both times, but not the one at time 1 that belongs to the other
    // object.
    loop().cancelAll(&owner);
    loop().advance(3);
    EXPECT_EQ(log, QStringList{QStringLiteral("other")});
}

TEST_F(RunLoopTest, DestroyedOwnerDropsItsCalls)
{
    auto owner = std::make_unique<QObject>();
    loop().schedule(1, note(QStringLiteral("owned")), owner.get());
    loop().schedule(1, note(QStringLiteral("free")));
    // Nothing is cancelled by hand: the owner's destruction alone must drop its call. The free
    // call, due at the same time, shows that the moment did come.
    owner.reset();
    loop().advance(1);
    EXPECT_EQ(log, QStringList{QStringLiteral("free")});
}

// As on a real loop: what a call or the test releases with deleteLater() is gone once the pass
// returns; nothing goes while the call that released it still runs.
TEST_F(RunLoopTest, ObjectsReleasedLaterGoAfterTheCallThatReleasedThem)
{
    QPointer<QObject> fromCall = new QObject();
    QPointer<QObject> fromTest = new QObject();
    QPointer<QObject> nextTick = new QObject();
    bool aliveDuringCall = false;
    loop().schedule(1, [&] {
        fromCall->deleteLater();
        // Even flushing the posted events here must not delete the object, because the call that
        // released it is still running.
        QCoreApplication::sendPostedEvents();
        aliveDuringCall = !fromCall.isNull();
    });
    loop().schedule(2, [&] { nextTick->deleteLater(); });
    fromTest->deleteLater();
    // No scheduled call is due yet, but the pass must still delete what the test itself released.
    loop().runPending();
    EXPECT_TRUE(fromTest.isNull());
    loop().advance(1);
    EXPECT_TRUE(aliveDuringCall);
    EXPECT_TRUE(fromCall.isNull());
    // The call that releases this one is due at 2 and the clock stands at 1.
    EXPECT_FALSE(nextTick.isNull());
    loop().advance(1);
    EXPECT_TRUE(nextTick.isNull());
}

TEST_F(RunLoopTest, RunPendingRunsWhatIsDueNowAndWhatThatSchedulesForNow)
{
    loop().schedule(0, [this] {
        log << QStringLiteral("a");
        loop().schedule(0, note(QStringLiteral("b")));
    });
    // Due just after now, this call must stay out: runPending() goes on until nothing is due but
    // does not move the clock.
    loop().schedule(0.1, note(QStringLiteral("later")));
    loop().runPending();
    EXPECT_EQ(log, (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    EXPECT_DOUBLE_EQ(loop().now(), 0);
}

TEST_F(RunLoopTest, RepeatingTimerKeepsItsPhaseOverManyTicks)
{
    QList<double> ticks;
    auto timer = Timer::scheduledTimer(1.0, true, [this, &ticks] { ticks << loop().now(); });
    // The half step makes the later steps end at 1.5, 2.5 and so on, so each tick falls inside a
    // step. If the next tick were counted from the end of a step instead of the last due time, the
    // readings would drift away from 1, 2, 3. The clock ends at 45.5, after 45 ticks.
    loop().advance(0.5);
    for (int i = 0; i < 45; ++i)
        loop().advance(1.0);
    ASSERT_EQ(ticks.size(), 45);
    for (int i = 0; i < 45; ++i)
        EXPECT_DOUBLE_EQ(ticks[i], i + 1.0);
    timer->invalidate();
    loop().advance(5);
    EXPECT_EQ(ticks.size(), 45);
}

TEST_F(RunLoopTest, FractionalIntervalsDoNotMissTicks)
{
    int frames = 0;
    auto timer = Timer::scheduledTimer(1.0 / 60, true, [&frames] { ++frames; });
    // Thirty steps of 0.1 make 3, and 3 times 60 is 180 ticks. Neither 0.1 nor 1/60 is exact in
    // binary, so the last tick falls on the very edge of the last step, where rounding could lose
    // it.
    for (int i = 0; i < 30; ++i)
        loop().advance(0.1);
    EXPECT_EQ(frames, 180);
    timer->invalidate();
}

TEST_F(RunLoopTest, OneShotTimerFiresOnceAndBecomesInvalid)
{
    int fired = 0;
    auto timer = Timer::scheduledTimer(2, false, [&fired] { ++fired; });
    EXPECT_TRUE(timer->isValid());
    loop().advance(10);
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(timer->isValid());
}

TEST_F(RunLoopTest, TimerKeepsItselfAliveUntilInvalidated)
{
    int fired = 0;
    std::weak_ptr<Timer> weak;
    {
        auto timer = Timer::scheduledTimer(1, true, [&fired] { ++fired; });
        // The test's only strong reference ends with this block, so from here on something else
        // must keep the timer alive.
        weak = timer;
    }
    loop().advance(3);
    EXPECT_EQ(fired, 3);
    ASSERT_FALSE(weak.expired());
    // lock() yields a temporary owner that is gone at the end of the statement, so the expiry
    // checked next shows that invalidate() released the timer.
    weak.lock()->invalidate();
    EXPECT_TRUE(weak.expired());
    loop().advance(3);
    EXPECT_EQ(fired, 3);
}

TEST_F(RunLoopTest, TimerMayInvalidateItselfWhileFiring)
{
    int fired = 0;
    // Declared before the assignment because the callback captures it by reference and reads it
    // only when the timer fires, by which time it is set.
    std::shared_ptr<Timer> timer;
    timer = Timer::scheduledTimer(1, true, [&] {
        if (++fired == 2)
            timer->invalidate();
    });
    loop().advance(5);
    EXPECT_EQ(fired, 2);
    EXPECT_FALSE(timer->isValid());
}

TEST_F(RunLoopTest, CancelPerformsCancelsOnlyTheOwnersPerforms)
{
    QObject owner;
    QObject other;
    performAfterDelay(&owner, 1, note(QStringLiteral("perform 1")));
    performAfterDelay(&owner, 2, note(QStringLiteral("perform 2")));
    performAfterDelay(&other, 1, note(QStringLiteral("other perform")));
    // Same owner, but not scheduled as a perform: cancelPerforms() must leave it, whereas
    // cancelAll() would take it.
    loop().schedule(1, note(QStringLiteral("owner's plain call")), &owner);
    cancelPerforms(&owner);
    loop().advance(3);
    EXPECT_EQ(log, (QStringList{QStringLiteral("other perform"), QStringLiteral("owner's plain call")}));

    // The earlier cancel affects only what was pending then; the same owner can schedule again.
    performAfterDelay(&owner, 1, note(QStringLiteral("again")));
    loop().advance(1);
    EXPECT_EQ(log.last(), QStringLiteral("again"));
}

TEST_F(RunLoopTest, DispatchMainHopsFromAWorkerAndRunsOnTheNextPass)
{
    bool ranOnMain = false;
    QThread* worker = QThread::create(
        [&] { dispatchMain([&] { ranOnMain = QThread::currentThread() == qApp->thread(); }); });
    worker->start();
    worker->wait();
    delete worker;
    // The worker has finished, yet the block has not run, as it waits for the main thread. That
    // thread then turns both its event queue and the run loop.
    EXPECT_FALSE(ranOnMain);
    QCoreApplication::processEvents();
    loop().runPending();
    EXPECT_TRUE(ranOnMain);
}

TEST_F(RunLoopTest, DispatchMainSyncBlocksTheWorkerUntilTheMainThreadRanIt)
{
    int value = 0;
    bool workerSawIt = false;
    QThread* worker = QThread::create([&] {
        dispatchMainSync([&] { value = 42; });
        workerSawIt = value == 42;
    });
    worker->start();
    // A plain wait() here would deadlock: the worker is blocked until the main thread has run its
    // block, so this thread keeps processing events until the worker is done.
    while (!worker->isFinished())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    worker->wait();
    delete worker;
    EXPECT_TRUE(workerSawIt);

    dispatchMainSync([&] { value = 7; }); // on the main thread: at once
    EXPECT_EQ(value, 7);
}

} // namespace
