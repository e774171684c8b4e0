/*
 * Tests the page that shows the app's version and two buttons leading to links. Each test launches
 * the app, pushes the page and compares its texts with the string table, or taps a button and
 * looks at what the fake link opener and the log received. Where both idioms are covered, the
 * application is reset after each pass.
 */
#include "menus/MiscellaneousViewController.h"

#include "platform/Button.h"
#include "platform/Label.h"
#include "platform/Log.h"
#include "platform/Strings.h"
#include "tests/menus/MenuScreenTest.h"

namespace {

class MiscellaneousViewControllerTest : public MenuScreenTest
{
protected:
    // The navigation controller holds the page, so the pointer is good only until the page is
    // popped or the application reset.
    MiscellaneousViewController* open() { return push(std::make_shared<MiscellaneousViewController>()); }
    Log::Capture log;
};

TEST_F(MiscellaneousViewControllerTest, ShowsItsButtonsAndTheShortVersion)
{
    for (const Device::Idiom idiom : {Device::Idiom::Phone, Device::Idiom::Pad}) {
        SCOPED_TRACE(idiomName(idiom).toStdString());
        launch(idiom);
        MiscellaneousViewController* page = open();
        EXPECT_EQ(page->m_ctrlLblTitle->text(), L("Lang_InfoList_Misc"));
        EXPECT_EQ(page->backButton->title(), L("RETURN"));
        EXPECT_EQ(page->Button1->title(), L("Lang_Misc_Btn1_Text"));
        EXPECT_EQ(page->Button2->title(), L("Lang_Misc_Btn2_Text"));
        // The short version, never the build number.
        EXPECT_EQ(page->m_ctrlLblInfo->text(), QStringLiteral("Version: 1.0"));
        EXPECT_EQ(page->backButton->isHidden(), idiom == Device::Idiom::Pad);
        Application::shared().resetForTesting();
    }
}

TEST_F(MiscellaneousViewControllerTest, AMissingShortVersionLeavesThePrefixAlone)
{
    // Holds a build number but no short version, so falling back to the build number would show as
    // "Version: 7".
    const QByteArray info = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
                            "<key>CFBundleVersion</key><string>7</string></dict></plist>\n";
    // Must come before launch(), so that the app starts with this file. The change goes into a
    // private copy of the bundle.
    putInBundle(QStringLiteral("Info.plist"), &info);
    launch();
    EXPECT_EQ(open()->m_ctrlLblInfo->text(), QStringLiteral("Version: "));
}

TEST_F(MiscellaneousViewControllerTest, EachButtonOpensOnlyItsOwnLinkAndThePageStays)
{
    launch();
    MiscellaneousViewController* page = open();
    // A button and the string key of the link it should open.
    struct Case
    {
        Button* button;
        const char* key;
    };
    for (const Case& c :
         {Case{page->Button1, "Lang_Misc_Btn1_Url"}, Case{page->Button2, "Lang_Misc_Btn2_Url"}}) {
        SCOPED_TRACE(c.key);
        // Emptied for each button, so the comparison below also fails if the other button's link
        // was opened.
        fakes.urls->opened.clear();
        const int before = log.count(QStringLiteral("Opened url"));
        c.button->click();
        advance(0.1);
        EXPECT_EQ(fakes.urls->opened, QList<QUrl>{QUrl(L(c.key))});
        EXPECT_EQ(log.count(QStringLiteral("Opened url")), before + 1);
        EXPECT_EQ(nav->topViewController(), page);
    }
    // A link that would not open writes no line; one that is not a link opens nothing.
    fakes.urls->answer = false;
    // The count already includes the two links opened above, so only a rise from here would be
    // wrong.
    const int before = log.count(QStringLiteral("Opened url"));
    page->Button1->click();
    advance(0.1);
    EXPECT_EQ(log.count(QStringLiteral("Opened url")), before);
    // Changes only the second button's text, with the page already open, so the link has to be
    // read at the tap.
    const StringOverride broken({{QStringLiteral("Lang_Misc_Btn2_Url"), QStringLiteral("see our website")}});
    fakes.urls->opened.clear();
    page->Button2->click();
    advance(0.1);
    EXPECT_TRUE(fakes.urls->opened.isEmpty());
    page->backButton->click();
    advance(1);
    EXPECT_EQ(nav->topViewController(), home);
}

TEST_F(MiscellaneousViewControllerTest, EveryLabelFitsAtTheSmallestWindow)
{
    for (const Device::Idiom idiom : {Device::Idiom::Phone, Device::Idiom::Pad}) {
        launch(idiom);
        open();
        QWidget* window = nav->view()->window();
        // Done after the page is open, so that its labels are laid out again in the smallest
        // space.
        shots::resizeWindow(window, window->minimumSize());
        EXPECT_EQ(shots::clippedLabels(window), QStringList()) << idiomName(idiom).toStdString();
        Application::shared().resetForTesting();
    }
}

TEST_F(MiscellaneousViewControllerTest, RendersToPng)
{
    // One picture for each idiom, since the back button is hidden on the pad.
    for (const Device::Idiom idiom : {Device::Idiom::Phone, Device::Idiom::Pad}) {
        launch(idiom);
        open();
        shoot(QStringLiteral("MiscellaneousViewController_") + idiomName(idiom));
        Application::shared().resetForTesting();
    }
}

} // namespace
