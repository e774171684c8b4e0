/*
 * Tests the prompt that asks for a review, from the home menu button that opens it to the stored
 * answer that ends it. The fixture prepares the preferences so that the coming launch makes the
 * prompt due, then opens it as a user would. Closing and reviewing both store OVER, dismiss the
 * prompt and hide the home button, whatever becomes of the link.
 */
#include "menus/ImproveViewController.h"

#include "data/ImproveDisplayChecker.h"
#include "data/Utility.h"
#include "platform/Button.h"
#include "platform/Label.h"
#include "platform/Log.h"
#include "platform/Strings.h"
#include "tests/menus/MenuScreenTest.h"

namespace {

class ImproveViewControllerTest : public MenuScreenTest
{
protected:
    // Launches with the improve prompt due, and opens it from the home menu.
    ImproveViewController* openFromHome()
    {
        // Both values must be stored before launch(), because the launch itself is counted. With
        // the current version and a status of 3, the launch is number four and the button appears.
        Utility::saveInDefault(QStringLiteral("IMPROVE_APP_VESRION"),
                               ImproveDisplayChecker::getCurrentVersion());
        Utility::saveInDefault(QStringLiteral("IMPROVE_APP_STATUS"), QStringLiteral("3"));
        launch(idiomToLaunch); // the fourth launch of this version
        // A fatal assertion cannot be used in a function that returns a value, so this only
        // records the failure; the callers check the returned pointer.
        EXPECT_FALSE(home->m_ctrlBtnImprove->isHidden());
        home->m_ctrlBtnImprove->click();
        advance(1);
        return qobject_cast<ImproveViewController*>(nav->presentedViewController());
    }
    Button* closeButton(ImproveViewController& prompt)
    {
        // The close button is found by its object name in the layout, so renaming it there makes
        // this return nullptr.
        return prompt.view()->findChild<Button*>(QStringLiteral("closeButton"));
    }
    Log::Capture log;
    // Read by openFromHome(), so a test that wants the pad sets it before the call.
    Device::Idiom idiomToLaunch = Device::Idiom::Phone;
};

TEST_F(ImproveViewControllerTest, OpensFullScreenFromTheHomeMenuWithItsTexts)
{
    ImproveViewController* prompt = openFromHome();
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->modalPresentationStyle(), ViewController::PresentationStyle::FullScreen);
    EXPECT_EQ(prompt->view()->size(), nav->view()->size());
    EXPECT_EQ(prompt->m_ctrlLblTitle->text(), L("Lang_Improve_Title"));
    EXPECT_EQ(prompt->m_ctrlLblInfo1->text(), L("Lang_Improve_Info1"));
    EXPECT_EQ(prompt->m_ctrlLblInfo2->text(), L("Lang_Improve_Info2"));
    EXPECT_EQ(prompt->m_ctrlLblInfo3->text(), L("Lang_Improve_Info3"));
    EXPECT_EQ(prompt->m_ctrlBtnReview->title(), L("Lang_Improve_Write_Review"));
    ASSERT_NE(closeButton(*prompt), nullptr);
    // The layout binds the button to its handler by this name, kept as a property on the button.
    EXPECT_EQ(closeButton(*prompt)->property("action").toString(), QStringLiteral("btnCloseClicked"));
}

TEST_F(ImproveViewControllerTest, EitherAnswerEndsThePromptForThisVersion)
{
    struct Case
    {
        const char* how;
        bool opens;
        bool linkOk;
        bool logged;
    };
    // The link answer plays no part in the close row, where nothing is opened. The last row shows
    // that a link that fails to open still ends the prompt, only without the log line.
    const Case cases[] = {{"close", false, true, false},
                          {"review, opened", true, true, true},
                          {"review, not opened", true, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        fakes.urls->answer = c.linkOk;
        fakes.urls->opened.clear();
        ImproveViewController* prompt = openFromHome();
        ASSERT_NE(prompt, nullptr);
        // The capture spans all passes, so each pass counts from here. The second pass goes from 0
        // to 1; the third starts at 1 and stays there, a difference of 0.
        const int before = log.count(QStringLiteral("Opened url"));
        if (c.opens)
            prompt->m_ctrlBtnReview->click();
        else
            closeButton(*prompt)->click();
        // The answer is stored at once, before the prompt goes.
        EXPECT_EQ(Utility::getFromDefault(QStringLiteral("IMPROVE_APP_STATUS")), QStringLiteral("OVER"));
        advance(1);
        EXPECT_EQ(nav->presentedViewController(), nullptr);
        EXPECT_EQ(fakes.urls->opened, c.opens ? QList<QUrl>{QUrl(L("Lang_Improve_Url"))} : QList<QUrl>{});
        EXPECT_EQ(log.count(QStringLiteral("Opened url")) - before, c.logged ? 1 : 0);
        // Back on the home menu, the button is gone.
        EXPECT_TRUE(home->m_ctrlBtnImprove->isHidden());
        // The stored OVER does not block the next pass, since openFromHome() writes the status
        // back to 3.
        Application::shared().resetForTesting();
    }
}

TEST_F(ImproveViewControllerTest, AReviewTextThatIsNotALinkStillEndsThePrompt)
{
    // The override has to be alive when the button is clicked, so it is held in a named variable
    // until the test ends.
    const StringOverride broken({{QStringLiteral("Lang_Improve_Url"), QStringLiteral("review us")}});
    ImproveViewController* prompt = openFromHome();
    ASSERT_NE(prompt, nullptr);
    prompt->m_ctrlBtnReview->click();
    advance(1);
    // Nothing reaches the opener, yet the prompt is dismissed and the answer stored as with a
    // working link.
    EXPECT_TRUE(fakes.urls->opened.isEmpty());
    EXPECT_EQ(log.count(QStringLiteral("Opened url")), 0);
    EXPECT_EQ(nav->presentedViewController(), nullptr);
    EXPECT_EQ(Utility::getFromDefault(QStringLiteral("IMPROVE_APP_STATUS")), QStringLiteral("OVER"));
}

TEST_F(ImproveViewControllerTest, RendersToPng)
{
    for (const Device::Idiom idiom : {Device::Idiom::Phone, Device::Idiom::Pad}) {
        idiomToLaunch = idiom;
        // Opening through the home menu on both devices also checks that the prompt becomes due on
        // the pad.
        ASSERT_NE(openFromHome(), nullptr);
        shoot(QStringLiteral("ImproveViewController_") + idiomName(idiom));
        Application::shared().resetForTesting();
    }
}

} // namespace
