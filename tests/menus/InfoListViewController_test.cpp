/*
 * Tests the information list that leads from the home menu to four further screens. Most tests
 * open it with the home button and then work on its table, checking the rows, their heights and
 * the screen each one pushes. The navigation stack is the main witness: home, list and pushed
 * screen make three entries, and a row that does nothing leaves the list on top. Between steps
 * advance() lets the transitions finish.
 */
#include "menus/InfoListViewController.h"

#include "menus/FeedbackViewController.h"
#include "menus/InfoListCellView.h"
#include "menus/InfoViewController.h"
#include "menus/MiscellaneousViewController.h"
#include "platform/Button.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/Strings.h"
#include "platform/TableView.h"
#include "tests/menus/MenuScreenTest.h"

namespace {

class InfoListViewControllerTest : public MenuScreenTest
{
protected:
    // Goes through the real button, so it depends on launch() having been called. The callers
    // check the result for nullptr before using it.
    InfoListViewController* openList()
    {
        home->info_o->click();
        advance(1);
        return top<InfoListViewController>();
    }
};

TEST_F(InfoListViewControllerTest, HomeMenuOpensItOnThePhoneWithFourRowsInOrder)
{
    launch();
    InfoListViewController* list = openList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->m_ctrlLblTitle->text(), L("Lang_Information"));
    EXPECT_EQ(list->m_ctrlBackBtn->title(), L("RETURN"));
    TableView& table = *list->m_ctrlTable;
    ASSERT_EQ(table.numberOfSections(), 1);
    ASSERT_EQ(table.numberOfRowsInSection(0), 4);
    EXPECT_EQ(list->titleForHeaderInSection(table, 0), QString());
    ASSERT_NE(table.tableFooterView(), nullptr);
    EXPECT_EQ(table.tableFooterView()->height(), 0);

    struct Row
    {
        const char* title;
        const char* image;
    };
    // Titles are string table keys, resolved with L() when compared; the index in this array is
    // the row number.
    const Row rows[] = {{"Lang_InfoList_GeneralInfo", "GeneralInfo.png"},
                        {"Lang_InfoList_Exercise_List", "ExerciseList.png"},
                        {"Lang_InfoList_Feedback", "Feedback.png"},
                        {"Lang_InfoList_Misc", "Miscellaneous.png"}};
    for (int row = 0; row < 4; ++row) {
        SCOPED_TRACE(row);
        auto* cell = qobject_cast<InfoListCellView*>(table.cellForRowAtIndexPath({0, row}));
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->m_iIndex, row);
        EXPECT_EQ(cell->m_ctrlTitle->text(), L(rows[row].title));
        // QPixmap has no equality operator, so the pictures are compared as images.
        EXPECT_EQ(cell->m_ctrlImage->image().toImage(),
                  Bundle::main().image(QString::fromLatin1(rows[row].image)).toImage());
        // Two missing pictures would compare equal above, so the cell's picture must also be shown
        // to exist.
        EXPECT_FALSE(cell->m_ctrlImage->image().isNull());
        EXPECT_EQ(cell->accessoryType(), TableViewCell::Accessory::DisclosureIndicator);
    }
}

TEST_F(InfoListViewControllerTest, RowsAreAsTallAsTheCellLayoutWhateverTheTableDefault)
{
    launch();
    InfoListViewController* list = openList();
    ASSERT_NE(list, nullptr);
    TableView& table = *list->m_ctrlTable;
    // A second copy of the cell layout, owned by the test, supplies the expected height, so the
    // layout can be changed without touching a number here.
    std::unique_ptr<QWidget> sample(LayoutLoader::load(QStringLiteral("InfoListCellView")));
    ASSERT_NE(sample, nullptr);
    // If the list left the height to the table, the rows would follow these defaults, and at least
    // two of the three could not match the layout.
    for (const int defaultHeight : {20, 44, 200}) {
        SCOPED_TRACE(defaultHeight);
        table.setRowHeight(defaultHeight);
        // The table is reloaded after each change so that the rectangles are measured under the
        // new default.
        table.reloadData();
        for (int row = 0; row < 4; ++row)
            EXPECT_EQ(table.rectForRowAtIndexPath({0, row}).height(), sample->height());
    }
}

