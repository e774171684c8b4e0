/*
 * Stores notification requests as systemd timers and shows the ones marked for the app itself when
 * they fall due. Calls collect in a batch that one run loop pass hands to a single worker thread,
 * which alone touches the timers. Results return through dispatchMain, where requests with App
 * delivery are armed behind one run loop timer. Shared state is reached from there through weak
 * pointers, and a generation counter keeps answers older than a removal of all from arming
 * anything. Whether notifications are authorized depends on a notification server being present on
 * the session bus.
 */
#include "platform/DesktopNotificationCenter.h"

#include "platform/Application.h"
#include "platform/Bundle.h"
#include "platform/Clock.h"
#include "platform/DesktopNotifier.h"
#include "platform/Log.h"
#include "platform/RunLoop.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QThreadPool>
#include <QWidget>
#include <optional>
#include <utility>

namespace {
// A request the app shows itself is still shown when the app catches it this late (a busy loop,
// a suspended machine); one older than that is dropped, as a timer that missed its moment would be.
const qint64 kLateSeconds = 120;
// The app looks at the clock at least this often, so a changed wall clock is noticed.
const double kLongestWait = 60;

// Asks the bus daemon itself without blocking; the call gives up after 5000 ms and then finishes
// with an error. The watcher is a child of context, so it goes when the context does.
QDBusPendingCallWatcher* callBus(const QDBusConnection& bus, const QString& method, const QVariantList& args,
                                 QObject* context)
{
    QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"),
                                                       QStringLiteral("/org/freedesktop/DBus"),
                                                       QStringLiteral("org.freedesktop.DBus"), method);
    call.setArguments(args);
    return new QDBusPendingCallWatcher(bus.asyncCall(call, 5000), context);
}
} // namespace

// Held by a shared pointer so that late answers can test through a weak one whether the center
// still exists. Apart from timers, its fields are not for the worker: jobs get copies of what they
// need.
struct DesktopNotificationCenter::State : std::enable_shared_from_this<State>
{
    struct Pending
    {
        NotificationRequest request;
        std::function<void(QString)> completion;
    };

    Options options;
    std::shared_ptr<SystemdTimers> timers; // used on the worker only
    QThreadPool* worker = nullptr;
    QList<NotificationCategory> categories;
    bool categoriesDirty = false;
    QList<Pending> batch;
    bool flushScheduled = false;
    quint64 generation = 0;           // moves on with every removal of all: older answers arm nothing
    QList<NotificationRequest> armed; // what the app shows itself when due
    RunLoop::Id timerId = 0;
    std::unique_ptr<QObject> context = std::make_unique<QObject>(); // D-Bus watchers, the notifier
    DesktopNotifier* notifier = nullptr;

    QDBusConnection bus() const { return options.bus ? options.bus() : QDBusConnection::sessionBus(); }

    // The job gets its own share of timers, so it never reads State from the worker thread.
    void run(std::function<void(SystemdTimers&)> job)
    {
        worker->start([timers = timers, job = std::move(job)] { job(*timers); });
    }

    void checkServer(std::function<void(AuthorizationStatus)> done);
    void arm(const QList<NotificationRequest>& list);
    void rearm();
    void deliverDue();
    void show(const NotificationRequest& request);
};

DesktopNotificationCenter::DesktopNotificationCenter(Options options)
    : d(std::make_shared<State>()), m_worker(std::make_unique<QThreadPool>())
{
    m_worker->setMaxThreadCount(1); // one thread: the jobs keep the order they were asked in
    d->options = std::move(options);
    d->timers = std::make_shared<SystemdTimers>(d->options.timers);
    d->worker = m_worker.get();
    // Timers being written when the app quits are finished first, or those reminders would be lost.
    if (QCoreApplication* app = QCoreApplication::instance()) {
        QThreadPool* worker = m_worker.get();
        QObject::connect(app, &QCoreApplication::aboutToQuit, d->context.get(),
                         [worker] { worker->waitForDone(); });
    }
    // Requests the app had to show itself in an earlier run are still its to show.
    const std::weak_ptr<State> weak = d;
    // Taken before the job starts: if everything is removed while the worker still reads the
    // store, the numbers differ and the requests found there are not armed.
    const quint64 generation = d->generation;
    d->run([weak, generation](SystemdTimers& timers) {
        QList<NotificationRequest> mine;
        for (const SystemdTimers::Stored& stored : timers.storedRequests()) {
            if (stored.delivery == SystemdTimers::Delivery::App)
                mine.append(stored.request);
        }
        const QList<NotificationCategory> categories = timers.categories();
        dispatchMain([weak, generation, mine, categories] {
            if (auto s = weak.lock()) {
                // Stored categories only fill a gap. Once the app has set its own, even an empty
                // list, the dirty flag or the list itself keeps these older ones out.
                if (s->categories.isEmpty() && !s->categoriesDirty)
                    s->categories = categories;
                if (s->generation == generation)
                    s->arm(mine);
            }
        });
    });
}

