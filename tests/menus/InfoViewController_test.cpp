/*
 * Drives the information page and the tips page, one controller class told apart by a flag, inside
 * a launched app whose link opener and mail service are fakes. A test that needs a page calls
 * launch() first, because that fills nav and home, then pushes a new controller or taps the tips
 * button on the home menu. Time is moved on with advance() so that transitions settle before the
 * page is examined. Tests that launch in a loop end each pass with resetForTesting(), after which
 * the page pointers of that pass must not be used.
 */
#include "menus/InfoViewController.h"

#include "platform/Alert.h"
#include "platform/Button.h"
#include "platform/Label.h"
#include "platform/Log.h"
#include "platform/MailComposer.h"
#include "platform/ScrollView.h"
#include "platform/Strings.h"
#include "platform/TextView.h"
#include "platform/ThemeColors.h"
#include "platform/View.h"
#include "platform/WebView.h"
#include "tests/menus/MenuScreenTest.h"

#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextDocument>

namespace {

class InfoViewControllerTest : public MenuScreenTest
{
protected:
    // The pointer does not own the page: push() moves the shared pointer into the navigation
    // controller, so use it only while the page is kept there.
    InfoViewController* openInformation() { return push(std::make_shared<InfoViewController>()); }

    // Takes the user's route through the home menu, so the menu's own setup of the page is tested
    // too. Home must be on top. The result is null if another kind of screen ends up on top, hence
    // the callers' assertions.
    InfoViewController* openTips()
    {
        home->view()->findChild<Button*>(QStringLiteral("tipsButton"))->click();
        advance(1);
        return top<InfoViewController>();
    }

    // The order matters twice: index k - 1 holds text k, and expectStacked() reads the list as top
    // to bottom.
    static QList<QWidget*> blocks(const InfoViewController& page)
    {
        return {page.info1, page.info2, page.info3,  page.info4,  page.info5,  page.info6, page.info7,
                page.info8, page.info9, page.info10, page.info11, page.info12, page.info13};
    }

    // Block k's top is the sum of the heights above it; labels keep the layout's height, text views
    // take what their text needs at their width; the content size is the content view's width by
    // the sum of all.
    static void expectStacked(const InfoViewController& page, const QList<int>& labelHeights)
    {
        // With heights 40, 100 and 30 the expected tops are 0, 40 and 140, and the content height
        // is 170.
        int running = 0;
        // Counts only the labels met so far, since labelHeights has no entries for text views. The
        // fourth block, info4, is the second label and is compared with entry 1.
        int labels = 0;
        for (QWidget* block : blocks(page)) {
            SCOPED_TRACE(block->objectName().toStdString());
            EXPECT_EQ(block->y(), running);
            // The huge height leaves the width as the only limit, so the answer is the full height
            // of the wrapped text.
            if (auto* text = qobject_cast<TextView*>(block))
                EXPECT_EQ(block->height(), text->sizeThatFits(QSize(block->width(), 1 << 30)).height());
            else
                EXPECT_EQ(block->height(), labelHeights.value(labels++));
            // value() gives 0 past the end of the list, so an unexpected extra label shows up as a
            // failed comparison and not as an index error.
            running += block->height();
        }
        EXPECT_EQ(page.scrollView->contentSize(), QSize(page.infoContentView->width(), running));
        EXPECT_EQ(page.infoContentView->width(), page.scrollView->width());
    }

    // Exists before launch() runs and lasts for the whole test, so counts are compared with one
    // taken just before the action.
    Log::Capture log;
};

// Both the scroll view and the single tips text exist on the page; the flag must leave only the
// scroll view showing here.
TEST_F(InfoViewControllerTest, InformationPageShowsTheThirteenTextsInItsScrollView)
{
    launch();
    InfoViewController* page = openInformation();
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->m_bIsTipsPage);
    EXPECT_EQ(page->m_ctrlTitle->text(), L("Lang_Information"));
    EXPECT_EQ(page->m_ctrlBtnRate->title(), L("Lang_RateMe"));
    EXPECT_EQ(page->returnButton->title(), L("RETURN"));
    EXPECT_EQ(page->feedbackButton->title(), L("FEEDBACK"));
    EXPECT_TRUE(page->returnButton->isVisible());
    EXPECT_TRUE(page->scrollView->isVisible());
    EXPECT_FALSE(page->infotext->isVisible());
    EXPECT_EQ(page->infoContentView->parentWidget(), page->scrollView->contentView());
    const QList<QWidget*> all = blocks(*page);
    // The string keys count from 1 and the list from 0, so k = 13 reads all[12].
    for (int k = 1; k <= 13; ++k) {
        const QString expected = L(QStringLiteral("Lang_Info_Text%1").arg(k));
        QWidget* block = all[k - 1];
        if (auto* label = qobject_cast<Label*>(block))
            EXPECT_EQ(label->text(), expected) << k;
        else
            EXPECT_EQ(qobject_cast<TextView*>(block)->text(), expected) << k;
    }
}

