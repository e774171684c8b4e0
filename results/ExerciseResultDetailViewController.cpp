/*
 * Shows the figures of one exercise as a fixed table under its header. viewDidLoad() calls
 * setValues(), which reads the header and computes the strings for m_iExerciseId, so the id has to
 * be set before the view loads. The table then asks for cells by row number, and
 * createAndGetCell() picks the cell class and takes its text from those strings without computing
 * them again. Row 7 pushes the chart for the same id.
 */
#include "results/ExerciseResultDetailViewController.h"

#include "data/ExerciseResultUtility.h"
#include "data/Utility.h"
#include "platform/Button.h"
#include "platform/Device.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/NavigationController.h"
#include "platform/Strings.h"
#include "platform/TextView.h"
#include "results/ExerciseHeader.h"
#include "results/PlotViewController.h"
#include "results/ResultCommonCellView.h"
#include "results/ResultOtherCellView.h"
#include "screens/ScreenUtility.h"

namespace {
// Row 0 shows the date, rows 1 to 6 the values of getCellValue() and row 7 leads to the chart. The
// 7 is repeated in createAndGetCell() and Row_Selected(), so a new row means changing those and
// the switch as well.
constexpr int kRows = 8;
}

ExerciseResultDetailViewController::ExerciseResultDetailViewController(const QString& layoutName)
    : ViewController(layoutName)
{
    addAction(QStringLiteral("BtnClickedBack"), [this] { BtnClickedBack(); });
}

void ExerciseResultDetailViewController::bindOutlets()
{
    OUTLET(m_ctrlTable);
    OUTLET(m_ctrlBtnBack);
    OUTLET(m_ctrlLblName);
    OUTLET(m_ctrlLblDesc);
    OUTLET(m_ctrlImgExercise);
}

void ExerciseResultDetailViewController::viewDidLoad()
{
    // First, because adding the footer lays the table out, and the cells then need their strings.
    setValues();
    if (m_ctrlBtnBack)
        m_ctrlBtnBack->setTitle(L("RETURN"));
    if (m_ctrlTable)
        ScreenUtility::setEmptyTableFooter(*m_ctrlTable);
}

void ExerciseResultDetailViewController::setValues()
{
    ExerciseHeader::read(m_iExerciseId).applyTo(m_ctrlLblName, m_ctrlLblDesc, m_ctrlImgExercise);

    m_strDateLastComplete = ExerciseResultUtility::getLastCompletedDate(m_iExerciseId);
    m_strInitialReps = ExerciseResultUtility::getFirstCompletedReps(m_iExerciseId);
    m_strMinReps = ExerciseResultUtility::getMinimumReps(m_iExerciseId);
    m_strMaxReps = ExerciseResultUtility::getMaximumReps(m_iExerciseId);
    m_strAvgReps = ExerciseResultUtility::getAverageReps(m_iExerciseId);
    m_strTotalReps = ExerciseResultUtility::getTotalReps(m_iExerciseId);
    // Compares the first result with the latest one, so m_strInitialReps has to be filled by now.
    m_strPercentImprovement = ExerciseResultUtility::getPercentImprovement(
        m_strInitialReps, ExerciseResultUtility::getLastCompletedReps(m_iExerciseId));
}

// The index is the table row, not a position counted from 0 among the values: row 5 gives the
// improvement, row 6 the total. Any row outside 1 to 6 gives an empty text.
QString ExerciseResultDetailViewController::getCellValue(int index) const
{
    switch (index) {
    case 1:
        return m_strInitialReps;
    case 2:
        return m_strMinReps;
    case 3:
        return m_strMaxReps;
    case 4:
        return m_strAvgReps;
    case 5:
        return m_strPercentImprovement;
    case 6:
        return m_strTotalReps;
    default:
        return QStringLiteral("");
    }
}

TableViewCell* ExerciseResultDetailViewController::createAndGetCell(int row, TableView& table)
{
    // The first and the last row share one cell class and both receive the date; the index is set
    // before setValues(), so the cell can tell the two apart.
    if (row == 0 || row == 7) {
        auto* cell = qobject_cast<ResultOtherCellView*>(
            ScreenUtility::getTableCellFromXib(table, QStringLiteral("ResultOtherCellView")));
        if (!cell)
            return new TableViewCell; // a broken layout leaves an empty row, never no cell
        if (!cell->m_ctrlLblText || !cell->m_ctrlBtn)
            cell->bindOutlets();
        ScreenUtility::makeCellSeparatorFullLine(cell);
        cell->setM_iIndex(row);
        cell->setValues(m_strDateLastComplete);
        return cell;
    }
    // Both layouts have to hold a ResultCommonCellView, or the cast gives null and the row stays
    // empty.
    const QString layout = Device::isPad() ? QStringLiteral("ResultCommonCellView_iPad")
                                           : QStringLiteral("ResultCommonCellView");
    auto* cell = qobject_cast<ResultCommonCellView*>(ScreenUtility::getTableCellFromXib(table, layout));
    if (!cell)
        return new TableViewCell;
    if (!cell->m_ctrlLblText || !cell->m_ctrlValue)
        cell->bindOutlets();
    ScreenUtility::makeCellSeparatorFullLine(cell);
    cell->setM_iIndex(row);
    cell->setValues(getCellValue(row));
    return cell;
}

void ExerciseResultDetailViewController::Row_Selected(const IndexPath& indexPath)
{
    if (indexPath.row != 7)
        return;
    auto plot = std::make_shared<PlotViewController>(QStringLiteral("PlotViewController"), m_iExerciseId);
    if (NavigationController* navigation = navigationController())
        navigation->pushViewController(plot, true);
}

void ExerciseResultDetailViewController::BtnClickedBack()
{
    if (NavigationController* navigation = navigationController())
        navigation->popViewControllerAnimated(true);
}

int ExerciseResultDetailViewController::numberOfSectionsInTableView(TableView&)
{
    return 1;
}

int ExerciseResultDetailViewController::numberOfRowsInSection(TableView&, int)
{
    return kRows;
}

QString ExerciseResultDetailViewController::titleForHeaderInSection(TableView&, int)
{
    return QStringLiteral("");
}

// Builds and fills a complete cell for each question, so work added to createAndGetCell() also
// runs when the table is merely measuring.
int ExerciseResultDetailViewController::heightForRowAtIndexPath(TableView& table, const IndexPath& indexPath)
{
    // As tall as the row's own layout file makes its cell; the measuring cell is not kept.
    TableViewCell* cell = createAndGetCell(indexPath.row, table);
    // A stand-in for a broken layout has no identifier: it takes the table's row height.
    const int height = cell->reuseIdentifier().isEmpty() ? -1 : cell->height();
    // The height was read above because the cell is gone after this; it is never returned to the
    // table.
    delete cell;
    return height;
}

TableViewCell* ExerciseResultDetailViewController::cellForRowAtIndexPath(TableView& table,
                                                                         const IndexPath& indexPath)
{
    return createAndGetCell(indexPath.row, table);
}

// The highlight is cleared whichever row was tapped, although only row 7 leads on to another page.
void ExerciseResultDetailViewController::didSelectRowAtIndexPath(TableView& table, const IndexPath& indexPath)
{
    table.deselectRowAtIndexPath(indexPath, true);
    Row_Selected(indexPath);
}

void ExerciseResultDetailViewController::accessoryButtonTappedForRowWithIndexPath(TableView&,
                                                                                  const IndexPath& indexPath)
{
    Row_Selected(indexPath);
}
