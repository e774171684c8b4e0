#pragma once
#include <QtGlobal>
#include <functional>
#include <memory>

class QObject;

// Every timer, delayed perform and animation runs on the RunLoop. In the app it is Qt's event loop
// (precise timers); in tests it is virtual: advance() fires what is due, in time order, exactly.
class RunLoop
{
public:
    using Callback = std::function<void()>;
    using Id = quint64;

    static RunLoop& main();

    // Virtual time for tests: no real timer is used from now on; now() starts at 0.
    static void useVirtualTime();
    static void useRealTime();
    static bool isVirtual();

    // Seconds since the loop started (monotonic).
    double now() const;

    // Calls callback once, delay seconds from now (0: on the next pass). owner may be null; when it
    // is a QObject that is destroyed first, the call is dropped.
    Id schedule(double delay, Callback callback, const QObject* owner = nullptr);
    void cancel(Id id);
    void cancelAll(const QObject* owner);

    // Virtual time only: moves the clock on by seconds, firing every due call in time order
    // (calls scheduled meanwhile that fall due inside the span fire too). Also runs the calls due now.
    void advance(double seconds);
    // Virtual time only: runs every call that is due now, including the ones they schedule for now.
    void runPending();
    // Virtual time only: seconds until the next scheduled call, or -1 when none.
    double nextDue() const;
    int pendingCount() const;

    class Impl;

private:
    RunLoop();
    std::unique_ptr<Impl> d;
};

// A repeating or one-shot timer on the main run loop. Repeats keep their phase (no drift).
class Timer : public std::enable_shared_from_this<Timer>
{
public:
    static std::shared_ptr<Timer> scheduledTimer(double interval, bool repeats, std::function<void()> fire);
    ~Timer();
    void invalidate();
    bool isValid() const { return m_valid; }
    double interval() const { return m_interval; }

private:
    Timer() = default;
    void arm(double due);
    double m_interval = 0;
    bool m_repeats = false;
    bool m_valid = true;
    double m_due = 0;
    RunLoop::Id m_id = 0;
    std::function<void()> m_fire;
};

// Delayed performs bound to an owner, cancelled together (cancelPreviousPerformRequests).
void performAfterDelay(const QObject* owner, double delay, std::function<void()> fn);
void cancelPerforms(const QObject* owner);
// Hop to the main thread (from any thread); runs on the next pass.
void dispatchMain(std::function<void()> fn);
// From a worker thread: runs fn on the main thread and waits for it (on the main thread: runs at once).
void dispatchMainSync(std::function<void()> fn);
