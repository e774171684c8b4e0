#include "platform/Log.h"
#include "platform/NotifyCommand.h"
#include "tests/support/DesktopStandIns.h"
#include "tests/support/TestEnvironment.h"

#include <QDBusConnection>

namespace {

class NotifyCommandTest : public TestEnvironment
{
protected:
    void SetUp() override
    {
        TestEnvironment::SetUp();
        // Both directories lie below the test's home(), which keeps its units and stored requests
        // apart from the real user's.
        config = SystemdTimers::Config{home() + QStringLiteral("/.config/systemd/user"),
                                       home() + QStringLiteral("/notifications"),
                                       QStringLiteral("midline-notify-"),
                                       QStringLiteral("/usr/bin/midline"),
                                       QStringLiteral("Midline notification"),
                                       QString()};
        // The bus has to be up before the server can connect to it, and the server has to be
        // registered before a command looks for it.
        ASSERT_TRUE(bus.isRunning());
        startServer();
        storeRequest();
    }

    void startServer()
    {
        // Assignment alone would build the new server while the old one still lives, and both use
        // the connection name "server".
        server.reset();
        server = std::make_unique<StandInNotificationServer>(bus.connect(QStringLiteral("server")));
        ASSERT_TRUE(server->registered());
    }

    // The request was due a moment ago: its timer has just fired.
    void storeRequest()
    {
        SystemdTimers timers(config);
        NotificationRequest request;
        request.identifier = QStringLiteral("Alarm_2024-03-03 08:00:00 +0000");
        request.title = QStringLiteral("Midline");
        request.body = QStringLiteral("Time for your core workout.");
        request.defaultSound = true;
        request.badge = 1;
        request.categoryIdentifier = QStringLiteral("OPEN_CATEGORY");
        request.trigger = CalendarTrigger::matching(QDateTime(QDate(2024, 3, 3), QTime(9, 0)));
        // One second after the trigger's 9:00:00, so the request is already due.
        timers.schedule({request}, QDateTime(QDate(2024, 3, 3), QTime(9, 0, 1)));
        timers.writeCategories({NotificationCategory{
            QStringLiteral("OPEN_CATEGORY"),
            {NotificationAction{QStringLiteral("OPEN_ACTION"), QStringLiteral("Open Midline"), true}}}});
        // The command is called with this derived key, while its log lines name the identifier.
        key = SystemdTimers::keyFor(request.identifier);
    }
    void TearDown() override
    {
        server.reset();
        TestEnvironment::TearDown();
    }

    // Runs one command to its end and returns its exit code. The start callback only counts, so a
    // click can be checked without starting an app. The timeout limits the wait for an answer.
    int run(const QString& which, int timeoutMs = 10000)
    {
        NotifyCommand command(config, bus.connect(QStringLiteral("command")), [this] {
            ++launches;
            return true;
        });
        command.setTimeout(timeoutMs);
        return command.exec(which);
    }

