/*
 * Runs the built program as a child process and checks its exit code, its printed text and what
 * reaches a notification server. The fixture gives the child a home folder shared with the test,
 * so requests the test stores through SystemdTimers are there for the child to read. Each
 * notification test therefore stores a request first, then starts the program with --notify and
 * the request's key. The server lives in the test process, so the wait for the child has to keep
 * the test's event loop turning.
 */
#include "platform/SystemdTimers.h"
#include "tests/support/DesktopStandIns.h"
#include "tests/support/TestEnvironment.h"

#include <QProcess>
#include <QProcessEnvironment>

// The program's commands, run as a timer or a person runs them: the built binary in a process
// of its own.
namespace {

class ProgramCommandTest : public TestEnvironment
{
protected:
    // Runs the program with the arguments while the test's own events keep going (a stand-in
    // server in this process must answer it); its exit code, -1 when it did not finish.
    int runProgram(const QStringList& arguments, const QProcessEnvironment& environment)
    {
        QProcess program;
        program.setProgram(QStringLiteral(MIDLINE_PROGRAM));
        program.setArguments(arguments);
        program.setProcessEnvironment(environment);
        program.start();
        if (!program.waitForStarted(10000))
            return -1;
        // A plain waitForFinished would block the event loop, and the server in this process could
        // then not answer the child. After 30 seconds the child is killed and reaped, and output
        // and errors keep what an earlier run left in them.
        if (!pumpUntil([&] { return program.state() == QProcess::NotRunning; }, 30000)) {
            program.kill();
            program.waitForFinished(5000);
            return -1;
        }
        output = QString::fromLocal8Bit(program.readAllStandardOutput());
        errors = QString::fromLocal8Bit(program.readAllStandardError());
        // A crash gives -1 as well, so a test expecting 1 cannot mistake it for an ordinary
        // failure exit.
        return program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1;
    }

    QProcessEnvironment environment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), home());
        // Set outright, because values inherited from the real session would win over HOME and
        // lead the program to the user's own folders.
        env.insert(QStringLiteral("XDG_DATA_HOME"), home() + QStringLiteral("/.local/share"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home() + QStringLiteral("/.config"));
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        return env;
    }

    QString output;
    QString errors;
};

TEST_F(ProgramCommandTest, VersionComesFromTheBundleBesideTheProgram)
{
    EXPECT_EQ(runProgram({QStringLiteral("--version")}, environment()), 0) << errors.toStdString();
    EXPECT_EQ(output.trimmed(), QStringLiteral("Midline 1.0"));
}

TEST_F(ProgramCommandTest, NotifyShowsTheRequestThroughTheSessionBusAndExits)
{
    PrivateSessionBus bus;
    ASSERT_TRUE(bus.isRunning());
    // Declared after the bus, so it is destroyed before the bus it is connected to.
    StandInNotificationServer server(bus.connect(QStringLiteral("server")));
    ASSERT_TRUE(server.registered());
    server.then = StandInNotificationServer::Then::Close;

    // What the app left for the timer, in the folder the program reads.
    SystemdTimers::Config config = SystemdTimers::defaultConfig();
    SystemdTimers timers(config);
    NotificationRequest request;
    request.identifier = QStringLiteral("Alarm_2024-03-03 06:30:00 +0000");
    request.title = QStringLiteral("Midline");
    request.body = QStringLiteral("Time for your core workout. \"Quotes\" and 100% stay as they are.");
    request.defaultSound = true;
    request.categoryIdentifier = QStringLiteral("OPEN_CATEGORY");
    request.trigger = CalendarTrigger::matching(QDateTime(QDate(2024, 3, 3), QTime(7, 30)));
    timers.schedule({request}, QDateTime(QDate(2024, 3, 3), QTime(7, 31)));
    timers.writeCategories({NotificationCategory{
        QStringLiteral("OPEN_CATEGORY"),
        {NotificationAction{QStringLiteral("OPEN_ACTION"), QStringLiteral("Open Midline"), true}}}});

    QProcessEnvironment env = environment();
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus.address());
    const QString key = SystemdTimers::keyFor(request.identifier);
    EXPECT_EQ(runProgram({QStringLiteral("--notify"), key}, env), 0) << errors.toStdString();
    ASSERT_EQ(server.shown.size(), 1);
    EXPECT_EQ(server.shown.first().appName, QStringLiteral("Midline"));
    EXPECT_EQ(server.shown.first().body, request.body);
    // Actions travel as a flat list of key and label pairs, so the first two entries are the
    // category's one action.
    EXPECT_EQ(server.shown.first().actions.mid(0, 2),
              (QStringList{QStringLiteral("OPEN_ACTION"), QStringLiteral("Open Midline")}));
    EXPECT_FALSE(timers.storedRequest(key).has_value());
}

TEST_F(ProgramCommandTest, NotifyWithoutASessionBusFailsWithALine)
{
    SystemdTimers timers(SystemdTimers::defaultConfig());
    NotificationRequest request;
    request.identifier = QStringLiteral("Alarm_x");
    request.trigger = CalendarTrigger::matching(QDateTime(QDate(2024, 3, 3), QTime(7, 30)));
    timers.schedule({request}, QDateTime(QDate(2024, 3, 3), QTime(8, 0)));
    QProcessEnvironment env = environment();
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("unix:path=/nonexistent/bus"));
    // The exit code must be exactly 1: -1 would mean that the program crashed, hung or did not
    // start.
    EXPECT_EQ(runProgram({QStringLiteral("--notify"), SystemdTimers::keyFor(request.identifier)}, env), 1);
    EXPECT_TRUE(errors.contains(QStringLiteral("No session bus: the notification 'Alarm_x' cannot be shown")))
        << errors.toStdString();
}

} // namespace