// Goes from narrow to wide and back. Ending at exactly the first size shows that stacking depends
// on the width alone and carries nothing over from earlier passes.
TEST_F(InfoViewControllerTest, BlocksStackWithoutGapsAndRestackWhenTheWidthChanges)
{
    launch();
    InfoViewController* page = openInformation();
    ASSERT_NE(page, nullptr);
    // The labels' heights as the layout file gives them.
    std::unique_ptr<QWidget> layout(LayoutLoader::load(QStringLiteral("InfoViewController")));
    // Taken from a separately loaded layout, so the page cannot have altered them. The names must
    // stay in top to bottom order, because expectStacked() uses the heights by position.
    QList<int> labelHeights;
    for (const char* name : {"info1", "info4", "info6", "info8", "info10", "info12"})
        labelHeights << layout->findChild<QWidget*>(QString::fromLatin1(name))->height();

    expectStacked(*page, labelHeights);
    const QSize narrow = page->scrollView->contentSize();
    const int narrowText = page->info2->height();

    QWidget* window = nav->view()->window();
    window->resize(900, window->height());
    advance(1);
    expectStacked(*page, labelHeights);
    const QSize wide = page->scrollView->contentSize();
    // Wider text wraps into fewer lines, so the total height falls. The labels keep their heights,
    // which leaves the text views to account for the difference.
    EXPECT_GT(wide.width(), narrow.width());
    EXPECT_LT(wide.height(), narrow.height());
    EXPECT_LT(page->info2->height(), narrowText);
    // The content view reaches down to the last block, so all of them show when scrolled to.
    EXPECT_EQ(page->infoContentView->height(), std::max(wide.height(), page->scrollView->height()));

    window->resize(390, window->height());
    advance(1);
    EXPECT_EQ(page->scrollView->contentSize(), narrow);
}

// Needs no launch, as Get_Tips() is static. Short stand-out words in place of the real texts make
// a swapped or missing one obvious.
TEST_F(InfoViewControllerTest, TipsDocumentIsTheTemplateWithSixTextsInOrder)
{
    const StringOverride words({{QStringLiteral("Lang_Tips_Text1"), QStringLiteral("Alpha")},
                                {QStringLiteral("Lang_Tips_Text2"), QStringLiteral("Bravo")},
                                {QStringLiteral("Lang_Tips_Text3"), QStringLiteral("Charlie")},
                                {QStringLiteral("Lang_Tips_Text4"), QStringLiteral("Delta")},
                                {QStringLiteral("Lang_Tips_Text5"), QStringLiteral("Echo")},
                                {QStringLiteral("Lang_Tips_Text6"), QStringLiteral("Foxtrot")}});
    // split() keeps empty parts, so ten pieces mean exactly nine tabs; a doubled or trailing tab
    // would add an empty piece and fail the size check.
    const QStringList pieces = InfoViewController::Get_Tips().split(QLatin1Char('\t'));
    const QStringList expected{
        QStringLiteral("<html>"),
        QStringLiteral(
            "<body style=\"font:Arial; font-size:16px; color:#000000; backgroung-color:transparent\">"),
        QStringLiteral("<p style=\"line-height:20px; text-align:justify\"><h4 "
                       "style=\"text-decoration:underline\">Alpha</h4></p>"),
        QStringLiteral("<p>Bravo</p>"),
        QStringLiteral("<p>Charlie</p>"),
        QStringLiteral("<p>Delta</p>"),
        QStringLiteral("<p>Echo</p>"),
        QStringLiteral("<p>Foxtrot</p>"),
        QStringLiteral("</body>"),
        QStringLiteral("</html>"),
    };
    // Must stop the test on a mismatch, because the loop indexes both lists by the same number.
    ASSERT_EQ(pieces.size(), expected.size());
    for (int i = 0; i < pieces.size(); ++i)
        EXPECT_EQ(pieces[i], expected[i]) << "piece " << i + 1;
    // A new string every time.
    EXPECT_EQ(InfoViewController::Get_Tips(), InfoViewController::Get_Tips());
}

