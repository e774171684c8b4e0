#include "platform/DesktopNotificationCenter.h"
#include "platform/Log.h"
#include "platform/RunLoop.h"
#include "tests/support/DesktopStandIns.h"
#include "tests/support/TestEnvironment.h"

#include <QDir>

namespace {

using Status = UserNotificationCenter::AuthorizationStatus;

class DesktopNotificationCenterTest : public TestEnvironment
{
protected:
    void SetUp() override
    {
        TestEnvironment::SetUp();
        systemctl = std::make_unique<FakeSystemctl>();
        setNow(start);
    }
    void TearDown() override
    {
        center.reset();
        systemctl.reset();
        TestEnvironment::TearDown();
    }

    // A centre that shows due requests into `shown` instead of on a bus.
    DesktopNotificationCenter& make(std::function<QDBusConnection()> bus = {})
    {
        // The old centre must be gone before the next one opens the same folders. Calling make
        // twice in a test thus acts as a restart, as the files stay.
        center.reset();
        DesktopNotificationCenter::Options options;
        // Both folders lie under the test's home, so no unit files reach the real user's systemd.
        options.timers = SystemdTimers::Config{home() + QStringLiteral("/.config/systemd/user"),
                                               home() + QStringLiteral("/notifications"),
                                               QStringLiteral("midline-notify-"),
                                               QStringLiteral("/usr/bin/midline"),
                                               QStringLiteral("Midline notification"),
                                               QString()};
        options.bus = std::move(bus);
        options.show = [this](const NotificationRequest& request, const QList<NotificationAction>& actions) {
            shown.append(request.identifier);
            shownActions = actions;
        };
        center = std::make_unique<DesktopNotificationCenter>(options);
        // Lets the work started by the constructor finish, so that it can't mix with what the test
        // does next.
        center->waitForIdle();
        return *center;
    }

    static NotificationRequest request(const QString& identifier, const QDateTime& moment)
    {
        NotificationRequest r;
        r.identifier = identifier;
        r.title = QStringLiteral("Midline");
        r.body = QStringLiteral("Time for your workout");
        r.categoryIdentifier = QStringLiteral("OPEN_CATEGORY");
        r.badge = 1;
        r.trigger = CalendarTrigger::matching(moment);
        return r;
    }

    void add(const QString& identifier, const QDateTime& moment)
    {
        // The callback runs once for each request, and an empty error means that it was accepted.
        center->addNotificationRequest(request(identifier, moment),
                                       [this](const QString& error) { errors.append(error); });
    }

    // The callback writes to local variables, so it has to run before this returns: waitForIdle
    // sees to that and done proves it. The identifiers are sorted so that comparisons don't depend
    // on the order of the answer.
    QStringList pendingIdentifiers()
    {
        QStringList ids;
        bool done = false;
        center->getPendingNotificationRequests([&](const QList<NotificationRequest>& list) {
            for (const NotificationRequest& r : list)
                ids.append(r.identifier);
            done = true;
        });
        center->waitForIdle();
        EXPECT_TRUE(done);
        ids.sort();
        return ids;
    }

    Status status()
    {
        std::optional<Status> answer;
        center->getAuthorizationStatus([&](Status s) { answer = s; });
        EXPECT_FALSE(answer.has_value()); // never from inside the call
        EXPECT_TRUE(pumpUntil([&] { return answer.has_value(); }));
        // If no answer comes in time this gives NotDetermined, which no test expects, so the
        // caller's check fails as well.
        return answer.value_or(Status::NotDetermined);
    }

