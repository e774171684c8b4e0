/*
 * Tests the list of other apps that is read from OtherApps.plist. One class serves two levels:
 * opened from the home menu it lists groups, and a tapped group opens a second instance with that
 * group's apps, whose rows lead to an app page. Apart from the picture test, the tests put their
 * own plist in the bundle before launch(), then go down with openTopLevel() and row taps, calling
 * advance() so that each transition is over. Damaged files must still give a working screen.
 */
#include "menus/OtherAppListViewCtrler.h"

#include "menus/OtherAppListCellView.h"
#include "menus/OtherAppViewController.h"
#include "platform/Button.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/Strings.h"
#include "platform/TableView.h"
#include "platform/TextView.h"
#include "tests/menus/MenuScreenTest.h"

namespace {

// Adds the XML header and the plist element, so callers write just the root value.
QByteArray plist(const QByteArray& body)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">" + body + "</plist>\n";
}

// The gaps are deliberate test input: Tock names an image that isn't in the bundle and has no
// link, and Tune has nothing but a name.
const QByteArray kTwoGroups = plist(
    "<array>"
    "<dict><key>GroupName</key><string>Timers</string><key>GroupImage</key><string>apps_breaks.png</string>"
    " <key>GroupItems</key><array>"
    "  <dict><key>AppName</key><string>Tick</string><key>AppIcon</key><string>app_clocks.png</string>"
    "   <key>AppLink</key><string>https://tick.example.org/</string></dict>"
    "  <dict><key>AppName</key><string>Tock</string><key>AppIcon</key><string>no such "
    "image.png</string></dict>"
    " </array></dict>"
    "<dict><key>GroupName</key><string>Music</string><key>GroupImage</key><string>apps_music.png</string>"
    " <key>GroupItems</key><array><dict><key>AppName</key><string>Tune</string></dict></array></dict>"
    "</array>");

class OtherAppListViewCtrlerTest : public MenuScreenTest
{
protected:
    OtherAppListViewCtrler* openTopLevel()
    {
        home->otherapp_o->click();
        advance(1);
        return top<OtherAppListViewCtrler>();
    }
    static OtherAppListCellView* cell(OtherAppListViewCtrler& list, int row)
    {
        // Null when the row has no cell of this class.
        return qobject_cast<OtherAppListCellView*>(list.m_ctrlTable->cellForRowAtIndexPath({0, row}));
    }
};

TEST_F(OtherAppListViewCtrlerTest, TopLevelListsTheGroupsUnderTheTablesTitle)
{
    putInBundle(QStringLiteral("OtherApps.plist"), &kTwoGroups);
    launch();
    OtherAppListViewCtrler* list = openTopLevel();
    ASSERT_NE(list, nullptr);
    // -1 marks the top level. The list of a group carries the group's index instead, 0 for the
    // first.
    EXPECT_EQ(list->m_iGroupNumber, -1);
    EXPECT_EQ(list->m_ctrlLblTitle->text(), L("Lang_OtherAppList_Title"));
    EXPECT_EQ(list->m_ctrlTxtDesc->text(), L("Lang_OtherAppList_Desc"));
    EXPECT_EQ(list->m_ctrlBtnJoin->title(), L("Lang_OtherAppList_JOIN"));
    EXPECT_EQ(list->m_ctrlBackBtn->title(), L("RETURN"));
    ASSERT_EQ(list->m_ctrlTable->numberOfRowsInSection(0), 2);
    struct Row
    {
        const char* title;
        const char* image;
    };
    const Row rows[] = {{"Timers", "apps_breaks.png"}, {"Music", "apps_music.png"}};
    for (int row = 0; row < 2; ++row) {
        SCOPED_TRACE(row);
        OtherAppListCellView* c = cell(*list, row);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->m_ctrlTitle->text(), QString::fromLatin1(rows[row].title));
        // Compared after conversion with toImage(), so that the content counts and not the
        // identity of the image object.
        EXPECT_EQ(c->m_ctrlImage->image().toImage(),
                  Bundle::main().image(QString::fromLatin1(rows[row].image)).toImage());
        // Two null images would also be equal, so the comparison above means something only
        // together with this check.
        EXPECT_FALSE(c->m_ctrlImage->image().isNull());
    }
}

