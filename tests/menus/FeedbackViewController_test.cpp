/*
 * Covers the feedback page: its texts, the way from the feedback button through a confirmation to
 * the mail composer, and the review button that opens a link. Faked mail and link services stand
 * in for the system and record what they were given. Alerts are answered through Alert::current(),
 * and advance() lets presentations and dismissals finish before the next check. Tests that launch
 * twice reset the shared application after each pass.
 */
#include "menus/FeedbackViewController.h"

#include "platform/Alert.h"
#include "platform/Button.h"
#include "platform/Label.h"
#include "platform/Log.h"
#include "platform/MailComposer.h"
#include "platform/Strings.h"
#include "tests/menus/MenuScreenTest.h"

namespace {

class FeedbackViewControllerTest : public MenuScreenTest
{
protected:
    FeedbackViewController* open() { return push(std::make_shared<FeedbackViewController>()); }
    // Starts capturing when the fixture is built, before launch(), so its counts cover the whole
    // test. Tests that need the lines of one step make a capture of their own.
    Log::Capture log;
};

TEST_F(FeedbackViewControllerTest, ShowsItsTextsAndItsBackButtonOnlyOnThePhone)
{
    for (const Device::Idiom idiom : {Device::Idiom::Phone, Device::Idiom::Pad}) {
        SCOPED_TRACE(idiomName(idiom).toStdString());
        launch(idiom);
        FeedbackViewController* page = open();
        EXPECT_EQ(page->m_ctrlLblTitle->text(), L("Lang_InfoList_Feedback"));
        EXPECT_EQ(page->m_ctrlLblFeedback->text(), L("Lang_FeedbackText_Email"));
        EXPECT_EQ(page->m_ctrlLblReview->text(), L("Lang_FeedbackText_Review"));
        EXPECT_EQ(page->backButton->title(), L("RETURN"));
        EXPECT_EQ(page->btnFeedback->title(), L("Lang_FeedbackBtn_Email"));
        EXPECT_EQ(page->btnReview->title(), L("Lang_FeedbackBtn_Review"));
        // The button exists and has its title on both devices; on the pad it is merely hidden, so
        // only the phone pass can click it.
        EXPECT_EQ(page->backButton->isHidden(), idiom == Device::Idiom::Pad);
        if (idiom == Device::Idiom::Phone) {
            page->backButton->click();
            advance(1);
            EXPECT_EQ(nav->topViewController(), home);
        }
        // Ends this launch so that the next pass can start the application again with the other
        // idiom.
        Application::shared().resetForTesting();
    }
}

TEST_F(FeedbackViewControllerTest, ConfirmationAsksUnderAnEmptyTitleWithYesFirst)
{
    launch();
    FeedbackViewController* page = open();
    page->btnFeedback->click();
    Alert* alert = Alert::current();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->title(), QString());
    EXPECT_EQ(alert->message(), L("Lang_Suggestion_Alert"));
    EXPECT_EQ(alert->buttonTitles(), QStringList({L("Lang_Yes"), L("Lang_No")}));
    // Button indexes follow the order of buttonTitles(), so 0 is Yes and 1 is No.
    alert->clickButton(1); // No
    advance(1);
    EXPECT_EQ(page->presentedViewController(), nullptr);

    // A refusal is not remembered: the next click asks again.
    page->btnFeedback->click();
    ASSERT_NE(Alert::current(), nullptr);
    Alert::current()->clickButton(0); // Yes
    advance(1);
    auto* composer = qobject_cast<MailComposer*>(page->presentedViewController());
    ASSERT_NE(composer, nullptr);
    EXPECT_EQ(composer->message().recipients, QStringList{QStringLiteral("feedback@midline.example.org")});
    EXPECT_EQ(composer->message().subject, L("Lang_Suggestions_Subject"));
    EXPECT_EQ(composer->message().body, L("Lang_Suggestions_Body"));
    EXPECT_FALSE(composer->message().isHtml);
    EXPECT_EQ(composer->tintColor(), QColor(108, 138, 213));
}

