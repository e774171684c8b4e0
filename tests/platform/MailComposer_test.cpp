/*
 * Checks the mail sheet from its first look to the answer its delegate gets. The fixture builds a
 * composer with texts, recipient and tint, and a fake mail service records what is sent. Sending
 * has two steps: send() puts the sheet into its sending state, and the hand-over and the result
 * follow when the run loop runs its pending work. Tests therefore call runPending() before they
 * look at the sent mail or at the results.
 */
#include "platform/MailComposer.h"
#include "platform/RunLoop.h"
#include "platform/ThemeColors.h"
#include "platform/Window.h"
#include "tests/support/TestEnvironment.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>
#include <QTextDocumentFragment>
#include <cstdlib>
#include <memory>

namespace {

// Keeps the results in a list, so a test can tell a single answer from a repeated one.
class Finishes : public MailComposeDelegate
{
public:
    void mailComposeControllerDidFinish(MailComposer&, Result result) override { results.append(result); }
    QList<Result> results;
};

class MailComposerTest : public TestEnvironment
{
protected:
    void SetUp() override
    {
        TestEnvironment::SetUp();
        window = new Window();
        window->makeKeyAndVisible();
        composer = std::make_shared<MailComposer>();
        // The composer is given a pointer to a member of the fixture. TearDown drops the composer
        // while that member still exists.
        composer->setMailComposeDelegate(&finishes);
        composer->setToRecipients({QStringLiteral("feedback@midline.example")});
        composer->setSubject(QStringLiteral("Midline 1.0 feedback"));
        composer->setTintColor(QColor(108, 138, 213));
        composer->setTexts(words());
    }
    static MailComposerTexts words()
    {
        MailComposerTexts t;
        t.title = QStringLiteral("New Message");
        t.cancel = QStringLiteral("Cancel");
        t.send = QStringLiteral("Send");
        t.to = QStringLiteral("To:");
        t.subject = QStringLiteral("Subject:");
        t.sending = QStringLiteral("Opening your mail app…");
        return t;
    }
    void TearDown() override
    {
        composer.reset();
        TestEnvironment::TearDown();
    }
    // Finds a part of the sheet by object name and type. The result is null if either does not
    // match, and the tests use it without checking.
    template <typename T> T* field(const char* name)
    {
        return composer->view()->findChild<T*>(QString::fromLatin1(name));
    }