    // Nine in the morning. Every moment in the tests is counted from here.
    const QDateTime start{QDate(2024, 3, 3), QTime(9, 0)};
    std::unique_ptr<FakeSystemctl> systemctl;
    std::unique_ptr<DesktopNotificationCenter> center;
    QStringList shown;
    QList<NotificationAction> shownActions;
    QStringList errors;
};

TEST_F(DesktopNotificationCenterTest, RequestsOfOnePassGoToTheTimersTogether)
{
    make();
    center->setNotificationCategories({NotificationCategory{QStringLiteral("OPEN_CATEGORY"), {}}});
    // Ten requests, one a day at 10:00, added without waiting in between so that they fall into
    // one pass.
    for (int day = 0; day < 10; ++day)
        add(QStringLiteral("Alarm_%1").arg(day), start.addDays(day).addSecs(3600));
    center->waitForIdle();

    const QStringList calls = systemctl->calls();
    // Two calls serve all ten requests: one reload, then one command that names the ten timers.
    // Handling them one by one would take many more.
    ASSERT_EQ(calls.size(), 2);
    EXPECT_EQ(calls[0], QStringLiteral("--user daemon-reload"));
    EXPECT_EQ(calls[1].count(QStringLiteral(".timer")), 10);
    EXPECT_EQ(errors, QStringList(10, QString()));
    EXPECT_EQ(pendingIdentifiers().size(), 10);
    // The timers show them: the running app does not.
    advance(2 * 3600);
    EXPECT_TRUE(shown.isEmpty());
}

TEST_F(DesktopNotificationCenterTest, WithoutAManagerTheRunningAppShowsEachDueRequestOnce)
{
    // Hidden before make, so that the centre finds no systemctl from the start.
    systemctl->hide();
    make();
    NotificationAction open{QStringLiteral("OPEN_ACTION"), QStringLiteral("Open Midline"), true};
    center->setNotificationCategories({NotificationCategory{QStringLiteral("OPEN_CATEGORY"), {open}}});
    add(QStringLiteral("soon"), start.addSecs(600));
    add(QStringLiteral("later"), start.addDays(1));
    add(QStringLiteral("past"), start.addSecs(-600));
    // The capture can begin after the adds because they only queue the work. The message is logged
    // in the pass that waitForIdle runs.
    Log::Capture log;
    center->waitForIdle();
    EXPECT_EQ(
        log.count(QStringLiteral(
            "No user systemd manager (systemctl not found): notifications show only while the app runs")),
        1);
    EXPECT_EQ(errors, QStringList(3, QString()));

    // Stops one second short of the 600, so the next step pins the moment exactly. The badge
    // number is set along with the notification and not before.
    advance(599);
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_TRUE(fakes.badge->numbers.isEmpty());
    advance(1);
    EXPECT_EQ(shown, QStringList{QStringLiteral("soon")});
    EXPECT_EQ(fakes.badge->numbers, QList<int>{1});
    ASSERT_EQ(shownActions.size(), 1);
    EXPECT_EQ(shownActions.first().identifier, QStringLiteral("OPEN_ACTION"));
    // This ends at 9:10 the next day, past the moment of "later" at 9:00. That "soon" is still
    // listed once shows it wasn't repeated.
    advance(24 * 3600);
    EXPECT_EQ(shown, (QStringList{QStringLiteral("soon"), QStringLiteral("later")}));
    center->waitForIdle();
    // Shown ones are no longer pending; the past one never shows and waits for the next removal.
    EXPECT_EQ(pendingIdentifiers(), QStringList{QStringLiteral("past")});
}

TEST_F(DesktopNotificationCenterTest, RemovingAllStopsWhatTheAppWouldShow)
{
    systemctl->hide();
    make();
    add(QStringLiteral("soon"), start.addSecs(600));
    center->waitForIdle();
    // The wait above put "soon" in place, so this has to stop a request already scheduled. The one
    // added afterwards must survive the removal.
    center->removeAllPendingNotificationRequests();
    add(QStringLiteral("again"), start.addSecs(1200));
    center->waitForIdle();
    // Half an hour covers both moments, 600 and 1200 seconds, so "soon" would have shown if it
    // were still scheduled.
    advance(1800);
    EXPECT_EQ(shown, QStringList{QStringLiteral("again")});
}

TEST_F(DesktopNotificationCenterTest, RemovalInTheSamePassAsAnAddWins)
{
    systemctl->hide();
    make();
    add(QStringLiteral("soon"), start.addSecs(600));
    // No wait comes before this, so the add is still queued. The removal has to cover it too, or
    // it would be scheduled afterwards.
    center->removeAllPendingNotificationRequests();
    center->waitForIdle();
    advance(1200);
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_TRUE(pendingIdentifiers().isEmpty());
}

TEST_F(DesktopNotificationCenterTest, TheNextRunShowsWhatTheLastRunHadToKeep)
{
    systemctl->hide();
    make();
    add(QStringLiteral("tomorrow"), start.addDays(1));
    center->waitForIdle();
    make(); // as after a restart of the app
    advance(24 * 3600);
    EXPECT_EQ(shown, QStringList{QStringLiteral("tomorrow")});
}

TEST_F(DesktopNotificationCenterTest, ARequestCaughtLongAfterItsMomentIsDropped)
{
    systemctl->hide();
    make();
    add(QStringLiteral("soon"), start.addSecs(30));
    center->waitForIdle();
    // The wall clock jumps (a suspended machine) while the run loop's own time barely moves.
    setNow(start.addSecs(3600));
    // Enough run loop time for the 30 seconds of the request to pass. By the wall clock it is then
    // 10:00 or later, nearly an hour after the request's 9:00:30.
    advance(60);
    EXPECT_TRUE(shown.isEmpty());
}

TEST_F(DesktopNotificationCenterTest, AuthorisedExactlyWhenANotificationServerAnswers)
{
    PrivateSessionBus bus;
    ASSERT_TRUE(bus.isRunning());
    QDBusConnection client = bus.connect(QStringLiteral("client"));
    // The centre gets a function that returns the connection, here one to the private bus, so the
    // real session bus plays no part.
    make([client] { return client; });
    Log::Capture log;
    // The bus runs but nobody on it offers notifications, which counts as denied.
    EXPECT_EQ(status(), Status::Denied);
    EXPECT_EQ(log.count(QStringLiteral("No notification server on the session bus: notifications are off")),
              1);

    auto server = std::make_unique<StandInNotificationServer>(bus.connect(QStringLiteral("server")));
    ASSERT_TRUE(server->registered());
    // The same centre now gives another answer, so the status is asked for each time and not
    // remembered from the first call.
    EXPECT_EQ(status(), Status::Authorized);

    std::optional<bool> granted;
    center->requestAuthorization(UserNotificationCenter::Alert | UserNotificationCenter::Sound,
                                 [&](bool g, const QString&) { granted = g; });
    // The grant arrives through the event loop, so events have to be pumped until it is there.
    ASSERT_TRUE(pumpUntil([&] { return granted.has_value(); }));
    EXPECT_TRUE(*granted);
}

TEST_F(DesktopNotificationCenterTest, NoSessionBusMeansDenied)
{
    make([] {
        // Nothing listens at this path. Qt then returns a connection that isn't connected, and the
        // centre has to notice that.
        return QDBusConnection::connectToBus(QStringLiteral("unix:path=/nonexistent/bus"),
                                             QStringLiteral("nowhere"));
    });
    Log::Capture log;
    EXPECT_EQ(status(), Status::Denied);
    EXPECT_EQ(log.count(QStringLiteral("No session bus: notifications are off")), 1);
    // Qt keeps named connections for the whole process, so the name is given up here.
    QDBusConnection::disconnectFromBus(QStringLiteral("nowhere"));
}

} // namespace