TEST_F(OtherAppListViewCtrlerTest, AGroupListsItsAppsUnderTheGroupsNameAndTheTappedRowStaysHighlighted)
{
    putInBundle(QStringLiteral("OtherApps.plist"), &kTwoGroups);
    launch();
    OtherAppListViewCtrler* groups = openTopLevel();
    ASSERT_NE(groups, nullptr);
    groups->m_ctrlTable->selectRowAtIndexPath({0, 0});
    advance(1);
    auto* apps = top<OtherAppListViewCtrler>();
    ASSERT_NE(apps, nullptr);
    // Both levels have the same class, so the cast would succeed on groups too if nothing had been
    // pushed. The pointers have to differ.
    ASSERT_NE(apps, groups);
    EXPECT_EQ(apps->m_iGroupNumber, 0);
    // A group's list is titled with GroupName, while the description below is the same text as on
    // the top level.
    EXPECT_EQ(apps->m_ctrlLblTitle->text(), QStringLiteral("Timers"));
    EXPECT_EQ(apps->m_ctrlTxtDesc->text(), L("Lang_OtherAppList_Desc"));
    ASSERT_EQ(apps->m_ctrlTable->numberOfRowsInSection(0), 2);
    EXPECT_EQ(cell(*apps, 0)->m_ctrlTitle->text(), QStringLiteral("Tick"));
    EXPECT_FALSE(cell(*apps, 0)->m_ctrlImage->image().isNull());
    EXPECT_EQ(cell(*apps, 1)->m_ctrlTitle->text(), QStringLiteral("Tock"));
    EXPECT_TRUE(cell(*apps, 1)->m_ctrlImage->image().isNull()); // names no bundle image

    apps->m_ctrlTable->selectRowAtIndexPath({0, 1});
    advance(1);
    auto* page = top<OtherAppViewController>();
    ASSERT_NE(page, nullptr);
    // Row 1 of group 0 is Tock, so the page was given the dictionary of the tapped row.
    EXPECT_EQ(page->mAppDict().value(QStringLiteral("AppName")).toString(), QStringLiteral("Tock"));

    // Each back button pops one level, and the tapped rows are still highlighted.
    page->home_o->click();
    advance(1);
    EXPECT_EQ(nav->topViewController(), apps);
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(apps->m_ctrlTable->indexPathForSelectedRow(), (IndexPath{0, 1}));
    EXPECT_TRUE(cell(*apps, 1)->isSelectedLook());
    apps->m_ctrlBackBtn->click();
    advance(1);
    EXPECT_EQ(nav->topViewController(), groups);
    EXPECT_EQ(groups->m_ctrlTable->indexPathForSelectedRow(), (IndexPath{0, 0}));
    EXPECT_TRUE(cell(*groups, 0)->isSelectedLook());
    groups->m_ctrlBackBtn->click();
    advance(1);
    EXPECT_EQ(nav->topViewController(), home);
}

TEST_F(OtherAppListViewCtrlerTest, JoinOpensTheRatingLinkAtBothLevels)
{
    putInBundle(QStringLiteral("OtherApps.plist"), &kTwoGroups);
    launch();
    OtherAppListViewCtrler* groups = openTopLevel();
    ASSERT_NE(groups, nullptr);
    // Goes down by the accessory instead of the row, which has to lead to the same kind of list.
    groups->accessoryButtonTappedForRowWithIndexPath(*groups->m_ctrlTable, {0, 0});
    advance(1);
    auto* apps = top<OtherAppListViewCtrler>();
    ASSERT_NE(apps, nullptr);
    for (OtherAppListViewCtrler* list : {groups, apps}) {
        SCOPED_TRACE(list->m_iGroupNumber);
        // Cleared for each level, so the single address expected below can come only from this
        // tap.
        fakes.urls->opened.clear();
        list->m_ctrlBtnJoin->click();
        advance(0.1);
        EXPECT_EQ(fakes.urls->opened, QList<QUrl>{QUrl(L("Lang_Rate_App_url_IOS11"))});
    }
    // Opening the link moves nothing on the stack: the apps list is still on top.
    EXPECT_EQ(nav->topViewController(), apps);
}

