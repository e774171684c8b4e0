/*
 * Tests the news prompt that the home menu presents, its two ways of closing and their lasting
 * effect on the news button. openFromHome() launches, taps the button and returns the presented
 * screen, or null if no screen of that class came up. Both answers store a status under
 * NEWS_APP_STATUS3, and the button must then stay hidden, even after a relaunch.
 */
#include "menus/NewsViewController.h"

#include "data/Utility.h"
#include "platform/Button.h"
#include "platform/Label.h"
#include "platform/Log.h"
#include "platform/Strings.h"
#include "tests/menus/MenuScreenTest.h"

namespace {

class NewsViewControllerTest : public MenuScreenTest
{
protected:
    NewsViewController* openFromHome()
    {
        launch();
        // EXPECT and not ASSERT, because gtest's ASSERT macros work only in functions that return
        // void.
        EXPECT_FALSE(home->m_ctrlBtnNews->isHidden());
        home->m_ctrlBtnNews->click();
        advance(1);
        return qobject_cast<NewsViewController*>(nav->presentedViewController());
    }
    Log::Capture log;
};

TEST_F(NewsViewControllerTest, OpensFullScreenFromTheHomeMenuWithItsTexts)
{
    NewsViewController* prompt = openFromHome();
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->modalPresentationStyle(), ViewController::PresentationStyle::FullScreen);
    EXPECT_EQ(prompt->view()->size(), nav->view()->size());
    EXPECT_EQ(prompt->m_ctrlLblTitle->text(), L("Lang_News_Title"));
    EXPECT_EQ(prompt->m_ctrlLblInfo1->text(), L("Lang_News_Info1"));
    EXPECT_EQ(prompt->m_ctrlLblInfo2->text(), L("Lang_News_Info2"));
    EXPECT_EQ(prompt->m_ctrlLblInfo3->text(), L("Lang_News_Info3"));
    EXPECT_EQ(prompt->m_ctrlBtnLink->title(), L("Lang_News_Open"));
}

TEST_F(NewsViewControllerTest, EitherAnswerHidesTheNewsButtonForGood)
{
    struct Case
    {
        const char* how;
        bool link;
        bool linkOk;
    };
    for (const Case& c :
         {Case{"close", false, true}, Case{"link, opened", true, true}, Case{"link, refused", true, false}}) {
        SCOPED_TRACE(c.how);
        // The previous case left OVER behind, which hides the button, so another value is stored
        // before the next launch.
        Utility::saveInDefault(QStringLiteral("NEWS_APP_STATUS3"), QStringLiteral("seen once"));
        fakes.urls->answer = c.linkOk;
        fakes.urls->opened.clear();
        NewsViewController* prompt = openFromHome();
        ASSERT_NE(prompt, nullptr);
        // The log spans all three cases, so only the lines added by this one are counted.
        const int before = log.count(QStringLiteral("Opened url"));
        if (c.link)
            prompt->m_ctrlBtnLink->click();
        else
            prompt->view()->findChild<Button*>(QStringLiteral("closeButton"))->click();
        // Checked before time advances: the status is saved by the click itself, not at the end of
        // the dismissal.
        EXPECT_EQ(Utility::getFromDefault(QStringLiteral("NEWS_APP_STATUS3")), QStringLiteral("OVER"));
        advance(1);
        EXPECT_EQ(nav->presentedViewController(), nullptr);
        // A refused link is still recorded as asked for: opened holds the address while the log
        // gains no line.
        EXPECT_EQ(fakes.urls->opened, c.link ? QList<QUrl>{QUrl(L("Lang_News_Url"))} : QList<QUrl>{});
        EXPECT_EQ(log.count(QStringLiteral("Opened url")) - before, c.link && c.linkOk ? 1 : 0);
        EXPECT_TRUE(home->m_ctrlBtnNews->isHidden());
        Application::shared().resetForTesting();
        // Nor after an update.
        launch();
        EXPECT_TRUE(home->m_ctrlBtnNews->isHidden());
        Application::shared().resetForTesting();
    }
}

TEST_F(NewsViewControllerTest, RendersToPng)
{
    for (const Device::Idiom idiom : {Device::Idiom::Phone, Device::Idiom::Pad}) {
        Device::setIdiom(idiom);
        launch(idiom);
        home->m_ctrlBtnNews->click();
        advance(0.2); // mid-slide, over the home menu
        shoot(QStringLiteral("NewsViewController_sliding_") + idiomName(idiom));
        advance(1);
        shoot(QStringLiteral("NewsViewController_") + idiomName(idiom));
        Application::shared().resetForTesting();
    }
}

} // namespace