TEST_F(InfoListViewControllerTest, EachRowPushesAFreshScreenOfItsOwnAndIsDeselected)
{
    launch();
    InfoListViewController* list = openList();
    ASSERT_NE(list, nullptr);
    TableView& table = *list->m_ctrlTable;

    struct Case
    {
        int row;
        const char* screenClass;
    };
    for (const Case& c : {Case{0, "InfoViewController"}, Case{1, "ExerciseListViewController"},
                          Case{2, "FeedbackViewController"}, Case{3, "MiscellaneousViewController"}}) {
        SCOPED_TRACE(c.row);
        std::shared_ptr<ViewController> previous; // kept, so a new screen cannot take its address
        // Each row is chosen twice to show that a screen is built anew each time. The comparison
        // with the previous screen says something only on the second round, as the pointer is
        // still empty on the first.
        for (int time = 0; time < 2; ++time) {
            table.selectRowAtIndexPath({0, c.row});
            advance(1);
            ViewController* pushed = nav->topViewController();
            ASSERT_EQ(nav->viewControllers().size(), 3u);
            EXPECT_TRUE(pushed->inherits(c.screenClass));
            EXPECT_EQ(pushed->layoutName(), QString::fromLatin1(c.screenClass));
            EXPECT_NE(pushed, previous.get());
            previous = nav->viewControllers().back();
            // A row of -1 means that nothing is selected, so the list has dropped the selection by
            // the time it is seen again.
            EXPECT_EQ(table.indexPathForSelectedRow().row, -1);
            // Brings the list back on top; otherwise the next round would find four screens on the
            // stack.
            nav->popViewControllerAnimated(false);
            advance(1);
        }
    }
    // The information row opens the information page, never the tips.
    table.selectRowAtIndexPath({0, 0});
    advance(1);
    auto* page = top<InfoViewController>();
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->m_bIsTipsPage);
    EXPECT_EQ(page->m_ctrlTitle->text(), L("Lang_Information"));
}

TEST_F(InfoListViewControllerTest, AccessoryTapsSelectAndOtherRowsDoNothing)
{
    launch();
    InfoListViewController* list = openList();
    ASSERT_NE(list, nullptr);
    // Row 2 is the feedback entry, so a tap on its arrow must do the same as a tap on the row.
    list->accessoryButtonTappedForRowWithIndexPath(*list->m_ctrlTable, {0, 2});
    advance(1);
    EXPECT_NE(top<FeedbackViewController>(), nullptr);
    nav->popViewControllerAnimated(false);
    advance(1);
    // Valid rows are 0 to 3. These try one below, the first one past the end and one well beyond
    // it.
    for (const int row : {-1, 4, 9}) {
        list->Row_Selected({0, row});
        advance(1);
        EXPECT_EQ(nav->topViewController(), list);
    }
    // A cell asked for a row the menu lacks keeps what it had.
    auto* cell = qobject_cast<InfoListCellView*>(list->m_ctrlTable->cellForRowAtIndexPath({0, 1}));
    ASSERT_NE(cell, nullptr);
    const QString title = cell->m_ctrlTitle->text();
    // Index 7 has no entry, so setValues() must leave the title of row 1 as it was.
    cell->setM_iIndex(7);
    cell->setValues();
    EXPECT_EQ(cell->m_ctrlTitle->text(), title);
}

TEST_F(InfoListViewControllerTest, BackReturnsToTheHomeMenu)
{
    launch();
    InfoListViewController* list = openList();
    ASSERT_NE(list, nullptr);
    list->m_ctrlBackBtn->click();
    advance(1);
    EXPECT_EQ(nav->topViewController(), home);
}

TEST_F(InfoListViewControllerTest, RendersToPng)
{
    for (const Device::Idiom idiom : {Device::Idiom::Phone, Device::Idiom::Pad}) {
        launch(idiom);
        // Pushed directly, not through the home menu, so the pad pass does not depend on how the
        // home menu there opens the list.
        push(std::make_shared<InfoListViewController>());
        shoot(QStringLiteral("InfoListViewController_") + idiomName(idiom));
        Application::shared().resetForTesting();
    }
}

} // namespace