DesktopNotificationCenter::~DesktopNotificationCenter()
{
    // The pending timer is cancelled first, then jobs already handed to the worker run to their
    // end, so what they write is not cut short.
    if (d->timerId)
        RunLoop::main().cancel(d->timerId);
    m_worker->waitForDone();
}

void DesktopNotificationCenter::State::checkServer(std::function<void(AuthorizationStatus)> done)
{
    // Answers go through the run loop even when the result is known at once, so done never runs
    // inside the call to checkServer.
    const auto answer = [done](AuthorizationStatus status) {
        RunLoop::main().schedule(0, [done, status] { done(status); });
    };
    const QDBusConnection connection = bus();
    if (!connection.isConnected()) {
        Log::write(QStringLiteral("No session bus: notifications are off"));
        answer(AuthorizationStatus::Denied);
        return;
    }
    const QString service = DesktopNotifier::kService;
    auto* owner = callBus(connection, QStringLiteral("NameHasOwner"), {service}, context.get());
    // With context as the receiver, the connection ends when State is destroyed, which is what
    // allows the handler to capture this.
    QObject::connect(
        owner, &QDBusPendingCallWatcher::finished, context.get(),
        [this, connection, service, answer](QDBusPendingCallWatcher* w) {
            w->deleteLater();
            const QDBusPendingReply<bool> reply = *w;
            // An error here is not yet a refusal: like a plain no, it leads on to the second
            // question, and only that one can end in Denied.
            if (!reply.isError() && reply.value()) {
                answer(AuthorizationStatus::Authorized);
                return;
            }
            // A server that the bus starts on demand answers too.
            auto* names = callBus(connection, QStringLiteral("ListActivatableNames"), {}, context.get());
            QObject::connect(names, &QDBusPendingCallWatcher::finished, context.get(),
                             [service, answer](QDBusPendingCallWatcher* w2) {
                                 w2->deleteLater();
                                 const QDBusPendingReply<QStringList> list = *w2;
                                 if (!list.isError() && list.value().contains(service)) {
                                     answer(AuthorizationStatus::Authorized);
                                     return;
                                 }
                                 Log::write(QStringLiteral(
                                     "No notification server on the session bus: notifications are off"));
                                 answer(AuthorizationStatus::Denied);
                             });
        });
}

// Nobody is prompted: granted means that a notification server is running or can be started. The
// options number is ignored and the error text is always empty.
void DesktopNotificationCenter::requestAuthorization(
    int, std::function<void(bool granted, QString error)> completion)
{
    d->checkServer([completion](AuthorizationStatus status) {
        if (completion)
            completion(status == AuthorizationStatus::Authorized, QString());
    });
}

void DesktopNotificationCenter::getAuthorizationStatus(std::function<void(AuthorizationStatus)> completion)
{
    d->checkServer([completion](AuthorizationStatus status) {
        if (completion)
            completion(status);
    });
}

// Replaces the whole set. show uses the new categories at once, while writing them waits for the
// next batch.
void DesktopNotificationCenter::setNotificationCategories(const QList<NotificationCategory>& categories)
{
    d->categories = categories;
    d->categoriesDirty = true;
    scheduleBatch();
}

void DesktopNotificationCenter::addNotificationRequest(const NotificationRequest& request,
                                                       std::function<void(QString error)> completion)
{
    d->batch.append({request, std::move(completion)});
    scheduleBatch();
}

