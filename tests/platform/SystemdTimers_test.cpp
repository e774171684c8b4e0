/*
 * Checks how notification requests become systemd user timers. Scheduling stores each request in a
 * file and, for a moment still ahead, writes a service and a timer unit, then has systemctl reload
 * and start the timers. A fake systemctl takes the place of the real one, records the calls and
 * can be hidden or told to fail. The stored delivery value tells who has to show a notification:
 * the timer, the app itself, or nobody. The unit folder and the request folder are the state
 * shared by scheduling, reading back and removing.
 */
#include "platform/Log.h"
#include "platform/SystemdTimers.h"
#include "tests/support/DesktopStandIns.h"
#include "tests/support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

class SystemdTimersTest : public TestEnvironment
{
protected:
    void SetUp() override
    {
        TestEnvironment::SetUp();
        systemctl = std::make_unique<FakeSystemctl>();
        // The program path holds a space, a percent sign, a quote and a dollar sign, which unit
        // files treat specially in different ways. The data home has a space, so its Environment
        // line works only when quoted.
        config = SystemdTimers::Config{home() + QStringLiteral("/.config/systemd/user"),
                                       home() + QStringLiteral("/data/notifications"),
                                       QStringLiteral("midline-notify-"),
                                       QStringLiteral("/opt/My Apps/100%/mid\"line$HOME"),
                                       QStringLiteral("Midline notification"),
                                       home() + QStringLiteral("/data home")};
    }
    // Undone in the reverse order of SetUp, so the fake is gone before the base class tears down
    // what it was set up in.
    void TearDown() override
    {
        systemctl.reset();
        TestEnvironment::TearDown();
    }

    // The body mixes quotes, a percent sign and characters beyond ASCII, so a test that reads it
    // back also proves the encoding of the request file.
    static NotificationRequest request(const QString& identifier, const QDateTime& moment)
    {
        NotificationRequest r;
        r.identifier = identifier;
        r.title = QStringLiteral("Midline");
        r.body = QStringLiteral("Time for \"core\" 100% — ünïcode");
        r.badge = 1;
        r.defaultSound = true;
        r.categoryIdentifier = QStringLiteral("OPEN_CATEGORY");
        r.trigger = CalendarTrigger::matching(moment);
        return r;
    }

