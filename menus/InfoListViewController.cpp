/*
 * Feeds a table of four fixed rows and opens a page for the one chosen. Cells are built by
 * createAndGetCell, both for display and for measuring a row's height. A tap on a row or on its
 * accessory ends in Row_Selected, which picks an open method by row number; that method makes a
 * new screen and hands it to push.
 */
#include "menus/InfoListViewController.h"

#include "data/AppContext.h"
#include "menus/FeedbackViewController.h"
#include "menus/InfoListCellView.h"
#include "menus/InfoViewController.h"
#include "menus/MiscellaneousViewController.h"
#include "platform/Button.h"
#include "platform/Label.h"
#include "platform/NavigationController.h"
#include "platform/Strings.h"
#include "screens/ScreenUtility.h"

#include <memory>

InfoListViewController::InfoListViewController(const QString& layoutName) : ViewController(layoutName)
{
    addAction(QStringLiteral("BtnClickedBack"), [this] { BtnClickedBack(); });
}

void InfoListViewController::bindOutlets()
{
    OUTLET(m_ctrlTable);
    OUTLET(m_ctrlLblTitle);
    OUTLET(m_ctrlBackBtn);
}

void InfoListViewController::viewDidLoad()
{
    if (m_ctrlLblTitle)
        m_ctrlLblTitle->setText(L("Lang_Information"));
    if (m_ctrlBackBtn)
        m_ctrlBackBtn->setTitle(L("RETURN"));
    if (m_ctrlTable)
        ScreenUtility::setEmptyTableFooter(*m_ctrlTable);
}

int InfoListViewController::numberOfSectionsInTableView(TableView& table)
{
    return 1;
}

int InfoListViewController::numberOfRowsInSection(TableView& table, int section)
{
    // Has to equal the number of entries in InfoListCellView::setValues and of cases in
    // Row_Selected; a fifth row without them would show no title of its own and open nothing.
    return 4;
}

QString InfoListViewController::titleForHeaderInSection(TableView& table, int section)
{
    return QStringLiteral("");
}

// Builds a filled cell that the caller receives as a raw pointer. The result is never null: if the
// layout yields no InfoListCellView, a plain TableViewCell stands in, so heightForRowAtIndexPath
// can read a height without a test.
TableViewCell* InfoListViewController::createAndGetCell(int row, TableView& table)
{
    auto* cell = qobject_cast<InfoListCellView*>(
        ScreenUtility::getTableCellFromXib(table, QStringLiteral("InfoListCellView")));
    if (!cell)
        return new TableViewCell;
    // The index goes in first because setValues looks up the title and icon by it.
    cell->setM_iIndex(row);
    cell->setValues();
    return cell;
}

TableViewCell* InfoListViewController::cellForRowAtIndexPath(TableView& table, const IndexPath& indexPath)
{
    return createAndGetCell(indexPath.row, table);
}

int InfoListViewController::heightForRowAtIndexPath(TableView& table, const IndexPath& indexPath)
{
    // The row is as tall as the cell in its layout file; the measuring cell is not kept.
    const std::unique_ptr<TableViewCell> cell(createAndGetCell(indexPath.row, table));
    return cell->height();
}

void InfoListViewController::didSelectRowAtIndexPath(TableView& table, const IndexPath& indexPath)
{
    // Deselected before the page is pushed, so the row is not left highlighted when the user comes
    // back.
    table.deselectRowAtIndexPath(indexPath, true);
    Row_Selected(indexPath);
}

void InfoListViewController::accessoryButtonTappedForRowWithIndexPath(TableView& table,
                                                                      const IndexPath& indexPath)
{
    Row_Selected(indexPath);
}

void InfoListViewController::Row_Selected(const IndexPath& indexPath)
{
    // The numbers follow the order of the table in InfoListCellView::setValues: row 1 shows the
    // exercise list title and so opens the exercise list.
    switch (indexPath.row) {
    case 0:
        openInfo();
        break;
    case 1:
        openExerciseList();
        break;
    case 2:
        openFeedback();
        break;
    case 3:
        openMisc();
        break;
    default:
        break;
    }
}

// Shared last step of the open methods. A null screen or a missing navigation controller makes it
// do nothing, so callers can pass on a maker's result untested.
void InfoListViewController::push(std::shared_ptr<ViewController> screen)
{
    if (!screen)
        return;
    if (NavigationController* navigation = navigationController())
        navigation->pushViewController(std::move(screen), true);
}

void InfoListViewController::openInfo()
{
    push(std::make_shared<InfoViewController>(QStringLiteral("InfoViewController")));
}

void InfoListViewController::openExerciseList()
{
    AppContext* app = AppContext::shared();
    // Without an application object null is passed, which push ignores, and the tap has no effect.
    push(app ? app->newExerciseListViewController(1) : nullptr);
}

void InfoListViewController::openFeedback()
{
    push(std::make_shared<FeedbackViewController>(QStringLiteral("FeedbackViewController")));
}

void InfoListViewController::openMisc()
{
    push(std::make_shared<MiscellaneousViewController>(QStringLiteral("MiscellaneousViewController")));
}

void InfoListViewController::BtnClickedBack()
{
    if (NavigationController* navigation = navigationController())
        navigation->popViewControllerAnimated(true);
}