    // Declared before the server so that it is destroyed after it.
    PrivateSessionBus bus;
    std::unique_ptr<StandInNotificationServer> server;
    SystemdTimers::Config config;
    QString key;
    int launches = 0;
};

TEST_F(NotifyCommandTest, FindsItsKeyAfterTheOption)
{
    // A null key means that the option is absent, an empty one that it was given without a key.
    // The difference matters because exec reports an empty key as an error.
    EXPECT_TRUE(NotifyCommand::requestedKey({QStringLiteral("midline")}).isNull());
    EXPECT_EQ(NotifyCommand::requestedKey(
                  {QStringLiteral("midline"), QStringLiteral("--notify"), QStringLiteral("k")}),
              QStringLiteral("k"));
    const QString missing =
        NotifyCommand::requestedKey({QStringLiteral("midline"), QStringLiteral("--notify")});
    EXPECT_FALSE(missing.isNull());
    EXPECT_TRUE(missing.isEmpty());
}

TEST_F(NotifyCommandTest, ShowsTheStoredRequestWithItsActionSoundAndBadge)
{
    server->then = StandInNotificationServer::Then::Close;
    StandInDock dock(bus.connect(QStringLiteral("dock")));
    EXPECT_EQ(run(key), 0);
    // The badge count reaches the dock over the bus and may still be on its way when run()
    // returns, so events are pumped until it arrives.
    EXPECT_TRUE(pumpUntil([&] { return !dock.counts.isEmpty(); }));
    EXPECT_EQ(dock.counts, QList<qint64>{1});
    ASSERT_EQ(server->shown.size(), 1);
    const StandInNotificationServer::Shown& shown = server->shown.first();
    EXPECT_EQ(shown.summary, QStringLiteral("Midline"));
    EXPECT_EQ(shown.body, QStringLiteral("Time for your core workout."));
    // Actions are a flat list of key and label pairs. The key "default" stands for a click on the
    // notification itself and here shares the label of the category's action.
    EXPECT_EQ(shown.actions, (QStringList{QStringLiteral("OPEN_ACTION"), QStringLiteral("Open Midline"),
                                          QStringLiteral("default"), QStringLiteral("Open Midline")}));
    EXPECT_EQ(shown.hints.value(QStringLiteral("sound-name")).toString(),
              QStringLiteral("message-new-instant"));
    EXPECT_EQ(shown.hints.value(QStringLiteral("desktop-entry")).toString(),
              QStringLiteral("org.midline.Midline"));
    EXPECT_EQ(launches, 0);
    // Shown once: a second run finds nothing left.
    EXPECT_TRUE(SystemdTimers(config).storedRequests().isEmpty());
    // The request was used up by the first run. Finding nothing is not an error, so the code is
    // still 0, and the server's count stays at 1.
    EXPECT_EQ(run(key), 0);
    EXPECT_EQ(server->shown.size(), 1);
}

TEST_F(NotifyCommandTest, ClickingStartsTheApp)
{
    struct Case
    {
        const char* clicked;
        int launches;
    };
    for (const Case& c : {Case{"OPEN_ACTION", 1}, Case{"default", 1}, Case{"SOMETHING_ELSE", 0}}) {
        SCOPED_TRACE(c.clicked);
        // The run before has used up the stored request, so each case needs a new one, along with
        // a server that has shown nothing yet.
        startServer();
        storeRequest();
        launches = 0;
        server->then = StandInNotificationServer::Then::Click;
        server->clickKey = QString::fromLatin1(c.clicked);
        EXPECT_EQ(run(key), 0);
        EXPECT_EQ(launches, c.launches);
    }
}

TEST_F(NotifyCommandTest, EndsAfterItsTimeoutWhenNobodyAnswers)
{
    server->then = StandInNotificationServer::Then::Nothing;
    // Waits 50 ms instead of the default ten seconds. Running out of time is a normal end, so the
    // code is 0.
    EXPECT_EQ(run(key, 50), 0);
    EXPECT_EQ(server->shown.size(), 1);
    EXPECT_EQ(launches, 0);
}

TEST_F(NotifyCommandTest, BadKeysAndMissingServersGiveAnExitCodeAndOneLine)
{
    struct Case
    {
        const char* name;
        // Null stands for the key of the stored request; other values, even an empty one, are
        // passed on as they are.
        QString key;
        bool withServer;
        int code;
        const char* line;
    };
    // The code is 2 for a key that can't name a notification, 0 for one whose request is gone and
    // 1 when showing it fails. The first key is refused for its form, although its path would lead
    // back into the notifications directory.
    const Case cases[] = {
        {"path in the key", QStringLiteral("../notifications/x"), true, 2,
         "--notify: '../notifications/x' names no notification"},
        {"no key", QString(QLatin1String("")), true, 2, "--notify: '' names no notification"},
        {"already removed", QStringLiteral("Alarm_gone"), true, 0,
         "No notification 'Alarm_gone' to show: it was removed"},
        {"no server", QString(), false, 1, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The server isn't started again afterwards, so the case without one has to stay last.
        if (!c.withServer)
            server.reset();
        Log::Capture log;
        EXPECT_EQ(run(c.key.isNull() ? key : c.key), c.code);
        ASSERT_EQ(log.lines().size(), 1) << log.lines().join(QLatin1Char('\n')).toStdString();
        // Without an expected line only the start of the message is compared, and the text after
        // it is left open.
        if (c.line)
            EXPECT_EQ(log.lines().first(), QString::fromUtf8(c.line));
        else
            EXPECT_TRUE(log.lines().first().startsWith(
                QStringLiteral("The notification 'Alarm_2024-03-03 08:00:00 +0000' could not be shown")))
                << log.lines().first().toStdString();
    }
}

TEST_F(NotifyCommandTest, NoSessionBusGivesOneLine)
{
    // Nothing listens at this address, so the command is handed a connection that has already
    // failed.
    NotifyCommand command(config,
                          QDBusConnection::connectToBus(QStringLiteral("unix:path=/nonexistent/bus"),
                                                        QStringLiteral("nowhere")),
                          [] { return true; });
    Log::Capture log;
    // The logged line names the identifier though only the key is passed in, so the stored request
    // is read before the command gives up.
    EXPECT_EQ(command.exec(key), 1);
    EXPECT_EQ(log.lines(),
              QStringList{QStringLiteral(
                  "No session bus: the notification 'Alarm_2024-03-03 08:00:00 +0000' cannot be shown")});
    // Qt keeps connections by name for the whole process, so the name has to be released by hand.
    QDBusConnection::disconnectFromBus(QStringLiteral("nowhere"));
}

} // namespace
