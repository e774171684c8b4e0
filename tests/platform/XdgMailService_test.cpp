#include "platform/RunLoop.h"
#include "platform/XdgMailService.h"
#include "tests/support/TestEnvironment.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// xdg-mime and xdg-email stand-ins in a folder that is the whole PATH, so the real tools are
// never reached. Each stand-in is a small shell script using only the shell's own commands or
// absolute paths.
class XdgMailServiceTest : public TestEnvironment
{
protected:
    void SetUp() override
    {
        TestEnvironment::SetUp();
        // PATH belongs to the whole process, so the old value is kept and put back in TearDown for
        // the tests that follow.
        m_path = qgetenv("PATH");
        bin = home() + QStringLiteral("/bin");
        QDir().mkpath(bin);
        qputenv("PATH", bin.toUtf8());
    }
    void TearDown() override
    {
        qputenv("PATH", m_path);
        TestEnvironment::TearDown();
    }

    // The file is closed before anyone can run it: the text must be on disk, and Linux refuses to
    // execute a file that is open for writing. The interpreter is named by its full path, so the
    // replaced PATH does not matter to it.
    void tool(const char* name, const QByteArray& script)
    {
        const QString path = bin + QLatin1Char('/') + QString::fromLatin1(name);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\n" + script + "\n");
        file.close();
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // xdg-email that notes its arguments, then runs `then`.
    void mailTool(const QByteArray& then)
    {
        // The shell's printf repeats its format for each argument, so each one ends in a zero
        // byte. An argument cannot contain that byte, whereas the mail's body does contain spaces
        // and line breaks.
        tool("xdg-email", "printf '%s\\000' \"$@\" > \"" + bin.toUtf8() + "/args\"\n" + then);
    }
    QStringList recordedArguments() const
    {
        QFile file(bin + QStringLiteral("/args"));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        // Two arguments are stored as "a", zero, "b", zero and split into "a", "b" and an empty
        // rest, which is dropped. Without a file the list is empty.
        QStringList args = QString::fromUtf8(file.readAll()).split(QLatin1Char('\0'));
        args.removeLast(); // after the last terminator
        return args;
    }

    // Sends and waits (for the real process, not for time) until the service answers.
    std::optional<bool> sendAndWait(XdgMailService& service, const MailMessage& mail)
    {
        std::optional<bool> answer;
        service.send(mail, [&answer](bool ok) { answer = ok; });
        QElapsedTimer clock;
        clock.start();
        while (!answer && clock.elapsed() < 10000) {
            RunLoop::main().runPending();
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        }
        return answer;
    }

    QString bin;

private:
    QByteArray m_path;
};

MailMessage suggestion()
{
    MailMessage mail;
    mail.recipients = {QStringLiteral("feedback@midline.example.org")};
    // Subject and body hold characters that a shell would act on: a semicolon, command
    // substitutions, both kinds of quotes, an ampersand and line breaks.
    mail.subject = QStringLiteral("Idea; rm -rf ~ $(reboot) `id`");
    mail.body = QStringLiteral("Hello,\n\n\"quoted\" and 'single' & more");
    return mail;
}

TEST_F(XdgMailServiceTest, CanSendOnlyWithBothToolsAndAMailtoHandler)
{
    struct Case
    {
        const char* name;
        const char* mime; // xdg-mime's script; nullptr: not installed
        bool email;       // xdg-email installed
        bool canSend;
    };
    // The second script answers only to the exact query and otherwise fails, so it checks the
    // arguments as well. In "the query fails" a handler is printed but the exit code is 4, and the
    // code has to win over the output.
    const Case cases[] = {
        {"a handler is set", "echo thunderbird.desktop", true, true},
        {"the query asks for the mailto handler",
         "[ \"$1 $2 $3\" = 'query default x-scheme-handler/mailto' ] && echo evolution.desktop", true, true},
        {"no handler is set", "echo", true, false},
        {"only white space", "printf '  \\n\\n'", true, false},
        {"the query fails", "echo thunderbird.desktop; exit 4", true, false},
        {"xdg-email is missing", "echo thunderbird.desktop", false, false},
        {"xdg-mime is missing", nullptr, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts each case with an empty folder, so a tool from the previous case cannot stand in
        // for one that should be missing.
        QDir(bin).removeRecursively();
        QDir().mkpath(bin);
        if (c.mime)
            tool("xdg-mime", c.mime);
        if (c.email)
            mailTool("exit 0");
        EXPECT_EQ(XdgMailService().canSendMail(), c.canSend);
    }
}

TEST_F(XdgMailServiceTest, SendReportsHowTheHandOverEnded)
{
    struct Case
    {
        const char* name;
        const char* script; // after noting the arguments; nullptr: xdg-email is not installed
        bool sent;
    };
    // A killed script has no exit code of its own, and a missing one never starts; both must still
    // be answered, with false.
    const Case cases[] = {
        {"the client took the mail", "exit 0", true},   {"no method to open it", "exit 3", false},
        {"the client failed", "exit 4", false},         {"xdg-email was killed", "kill -9 $$", false},
        {"xdg-email is not installed", nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(bin + QStringLiteral("/xdg-email"));
        // A record left from the case before would pass for this one's, as the message is the
        // same.
        QFile::remove(bin + QStringLiteral("/args"));
        if (c.script)
            mailTool(c.script);
        XdgMailService service;
        const std::optional<bool> answer = sendAndWait(service, suggestion());
        ASSERT_TRUE(answer.has_value());
        EXPECT_EQ(*answer, c.sent);
        if (c.script) {
            // The script notes its arguments before its last command, so the record exists even
            // when it then fails or is killed.
            EXPECT_EQ(recordedArguments(), XdgMailService::arguments(suggestion()));
        }
    }
}

TEST_F(XdgMailServiceTest, OutsideTextReachesXdgEmailUnchangedAndUnrun)
{
    mailTool("exit 0");
    XdgMailService service;
    const MailMessage mail = suggestion();
    ASSERT_EQ(sendAndWait(service, mail), std::optional<bool>(true));
    // Spells out the list instead of comparing with arguments(), which fixes the order: options
    // first, the recipient last, each text as one argument.
    EXPECT_EQ(recordedArguments(),
              (QStringList{QStringLiteral("--utf8"), QStringLiteral("--subject"), mail.subject,
                           QStringLiteral("--body"), mail.body, mail.recipients.first()}));
    // Nothing of the subject ran as a command.
    EXPECT_FALSE(QFile::exists(home() + QStringLiteral("/reboot")));
}

TEST_F(XdgMailServiceTest, AClientThatKeepsXdgEmailWaitingCountsAsSentAfterTheHandOverTime)
{
    // This xdg-email waits until the test opens the pipe: like a client whose compose window is open.
    const QString hold = bin + QStringLiteral("/hold");
    ASSERT_EQ(mkfifo(QFile::encodeName(hold).constData(), 0600), 0);
    // cat blocks on opening the pipe until someone opens it for writing, and ends when that writer
    // closes. The `done` file then shows that the script has run on to its last command.
    mailTool("/bin/cat \"" + hold.toUtf8() + "\" > /dev/null; : > \"" + bin.toUtf8() + "/done\"");
    XdgMailService service;
    int answers = 0;
    std::optional<bool> answer;
    service.send(suggestion(), [&](bool ok) {
        ++answers;
        answer = ok;
    });
    // The process is blocked for real, but the limit is reached by moving the loop's clock: half a
    // second short there is no answer yet, and at the limit it is true.
    RunLoop::main().advance(XdgMailService::kHandOverSeconds - 0.5);
    QCoreApplication::processEvents();
    EXPECT_FALSE(answer.has_value());
    RunLoop::main().advance(0.5);
    EXPECT_EQ(answer, std::optional<bool>(true));

    // The client closes later: no second answer.
    // Opening without blocking fails until xdg-email reads the pipe.
    QElapsedTimer clock;
    clock.start();
    int writer = -1;
    while (writer < 0 && clock.elapsed() < 5000) {
        // A plain open would block for good if the script had never started; this way the loop can
        // give up after five seconds.
        writer = ::open(QFile::encodeName(hold).constData(), O_WRONLY | O_NONBLOCK);
        if (writer < 0)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    }
    ASSERT_GE(writer, 0) << "xdg-email is not waiting";
    ::close(writer);
    while (!QFile::exists(bin + QStringLiteral("/done")) && clock.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    // Until Qt has seen xdg-email end and the process object is freed.
    while (XdgMailService::handOversRunning() > 0 && clock.elapsed() < 10000) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        // processEvents() does not carry out deleteLater() requests, so they are sent by name;
        // otherwise the process object would stay and the count would not fall to 0.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_EQ(XdgMailService::handOversRunning(), 0);
    // One more second gives a leftover timer the chance to fire, so the count also covers an
    // answer from that side.
    RunLoop::main().advance(1);
    EXPECT_EQ(answers, 1);
}

} // namespace
