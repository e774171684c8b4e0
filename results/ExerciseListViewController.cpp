/*
 * Lists the exercises and loads their icons as the user scrolls. viewDidLoad() sets up the
 * preloader and builds one record per exercise; from then on the position in m_arrRecords is the
 * row number that the table and the preloader share. Appearing and scrolling hand the first
 * visible row to the preloader, which gets its paths from fileForLoadingAtIndex() and reports back
 * through onImageLoadingComplete(). A tapped row pushes a page chosen by m_iType, which has to be
 * set before the view loads because the back button depends on it too. The preloader can outlive
 * this controller, so cleanUp() and the destructor both detach it.
 */
#include "results/ExerciseListViewController.h"

#include "data/ExerciseListUtility.h"
#include "data/Utility.h"
#include "platform/Bundle.h"
#include "platform/Button.h"
#include "platform/Device.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/Log.h"
#include "platform/NavigationController.h"
#include "platform/Strings.h"
#include "results/ExerciseDetailViewController.h"
#include "results/ExerciseListCellView.h"
#include "results/ExerciseResultDetailViewController.h"
#include "results/ImageCellInfo.h"
#include "results/ImagePreloader.h"
#include "screens/ScreenUtility.h"

ExerciseListViewController::ExerciseListViewController(const QString& layoutName) : ViewController(layoutName)
{
    addAction(QStringLiteral("BtnClickedBack"), [this] { BtnClickedBack(); });
}

ExerciseListViewController::~ExerciseListViewController()
{
    // Loads still running keep the preloader alive; they must find no delegate.
    if (m_ImagePreloader)
        m_ImagePreloader->setDelegate(nullptr);
    // The window may have taken the view (and the table with it) first.
    if (isViewLoaded() && m_ctrlTable) {
        m_ctrlTable->setDataSource(nullptr);
        m_ctrlTable->setDelegate(nullptr);
    }
    m_arrRecords.clear();
    m_ImagePreloader.reset();
}

void ExerciseListViewController::bindOutlets()
{
    OUTLET(m_ctrlTable);
    OUTLET(m_ctrlLblTitle);
    OUTLET(backButton);
}

void ExerciseListViewController::viewDidLoad()
{
    Log::write(QStringLiteral("viewDidLoad"));
    if (m_ctrlLblTitle)
        m_ctrlLblTitle->setText(L("Lang_InfoList_Exercise_List"));
    if (backButton) {
        // On the tablet the catalogue sits in the two-pane menu's right pane.
        backButton->setHidden(Device::isPad() && m_iType != 2);
        backButton->setTitle(L("RETURN"));
    }
    if (m_ctrlTable)
        m_ctrlTable->setRowHeight(kRowHeight);
    m_arrRecords.clear();
    m_ImagePreloader = ImagePreloader::create();
    m_ImagePreloader->initCtrl();
    // The delegate and both limits have to be in place before getAllRecords(), which ends by
    // starting the first preload.
    m_ImagePreloader->setDelegate(this);
    m_ImagePreloader->setM_iMaxLoadedImagesBefore(6);
    m_ImagePreloader->setM_iMaxLoadedImagesAfter(10);
    getAllRecords();
    // After the rows: the footer makes the table lay itself out.
    if (m_ctrlTable)
        ScreenUtility::setEmptyTableFooter(*m_ctrlTable);
}

// getAllRecords() also starts a preload, but that one does nothing while the table reports no
// visible rows; this call makes up for it once the page is shown.
void ExerciseListViewController::viewDidAppear(bool)
{
    initiateImagePreload();
}

// Rebuilds the records in list order, so m_iIndex equals the position in m_arrRecords. Clearing
// destroys records to which cells and a pushed exercise page hold plain pointers, so a call while
// those are in use would leave them dangling.
void ExerciseListViewController::getAllRecords()
{
    m_arrRecords.clear();
    const QList<ExerciseInfo> list = ExerciseListUtility::getExerciseList();
    m_arrRecords.reserve(size_t(list.size()));
    for (int i = 0; i < list.size(); ++i) {
        auto record = std::make_unique<ImageCellInfo>();
        record->m_iIndex = i;
        record->m_ExerciseInfo = std::make_shared<ExerciseInfo>(list.at(i));
        m_arrRecords.push_back(std::move(record));
    }
    initiateImagePreload();
}

// With rows 12 to 17 visible out of 40, the preloader gets 12 and 40. A table that shows no rows
// starts nothing.
void ExerciseListViewController::initiateImagePreload()
{
    if (!m_ctrlTable || !m_ImagePreloader)
        return;
    const QList<IndexPath> visible = m_ctrlTable->indexPathsForVisibleRows();
    if (visible.isEmpty())
        return;
    m_ImagePreloader->preloadNeededImages(visible.first().row, int(m_arrRecords.size()));
}