// The texts go into the document as HTML, so tags and entities in them take effect: "a &amp; b"
// has to read "a & b" on the page.
TEST_F(InfoViewControllerTest, TipsPageRendersTheDocumentWithMarkupInTheTexts)
{
    // A named object, since the override ends when it is destroyed; it has to be in place before
    // the page is opened.
    const StringOverride texts({{QStringLiteral("Lang_Tips_Text2"), QStringLiteral("<b>Brace</b> first")},
                                {QStringLiteral("Lang_Tips_Text3"), QStringLiteral("a &amp; b")}});
    launch();
    InfoViewController* tips = openTips();
    ASSERT_NE(tips, nullptr);
    EXPECT_TRUE(tips->m_bIsTipsPage);
    EXPECT_EQ(app->InfoView().get(), tips);
    EXPECT_EQ(tips->m_ctrlTitle->text(), L("Lang_Tips"));
    EXPECT_TRUE(tips->infotext->isVisible());
    EXPECT_FALSE(tips->scrollView->isVisible());
    const QString shown = tips->infotext->toPlainText();
    EXPECT_TRUE(shown.contains(L("Lang_Tips_Text1")));
    EXPECT_TRUE(shown.contains(QStringLiteral("Brace first"))); // markup rendered, not shown
    EXPECT_TRUE(shown.contains(QStringLiteral("a & b")));
    EXPECT_FALSE(shown.contains(QStringLiteral("<b>")));
    // The heading is underlined and in the section headings' yellow; the bold words are bold.
    bool underlinedHeading = false;
    // These flags start false, so a fragment that is never found fails the test just as a wrong
    // format does.
    bool yellowHeading = false;
    bool boldWord = false;
    // A block is a paragraph and a fragment is a run of text in one format, so "<b>Brace</b>
    // first" comes as "Brace" and " first".
    for (QTextBlock block = tips->infotext->document()->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.text().contains(L("Lang_Tips_Text1"))) {
                underlinedHeading = fragment.charFormat().fontUnderline();
                yellowHeading = fragment.charFormat().foreground().color() == QColor(ThemeColors::yellow);
            }
            if (fragment.text().contains(QStringLiteral("first"))) { // a paragraph, in the page's text colour
                EXPECT_EQ(fragment.charFormat().foreground().color(), QColor(ThemeColors::messageText));
            }
            // The exact match matters: without bold, the run would be "Brace first" and never
            // equal "Brace".
            if (fragment.text() == QStringLiteral("Brace") &&
                fragment.charFormat().fontWeight() >= QFont::Bold)
                boldWord = true;
        }
    }
    EXPECT_TRUE(underlinedHeading);
    EXPECT_TRUE(yellowHeading);
    EXPECT_TRUE(boldWord);

    // A second tap replaces the page the application object keeps.
    tips->returnButton->click();
    advance(1);
    // Going back does not clear the application object's reference, so the page is still the one
    // kept there.
    EXPECT_EQ(app->InfoView().get(), tips);
    // From here on tips must not be used, as the page it points to may have been released when the
    // new one took its place.
    InfoViewController* again = openTips();
    EXPECT_EQ(app->InfoView().get(), again);
}

TEST_F(InfoViewControllerTest, ReturnButtonShowsExceptOnThePadsInformationPage)
{
    // One combination of device and page kind, with whether the return button is expected.
    struct Case
    {
        Device::Idiom idiom;
        bool tips;
        bool shown;
    };
    for (const Case& c : {Case{Device::Idiom::Phone, false, true}, Case{Device::Idiom::Phone, true, true},
                          Case{Device::Idiom::Pad, false, false}, Case{Device::Idiom::Pad, true, true}}) {
        SCOPED_TRACE(idiomName(c.idiom).toStdString() + (c.tips ? " tips" : " information"));
        launch(c.idiom);
        InfoViewController* page = c.tips ? openTips() : openInformation();
        ASSERT_NE(page, nullptr);
        // isHidden() reports the button's own state, whatever its parents show, so a parent that
        // is not showing cannot pass for a hidden button.
        EXPECT_EQ(!page->returnButton->isHidden(), c.shown);
        if (c.shown) {
            page->returnButton->click();
            advance(1);
            EXPECT_EQ(nav->topViewController(), home);
        }
        // The next pass launches with another case's idiom and needs a cleared application;
        // launch() then sets nav and home again.
        Application::shared().resetForTesting();
    }
}

