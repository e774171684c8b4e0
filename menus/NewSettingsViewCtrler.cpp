/*
 * Runs a table of five settings rows and pushes one screen for the row chosen. The table asks this
 * class for its counts, heights and cells, and each cell is loaded from a layout and filled by its
 * row number. A tap on the row or on its accessory goes through Row_Selected to an open method,
 * and from there through push to the navigation controller. The row count, the cases in
 * Row_Selected and the cell's own table have to agree.
 */
#include "menus/NewSettingsViewCtrler.h"

#include "menus/MenuScreens.h"
#include "menus/NewSettingsCellView.h"
#include "platform/ActivityIndicator.h"
#include "platform/Button.h"
#include "platform/Label.h"
#include "platform/Log.h"
#include "platform/NavigationController.h"
#include "platform/Strings.h"
#include "screens/ScreenUtility.h"

NewSettingsViewCtrler::NewSettingsViewCtrler(const QString& layoutName) : ViewController(layoutName)
{
    // The action is registered under a string, so renaming the method does not rename the action.
    addAction(QStringLiteral("BtnClickedBack"), [this] { BtnClickedBack(); });
}

NewSettingsViewCtrler::~NewSettingsViewCtrler()
{
    Log::write(QStringLiteral("Settings dealloc"));
}

void NewSettingsViewCtrler::bindOutlets()
{
    OUTLET(m_ctrlActivity);
    OUTLET(m_ctrlTable);
    OUTLET(m_ctrlBackBtn);
    OUTLET(m_ctrlLblTitle);
}

void NewSettingsViewCtrler::viewDidLoad()
{
    if (m_ctrlLblTitle)
        m_ctrlLblTitle->setText(L("Lang_Settings"));
    if (m_ctrlBackBtn)
        m_ctrlBackBtn->setTitle(L("RETURN"));
    if (m_ctrlTable)
        ScreenUtility::setEmptyTableFooter(*m_ctrlTable);
    if (m_ctrlActivity) {
        m_ctrlActivity->startAnimating();
        m_ctrlActivity->setHidden(true);
    }
}

void NewSettingsViewCtrler::viewWillAppear(bool animated)
{
    // Runs on each appearance, also after a pushed screen has been popped, so the rows are asked
    // for again.
    if (m_ctrlTable)
        m_ctrlTable->reloadData();
}

void NewSettingsViewCtrler::BtnClickedBack()
{
    if (NavigationController* navigation = navigationController())
        navigation->popViewControllerAnimated(true);
}

int NewSettingsViewCtrler::numberOfSectionsInTableView(TableView& table)
{
    return 1;
}

int NewSettingsViewCtrler::numberOfRowsInSection(TableView& table, int section)
{
    // Must match the entries in the cell's table and the cases 0 to 4 in Row_Selected: a sixth row
    // would get no title from the table and open nothing.
    return 5;
}

QString NewSettingsViewCtrler::titleForHeaderInSection(TableView& table, int section)
{
    return QStringLiteral("");
}

TableViewCell* NewSettingsViewCtrler::createAndGetCell(int row, TableView& table)
{
    // The cast gives null both when nothing was loaded and when the cell is of another class.
    auto* cell = qobject_cast<NewSettingsCellView*>(
        ScreenUtility::getTableCellFromXib(table, QStringLiteral("NewSettingsCellView")));
    if (!cell)
        return nullptr;
    // The index goes first because setValues reads it; with the default of 0 each row would show
    // the first entry.
    cell->setM_iIndex(row);
    cell->setValues();
    return cell;
}

int NewSettingsViewCtrler::heightForRowAtIndexPath(TableView& table, const IndexPath& indexPath)
{
    // Measures a cell that is loaded and filled for this row, so the height comes from the same
    // content as the one shown. A failed load is passed on as null.
    return ScreenUtility::heightOfMeasuringCell(createAndGetCell(indexPath.row, table));
}

TableViewCell* NewSettingsViewCtrler::cellForRowAtIndexPath(TableView& table, const IndexPath& indexPath)
{
    TableViewCell* cell = createAndGetCell(indexPath.row, table);
    if (cell)
        ScreenUtility::fillCellWithContentColor(cell);
    return cell;
}

void NewSettingsViewCtrler::didSelectRowAtIndexPath(TableView& table, const IndexPath& indexPath)
{
    // Deselected before the new screen is pushed, so the row is not left highlighted for the
    // return.
    table.deselectRowAtIndexPath(indexPath, true);
    Row_Selected(indexPath);
}

void NewSettingsViewCtrler::accessoryButtonTappedForRowWithIndexPath(TableView& table,
                                                                     const IndexPath& indexPath)
{
    Row_Selected(indexPath);
}

void NewSettingsViewCtrler::Row_Selected(const IndexPath& indexPath)
{
    switch (indexPath.row) {
    case 0:
        openGenderSelect();
        break;
    case 1:
        openSessionSelector();
        break;
    case 2:
        openReminder();
        break;
    case 3:
        openDifficulty();
        break;
    case 4:
        openMusic();
        break;
    default:
        break;
    }
}

void NewSettingsViewCtrler::push(std::shared_ptr<ViewController> screen)
{
    // Nothing happens when the factory gave null or this controller has no navigation controller;
    // the screen is then released as the parameter goes.
    NavigationController* navigation = navigationController();
    if (screen && navigation)
        navigation->pushViewController(std::move(screen), true);
}

void NewSettingsViewCtrler::openGenderSelect()
{
    push(MenuScreens::makeGenderSelect());
}
void NewSettingsViewCtrler::openSessionSelector()
{
    push(MenuScreens::makeSessionSelector());
}
void NewSettingsViewCtrler::openReminder()
{
    push(MenuScreens::makeReminder());
}
void NewSettingsViewCtrler::openDifficulty()
{
    push(MenuScreens::makeDifficulty());
}
void NewSettingsViewCtrler::openMusic()
{
    push(MenuScreens::makeMusic());
}
