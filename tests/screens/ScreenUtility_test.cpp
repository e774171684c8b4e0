/*
 * Checks small helpers that screens share: building a view or table cell from a layout, running a
 * cell's separator over the full width, and showing an alert with one button. SetUp registers the
 * layouts that the tests name. The cell tests call the helper directly and then through a table's
 * data source, where the table's pool of cells comes into play.
 */
#include "platform/Alert.h"
#include "platform/Bundle.h"
#include "platform/TableView.h"
#include "platform/TableViewCell.h"
#include "platform/ViewController.h"
#include "platform/Window.h"
#include "screens/ScreenUtility.h"
#include "tests/support/TestEnvironment.h"

#include "registerScreensTestLayouts.h"

#include <QFile>

namespace {

class ScreenUtilityTest : public TestEnvironment
{
protected:
    void SetUp() override
    {
        TestEnvironment::SetUp();
        privateBundle();
        registerScreensTestLayouts(); // this folder's layouts/*.ui
    }
};

TEST_F(ScreenUtilityTest, ViewFromXibTakesTheFirstObjectOfTheNamedClass)
{
    // The caller owns the view, hence the unique_ptr.
    std::unique_ptr<QWidget> view(ScreenUtility::getViewFromXib(QStringLiteral("Label")));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->objectName(), QStringLiteral("second"));
    // A fresh copy every call.
    std::unique_ptr<QWidget> again(ScreenUtility::getViewFromXib(QStringLiteral("Label")));
    // The first view is still alive here, so a different address proves a second object and not
    // reused memory.
    EXPECT_NE(again.get(), view.get());

    EXPECT_EQ(ScreenUtility::getViewFromXib(QStringLiteral("NoSuchClass")), nullptr);
    EXPECT_EQ(ScreenUtility::getViewFromXib(QStringLiteral("MissingFile")), nullptr);
}

TEST_F(ScreenUtilityTest, TableCellIsStretchedToTheTableAndReused)
{
    TableView table;
    // Sized before the call, because the helper takes the cell's width from the table. The height
    // is not stretched: it stays 44 in a table 480 high.
    table.resize(320, 480);
    TableViewCell* cell = ScreenUtility::getTableCellFromXib(table, QStringLiteral("WideCell"));
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->width(), 320);
    EXPECT_EQ(cell->height(), 44);
    EXPECT_EQ(cell->reuseIdentifier(), QStringLiteral("WideCell"));
    // This cell was never handed to the table as a row, so the test has to delete it.
    delete cell;
    EXPECT_EQ(ScreenUtility::getTableCellFromXib(table, QStringLiteral("NoCell")), nullptr);
}

// A one-row table whose cell comes from the helper; notes the width the helper hands back.
class OneCellSource : public TableViewDataSource
{
public:
    int numberOfRowsInSection(TableView&, int) override { return 1; }
    TableViewCell* cellForRowAtIndexPath(TableView& table, const IndexPath&) override
    {
        TableViewCell* cell = ScreenUtility::getTableCellFromXib(table, QStringLiteral("WideCell"));
        cells.append(cell);
        // Noted at once, before the table can resize the cell itself. A missing cell is recorded
        // as -1 instead of being dereferenced.
        widths.append(cell ? cell->width() : -1);
        return cell;
    }
    QList<TableViewCell*> cells;
    QList<int> widths;
};

TEST_F(ScreenUtilityTest, AReusedCellIsStretchedAgain)
{
    OneCellSource source;
    TableView table;
    table.setDataSource(&source);
    table.resize(320, 480);
    table.reloadData();
    // Resizing alone asks for no cell; only the two reloads do, which is why two are expected.
    table.resize(640, 480); // now wider than the cell in the file
    table.reloadData();     // the visible cell goes back to its pool and is asked for again
    ASSERT_EQ(source.cells.size(), 2);
    // The same pointer twice shows that the cell came from the pool. It was 320 wide when it went
    // in, so 640 shows that the helper stretches reused cells as well as new ones.
    EXPECT_EQ(source.cells[1], source.cells[0]);
    EXPECT_EQ(source.widths, (QList<int>{320, 640}));
}

TEST_F(ScreenUtilityTest, SeparatorRunsFullWidth)
{
    TableViewCell cell;
    ScreenUtility::makeCellSeparatorFullLine(&cell);
    EXPECT_EQ(cell.separatorInset(), QMargins());
    EXPECT_EQ(cell.layoutMargins(), QMargins());
    EXPECT_FALSE(cell.preservesSuperviewLayoutMargins());
    // A null cell is accepted; returning without a crash is the whole check.
    ScreenUtility::makeCellSeparatorFullLine(nullptr);
}

TEST_F(ScreenUtilityTest, AlertHasTheOneButton)
{
    Window window;
    auto screen = std::make_shared<ViewController>();
    // The alert is shown from this controller, so it is first placed in a visible window.
    window.setRootViewController(screen);
    window.makeKeyAndVisible();
    ScreenUtility::displayAlertView(QString(), QStringLiteral("Press Start"), QStringLiteral("OK"),
                                    screen.get());
    ASSERT_NE(Alert::current(), nullptr);
    EXPECT_EQ(Alert::current()->message(), QStringLiteral("Press Start"));
    EXPECT_EQ(Alert::current()->buttonTitles(), QStringList{QStringLiteral("OK")});
    Alert::current()->clickButton(0);
    // The alert needs a moment to go away after the click, so time passes before it is expected
    // gone.
    advance(0.5);
    EXPECT_EQ(Alert::current(), nullptr);
}

} // namespace
