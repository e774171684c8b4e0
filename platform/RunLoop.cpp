#include "platform/RunLoop.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <climits>
#include <cmath>
#include <map>

namespace {
// Sums of fractional intervals (1/60 s frames) must not miss the end of a span by rounding.
constexpr double kEpsilon = 1e-9;
bool g_virtual = false;

// Lives on the main thread: the context of real timers and the target of hops from workers.
QObject* mainHost()
{
    static QObject* host = [] {
        auto* h = new QObject();
        if (QCoreApplication::instance())
            h->moveToThread(QCoreApplication::instance()->thread());
        return h;
    }();
    return host;
}

// What a real loop does between passes: posted events, then the objects released with deleteLater()
// meanwhile. Qt keeps a deleteLater() made outside any event loop pending until it is asked
// explicitly, so virtual time asks after every call it runs; tests call advance() from the top
// level only, where nothing of those objects is still on the stack.
void flushPosted()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

bool onMainThread()
{
    const QCoreApplication* app = QCoreApplication::instance();
    return !app || QThread::currentThread() == app->thread();
}
} // namespace

class RunLoop::Impl
{
public:
    struct Item
    {
        Callback callback;
        const QObject* owner = nullptr; // identity only, for cancelAll
        QPointer<QObject> guard;        // null once the owner is gone
    };
    using Key = std::pair<double, Id>; // due time, then insertion order

    std::map<Key, Item> queue;
    QHash<Id, Key> index;
    Id nextId = 1;
    double virtualNow = 0;
    QElapsedTimer clock;

    // Takes an item out; the callback is moved to the caller so that destroying it (which may drop
    // the last reference to a Timer) cannot reenter the containers mid-erase.
    bool take(Id id, Item& out)
    {
        auto it = index.find(id);
        if (it == index.end())
            return false;
        auto q = queue.find(it.value());
        index.erase(it);
        if (q == queue.end())
            return false;
        out = std::move(q->second);
        queue.erase(q);
        return true;
    }

    void clear()
    {
        std::map<Key, Item> old;
        old.swap(queue);
        index.clear();
        old.clear();
    }

    static void run(Item& item)
    {
        if (item.owner && item.guard.isNull())
            return;
        if (item.callback)
            item.callback();
    }

    // Runs items due up to and including `end`, in order, each at its own due time.
    void runUntil(double end)
    {
        while (!queue.empty()) {
            auto first = queue.begin();
            const double due = first->first.first;
            if (due > end + kEpsilon)
                break;
            const Id id = first->first.second;
            Item item;
            if (!take(id, item))
                break;
            virtualNow = std::max(virtualNow, std::min(due, end));
            run(item);
            item = Item();
            flushPosted();
        }
    }
};

RunLoop::RunLoop() : d(std::make_unique<Impl>())
{
    d->clock.start();
    mainHost();
}

RunLoop& RunLoop::main()
{
    static RunLoop* loop = new RunLoop(); // lives to the end of the process: timers may outlive main()
    return *loop;
}

void RunLoop::useVirtualTime()
{
    RunLoop& loop = main();
    loop.d->clear();
    loop.d->virtualNow = 0;
    g_virtual = true;
}

void RunLoop::useRealTime()
{
    RunLoop& loop = main();
    loop.d->clear();
    g_virtual = false;
}

bool RunLoop::isVirtual()
{
    return g_virtual;
}

double RunLoop::now() const
{
    if (g_virtual)
        return d->virtualNow;
    return double(d->clock.nsecsElapsed()) / 1e9;
}

RunLoop::Id RunLoop::schedule(double delay, Callback callback, const QObject* owner)
{
    if (!std::isfinite(delay) || delay < 0)
        delay = 0;
    const Id id = d->nextId++;
    const Impl::Key key{now() + delay, id};
    Impl::Item item;
    item.callback = std::move(callback);
    item.owner = owner;
    item.guard = const_cast<QObject*>(owner);
    d->queue.emplace(key, std::move(item));
    d->index.insert(id, key);
    if (!g_virtual) {
        const int ms = int(std::min(std::llround(delay * 1000.0), static_cast<long long>(INT_MAX)));
        Impl* impl = d.get();
        QTimer::singleShot(ms, Qt::PreciseTimer, mainHost(), [impl, id] {
            if (g_virtual)
                return;
            Impl::Item due;
            if (impl->take(id, due))
                Impl::run(due);
        });
    }
    return id;
}

