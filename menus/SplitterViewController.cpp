/*
 * Answers the menu table's questions from m_type and swaps the screen in the right pane when a row
 * is tapped. Both kinds of tap end in Row_Selected(), which maps type and row to one open method;
 * that method gets a controller from MenuScreens and hands it to addRightViewCtrler(). The type
 * has to be set before the table asks for its rows, because row count, cell content and tap
 * mapping all depend on it.
 */
#include "menus/SplitterViewController.h"

#include "menus/MenuScreens.h"
#include "menus/SplitterCellView.h"
#include "platform/ActivityIndicator.h"
#include "platform/Button.h"
#include "platform/NavigationController.h"
#include "platform/Strings.h"
#include "platform/View.h"
#include "screens/ScreenUtility.h"

SplitterViewController::SplitterViewController(const QString& layoutName) : ViewController(layoutName)
{
    addAction(QStringLiteral("BtnClickedBack"), [this] { BtnClickedBack(); });
}

void SplitterViewController::bindOutlets()
{
    OUTLET(m_ctrlActivity);
    OUTLET(m_ctrlTable);
    OUTLET(m_ctrlBackBtn);
    OUTLET(m_ctrlRightView);
}

void SplitterViewController::viewDidLoad()
{
    // Every outlet is tested before use, so a layout that lacks one of them only skips that step.
    if (m_ctrlBackBtn)
        m_ctrlBackBtn->setTitle(L("RETURN"));
    if (m_ctrlTable)
        ScreenUtility::setEmptyTableFooter(*m_ctrlTable);
    if (m_ctrlActivity)
        m_ctrlActivity->setHidden(true);
}

void SplitterViewController::viewDidLayoutSubviews()
{
    // The child fills the pane, also when the window changes size.
    if (!m_ctrlRightView)
        return;
    // isViewLoaded() is asked first, so view() is called only on a child that already has one. The
    // parent test skips a child that is registered but whose view is not in the pane yet, as
    // happens midway through addRightViewCtrler().
    for (const auto& child : childViewControllers()) {
        if (child->isViewLoaded() && child->view()->parentWidget() == m_ctrlRightView)
            View::setFrame(child->view(), View::bounds(m_ctrlRightView));
    }
}

void SplitterViewController::BtnClickedBack()
{
    if (NavigationController* navigation = navigationController())
        navigation->popViewControllerAnimated(true);
}

int SplitterViewController::numberOfSectionsInTableView(TableView& table)
{
    return 1;
}

int SplitterViewController::numberOfRowsInSection(TableView& table, int section)
{
    // The counts must equal the sizes of kSettingsRows and kInfoRows in the cell's source and the
    // cases in Row_Selected(). A sixth settings row counted here alone would show an unfilled cell
    // that opens nothing. The initial type 0 gives an empty table.
    switch (m_type) {
    case 1:
        return 5;
    case 3:
        return 4;
    default:
        return 0;
    }
}

QString SplitterViewController::titleForHeaderInSection(TableView& table, int section)
{
    return QStringLiteral("");
}

// Used for measuring as well as for display, so both see the same content. Index and type go in
// before setValues(), which reads them.
TableViewCell* SplitterViewController::createAndGetCell(int row, TableView& table)
{
    auto* cell = qobject_cast<SplitterCellView*>(
        ScreenUtility::getTableCellFromXib(table, QStringLiteral("SplitterCellView")));
    // The cast gives null when the loaded cell is of another class.
    if (!cell)
        return nullptr;
    cell->setM_iIndex(row);
    cell->setM_iType(m_type);
    cell->setValues();
    return cell;
}

int SplitterViewController::heightForRowAtIndexPath(TableView& table, const IndexPath& indexPath)
{
    // The height is taken from a filled cell, so the row's real title and icon count in the
    // measurement.
    return ScreenUtility::heightOfMeasuringCell(createAndGetCell(indexPath.row, table));
}

TableViewCell* SplitterViewController::cellForRowAtIndexPath(TableView& table, const IndexPath& indexPath)
{
    TableViewCell* cell = createAndGetCell(indexPath.row, table);
    // Only the cell handed to the table is coloured; the one made for measuring does not need it.
    if (cell)
        ScreenUtility::fillCellWithContentColor(cell);
    return cell;
}

void SplitterViewController::didSelectRowAtIndexPath(TableView& table, const IndexPath& indexPath)
{
    // Deselecting first keeps the row from staying highlighted while its screen is open beside it.
    table.deselectRowAtIndexPath(indexPath, true);
    Row_Selected(indexPath);
}

void SplitterViewController::accessoryButtonTappedForRowWithIndexPath(TableView& table,
                                                                      const IndexPath& indexPath)
{
    Row_Selected(indexPath);
}

void SplitterViewController::Row_Selected(const IndexPath& indexPath)
{
    // The same row means different screens: row 2 opens the gender choice for type 1 and the
    // feedback for type 3. An unknown type or row leaves the right pane as it is.
    if (m_type == 1) {
        switch (indexPath.row) {
        case 0:
            openSessionSelector();
            break;
        case 1:
            openReminder();
            break;
        case 2:
            openGenderSelect();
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
    } else if (m_type == 3) {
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
}

void SplitterViewController::removeAddedViewCtrler()
{
    // Never more than one child. Taking its view out makes it disappear, which is when a screen
    // such as the reminders saves.
    const std::vector<std::shared_ptr<ViewController>> children = childViewControllers();
    // The loop walks a copy, so detaching a child cannot disturb it, and the shared pointers keep
    // each child alive until the function returns.
    for (const auto& child : children) {
        if (child->isViewLoaded())
            View::removeFromSuperview(child->view());
        child->removeFromParentViewController();
    }
}

void SplitterViewController::addRightViewCtrler(std::shared_ptr<ViewController> controller)
{
    // Checked before anything is removed, so a null controller leaves the current screen in place.
    if (!controller || !m_ctrlRightView)
        return;
    // The new controller already exists here, but its view is not requested until below. Whatever
    // the old screen saves on disappearing is therefore written before that.
    removeAddedViewCtrler();
    // The child list holds the shared pointer that keeps the screen alive, as this class stores no
    // other. The parent link is in place before view() is called.
    addChildViewController(controller);
    QWidget* child = controller->view();
    // Sized before it is added, so the screen enters the pane at its full size.
    View::setFrame(child, View::bounds(m_ctrlRightView));
    View::addSubview(m_ctrlRightView, child);
}

void SplitterViewController::openSessionSelector()
{
    addRightViewCtrler(MenuScreens::makeSessionSelector());
}
void SplitterViewController::openReminder()
{
    addRightViewCtrler(MenuScreens::makeReminder());
}
void SplitterViewController::openGenderSelect()
{
    addRightViewCtrler(MenuScreens::makeGenderSelect());
}
void SplitterViewController::openDifficulty()
{
    addRightViewCtrler(MenuScreens::makeDifficulty());
}
void SplitterViewController::openMusic()
{
    addRightViewCtrler(MenuScreens::makeMusic());
}
void SplitterViewController::openInfo()
{
    addRightViewCtrler(MenuScreens::makeInfo());
}
void SplitterViewController::openExerciseList()
{
    addRightViewCtrler(MenuScreens::makeExerciseList());
}
void SplitterViewController::openFeedback()
{
    addRightViewCtrler(MenuScreens::makeFeedback());
}
void SplitterViewController::openMisc()
{
    addRightViewCtrler(MenuScreens::makeMisc());
}
