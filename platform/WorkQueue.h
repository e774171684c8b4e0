#pragma once
#include <functional>
#include <memory>

// Work off the main thread, with a blocking hand-back to it. Every queue feeds one shared pool of
// worker threads; a queue keeps itself (and whatever its work captured) alive until its work has
// ended, so its creator may let go of it at once.
//
// Hand-backs are run by the main run loop (Qt's event loop in the app; RunLoop::advance() or
// runPending() under virtual time), in the order their work items were added. Tests make that
// deterministic: waitUntilIdle(), then advance the loop.
class WorkQueue : public std::enable_shared_from_this<WorkQueue>
{
public:
    static std::shared_ptr<WorkQueue> create();

    // Runs work on a worker thread. Items of one queue may run at the same time.
    void addOperation(std::function<void()> work);

    // Called from a work item: runs fn on the main thread and waits until it has run. On the main
    // thread it runs fn at once.
    static void runOnMainAndWait(std::function<void()> fn);

    // Items added and not yet ended, process-wide.
    static int operationsInFlight();
    // Blocks the main thread until every item in flight has either ended or is waiting for its
    // hand-back (or every worker thread is so waiting). Never waits for the main thread itself.
    static void waitUntilIdle();
    // Runs the hand-backs that are waiting now, in order. The run loop calls this; so can tests.
    static void deliverHandBacks();
    // Runs every item in flight to its end (hand-backs included). Used when the app shuts down,
    // so no worker is left waiting for a main thread that has gone.
    static void finishAll();

private:
    WorkQueue() = default;
};
