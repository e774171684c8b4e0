/*
 * Checks the opening of a URL in two halves. The table test gives DesktopUrlOpener its own
 * functions for finding a handler and for launching, records what each is asked, and runs the main
 * run loop by hand because answers travel through it. The XdgMimeQuery tests run the real handler
 * query, with PATH reduced to a folder where shell scripts play xdg-mime.
 */
#include "platform/DesktopUrlOpener.h"
#include "platform/Log.h"
#include "platform/RunLoop.h"
#include "tests/support/TestEnvironment.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>

namespace {

// The url, handler and launches fields are what the test feeds in; asked, launched and success are
// what it expects. In "launch_fails" a handler exists but launches is false, so https is asked
// about, a launch is tried and the result is false.
struct OpenCase
{
    const char* name;
    const char* url;
    const char* handler; // what the desktop answers for the scheme
    bool launches;       // what starting it answers
    const char* asked;   // the scheme asked about; "" when nothing may be asked
    bool launched;       // whether a launch may be tried
    bool success;
};

// GoogleTest finds this by argument type and prints the case name in place of the raw bytes of the
// struct.
void PrintTo(const OpenCase& c, std::ostream* os)
{
    *os << c.name;
}

class OpenTable : public TestEnvironment, public ::testing::WithParamInterface<OpenCase>
{
};

TEST_P(OpenTable, SucceedsOnlyWhenAHandlerExistsAndStarts)
{
    const OpenCase& c = GetParam();
    QStringList asked;
    QList<QUrl> launched;
    DesktopUrlOpener opener(
        [&](const QString& scheme, std::function<void(const QString&)> answer) {
            asked << scheme;
            const QString handler = QString::fromLatin1(c.handler);
            // Posted rather than called at once, so the opener has to cope with an answer that
            // comes after open() has returned. The handler is captured by value because the lambda
            // outlives this call.
            dispatchMain([answer, handler] { answer(handler); });
        },
        [&](const QUrl& url) {
            launched << url;
            return c.launches;
        });
    QList<bool> results;
    opener.open(QUrl(QString::fromLatin1(c.url)), [&results](bool ok) { results << ok; });
    EXPECT_TRUE(results.isEmpty()) << "the completion comes later";
    // Two passes, because the handler's answer is itself a posted call, and a completion posted
    // while it runs may need a pass of its own.
    RunLoop::main().runPending();
    RunLoop::main().runPending();

    EXPECT_EQ(results, QList<bool>{c.success});
    // An empty asked field means an empty list, not a list holding one empty string.
    EXPECT_EQ(asked, *c.asked ? QStringList{QString::fromLatin1(c.asked)} : QStringList());
    EXPECT_EQ(launched, c.launched ? QList<QUrl>{QUrl(QString::fromLatin1(c.url))} : QList<QUrl>());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OpenTable,
    ::testing::Values(
        OpenCase{"browser_set", "https://example.org/rate", "firefox-esr.desktop", true, "https", true, true},
        OpenCase{"no_browser", "https://example.org/rate", "", true, "https", false, false},
        OpenCase{"launch_fails", "https://example.org/tips", "firefox-esr.desktop", false, "https", true,
                 false},
        OpenCase{"mail_client_set", "mailto:feedback@example.org", "thunderbird.desktop", true, "mailto",
                 true, true},
        OpenCase{"no_mail_client", "mailto:feedback@example.org", "", true, "mailto", false, false},
        OpenCase{"upper_case_scheme", "HTTPS://example.org", "firefox-esr.desktop", true, "https", true,
                 true},
        OpenCase{"no_scheme", "example.org/rate", "firefox-esr.desktop", true, "", false, false},
        OpenCase{"empty", "", "firefox-esr.desktop", true, "", false, false}),
    [](const auto& info) { return std::string(info.param.name); });

class XdgMimeQuery : public TestEnvironment
{
protected:
    void TearDown() override
    {
        // PATH belongs to the whole process, so a later test would otherwise search the folder of
        // this one.
        qputenv("PATH", m_path);
        TestEnvironment::TearDown();
    }
    // PATH holds only a folder of the test's own programs.
    QString programs()
    {
        const QString folder = home() + QStringLiteral("/bin");
        QDir().mkpath(folder);
        qputenv("PATH", folder.toUtf8());
        return folder;
    }
    QString ask(const QString& scheme)
    {
        bool answered = false;
        QString handler;
        DesktopUrlOpener::queryDefaultHandler(scheme, [&](const QString& h) {
            handler = h;
            answered = true;
        });
        // Gives up after 20 seconds. Each turn serves both the main run loop and Qt's events, as
        // the answer may depend on either.
        const QDeadlineTimer deadline(20000);
        while (!answered && !deadline.hasExpired()) {
            RunLoop::main().runPending();
            if (!answered)
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
        }
        EXPECT_TRUE(answered);
        return handler;
    }

private:
    // Read when the fixture is constructed, before programs() can replace it.
    QByteArray m_path = qgetenv("PATH");
};

TEST_F(XdgMimeQuery, MissingXdgMimeNamesItsPackage)
{
    // The folder stays empty, so no xdg-mime can be found.
    programs();
    Log::Capture log;
    EXPECT_EQ(ask(QStringLiteral("https")), QString());
    ASSERT_EQ(log.lines().size(), 1);
    EXPECT_TRUE(log.lines().at(0).contains(QStringLiteral("xdg-utils"))) << log.lines().at(0).toStdString();
}

TEST_F(XdgMimeQuery, AsksForTheSchemesHandlerWithPlainArguments)
{
    const QString folder = programs();
    const QString record = home() + QStringLiteral("/args");
    // The first two scripts write each argument on a line of its own, so a split or joined
    // argument would show in the record. "handler" prints blanks around the name, which must be
    // trimmed; "fails" prints a name but exits with 2, so its output must not count.
    const struct
    {
        const char* name;
        QByteArray body;
        const char* handler;
    } cases[] = {
        {"handler", "printf '%s\\n' \"$@\" > '" + record.toUtf8() + "'\necho ' firefox-esr.desktop '\n",
         "firefox-esr.desktop"},
        {"none", "printf '%s\\n' \"$@\" > '" + record.toUtf8() + "'\n", ""},
        {"fails", "echo 'something.desktop'\nexit 2\n", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile script(folder + QStringLiteral("/xdg-mime"));
        ASSERT_TRUE(script.open(QIODevice::WriteOnly | QIODevice::Truncate));
        script.write("#!/bin/sh\n" + c.body);
        // Closed before it is run, since Linux refuses to execute a file that is open for writing.
        script.close();
        script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        EXPECT_EQ(ask(QStringLiteral("https")), QString::fromLatin1(c.handler));
    }
    // Holds what the "none" script wrote, as "fails" leaves the record alone.
    QFile args(record);
    ASSERT_TRUE(args.open(QIODevice::ReadOnly));
    EXPECT_EQ(args.readAll(), QByteArray("query\ndefault\nx-scheme-handler/https\n"));
}

} // namespace