// What is asked in one pass is written together: one reload of the manager for all ten requests.
void DesktopNotificationCenter::scheduleBatch()
{
    if (d->flushScheduled)
        return;
    d->flushScheduled = true;
    // The weak pointer guards this: the center may be destroyed before the pass comes, and then
    // enqueueBatch must not be called.
    RunLoop::main().schedule(0, [weak = std::weak_ptr<State>(d), this] {
        if (weak.lock())
            enqueueBatch();
    });
}

void DesktopNotificationCenter::enqueueBatch()
{
    // Cleared here because getPendingNotificationRequests and removeAllPendingNotificationRequests
    // also call this directly. The pass scheduled earlier still comes, finds nothing new and
    // returns.
    d->flushScheduled = false;
    // Unset means the categories did not change; a set but empty list is a change and is written.
    std::optional<QList<NotificationCategory>> categories;
    if (d->categoriesDirty)
        categories = d->categories;
    d->categoriesDirty = false;
    const QList<State::Pending> batch = std::exchange(d->batch, {});
    if (!categories && batch.isEmpty())
        return;
    const std::weak_ptr<State> weak = d;
    const quint64 generation = d->generation;
    // Read before the job is queued, so requests are scheduled against the time of this call and
    // not the time the worker reaches them.
    const QDateTime now = Clock::now();
    d->run([weak, generation, now, categories, batch](SystemdTimers& timers) {
        if (categories)
            timers.writeCategories(*categories);
        QList<NotificationRequest> requests;
        for (const State::Pending& pending : batch)
            requests.append(pending.request);
        QStringList failed;
        if (!requests.isEmpty())
            timers.schedule(requests, now, &failed);
        QList<NotificationRequest> forApp;
        for (const NotificationRequest& request : requests) {
            // The store is read back after scheduling because the way of delivery is decided
            // there; only requests kept with App delivery need the app's own timer.
            const auto stored = timers.storedRequest(SystemdTimers::keyFor(request.identifier));
            if (stored && stored->delivery == SystemdTimers::Delivery::App)
                forApp.append(request);
        }
        dispatchMain([weak, generation, batch, failed, forApp] {
            // Only arming depends on the center and the generation. The completions below run in
            // either case, so a caller gets its answer even after a removal of all.
            if (auto s = weak.lock(); s && s->generation == generation)
                s->arm(forApp);
            for (const State::Pending& pending : batch) {
                if (pending.completion)
                    pending.completion(failed.contains(pending.request.identifier)
                                           ? QStringLiteral("The notification could not be stored")
                                           : QString());
            }
        });
    });
}

void DesktopNotificationCenter::getPendingNotificationRequests(
    std::function<void(QList<NotificationRequest>)> completion)
{
    // The batch goes to the worker first, and with one thread its job ends before the listing
    // starts, so requests added just before this call are in the answer.
    enqueueBatch();
    d->run([completion](SystemdTimers& timers) {
        QList<NotificationRequest> list;
        for (const SystemdTimers::Stored& stored : timers.storedRequests())
            list.append(stored.request);
        dispatchMain([completion, list] {
            if (completion)
                completion(list);
        });
    });
}

void DesktopNotificationCenter::removeAllPendingNotificationRequests()
{
    enqueueBatch(); // what was added before goes first, then goes with the rest
    // Must follow enqueueBatch. That batch carries the old number, say 3, and the counter is now
    // 4, so its answer arms nothing, while the removeAll job queued last clears what it wrote.
    ++d->generation;
    d->armed.clear();
    d->rearm();
    d->run([](SystemdTimers& timers) { timers.removeAll(); });
}

void DesktopNotificationCenter::State::arm(const QList<NotificationRequest>& list)
{
    const QDateTime now = Clock::now();
    for (const NotificationRequest& request : list) {
        const QDateTime moment = request.trigger.nextMoment();
        if (!moment.isValid() || moment <= now)
            continue; // a moment already past never shows
        // An identifier is armed at most once: a later request takes the place of the earlier one.
        armed.removeIf([&](const NotificationRequest& r) { return r.identifier == request.identifier; });
        armed.append(request);
    }
    rearm();
}