TEST_F(OtherAppListViewCtrlerTest, BadFilesGiveEmptyListsThatStillShowTheirTitles)
{
    // Builds 5001 nested arrays, one outer and 5000 inside it, each properly closed. The file is
    // well formed, so depth is its only trouble. Its outer array has one element, so reading it
    // normally would give one group; the 0 expected below means that the whole file is refused.
    QByteArray deep = "<array>";
    for (int i = 0; i < 5000; ++i)
        deep += "<array>";
    for (int i = 0; i < 5000; ++i)
        deep += "</array>";
    deep += "</array>";
    struct Case
    {
        const char* name;
        // No value means that the bundle has no such file at all, which differs from a file with
        // bad content.
        std::optional<QByteArray> file;
        int groups;
        // Rows expected after the first group is tapped. It isn't looked at when groups is 0, as
        // there is no row to tap.
        int firstGroupApps;
    };
    // Trouble at the root gives no groups, but trouble inside an entry still leaves that entry its
    // row. A string in place of a group counts as one group with no apps, and an empty app
    // dictionary counts as one app.
    const Case cases[] = {
        {"missing", std::nullopt, 0, 0},
        {"not a property list", QByteArray("this is not xml <"), 0, 0},
        {"a dictionary at the root", plist("<dict><key>GroupName</key><string>X</string></dict>"), 0, 0},
        {"too deeply nested", plist(deep), 0, 0},
        {"a group without GroupItems",
         plist("<array><dict><key>GroupName</key><string>Lonely</string></dict></array>"), 1, 0},
        {"an app without keys",
         plist("<array><dict><key>GroupItems</key><array><dict/></array></dict></array>"), 1, 1},
        {"a group that is not a dictionary", plist("<array><string>odd</string></array>"), 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The null pointer stands for a missing file.
        putInBundle(QStringLiteral("OtherApps.plist"), c.file ? &*c.file : nullptr);
        launch();
        OtherAppListViewCtrler* groups = openTopLevel();
        ASSERT_NE(groups, nullptr);
        EXPECT_EQ(groups->m_ctrlLblTitle->text(), L("Lang_OtherAppList_Title"));
        EXPECT_EQ(groups->m_ctrlBtnJoin->title(), L("Lang_OtherAppList_JOIN"));
        EXPECT_EQ(groups->m_ctrlTable->numberOfRowsInSection(0), c.groups);
        if (c.groups > 0) {
            EXPECT_NE(cell(*groups, 0), nullptr);
            groups->m_ctrlTable->selectRowAtIndexPath({0, 0});
            advance(1);
            auto* apps = top<OtherAppListViewCtrler>();
            ASSERT_NE(apps, groups);
            EXPECT_EQ(apps->m_ctrlTable->numberOfRowsInSection(0), c.firstGroupApps);
            if (c.firstGroupApps > 0) {
                // Without AppName the row is still there, with an empty title.
                EXPECT_EQ(cell(*apps, 0)->m_ctrlTitle->text(), QString());
                apps->m_ctrlTable->selectRowAtIndexPath({0, 0});
                advance(1);
                auto* page = top<OtherAppViewController>();
                ASSERT_NE(page, nullptr);
                // The page joins three paragraphs with two line feeds between neighbours. With all
                // three missing, just the two separators remain, which makes four line feeds.
                EXPECT_EQ(page->m_ctrlText1->text(), QStringLiteral("\n\n\n\n"));
                fakes.urls->opened.clear();
                page->moreinfo_o->click();
                advance(0.1);
                // Without AppLink the tap must not ask for any address.
                EXPECT_TRUE(fakes.urls->opened.isEmpty());
            }
        }
        // Each case launches anew with its own file, so the running app is torn down first.
        Application::shared().resetForTesting();
    }
}

TEST_F(OtherAppListViewCtrlerTest, RendersToPng)
{
    // No test plist is put in place here. The bundle's file must have at least two groups, with at
    // least one app in the second, because rows 1 and 0 are tapped in turn.
    for (const Device::Idiom idiom : {Device::Idiom::Phone, Device::Idiom::Pad}) {
        launch(idiom);
        OtherAppListViewCtrler* groups = openTopLevel();
        ASSERT_NE(groups, nullptr);
        shoot(QStringLiteral("OtherAppListViewCtrler_groups_") + idiomName(idiom));
        groups->m_ctrlTable->selectRowAtIndexPath({0, 1});
        advance(1);
        shoot(QStringLiteral("OtherAppListViewCtrler_apps_") + idiomName(idiom));
        // Looks up the top screen again, because the tap above pushed a new list and groups is now
        // below it.
        top<OtherAppListViewCtrler>()->m_ctrlTable->selectRowAtIndexPath({0, 0});
        advance(1);
        shoot(QStringLiteral("OtherAppViewController_") + idiomName(idiom));
        Application::shared().resetForTesting();
    }
}

} // namespace