TEST_F(InfoViewControllerTest, RateOpensTheRatingLinkAndLogsOnlyWhenItOpened)
{
    launch();
    InfoViewController* page = openInformation();
    ASSERT_NE(page, nullptr);
    // The fake records the request whatever it answers, so the link is expected in both passes and
    // only the log line depends on the answer.
    for (const bool opens : {true, false}) {
        SCOPED_TRACE(opens);
        fakes.urls->opened.clear();
        fakes.urls->answer = opens;
        // The capture covers both passes. If the first goes from 0 to 1 lines, the second starts
        // at 1 and must stay there.
        const int before = log.count(QStringLiteral("Opened url"));
        page->m_ctrlBtnRate->click();
        advance(0.1);
        EXPECT_EQ(fakes.urls->opened, QList<QUrl>{QUrl(L("Lang_Rate_App_url_IOS11"))});
        EXPECT_EQ(log.count(QStringLiteral("Opened url")) - before, opens ? 1 : 0);
        EXPECT_EQ(nav->topViewController(), page);
    }
    // A rating text that is not a link opens nothing.
    for (const char* text : {"not a link", "", "//no-scheme.example.org", "http://exa mple.org"}) {
        // The first three texts have no scheme, and the fourth has a space in its host name.
        SCOPED_TRACE(text);
        // The page is already open when the text changes, so this also requires the link to be
        // looked up at the tap.
        const StringOverride broken({{QStringLiteral("Lang_Rate_App_url_IOS11"), QString::fromUtf8(text)}});
        fakes.urls->opened.clear();
        page->m_ctrlBtnRate->click();
        advance(0.1);
        EXPECT_TRUE(fakes.urls->opened.isEmpty());
    }
}

TEST_F(InfoViewControllerTest, SuggestionWithoutMailShowsOnlyTheCannotSendAlert)
{
    fakes.mail->canSend = false;
    launch();
    for (const bool tips : {false, true}) {
        InfoViewController* page = tips ? openTips() : openInformation();
        ASSERT_NE(page, nullptr);
        page->feedbackButton->click();
        // Read with no advance() in between, so the alert has to be up by the time the click
        // returns.
        Alert* alert = Alert::current();
        ASSERT_NE(alert, nullptr);
        EXPECT_EQ(alert->title(), QString());
        EXPECT_EQ(alert->message(), L("Lang_CannotSendMail_Alert"));
        EXPECT_EQ(alert->buttonTitles(), QStringList{L("Lang_OK")});
        alert->clickButton(0);
        advance(1);
        EXPECT_EQ(Alert::current(), nullptr);
        EXPECT_EQ(page->presentedViewController(), nullptr);
        // Leaves home on top again, because the app is launched once for both passes and
        // openTips() taps a button there.
        nav->popViewControllerAnimated(false);
        advance(1);
    }
}

TEST_F(InfoViewControllerTest, ConfirmationNoOpensNothingAndYesOpensTheSuggestionMail)
{
    launch();
    InfoViewController* page = openInformation();
    ASSERT_NE(page, nullptr);
    page->feedbackButton->click();
    Alert* alert = Alert::current();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->title(), L("Lang_Suggestion_Alert"));
    EXPECT_EQ(alert->message(), QString());
    EXPECT_EQ(alert->buttonTitles(), QStringList({L("Lang_No"), L("Lang_Yes")}));
    // Indexes follow buttonTitles(): 0 is No and 1 is Yes.
    alert->clickButton(0);
    advance(1);
    EXPECT_EQ(page->presentedViewController(), nullptr);

    page->feedbackButton->click();
    ASSERT_NE(Alert::current(), nullptr);
    Alert::current()->clickButton(1);
    advance(1);
    // The cast gives null both when nothing is presented and when it is another kind of
    // controller, so one assertion covers both.
    auto* composer = qobject_cast<MailComposer*>(page->presentedViewController());
    ASSERT_NE(composer, nullptr);
    EXPECT_EQ(composer->message().recipients, QStringList{QStringLiteral("feedback@midline.example.org")});
    EXPECT_EQ(composer->message().subject, L("Lang_Suggestions_Subject"));
    EXPECT_EQ(composer->message().body, L("Lang_Suggestions_Body"));
    EXPECT_FALSE(composer->message().isHtml);
    EXPECT_EQ(composer->tintColor(), QColor(108, 138, 213));
}

