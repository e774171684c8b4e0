#include "platform/WorkQueue.h"

#include "platform/RunLoop.h"

#include <QCoreApplication>
#include <QThread>
#include <QThreadPool>
#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <vector>

namespace {
// A worker parked at its hand-back holds a thread, so the pool must not run out of them while the
// main thread is busy; loads in flight are few (a window of rows), this is only a ceiling.
constexpr int kMaxThreads = 128;

struct HandBack
{
    quint64 sequence = 0;
    std::function<void()> fn;
    bool done = false;
};

struct State
{
    std::mutex mutex;
    std::condition_variable changed;
    quint64 nextSequence = 1;
    int inFlight = 0; // added, not ended
    int running = 0;  // on a thread, not ended
    int parked = 0;   // waiting for a hand-back not yet run
    std::vector<HandBack*> mailbox;
    QThreadPool* pool = nullptr;
};

// Never destroyed: a worker may still be parked while the process exits.
State& state()
{
    static State* s = [] {
        auto* created = new State();
        created->pool = new QThreadPool();
        created->pool->setMaxThreadCount(kMaxThreads);
        qAddPostRoutine(&WorkQueue::finishAll);
        return created;
    }();
    return *s;
}

thread_local quint64 t_sequence = 0;

bool onMainThread()
{
    const QCoreApplication* app = QCoreApplication::instance();
    return !app || QThread::currentThread() == app->thread();
}
} // namespace

std::shared_ptr<WorkQueue> WorkQueue::create()
{
    state();
    return std::shared_ptr<WorkQueue>(new WorkQueue());
}

void WorkQueue::addOperation(std::function<void()> work)
{
    State& s = state();
    quint64 sequence = 0;
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        sequence = s.nextSequence++;
        ++s.inFlight;
    }
    std::shared_ptr<WorkQueue> self = shared_from_this();
    s.pool->start([self, sequence, work = std::move(work)]() mutable {
        State& st = state();
        {
            std::lock_guard<std::mutex> lock(st.mutex);
            ++st.running;
        }
        t_sequence = sequence;
        if (work)
            work();
        // What the work captured goes here, on the worker, before the item counts as ended.
        work = nullptr;
        self.reset();
        t_sequence = 0;
        {
            std::lock_guard<std::mutex> lock(st.mutex);
            --st.running;
            --st.inFlight;
        }
        st.changed.notify_all();
    });
}

void WorkQueue::runOnMainAndWait(std::function<void()> fn)
{
    if (!fn)
        return;
    if (onMainThread()) {
        fn();
        return;
    }
    State& s = state();
    HandBack handBack;
    handBack.fn = std::move(fn);
    std::unique_lock<std::mutex> lock(s.mutex);
    handBack.sequence = t_sequence ? t_sequence : s.nextSequence++;
    s.mailbox.push_back(&handBack);
    // The wake-up is posted before the worker counts as parked, so a test that has waited for
    // idle always finds it in the main loop's queue.
    lock.unlock();
    dispatchMain([] { WorkQueue::deliverHandBacks(); });
    lock.lock();
    ++s.parked;
    s.changed.notify_all();
    s.changed.wait(lock, [&handBack] { return handBack.done; });
}

void WorkQueue::deliverHandBacks()
{
    State& s = state();
    std::vector<HandBack*> batch;
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        batch.swap(s.mailbox);
    }
    std::sort(batch.begin(), batch.end(),
              [](const HandBack* a, const HandBack* b) { return a->sequence < b->sequence; });
    for (HandBack* handBack : batch) {
        handBack->fn();
        handBack->fn = nullptr;
        {
            std::lock_guard<std::mutex> lock(s.mutex);
            handBack->done = true; // the worker may free it as soon as the lock is gone
            --s.parked;
        }
        s.changed.notify_all();
    }
}

int WorkQueue::operationsInFlight()
{
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.inFlight;
}

void WorkQueue::waitUntilIdle()
{
    if (!onMainThread())
        return;
    State& s = state();
    std::unique_lock<std::mutex> lock(s.mutex);
    s.changed.wait(lock, [&s] {
        const int queued = s.inFlight - s.running;
        return s.running == s.parked && (queued == 0 || s.running >= kMaxThreads);
    });
}

void WorkQueue::finishAll()
{
    if (!onMainThread())
        return;
    State& s = state();
    for (;;) {
        waitUntilIdle();
        deliverHandBacks();
        std::lock_guard<std::mutex> lock(s.mutex);
        if (s.inFlight == 0)
            return;
    }
}