    Window* window = nullptr;
    std::shared_ptr<MailComposer> composer;
    Finishes finishes;
};

TEST_F(MailComposerTest, ShowsTheMailAsItWillRead)
{
    composer->setMessageBody(
        QStringLiteral("<p>Hello <b>Midline</b> team,</p><p>I would like to suggest...</p>"), true);
    window->setRootViewController(composer);
    EXPECT_EQ(field<QLineEdit>("mailTo")->text(), QStringLiteral("feedback@midline.example"));
    EXPECT_EQ(field<QLineEdit>("mailSubject")->text(), QStringLiteral("Midline 1.0 feedback"));
    // Every word on the sheet is one the app gave it.
    EXPECT_EQ(field<QPushButton>("mailSend")->text(), QStringLiteral("Send"));
    EXPECT_EQ(field<QPushButton>("mailCancel")->text(), QStringLiteral("Cancel"));
    EXPECT_EQ(field<QLabel>("mailTitle")->text(), QStringLiteral("New Message"));
    QStringList captions;
    // The captions share one object name, so this finds them together, To before Subject.
    for (const QLabel* label : composer->view()->findChildren<QLabel*>(QStringLiteral("mailFieldLabel")))
        captions << label->text();
    EXPECT_EQ(captions, (QStringList{QStringLiteral("To:"), QStringLiteral("Subject:")}));
    auto* body = field<QTextBrowser>("mailBody");
    EXPECT_TRUE(body->toPlainText().startsWith(QStringLiteral("Hello Midline team,"))); // rendered, not tags
    EXPECT_FALSE(body->isReadOnly());

    // The colour checks that follow read this one image, so the widgets' positions are mapped into
    // window coordinates.
    const QImage image = window->grab().toImage();
    if (const QString shots = qEnvironmentVariable("MIDLINE_SHOTS"); !shots.isEmpty())
        image.save(shots + QStringLiteral("/mail-composer.png"));
    // The tint colours the bar's buttons; the bar is a panel of the theme.
    EXPECT_EQ(image.pixelColor(window->width() / 2, 3), QColor(ThemeColors::panel));
    for (const char* name : {"mailSend", "mailCancel"}) {
        SCOPED_TRACE(name);
        auto* button = field<QPushButton>(name);
        const QRect area(button->mapTo(window, QPoint(0, 0)), button->size());
        // Text is drawn with soft edges that mix the tint with the background, so no single pixel
        // is sure to have the exact colour. A pixel counts if its three channels differ from the
        // tint by less than 30 in sum: (110, 140, 210) differs by 2 + 2 + 3 = 7 and counts. More
        // than ten such pixels are needed.
        int tinted = 0;
        for (int x = area.left(); x <= area.right(); ++x)
            for (int y = area.top(); y <= area.bottom(); ++y) {
                const QColor c = image.pixelColor(x, y);
                tinted += std::abs(c.red() - 108) + std::abs(c.green() - 138) + std::abs(c.blue() - 213) < 30;
            }
        EXPECT_GT(tinted, 10);
    }
    // A dark sheet with light text.
    const QPoint inBody = body->mapTo(window, QPoint(body->width() - 4, body->height() - 4));
    // The point lies four pixels in from the lower right corner of the body, away from the text,
    // so it shows the background.
    EXPECT_LT(image.pixelColor(inBody).lightness(), 40);
    EXPECT_GT(body->palette().color(QPalette::Text).lightness(), 200);

    // On a wide window the sheet keeps a readable width, centred.
    window->resize(1024, 768);
    auto* sheet = field<QWidget>("mailSheet");
    // The window is 1024 wide, so the sheet may not fill it. Its middle must be near 512, with two
    // pixels allowed for rounding.
    EXPECT_LE(sheet->width(), 720);
    EXPECT_NEAR(sheet->geometry().center().x(), window->width() / 2, 2);
    EXPECT_EQ(sheet->height(), window->height());
    if (const QString shots = qEnvironmentVariable("MIDLINE_SHOTS"); !shots.isEmpty())
        window->grab().save(shots + QStringLiteral("/mail-composer-wide.png"));
}

TEST_F(MailComposerTest, SendHandsWhatTheUserTypedToTheMailService)
{
    composer->setMessageBody(QStringLiteral("Plain words"), false);
    composer->view();
    field<QLineEdit>("mailSubject")->setText(QStringLiteral("Edited"));
    // Semicolons and commas both separate addresses. Blanks around them go, and the empty piece
    // after the last comma gives no third recipient.
    field<QLineEdit>("mailTo")->setText(QStringLiteral("a@example.org; b@example.org,"));
    field<QTextBrowser>("mailBody")->setPlainText(QStringLiteral("Typed here"));
    composer->view()->show();
    QTest::mouseClick(field<QPushButton>("mailSend"), Qt::LeftButton);
    QTest::mouseClick(field<QPushButton>("mailSend"), Qt::LeftButton); // a second click sends nothing more
    EXPECT_TRUE(composer->isSending());
    EXPECT_EQ(field<QLabel>("mailTitle")->text(), QStringLiteral("Opening your mail app…"));
    EXPECT_FALSE(field<QPushButton>("mailSend")->isEnabled());
    EXPECT_FALSE(field<QPushButton>("mailCancel")->isEnabled());
    EXPECT_TRUE(finishes.results.isEmpty()); // decided when the mail client has answered
    // The hand-over happens here. Up to this point the sheet was sending and the delegate had
    // heard nothing.
    RunLoop::main().runPending();
    ASSERT_EQ(fakes.mail->sent.size(), 1);
    const MailMessage& sent = fakes.mail->sent.first();
    EXPECT_EQ(sent.subject, QStringLiteral("Edited"));
    EXPECT_EQ(sent.recipients,
              (QStringList{QStringLiteral("a@example.org"), QStringLiteral("b@example.org")}));
    EXPECT_EQ(sent.body, QStringLiteral("Typed here"));
    // The body was set as plain text, so it is sent as such although the field it was typed in can
    // show HTML.
    EXPECT_FALSE(sent.isHtml);
    EXPECT_EQ(finishes.results, QList<MailComposeDelegate::Result>{MailComposeDelegate::Result::Sent});
}

TEST_F(MailComposerTest, FinishesOnceWithWhatHappened)
{
    using Result = MailComposeDelegate::Result;
    // The second field is what the fake service will answer, and the third chooses the button that
    // is clicked first.
    struct Case
    {
        const char* name;
        bool handedOver;
        bool cancelFirst;
        Result result;
    };
    const Case cases[] = {
        {"sent", true, false, Result::Sent},
        {"the hand-over failed", false, false, Result::Failed},
        {"cancelled", true, true, Result::Cancelled},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // New fakes for each round make the list of sent mails start empty. The answer has to be
        // set before the click that sends.
        fakes = FakeServices::install();
        fakes.mail->sendResult = c.handedOver;
        finishes.results.clear();
        auto sheet = std::make_shared<MailComposer>();
        sheet->setMailComposeDelegate(&finishes);
        sheet->view()->show();
        auto* send = sheet->view()->findChild<QPushButton*>(QStringLiteral("mailSend"));
        auto* cancel = sheet->view()->findChild<QPushButton*>(QStringLiteral("mailCancel"));
        QTest::mouseClick(c.cancelFirst ? cancel : send, Qt::LeftButton);
        RunLoop::main().runPending();
        // Once finished, neither button finishes it again.
        QTest::mouseClick(send, Qt::LeftButton);
        QTest::mouseClick(cancel, Qt::LeftButton);
        RunLoop::main().runPending();
        EXPECT_EQ(finishes.results, QList<Result>{c.result});
        // A failed hand-over still reached the service, so it counts as one mail there. A
        // cancelled sheet never asks the service.
        EXPECT_EQ(fakes.mail->sent.size(), c.cancelFirst ? 0 : 1);
    }
}

TEST_F(MailComposerTest, AnEditedHtmlBodyGoesAsTheSheetShowsIt)
{
    const QString html = QStringLiteral("<p>My <b>week</b></p>");
    composer->setMessageBody(html, true);
    composer->send();
    RunLoop::main().runPending();
    ASSERT_EQ(fakes.mail->sent.size(), 1);
    // The rich text field would write HTML of its own, so an unedited body has to bypass it to
    // arrive unchanged.
    EXPECT_EQ(fakes.mail->sent[0].body, html); // untouched: exactly as given

    auto edited = std::make_shared<MailComposer>();
    edited->setMailComposeDelegate(&finishes);
    edited->setMessageBody(html, true);
    auto* body = edited->view()->findChild<QTextBrowser*>(QStringLiteral("mailBody"));
    // The cursor goes to the end first, so the new words follow "week" instead of standing before
    // the text.
    body->moveCursor(QTextCursor::End);
    body->insertPlainText(QStringLiteral(" and more"));
    edited->send();
    RunLoop::main().runPending();
    ASSERT_EQ(fakes.mail->sent.size(), 2);
    EXPECT_TRUE(fakes.mail->sent[1].isHtml);
    // The field adds its own markup to edited HTML, so the comparison is made on the plain text
    // that the markup renders to.
    EXPECT_EQ(QTextDocumentFragment::fromHtml(fakes.mail->sent[1].body).toPlainText(),
              QStringLiteral("My week and more"));
}

TEST_F(MailComposerTest, ASheetClosedWhileSendingIsLeftAlone)
{
    composer->send();
    // The mail was already on its way, so it still reaches the service, but the delegate gets no
    // result once the composer is gone. The pending work must cope with that.
    composer.reset(); // the presenter let go before the mail client answered
    RunLoop::main().runPending();
    EXPECT_EQ(fakes.mail->sent.size(), 1);
    EXPECT_TRUE(finishes.results.isEmpty());
}

TEST_F(MailComposerTest, CanSendFollowsTheMailService)
{
    EXPECT_TRUE(MailComposer::canSendMail());
    fakes.mail->canSend = false;
    EXPECT_FALSE(MailComposer::canSendMail());
    // Without a mail service at all the question is still answered, with no. Sending then ends in
    // Failed, so a presenter is not left waiting for a result.
    Services::get().mail.reset();
    EXPECT_FALSE(MailComposer::canSendMail());
    composer->send();
    RunLoop::main().runPending();
    EXPECT_EQ(finishes.results, QList<MailComposeDelegate::Result>{MailComposeDelegate::Result::Failed});
}

} // namespace