    // An absent file gives an empty text, so a check for a line in it fails in the ordinary way.
    QString unitText(const QString& name) const
    {
        QFile file(config.unitFolder + QLatin1Char('/') + name);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    // Sorted by name and without subfolders, so the list can be compared whole and
    // timers.target.wants does not appear in it.
    QStringList unitFiles() const { return QDir(config.unitFolder).entryList(QDir::Files, QDir::Name); }

    // A fixed moment handed to schedule, so that past and future do not depend on the clock of the
    // machine.
    const QDateTime now{QDate(2024, 3, 3), QTime(9, 5)};
    std::unique_ptr<FakeSystemctl> systemctl;
    SystemdTimers::Config config;
};

// Characters a unit name cannot take become an underscore and two hex digits: a space is _20, a
// colon _3a, a plus _2b. The underscore itself becomes _5f, which keeps "Alarm 2024"
// (Alarm_202024) apart from "Alarm_2024" (Alarm_5f2024).
TEST_F(SystemdTimersTest, KeysAreUnitSafeAndDistinct)
{
    const QStringList identifiers{QStringLiteral("Alarm_2024-03-03 07:30:00 +0000"),
                                  QStringLiteral("Alarm 2024"),
                                  QStringLiteral("Alarm_2024"),
                                  QStringLiteral("../../etc/passwd"),
                                  QStringLiteral("ä"),
                                  QStringLiteral("a_5f"),
                                  QString(300, QLatin1Char('x')),
                                  QString()};
    QStringList keys;
    for (const QString& identifier : identifiers) {
        const QString key = SystemdTimers::keyFor(identifier);
        EXPECT_TRUE(SystemdTimers::isValidKey(key))
            << identifier.toStdString() << " -> " << key.toStdString();
        // The 300 letters have to be shortened. At 200 the prefix of 15 characters and ".service"
        // with 8 make 223, within the usual limit of 255 for a file name.
        EXPECT_LE(key.size(), 200);
        // Distinct keys matter because units are named after them: two requests with one key would
        // share their files.
        EXPECT_FALSE(keys.contains(key)) << key.toStdString();
        keys.append(key);
    }
    EXPECT_EQ(SystemdTimers::keyFor(QStringLiteral("Alarm_2024-03-03 07:30:00 +0000")),
              QStringLiteral("Alarm_5f2024-03-03_2007_3a30_3a00_20_2b0000"));
    // The empty key is refused, so the empty identifier above must have been given a key with some
    // text. Dots are refused too, which rules out both ".." and a key that already carries a unit
    // suffix.
    for (const char* bad : {"", "a/b", "a b", "..", "a.timer", "x$y"})
        EXPECT_FALSE(SystemdTimers::isValidKey(QString::fromLatin1(bad))) << bad;
}

TEST_F(SystemdTimersTest, ValuesAreQuotedForUnitFiles)
{
    struct Case
    {
        const char* value;
        bool commandLine;
        const char* expected;
    };
    // systemd reads % as the start of a specifier, so it is doubled. A dollar sign starts a
    // variable in a command line and is doubled there, but stays single in other values. Quotes
    // and backslashes get a backslash, and line breaks and tabs are dropped, as a line break would
    // end the setting.
    const Case cases[] = {
        {"/usr/bin/midline", true, "\"/usr/bin/midline\""},
        {"/opt/My Apps/midline", true, "\"/opt/My Apps/midline\""},
        {"a\"b\\c", true, "\"a\\\"b\\\\c\""},
        {"100%d", true, "\"100%%d\""},
        {"$HOME/x", true, "\"$$HOME/x\""},
        {"$HOME/x", false, "\"$HOME/x\""},
        {"line\nbreak\ttab", false, "\"linebreaktab\""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SystemdTimers::quoted(QString::fromUtf8(c.value), c.commandLine),
                  QString::fromUtf8(c.expected))
            << c.value;
}

TEST_F(SystemdTimersTest, ScheduleWritesTheUnitPairLoadsOnceAndStartsEveryTimer)
{
    SystemdTimers timers(config);
    // The second request is seven days later, so its timer must read 2024-03-11 07:30:00.
    const QDateTime first(QDate(2024, 3, 4), QTime(7, 30));
    const QList<NotificationRequest> requests{request(QStringLiteral("Alarm_a"), first),
                                              request(QStringLiteral("Alarm_b"), first.addDays(7))};
    EXPECT_EQ(timers.schedule(requests, now), SystemdTimers::Outcome::Started);

    // The manager has to read the new files before it can start them, so the reload comes first.
    // Both timers go into one enable call, which keeps it at two processes however many requests
    // there are.
    EXPECT_EQ(systemctl->calls(),
              (QStringList{
                  QStringLiteral("--user daemon-reload"),
                  QStringLiteral(
                      "--user enable --now midline-notify-Alarm_5fa.timer midline-notify-Alarm_5fb.timer")}));
    EXPECT_EQ(unitFiles(), (QStringList{QStringLiteral("midline-notify-Alarm_5fa.service"),
                                        QStringLiteral("midline-notify-Alarm_5fa.timer"),
                                        QStringLiteral("midline-notify-Alarm_5fb.service"),
                                        QStringLiteral("midline-notify-Alarm_5fb.timer")}));
    const QString timer = unitText(QStringLiteral("midline-notify-Alarm_5fb.timer"));
    EXPECT_TRUE(timer.contains(QStringLiteral("\nOnCalendar=2024-03-11 07:30:00\n"))) << timer.toStdString();
    // With Persistent=false systemd does not make up for a moment that passed while the timer was
    // inactive.
    EXPECT_TRUE(timer.contains(QStringLiteral("\nPersistent=false\n")));
    EXPECT_TRUE(timer.contains(QStringLiteral("\nUnit=midline-notify-Alarm_5fb.service\n")));
    EXPECT_TRUE(timer.contains(QStringLiteral("\nWantedBy=timers.target\n")));
    const QString service = unitText(QStringLiteral("midline-notify-Alarm_5fb.service"));
    // The path from the config after quoting: % has become %%, the quote has a backslash and $ has
    // become $$. The command gets only the key and finds the text through it.
    EXPECT_TRUE(service.contains(
        QStringLiteral("\nExecStart=\"/opt/My Apps/100%%/mid\\\"line$$HOME\" --notify Alarm_5fb\n")))
        << service.toStdString();
    EXPECT_TRUE(
        service.contains(QStringLiteral("\nEnvironment=\"XDG_DATA_HOME=%1/data home\"\n").arg(home())))
        << service.toStdString();

    // The texts wait in a file of their own for the command, not in the units.
    EXPECT_FALSE(service.contains(QStringLiteral("core")));
    // The lookup takes the key, Alarm_5fb, and not the identifier Alarm_b.
    const auto stored = timers.storedRequest(QStringLiteral("Alarm_5fb"));
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->request.body, requests[1].body);
    EXPECT_EQ(stored->request.trigger, requests[1].trigger);
    EXPECT_EQ(stored->request.categoryIdentifier, QStringLiteral("OPEN_CATEGORY"));
    EXPECT_EQ(stored->delivery, SystemdTimers::Delivery::Timer);
}

TEST_F(SystemdTimersTest, AMomentAlreadyPastIsKeptButGetsNoTimer)
{
    SystemdTimers timers(config);
    // The request lies 60 seconds before now. With no timer to start, the outcome is still Started
    // and systemctl is not called at all.
    EXPECT_EQ(timers.schedule({request(QStringLiteral("past"), now.addSecs(-60))}, now),
              SystemdTimers::Outcome::Started);
    EXPECT_TRUE(systemctl->calls().isEmpty());
    EXPECT_TRUE(unitFiles().isEmpty());
    ASSERT_EQ(timers.storedRequests().size(), 1);
    EXPECT_EQ(timers.storedRequests().first().delivery, SystemdTimers::Delivery::Never);
}

// Each case breaks systemctl in another way and expects the same clean-up: no unit files left,
// both requests stored for the app to deliver, and one log line that gives the cause.
TEST_F(SystemdTimersTest, WithoutAWorkingManagerTheAppDeliversAndNoUnitStays)
{
    struct Case
    {
        const char* name;
        std::function<void(FakeSystemctl&)> arrange;
        SystemdTimers::Outcome outcome;
        const char* logStart;
    };
    // The step that fails decides the outcome. A systemctl that is not found or a failed reload
    // means there is no manager, while a failed enable means there is one that did not start the
    // timers.
    const Case cases[] = {
        {"missing", [](FakeSystemctl& s) { s.hide(); }, SystemdTimers::Outcome::NoManager,
         "No user systemd manager (systemctl not found)"},
        {"offline",
         [](FakeSystemctl& s) {
             s.answer(QStringLiteral("daemon-reload"), 1,
                      QStringLiteral("Failed to connect to bus: No medium found"));
         },
         SystemdTimers::Outcome::NoManager,
         "No user systemd manager (Failed to connect to bus: No medium found)"},
        {"start fails",
         [](FakeSystemctl& s) {
             s.answer(QStringLiteral("enable"), 1, QStringLiteral("Unit file is masked."));
         },
         SystemdTimers::Outcome::Failed, "Timers could not be started (Unit file is masked.)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The assignment alone would build the new fake while the old one still had its hold on
        // PATH.
        systemctl.reset(); // PATH back first
        systemctl = std::make_unique<FakeSystemctl>();
        c.arrange(*systemctl);
        // Clears what the case before stored, so the two requests counted below come from this
        // one.
        QDir(config.requestFolder).removeRecursively();
        SystemdTimers timers(config);
        Log::Capture log;
        EXPECT_EQ(timers.schedule({request(QStringLiteral("a"), now.addDays(1)),
                                   request(QStringLiteral("b"), now.addDays(2))},
                                  now),
                  c.outcome);
        // An enabled unit left behind could fire later and show a notification the app delivers as
        // well.
        EXPECT_TRUE(unitFiles().isEmpty()) << unitFiles().join(QLatin1Char(' ')).toStdString();
        const QList<SystemdTimers::Stored> stored = timers.storedRequests();
        ASSERT_EQ(stored.size(), 2);
        for (const SystemdTimers::Stored& s : stored)
            EXPECT_EQ(s.delivery, SystemdTimers::Delivery::App);
        // One line for the whole call, not one for each of the two requests.
        ASSERT_EQ(log.lines().size(), 1) << log.lines().join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(log.lines().first().startsWith(QString::fromUtf8(c.logStart)))
            << log.lines().first().toStdString();
    }
}

TEST_F(SystemdTimersTest, RemoveAllStopsAndDeletesOnlyOurUnitsAndEveryRequest)
{
    SystemdTimers timers(config);
    // The third request is already past, so it has a request file but no units, and the disable
    // call below must not name it.
    timers.schedule({request(QStringLiteral("a"), now.addDays(1)),
                     request(QStringLiteral("b"), now.addDays(2)),
                     request(QStringLiteral("gone"), now.addDays(-1))},
                    now);
    timers.writeCategories({NotificationCategory{QStringLiteral("OPEN_CATEGORY"), {}}});
    // What systemctl enable would have linked, and a unit of another program.
    QDir().mkpath(config.unitFolder + QStringLiteral("/timers.target.wants"));
    QFile::link(config.unitFolder + QStringLiteral("/midline-notify-a.timer"),
                config.unitFolder + QStringLiteral("/timers.target.wants/midline-notify-a.timer"));
    // A link whose target does not exist, under our prefix: it has to go as well, though no timer
    // file matches it.
    QFile::link(config.unitFolder + QStringLiteral("/vanished.timer"),
                config.unitFolder + QStringLiteral("/timers.target.wants/midline-notify-old.timer"));
    QFile other(config.unitFolder + QStringLiteral("/backup.timer"));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.close();

    timers.removeAll();
    // The first two calls, reload and enable, came from schedule. Disable names both timers at
    // once, and the reload after it lets the manager notice what has changed.
    EXPECT_EQ(
        systemctl->calls().mid(2),
        (QStringList{QStringLiteral("--user disable --now midline-notify-a.timer midline-notify-b.timer"),
                     QStringLiteral("--user daemon-reload")}));
    EXPECT_EQ(unitFiles(), QStringList{QStringLiteral("backup.timer")});
    // QDir::System is needed here, since Qt lists broken links only with it; without it the
    // dangling link could stay unnoticed.
    EXPECT_TRUE(QDir(config.unitFolder + QStringLiteral("/timers.target.wants"))
                    .entryList(QDir::Files | QDir::System)
                    .isEmpty());
    EXPECT_TRUE(timers.storedRequests().isEmpty());
    EXPECT_EQ(timers.categories().size(), 1); // categories are not requests
}

TEST_F(SystemdTimersTest, RemoveAllWithoutSystemctlStillDeletesTheFiles)
{
    SystemdTimers timers(config);
    timers.schedule({request(QStringLiteral("a"), now.addDays(1))}, now);
    // Hidden only after scheduling, so there are real unit files to delete.
    systemctl->hide();
    timers.removeAll();
    EXPECT_TRUE(unitFiles().isEmpty());
    EXPECT_TRUE(timers.storedRequests().isEmpty());
}

TEST_F(SystemdTimersTest, BrokenRequestFilesAreSkippedWithALine)
{
    SystemdTimers timers(config);
    // A past moment leaves just a request file, which is all this test needs.
    timers.schedule({request(QStringLiteral("good"), now.addDays(-1))}, now);
    QFile broken(config.requestFolder + QStringLiteral("/broken.request"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    // Broken twice over: the object is never closed, and the identifier is a number instead of a
    // text.
    broken.write("{\"identifier\": 3");
    broken.close();
    Log::Capture log;
    const QList<SystemdTimers::Stored> stored = timers.storedRequests();
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored.first().request.identifier, QStringLiteral("good"));
    EXPECT_EQ(log.lines().size(), 1);
    // A slash makes this no valid key, so it must not lead out of the request folder or back to
    // the good request.
    EXPECT_FALSE(timers.storedRequest(QStringLiteral("../good")).has_value());
}

} // namespace