void DesktopNotificationCenter::State::rearm()
{
    if (timerId) {
        RunLoop::main().cancel(timerId);
        timerId = 0;
    }
    if (armed.isEmpty())
        return;
    QDateTime next;
    for (const NotificationRequest& request : armed) {
        const QDateTime moment = request.trigger.nextMoment();
        if (!next.isValid() || moment < next)
            next = moment;
    }
    // Waits for the earliest moment, within 0 to 60 seconds: 12.5 seconds away waits 12.5, three
    // hours away waits 60. Waking early is harmless, since deliverDue then finds nothing due and
    // arms the timer again.
    const double wait = qBound(0.0, double(Clock::now().msecsTo(next)) / 1000.0, kLongestWait);
    timerId = RunLoop::main().schedule(wait, [weak = weak_from_this()] {
        if (auto s = weak.lock()) {
            // This timer has fired, so its id is dropped before deliverDue; otherwise rearm would
            // cancel a timer that is already spent.
            s->timerId = 0;
            s->deliverDue();
        }
    });
}

void DesktopNotificationCenter::State::deliverDue()
{
    const QDateTime now = Clock::now();
    QList<NotificationRequest> due;
    // Runs backwards because takeAt shifts the items behind it; prepend then restores the order in
    // which they were armed.
    for (qsizetype i = armed.size() - 1; i >= 0; --i) {
        if (armed[i].trigger.nextMoment() <= now)
            due.prepend(armed.takeAt(i));
    }
    for (const NotificationRequest& request : due) {
        // For a request due at 10:00:00, a check at 10:02:00 is 120 seconds late and still shows
        // it; at 10:02:01 it is dropped. Either way its stored entry is removed.
        if (request.trigger.nextMoment().secsTo(now) <= kLateSeconds)
            show(request);
        run([key = SystemdTimers::keyFor(request.identifier)](SystemdTimers& timers) {
            timers.removeRequest(key);
        });
    }
    rearm();
}

void DesktopNotificationCenter::State::show(const NotificationRequest& request)
{
    QList<NotificationAction> actions;
    for (const NotificationCategory& category : categories) {
        if (category.identifier == request.categoryIdentifier)
            actions = category.actions;
    }
    // A badge of 0 leaves the icon's number as it is.
    if (request.badge > 0)
        Application::shared().setApplicationIconBadgeNumber(request.badge);
    // A show function in the options takes the place of the desktop notifier, which is then never
    // made.
    if (options.show) {
        options.show(request, actions);
        return;
    }
    // Made with the first notification shown and kept for later ones, so the handler below is
    // connected once. It reads categories when an action arrives, so it follows later changes to
    // them.
    if (!notifier) {
        notifier = new DesktopNotifier(bus(), QCoreApplication::applicationName(),
                                       Bundle::main().bundleIdentifier(), context.get());
        QObject::connect(notifier, &DesktopNotifier::actionInvoked, context.get(),
                         [this](uint, const QString& key) {
                             for (const NotificationCategory& category : categories) {
                                 for (const NotificationAction& action : category.actions) {
                                     // Only actions marked foreground bring the app forward; other
                                     // keys do nothing here. The first match ends the search, so
                                     // the windows are raised once.
                                     if (action.identifier != key || !action.foreground)
                                         continue;
                                     if (options.activate) {
                                         options.activate();
                                         return;
                                     }
                                     for (QWidget* window : QApplication::topLevelWidgets()) {
                                         if (!window->isWindow() || window->isHidden())
                                             continue;
                                         if (window->isMinimized())
                                             window->showNormal();
                                         window->raise();
                                         window->activateWindow();
                                     }
                                     return;
                                 }
                             }
                         });
    }
    // The callback copies the identifier and does not touch State; an id of 0 is taken as a
    // failure and logged.
    notifier->post(
        request.title, request.body, actions, request.defaultSound,
        [identifier = request.identifier](uint id, const QString& error) {
            if (id == 0)
                Log::write(
                    QStringLiteral("The notification '%1' could not be shown: %2").arg(identifier, error));
        });
}

void DesktopNotificationCenter::waitForIdle()
{
    // One round may start more work: a pending pass queues a job, and the job posts an answer.
    // Rounds repeat until no batch is scheduled and the worker is idle, but stop after ten, so
    // returning does not prove that all is done.
    for (int round = 0; round < 10; ++round) {
        if (RunLoop::isVirtual())
            RunLoop::main().runPending();
        m_worker->waitForDone();
        QCoreApplication::sendPostedEvents();
        if (RunLoop::isVirtual())
            RunLoop::main().runPending();
        if (!d->flushScheduled && m_worker->activeThreadCount() == 0)
            return;
    }
}