// The result line and the dismissal are both checked for each outcome, as an outcome that left the
// composer up would block the page.
TEST_F(InfoViewControllerTest, EveryComposerOutcomeWritesOneLineAndDismissesTheComposer)
{
    using R = MailComposeDelegate::Result;
    struct Case
    {
        const char* how;
        const char* line;
    };
    // All the result lines together, so that a second one written beside the expected one is
    // noticed.
    const QStringList lines{QStringLiteral("Result: canceled"), QStringLiteral("Result: saved"),
                            QStringLiteral("Result: sent"), QStringLiteral("Result: failed"),
                            QStringLiteral("Result: not sent")};
    const Case cases[] = {{"cancel", "Result: canceled"},
                          {"send", "Result: sent"},
                          {"fail", "Result: failed"},
                          {"saved", "Result: saved"},
                          {"other", "Result: not sent"}};
    launch();
    InfoViewController* page = openInformation();
    ASSERT_NE(page, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        const QString how = QString::fromLatin1(c.how);
        // "send" and "fail" both call send(); only this setting makes their outcomes differ.
        fakes.mail->sendResult = how != QStringLiteral("fail");
        // Called directly, which skips the confirmation alert that the feedback button shows
        // first.
        page->displayComposerSheet();
        advance(1);
        auto* composer = qobject_cast<MailComposer*>(page->presentedViewController());
        ASSERT_NE(composer, nullptr);
        // A new capture for each pass, so result lines from earlier cases are not counted.
        Log::Capture lineLog;
        // Cancelling and sending go through the composer. The other two results are handed
        // straight to the page's delegate method, where R(42) must end in the "not sent" line.
        if (how == QStringLiteral("cancel"))
            composer->cancel();
        else if (how == QStringLiteral("send") || how == QStringLiteral("fail"))
            composer->send();
        else
            page->mailComposeControllerDidFinish(*composer,
                                                 how == QStringLiteral("saved") ? R::Saved : R(42));
        advance(1);
        int written = 0;
        for (const QString& line : lineLog.lines())
            written += lines.contains(line) ? 1 : 0;
        // Exactly one known line was written, and the next check shows it is the right one.
        EXPECT_EQ(written, 1);
        EXPECT_TRUE(lineLog.contains(QString::fromLatin1(c.line)));
        EXPECT_EQ(page->presentedViewController(), nullptr);
        EXPECT_EQ(nav->topViewController(), page);
    }
}

// Has no expectations of its own; it walks through the page's states and hands each one to
// shoot().
TEST_F(InfoViewControllerTest, RendersToPng)
{
    for (const Device::Idiom idiom : {Device::Idiom::Phone, Device::Idiom::Pad}) {
        launch(idiom);
        const QString suffix = idiomName(idiom);
        InfoViewController* page = openInformation();
        shoot(QStringLiteral("InfoViewController_information_") + suffix);
        // Scrolls to the end: content 2000 high in a view 700 high gives an offset of 1300, which
        // puts the last block at the bottom edge.
        page->scrollView->setContentOffset(
            QPoint(0, page->scrollView->contentSize().height() - page->scrollView->height()));
        advance(1);
        shoot(QStringLiteral("InfoViewController_information_end_") + suffix);
        page->displayComposerSheet();
        advance(1);
        shoot(QStringLiteral("InfoViewController_composer_") + suffix);
        nav->popToRootViewControllerAnimated(false);
        advance(1);
        openTips();
        shoot(QStringLiteral("InfoViewController_tips_") + suffix);
        Application::shared().resetForTesting();
    }
}

} // namespace