TEST_F(FeedbackViewControllerTest, WithoutMailOnlyTheCannotSendAlertShows)
{
    // With mail unavailable the confirmation is skipped, and the first alert is already the one
    // that says so.
    fakes.mail->canSend = false;
    launch();
    FeedbackViewController* page = open();
    page->btnFeedback->click();
    Alert* alert = Alert::current();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->title(), QString());
    EXPECT_EQ(alert->message(), L("Lang_CannotSendMail_Alert"));
    EXPECT_EQ(alert->buttonTitles(), QStringList{L("Lang_OK")});
    alert->clickButton(0);
    advance(1);
    // Closing the alert must not bring up the confirmation or a composer after it.
    EXPECT_EQ(Alert::current(), nullptr);
    EXPECT_EQ(page->presentedViewController(), nullptr);
    EXPECT_TRUE(fakes.mail->sent.isEmpty());
}

TEST_F(FeedbackViewControllerTest, EachComposerOutcomeWritesItsLineAndDismisses)
{
    using R = MailComposeDelegate::Result;
    struct Case
    {
        R result;
        const char* line;
    };
    // The value 9 matches none of the four named results and checks the fallback line.
    const Case cases[] = {{R::Cancelled, "Result: canceled"},
                          {R::Saved, "Result: saved"},
                          {R::Sent, "Result: sent"},
                          {R::Failed, "Result: failed"},
                          {R(9), "Result: not sent"}};
    launch();
    FeedbackViewController* page = open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // Called directly to pass over the confirmation, which has its own test.
        page->displayComposerSheet();
        advance(1);
        auto* composer = qobject_cast<MailComposer*>(page->presentedViewController());
        ASSERT_NE(composer, nullptr);
        Log::Capture lines;
        page->mailComposeControllerDidFinish(*composer, c.result);
        advance(1);
        // Comparing the filtered list, and not just searching it, also proves that each outcome
        // writes exactly one result line.
        EXPECT_EQ(lines.lines().filter(QStringLiteral("Result: ")), QStringList{QString::fromLatin1(c.line)});
        EXPECT_EQ(page->presentedViewController(), nullptr);
    }
    // Sent for real: the mail client got what the sheet showed.
    page->displayComposerSheet();
    advance(1);
    Log::Capture lines;
    // This time the composer itself reports the result, so the path from sending to the delegate
    // is covered as well.
    qobject_cast<MailComposer*>(page->presentedViewController())->send();
    advance(1);
    EXPECT_EQ(lines.lines().filter(QStringLiteral("Result: ")), QStringList{QStringLiteral("Result: sent")});
    // One message only: the earlier pass with the Sent result merely told the page about it and
    // handed nothing to the mail client.
    ASSERT_EQ(fakes.mail->sent.size(), 1);
    EXPECT_EQ(fakes.mail->sent[0].subject, L("Lang_Suggestions_Subject"));
}

TEST_F(FeedbackViewControllerTest, ReviewOpensTheRatingLinkAndStays)
{
    launch();
    FeedbackViewController* page = open();
    page->btnReview->click();
    advance(0.1);
    // The address comes from the string table, so the expected link is read from there too.
    EXPECT_EQ(fakes.urls->opened, QList<QUrl>{QUrl(L("Lang_Rate_App_url_IOS11"))});
    EXPECT_EQ(log.count(QStringLiteral("Opened url")), 1);
    EXPECT_EQ(nav->topViewController(), page);
}

TEST_F(FeedbackViewControllerTest, RendersToPng)
{
    for (const Device::Idiom idiom : {Device::Idiom::Phone, Device::Idiom::Pad}) {
        launch(idiom);
        open();
        // The idiom is part of the picture's name, which keeps the second pass from overwriting
        // the first.
        shoot(QStringLiteral("FeedbackViewController_") + idiomName(idiom));
        Application::shared().resetForTesting();
    }
}

} // namespace