void RunLoop::cancel(Id id)
{
    Impl::Item item;
    d->take(id, item);
}

void RunLoop::cancelAll(const QObject* owner)
{
    if (!owner)
        return;
    std::vector<Id> ids;
    for (const auto& [key, item] : d->queue) {
        if (item.owner == owner)
            ids.push_back(key.second);
    }
    for (Id id : ids)
        cancel(id);
}

void RunLoop::advance(double seconds)
{
    if (!g_virtual)
        return;
    flushPosted();
    if (!std::isfinite(seconds) || seconds < 0)
        seconds = 0;
    const double end = d->virtualNow + seconds;
    d->runUntil(end);
    d->virtualNow = std::max(d->virtualNow, end);
}

void RunLoop::runPending()
{
    if (!g_virtual)
        return;
    flushPosted();
    d->runUntil(d->virtualNow);
}

double RunLoop::nextDue() const
{
    if (d->queue.empty())
        return -1;
    return std::max(0.0, d->queue.begin()->first.first - now());
}

int RunLoop::pendingCount() const
{
    return int(d->queue.size());
}

// ---- Timer

std::shared_ptr<Timer> Timer::scheduledTimer(double interval, bool repeats, std::function<void()> fire)
{
    std::shared_ptr<Timer> timer(new Timer());
    if (!std::isfinite(interval) || interval < 0)
        interval = 0;
    // A zero repeat would spin the loop forever.
    if (repeats && interval < 0.0001)
        interval = 0.0001;
    timer->m_interval = interval;
    timer->m_repeats = repeats;
    timer->m_fire = std::move(fire);
    timer->arm(RunLoop::main().now() + interval);
    return timer;
}

Timer::~Timer()
{
    if (m_id)
        RunLoop::main().cancel(m_id);
}

void Timer::invalidate()
{
    if (!m_valid)
        return;
    m_valid = false;
    const RunLoop::Id id = m_id;
    m_id = 0;
    m_fire = {}; // drops what the callback captured
    if (id)
        RunLoop::main().cancel(id); // may release the last reference to this timer: touch nothing after
}

void Timer::arm(double due)
{
    m_due = due;
    std::shared_ptr<Timer> self = shared_from_this();
    RunLoop& loop = RunLoop::main();
    m_id = loop.schedule(due - loop.now(), [self] {
        if (!self->m_valid)
            return;
        self->m_id = 0;
        if (self->m_repeats) {
            // Next fire keeps the phase; a real loop that fell behind skips the missed beats.
            double next = self->m_due + self->m_interval;
            const double now = RunLoop::main().now();
            if (next < now - kEpsilon)
                next += std::ceil((now - next) / self->m_interval) * self->m_interval;
            self->arm(next);
        } else {
            self->m_valid = false;
        }
        std::function<void()> fire = self->m_fire; // the callback may invalidate the timer
        if (!self->m_repeats)
            self->m_fire = {};
        if (fire)
            fire();
    });
}

// ---- performs and hops

namespace {
QMultiHash<const QObject*, RunLoop::Id>& performs()
{
    static QMultiHash<const QObject*, RunLoop::Id> map;
    return map;
}
} // namespace

void performAfterDelay(const QObject* owner, double delay, std::function<void()> fn)
{
    auto id = std::make_shared<RunLoop::Id>(0);
    *id = RunLoop::main().schedule(
        delay,
        [owner, id, fn = std::move(fn)] {
            performs().remove(owner, *id);
            if (fn)
                fn();
        },
        owner);
    performs().insert(owner, *id);
}

void cancelPerforms(const QObject* owner)
{
    const QList<RunLoop::Id> ids = performs().values(owner);
    performs().remove(owner);
    for (RunLoop::Id id : ids)
        RunLoop::main().cancel(id);
}

void dispatchMain(std::function<void()> fn)
{
    if (onMainThread()) {
        RunLoop::main().schedule(0, std::move(fn));
        return;
    }
    QMetaObject::invokeMethod(
        mainHost(), [fn = std::move(fn)]() mutable { RunLoop::main().schedule(0, std::move(fn)); },
        Qt::QueuedConnection);
}

void dispatchMainSync(std::function<void()> fn)
{
    if (!fn)
        return;
    if (onMainThread()) {
        fn();
        return;
    }
    QMetaObject::invokeMethod(
        mainHost(), [&fn] { fn(); }, Qt::BlockingQueuedConnection);
}
