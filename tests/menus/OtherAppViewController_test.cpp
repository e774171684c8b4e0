/*
 * Tests the page of a single app, which is filled from a dictionary. open() hands the dictionary
 * over and then pushes the page, and app() builds a full dictionary in which just the second
 * paragraph and the link vary. The tests read the outlets, or tap the link button and compare the
 * addresses in fakes.urls with the log.
 */
#include "menus/OtherAppViewController.h"

#include "platform/Button.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/Log.h"
#include "platform/Strings.h"
#include "platform/TextView.h"
#include "tests/menus/MenuScreenTest.h"

namespace {

class OtherAppViewControllerTest : public MenuScreenTest
{
protected:
    OtherAppViewController* open(const QVariantMap& app)
    {
        auto page = std::make_shared<OtherAppViewController>();
        // Set before the push, so that the page already has its data when it is shown.
        page->setMAppDict(app);
        return push(page);
    }
    static QVariantMap app(const QString& text2, const QString& link)
    {
        return {{QStringLiteral("AppName"), QStringLiteral("Tick")},
                {QStringLiteral("AppIcon"), QStringLiteral("app_clocks.png")},
                {QStringLiteral("Background"), QStringLiteral("bg_clocks.png")},
                {QStringLiteral("Text1"), QStringLiteral("One.")},
                {QStringLiteral("Text2"), text2},
                {QStringLiteral("Text3"), QStringLiteral("Three.")},
                {QStringLiteral("AppLink"), link}};
    }
    Log::Capture log;
};

TEST_F(OtherAppViewControllerTest, ShowsTheAppFromItsDictionary)
{
    launch();
    OtherAppViewController* page =
        open(app(QStringLiteral("Two."), QStringLiteral("https://tick.example.org/")));
    EXPECT_EQ(page->m_ctrlTitle->text(), QStringLiteral("Tick"));
    EXPECT_EQ(page->m_ctrlBgImage->image().toImage(),
              Bundle::main().image(QStringLiteral("bg_clocks.png")).toImage());
    // Needed beside the comparison above, which two null images would pass as well.
    EXPECT_FALSE(page->m_ctrlBgImage->image().isNull());
    EXPECT_EQ(page->m_ctrlText1->text(), QStringLiteral("One.\n\nTwo.\n\nThree."));
    EXPECT_EQ(page->home_o->title(), L("RETURN"));
    EXPECT_EQ(page->moreinfo_o->title(), L("Lang_OtherAppView_MoreInfo"));
}

TEST_F(OtherAppViewControllerTest, AnEmptySecondParagraphLeavesFourLineFeeds)
{
    launch();
    OtherAppViewController* page = open(app(QString(), QStringLiteral("https://tick.example.org/")));
    // The separators stay although the paragraph is empty: two line feeds before it and two after
    // it.
    EXPECT_EQ(page->m_ctrlText1->text(), QStringLiteral("One.\n\n\n\nThree."));
}

TEST_F(OtherAppViewControllerTest, MoreInfoOpensTheAppsOwnLinkAndThePageStays)
{
    launch();
    struct Case
    {
        const char* link;
        bool opens;
    };
    // Only the first link may open. The second has spaces and no scheme and the third is empty,
    // and for these the tap must reach neither the opener nor the log.
    for (const Case& c :
         {Case{"https://tick.example.org/", true}, Case{"tick dot example", false}, Case{"", false}}) {
        SCOPED_TRACE(c.link);
        fakes.urls->opened.clear();
        OtherAppViewController* page = open(app(QStringLiteral("Two."), QString::fromLatin1(c.link)));
        // The log covers the whole test, so the count before the tap is subtracted.
        const int before = log.count(QStringLiteral("Opened url"));
        page->moreinfo_o->click();
        advance(0.1);
        EXPECT_EQ(fakes.urls->opened.size(), c.opens ? 1 : 0);
        if (c.opens) {
            EXPECT_EQ(fakes.urls->opened.first(), QUrl(QString::fromLatin1(c.link)));
        }
        EXPECT_EQ(log.count(QStringLiteral("Opened url")) - before, c.opens ? 1 : 0);
        EXPECT_EQ(nav->topViewController(), page);
        // The app is launched once for all cases, so each one goes back to the home menu before
        // the next page is pushed.
        page->home_o->click();
        advance(1);
        EXPECT_EQ(nav->topViewController(), home);
    }
}

} // namespace