TableViewCell* ExerciseListViewController::createAndGetCell(int row, TableView& table)
{
    auto* cell = qobject_cast<ExerciseListCellView*>(
        ScreenUtility::getTableCellFromXib(table, QStringLiteral("ExerciseListCellView")));
    if (!cell)
        return new TableViewCell; // a broken layout leaves an empty row, never no cell
    if (!cell->m_ctrlImage || !cell->m_ctrlText)
        cell->bindOutlets();
    ScreenUtility::fillCellWithContentColor(cell);
    ScreenUtility::makeCellSeparatorFullLine(cell);
    // Nothing while the icon loads, so a reused cell never keeps another row's icon.
    if (cell->m_ctrlImage)
        cell->m_ctrlImage->setImage(
            QPixmap::fromImage(m_ImagePreloader ? m_ImagePreloader->getPreLoadedImage(row) : QImage()));
    // The record and the image both have to be in the cell before setValues(), which reads them to
    // choose the name and the spinner. A row past the end gets null, and the cell then leaves its
    // label alone.
    cell->m_ImageCellInfo =
        row >= 0 && size_t(row) < m_arrRecords.size() ? m_arrRecords[size_t(row)].get() : nullptr;
    cell->setValues();
    return cell;
}

// A name such as " squat.png " is trimmed and looked up as images/squat.png. An empty name, or one
// the bundle lacks, falls back to the error picture, so the row still gets an icon in place of an
// endless spinner. A row out of range gives an empty path.
QString ExerciseListViewController::fileForLoadingAtIndex(int row)
{
    if (row < 0 || size_t(row) >= m_arrRecords.size() || !m_arrRecords[size_t(row)]->m_ExerciseInfo)
        return QString();
    const QString name = m_arrRecords[size_t(row)]->m_ExerciseInfo->m_strImage.trimmed();
    const QString path =
        name.isEmpty() ? QString() : Bundle::main().pathForResource(QStringLiteral("images/") + name);
    if (!path.isEmpty())
        return path;
    return Bundle::main().pathForResource(QStringLiteral("images/ImageError.png"));
}

// A row without a cell is left alone: createAndGetCell() asks the preloader for its icon when the
// row is next shown. Otherwise the repeated setValues() replaces the spinner with the icon, or
// keeps it spinning if the image is null.
void ExerciseListViewController::onImageLoadingComplete(LoadedImage& record)
{
    if (!m_ctrlTable)
        return;
    auto* cell =
        qobject_cast<ExerciseListCellView*>(m_ctrlTable->cellForRowAtIndexPath({0, record.m_iParentIndex}));
    if (!cell)
        return;
    // By row: a record dropped from the window gives nothing here.
    if (cell->m_ctrlImage)
        cell->m_ctrlImage->setImage(
            QPixmap::fromImage(m_ImagePreloader->getPreLoadedImage(record.m_iParentIndex)));
    cell->setValues();
}

// Type 1 passes the record itself, which stays owned by this list; type 2 passes the id alone, or
// 0 when the record has no exercise. With another type, such as the initial 0, a tap does nothing.
void ExerciseListViewController::Row_Selected(const IndexPath& indexPath)
{
    if (indexPath.row < 0 || size_t(indexPath.row) >= m_arrRecords.size())
        return;
    ImageCellInfo* record = m_arrRecords[size_t(indexPath.row)].get();
    NavigationController* navigation = navigationController();
    if (m_iType == 1) {
        auto detail =
            std::make_shared<ExerciseDetailViewController>(QStringLiteral("ExerciseDetailViewController"));
        detail->setM_ImageCellInfo(record);
        if (navigation)
            navigation->pushViewController(detail, true);
    } else if (m_iType == 2) {
        auto results = std::make_shared<ExerciseResultDetailViewController>(
            QStringLiteral("ExerciseResultDetailViewController"));
        results->setM_iExerciseId(record->m_ExerciseInfo ? record->m_ExerciseInfo->m_iId : 0);
        if (navigation)
            navigation->pushViewController(results, true);
    }
}

void ExerciseListViewController::BtnClickedBack()
{
    // Before the pop, which may release the last reference to this controller.
    cleanUp();
    if (NavigationController* navigation = navigationController())
        navigation->popViewControllerAnimated(true);
}

void ExerciseListViewController::cleanUp()
{
    if (m_ImagePreloader)
        m_ImagePreloader->setDelegate(nullptr);
    // The window may have taken the view (and the table with it) first.
    if (isViewLoaded() && m_ctrlTable) {
        // Detached first, so that the reload can't ask this controller for rows.
        m_ctrlTable->setDataSource(nullptr);
        m_ctrlTable->reloadData();
    }
}

int ExerciseListViewController::numberOfSectionsInTableView(TableView&)
{
    return 1;
}

int ExerciseListViewController::numberOfRowsInSection(TableView&, int)
{
    return int(m_arrRecords.size());
}

QString ExerciseListViewController::titleForHeaderInSection(TableView&, int)
{
    return QStringLiteral("");
}

int ExerciseListViewController::heightForRowAtIndexPath(TableView&, const IndexPath&)
{
    return kRowHeight;
}

TableViewCell* ExerciseListViewController::cellForRowAtIndexPath(TableView& table, const IndexPath& indexPath)
{
    return createAndGetCell(indexPath.row, table);
}

void ExerciseListViewController::didSelectRowAtIndexPath(TableView& table, const IndexPath& indexPath)
{
    table.deselectRowAtIndexPath(indexPath, true);
    Row_Selected(indexPath);
}

void ExerciseListViewController::accessoryButtonTappedForRowWithIndexPath(TableView&,
                                                                          const IndexPath& indexPath)
{
    Row_Selected(indexPath);
}

// The first visible row moves with the scroll, so the preloader is told again and can load icons
// around the new position.
void ExerciseListViewController::scrollViewDidScroll(TableView&)
{
    initiateImagePreload();
}
