/*
 * Checks the fake services that tests run against, and some real platform pieces: mail arguments,
 * the screen saver inhibitor and device sizes. Calls go in through Services::get(), as application
 * code would make them, while the fakes member sets the answers and shows what was recorded. Both
 * must refer to the same objects for this to work.
 */
#include "platform/Bundle.h"
#include "platform/Device.h"
#include "platform/Log.h"
#include "platform/RunLoop.h"
#include "platform/ScreenSaverInhibitor.h"
#include "platform/Services.h"
#include "platform/XdgMailService.h"
#include "tests/support/TestEnvironment.h"

#include <QDBusConnection>
#include <QFile>

namespace {

class ServicesTest : public TestEnvironment
{
};

TEST_F(ServicesTest, FakeSoundsRecordLoadsAndPlaysInOneSharedLog)
{
    const QString start = writeFile(QStringLiteral("start.wav"), "RIFF....WAVE");
    auto first = Services::get().makeSoundEffect();
    auto second = Services::get().makeSoundEffect();
    EXPECT_TRUE(first->load(start));
    // No such file was written, so the load must fail and be counted without adding a name to the
    // loaded list.
    EXPECT_FALSE(second->load(home() + QStringLiteral("/Ding.wav")));
    first->play();
    second->play(); // nothing loaded: nothing heard
    first->play();
    // The log keeps bare file names, not the full path that was loaded.
    EXPECT_EQ(fakes.sounds->loaded, QStringList{QStringLiteral("start.wav")});
    EXPECT_EQ(fakes.sounds->played, (QStringList{QStringLiteral("start.wav"), QStringLiteral("start.wav")}));
    EXPECT_EQ(fakes.sounds->failedLoads, 1);
}

TEST_F(ServicesTest, InstallGivesAFreshSetOfFakes)
{
    // Spoils the old fake first, so the true answer below can only come from a newly made one.
    fakes.mail->canSend = false;
    const FakeServices again = FakeServices::install();
    EXPECT_NE(again.mail, fakes.mail);
    EXPECT_EQ(Services::get().mail, again.mail);
    EXPECT_TRUE(Services::get().mail->canSendMail());
}

TEST_F(ServicesTest, FakeMusicLibraryAnswersOnALaterPass)
{
    fakes.musicLibrary->status = MusicLibrary::Authorization::NotDetermined;
    // The status a request will end in; until then the library reports the one set above.
    fakes.musicLibrary->answer = MusicLibrary::Authorization::Denied;
    fakes.musicLibrary->items = {MediaItem{7, QStringLiteral("Seven"), QStringLiteral("/m/7.mp3")}};
    QList<MusicLibrary::Authorization> answers;
    Services::get().musicLibrary->requestAuthorization([&](MusicLibrary::Authorization a) { answers << a; });
    // The callback must not run inside the request, so callers cannot count on an answer by the
    // time it returns.
    EXPECT_TRUE(answers.isEmpty());
    RunLoop::main().runPending();
    EXPECT_EQ(answers, QList<MusicLibrary::Authorization>{MusicLibrary::Authorization::Denied});
    EXPECT_EQ(Services::get().musicLibrary->authorizationStatus(), MusicLibrary::Authorization::Denied);
    EXPECT_EQ(Services::get().musicLibrary->songWithPersistentId(7).title, QStringLiteral("Seven"));
    // An unknown id gives an item whose id is 0, not an error.
    EXPECT_EQ(Services::get().musicLibrary->songWithPersistentId(8).persistentId, 0u);
    // The two song lookups count as queries; the authorization calls do not.
    EXPECT_EQ(fakes.musicLibrary->queries, 2);
}

TEST_F(ServicesTest, MailArgumentsCarryOutsideTextAsSingleArguments)
{
    MailMessage mail;
    mail.recipients = {QStringLiteral("feedback@example.org"), QStringLiteral("--attach=/etc/passwd")};
    mail.subject = QStringLiteral("Idea; rm -rf ~ $(reboot)");
    mail.body = QStringLiteral("<p>Line &amp; more</p><p>\"quoted\" `ticks`</p>");
    mail.isHtml = true;
    const QStringList args = XdgMailService::arguments(mail);
    // Six entries: --utf8, --subject and its text, --body and its text, and one recipient. The
    // subject, shell characters included, must stay a single unchanged entry.
    ASSERT_EQ(args.size(), 6);
    EXPECT_EQ(args.mid(0, 3),
              (QStringList{QStringLiteral("--utf8"), QStringLiteral("--subject"), mail.subject}));
    EXPECT_EQ(args[3], QStringLiteral("--body"));
    // The HTML body becomes plain text: the tags go, the paragraph break turns into a newline and
    // the entity into its character.
    EXPECT_EQ(args[4], QStringLiteral("Line & more\n\"quoted\" `ticks`"));
    EXPECT_EQ(args[5], QStringLiteral("feedback@example.org")); // an "address" that is an option is dropped

    // Without the HTML flag the body is passed on as it is, even where it looks like markup.
    mail.isHtml = false;
    mail.body = QStringLiteral("plain <b>text</b>");
    EXPECT_EQ(XdgMailService::arguments(mail)[4], mail.body);
}

TEST_F(ServicesTest, WithoutASessionBusTheInhibitorSaysSoOnce)
{
    if (QDBusConnection::sessionBus().isConnected())
        GTEST_SKIP() << "a session bus is running";
    Log::Capture capture;
    ScreenSaverInhibitor inhibitor;
    // Switching on twice, off and on again gives several chances to complain, but one line is
    // expected in all.
    for (bool on : {true, true, false, true}) {
        inhibitor.setInhibited(on);
        advance(0); // the bus is asked on the next turn
    }
    EXPECT_EQ(capture.lines().size(), 1);
}

TEST_F(ServicesTest, DeviceIdiomSetsTheWindowSize)
{
    Device::setIdiom(Device::Idiom::Pad);
    EXPECT_TRUE(Device::isPad());
    EXPECT_EQ(QSize(Device::windowWidth(), Device::windowHeight()), QSize(1024, 768));
    Device::setIdiom(Device::Idiom::Phone);
    EXPECT_FALSE(Device::isPad());
    EXPECT_EQ(QSize(Device::windowWidth(), Device::windowHeight()), QSize(390, 844));
}

} // namespace
