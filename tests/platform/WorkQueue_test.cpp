/*
 * Checks the hand-over between worker threads and the main thread. A worker that calls
 * runOnMainAndWait() parks until the main run loop runs its block, so the tests alternate two
 * steps: waitUntilIdle() lets the workers get as far as they can, and the run loop then delivers
 * what they posted. Data touched only by hand-backs needs no lock, while values written by the
 * workers themselves and read by the test are atomic.
 */
#include "platform/RunLoop.h"
#include "platform/WorkQueue.h"
#include "tests/support/TestEnvironment.h"

#include <QThread>
#include <atomic>
#include <mutex>
#include <vector>

namespace {

class WorkQueueTest : public TestEnvironment
{
protected:
    void TearDown() override
    {
        // Work still parked needs the main thread to finish, so it is brought to its end before
        // the environment goes away.
        WorkQueue::finishAll();
        TestEnvironment::TearDown();
    }
};

TEST_F(WorkQueueTest, WorkRunsOffTheMainThreadAndWaitsForItsHandBack)
{
    QThread* main = QThread::currentThread();
    std::atomic<QThread*> workerThread{nullptr};
    std::atomic<bool> resumed{false};
    std::atomic<int> seenByWorker{-1};
    QThread* handBackThread = nullptr;
    int value = 0;

    WorkQueue::create()->addOperation([&] {
        workerThread = QThread::currentThread();
        WorkQueue::runOnMainAndWait([&] {
            handBackThread = QThread::currentThread();
            value = 1;
        });
        seenByWorker = value; // the main thread's write is visible once the wait is over
        resumed = true;
    });
    // Idle includes parked: the call returns although the item is still in flight, waiting for the
    // main loop. Otherwise it would hang here, as this thread is the one that has to deliver the
    // hand-back.
    WorkQueue::waitUntilIdle();
    EXPECT_NE(workerThread.load(), nullptr);
    EXPECT_NE(workerThread.load(), main);
    // Parked: nothing is handed back until the main loop runs.
    EXPECT_FALSE(resumed);
    EXPECT_EQ(value, 0);
    EXPECT_EQ(WorkQueue::operationsInFlight(), 1);

    RunLoop::main().runPending();
    EXPECT_EQ(handBackThread, main);
    // The worker resumes on its own thread, so a second wait is needed before its results can be
    // read.
    WorkQueue::waitUntilIdle();
    EXPECT_TRUE(resumed);
    EXPECT_EQ(seenByWorker, 1);
    EXPECT_EQ(WorkQueue::operationsInFlight(), 0);
}

TEST_F(WorkQueueTest, HandBacksArriveInTheOrderTheWorkWasAdded)
{
    std::vector<int> order;
    std::shared_ptr<WorkQueue> queue = WorkQueue::create();
    for (int i = 0; i < 24; ++i)
        queue->addOperation(
            [i, &order] { WorkQueue::runOnMainAndWait([i, &order] { order.push_back(i); }); });
    WorkQueue::waitUntilIdle();
    EXPECT_TRUE(order.empty());
    // No time passes, yet this one call must deliver all 24 blocks, in the order they were added
    // and not in the order the threads happened to run.
    RunLoop::main().advance(0);
    std::vector<int> want(24);
    for (int i = 0; i < 24; ++i)
        want[i] = i;
    EXPECT_EQ(order, want);
}

TEST_F(WorkQueueTest, TheQueueAndWhatTheWorkHoldsLiveUntilTheWorkHasEnded)
{
    auto token = std::make_shared<int>(7);
    std::weak_ptr<int> watch = token;
    std::weak_ptr<WorkQueue> queueWatch;
    {
        std::shared_ptr<WorkQueue> queue = WorkQueue::create();
        queueWatch = queue;
        queue->addOperation([token] { WorkQueue::runOnMainAndWait([] {}); });
    }
    // From here only the work's own copy keeps the number alive, and the queue has lost its last
    // outside owner as well. Both must survive while the item is parked, and both must be
    // released, not merely finished, once waitUntilIdle() returns.
    token.reset();
    WorkQueue::waitUntilIdle();
    EXPECT_FALSE(watch.expired());
    EXPECT_FALSE(queueWatch.expired());
    RunLoop::main().runPending();
    WorkQueue::waitUntilIdle();
    EXPECT_TRUE(watch.expired());
    EXPECT_TRUE(queueWatch.expired());
}

TEST_F(WorkQueueTest, OnTheMainThreadAHandBackRunsAtOnce)
{
    bool ran = false;
    // Waiting for the main loop from the main thread itself would never end, so the block has to
    // run directly.
    WorkQueue::runOnMainAndWait([&] { ran = true; });
    EXPECT_TRUE(ran);
}

TEST_F(WorkQueueTest, FinishAllRunsEveryItemToItsEnd)
{
    std::atomic<int> ended{0};
    int handedBack = 0;
    std::shared_ptr<WorkQueue> queue = WorkQueue::create();
    for (int i = 0; i < 5; ++i) {
        queue->addOperation([&] {
            WorkQueue::runOnMainAndWait([&] { ++handedBack; });
            WorkQueue::runOnMainAndWait([&] { ++handedBack; }); // a second hand-back of the same item
            ++ended;
        });
    }
    // The second hand-back is posted only after the first has returned, so one round of delivery
    // is not enough; finishAll() has to go on until the items end. Five items with two each give
    // 10.
    WorkQueue::finishAll();
    EXPECT_EQ(handedBack, 10);
    EXPECT_EQ(ended, 5);
    EXPECT_EQ(WorkQueue::operationsInFlight(), 0);
}

TEST_F(WorkQueueTest, TimersKeepRunningWhileWorkersWait)
{
    int ticks = 0;
    auto timer = Timer::scheduledTimer(1.0, true, [&] { ++ticks; });
    bool handedBack = false;
    WorkQueue::create()->addOperation([&] { WorkQueue::runOnMainAndWait([&] { handedBack = true; }); });
    advance(3);
    EXPECT_EQ(ticks, 3);
    // The worker is a real thread and may reach its hand-back only after the three seconds of loop
    // time have passed, so it is waited for and then served.
    WorkQueue::waitUntilIdle();
    advance(0);
    EXPECT_TRUE(handedBack);
    timer->invalidate();
}

} // namespace
