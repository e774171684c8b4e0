/*
 * Lets the user pick a session on a paged strip and see its exercises in a table before starting
 * it. Loading runs in two stages: viewDidLoad fills the session and exercise maps and puts up the
 * busy overlay, then a delayed getDataInfos builds the pages, gets the targets and takes the
 * overlay down. From then on m_iSelectedIndex links strip and table: updateDataWhenScrollChanged
 * derives it from the scroll offset, and the table callbacks read it. Start copies it to
 * g_iSessionIndex, from which the next viewDidLoad restores the selection.
 */
#include "workout/StartPreviewViewController.h"

#include "data/AppContext.h"
#include "data/Globals.h"
#include "data/SessionSelectorUtility.h"
#include "platform/BusyOverlay.h"
#include "platform/Button.h"
#include "platform/Device.h"
#include "platform/Format.h"
#include "platform/Label.h"
#include "platform/Log.h"
#include "platform/NavigationController.h"
#include "platform/RunLoop.h"
#include "platform/Services.h"
#include "platform/Strings.h"
#include "platform/TableViewCell.h"
#include "platform/View.h"
#include "screens/ScreenUtility.h"
#include "workout/ExerciseViewController.h"
#include "workout/StartPreviewDayView.h"
#include "workout/StartPreviewItemCellView.h"
#include "workout/StartPreviewTitleCellView.h"

#include <QtMath>

StartPreviewViewController::StartPreviewViewController(const QString& layoutName) : ViewController(layoutName)
{
    addAction(QStringLiteral("BtnClickedStart"), [this] { BtnClickedStart(); });
    addAction(QStringLiteral("BtnClickedBack"), [this] { BtnClickedBack(); });
}

StartPreviewViewController::~StartPreviewViewController()
{
    // The delayed getDataInfos call captures this, so it must be cancelled before the members go
    // away.
    cancelPerforms(this);
    // Released before its load ran: the overlay it put up must not outlive it.
    if (m_bBusy)
        BusyOverlay::dismiss();
    // Pages still in the strip go with it; the ones taken off it are ours.
    for (const QPointer<StartPreviewDayView>& page : m_arrSessionViews) {
        // QPointer reads null once its page is destroyed, so a page already deleted elsewhere is
        // not deleted twice.
        if (page && !page->parentWidget())
            delete page.data();
    }
    Log::write(QStringLiteral("StartPreviewViewController dealloc"));
}

void StartPreviewViewController::bindOutlets()
{
    OUTLET(m_ctrlLblTitle);
    OUTLET(m_ctrlBtnBack);
    OUTLET(m_ctrlBtnStart);
    OUTLET(m_ctrlScrollView);
    OUTLET(m_ctrlTable);
}

void StartPreviewViewController::viewDidLoad()
{
    if (m_ctrlLblTitle)
        m_ctrlLblTitle->setText(L("Lang_Settings_Sessions"));
    if (m_ctrlBtnBack)
        m_ctrlBtnBack->setTitle(L("RETURN"));
    if (m_ctrlBtnStart)
        m_ctrlBtnStart->setTitle(L("Lang_Start"));

    if (m_ctrlTable) {
        m_ctrlTable->setDataSource(this);
        m_ctrlTable->setDelegate(this);
        ScreenUtility::setEmptyTableFooter(*m_ctrlTable);
    }
    if (m_ctrlScrollView) {
        m_ctrlScrollView->setDelegate(this);
        m_ctrlScrollView->setShowsHorizontalScrollIndicator(false);
        m_ctrlScrollView->setShowsVerticalScrollIndicator(true);
        m_ctrlScrollView->setPagingEnabled(true);
        m_ctrlScrollView->setScrollsToTop(false);
    }

    // The session map must be filled before the index check below, because sessionCount is its
    // size. With 12 sessions a stored index of 11 is kept, while 12 goes back to 0.
    m_DictSessionInfos = SessionSelectorUtility::getSessionInfos(g_iGender);
    m_DictExerciseInfos = SessionSelectorUtility::getExerciseInfos();

    // A stored index the table no longer has (or a corrupt negative one) starts over.
    if (g_iSessionIndex >= sessionCount() || g_iSessionIndex < 0)
        g_iSessionIndex = 0;

    // With no pages listed, a layout pass that comes before the load leaves the selection as it
    // is.
    m_arrSessionViews.clear();
    m_iSelectedIndex = g_iSessionIndex;
    m_DictTargetInfos.reset();

    Make_Busy();
    if (m_ctrlTable)
        m_ctrlTable->setHidden(true);

    // Let the screen and the overlay show before the target queries block the main thread.
    performAfterDelay(this, 0.1, [this] { getDataInfos(); });
}

void StartPreviewViewController::viewDidLayoutSubviews()
{
    // A swipe still settling ends with its own re-evaluation; snapping back now would undo it.
    if (m_ctrlScrollView && m_ctrlScrollView->isAnimating())
        return;
    // Arranging comes first because it scrolls back to the selected page at the new width. Page 3
    // at width 320 starts at 960; read at width 400, that old offset would give page 2.
    arrangeSessions();
    updateDataWhenScrollChanged();
}

// Start stays disabled until Make_Ready, and m_bBusy tells the destructor that an overlay is still
// up.
void StartPreviewViewController::Make_Busy()
{
    BusyOverlay::show(QStringLiteral(""));
    m_bBusy = true;
    if (m_ctrlBtnStart)
        m_ctrlBtnStart->setEnabled(false);
}

void StartPreviewViewController::Make_Ready()
{
    BusyOverlay::dismiss();
    m_bBusy = false;
    // Without sessions there is nothing to start.
    if (m_ctrlBtnStart)
        m_ctrlBtnStart->setEnabled(sessionCount() > 0);
}

// The order matters: pages must exist before they are arranged, and the selected page is settled
// before the table is shown.
void StartPreviewViewController::getDataInfos()
{
    // The workout's first sound comes right after Start: what it needs loads now, while the overlay
    // shows anyway.
    if (Services::get().prepareSounds)
        Services::get().prepareSounds();
    addSessions();
    m_DictTargetInfos = SessionSelectorUtility::getTargetInfos(m_DictExerciseInfos);
    arrangeSessions();
    updateDataWhenScrollChanged();
    if (m_ctrlTable)
        m_ctrlTable->setHidden(false);
    Make_Ready();
    // updateDataWhenScrollChanged returns early when there is no strip or page, so this reload
    // brings the targets into the table in that case too.
    if (m_ctrlTable)
        m_ctrlTable->reloadData();
}

void StartPreviewViewController::addSessions()
{
    // deleteLater keeps the old pages alive until control returns to the event loop; clearing the
    // list at once keeps later steps from using them.
    for (const QPointer<StartPreviewDayView>& page : m_arrSessionViews) {
        if (page)
            page->deleteLater();
    }
    m_arrSessionViews.clear();
    if (!m_ctrlScrollView)
        return;
    const int count = sessionCount();
    for (int i = 0; i < count; ++i) {
        auto* page =
            ScreenUtility::getViewFromXib<StartPreviewDayView>(QStringLiteral("StartPreviewDayView"));
        // Stopping here keeps list position and session index equal; skipping one page would shift
        // all those after it.
        if (!page)
            break;
        page->bindOutlets();
        page->setM_iIndex(i);
        // Pages count from 0 but sessions from 1, so page 0 asks about session 1.
        page->setM_bCompleted(SessionSelectorUtility::isSessionCompleted(i + 1));
        page->setM_bLastItem(i == count - 1);
        page->setM_bSelected(false);
        page->setValues();
        m_arrSessionViews.append(page);
        m_ctrlScrollView->addSubview(page);
    }
}

// Places the pages edge to edge, each as large as the strip. At width 320, page 2 starts at x =
// 640, and three pages make the content 960 wide.
void StartPreviewViewController::arrangeSessions()
{
    if (!m_ctrlScrollView)
        return;
    const QRect strip = View::frame(m_ctrlScrollView);
    const int w = strip.width();
    const int h = strip.height();
    const int count = int(m_arrSessionViews.size());
    for (int i = 0; i < count; ++i) {
        StartPreviewDayView* page = m_arrSessionViews.at(i);
        if (!page)
            continue;
        View::setFrame(page, QRect(w * i, 0, w, h));
        page->arrangeItems();
    }
    m_ctrlScrollView->setContentSize(QSize(w * count, h));
    if (count > 0)
        m_ctrlScrollView->scrollRectToVisible(QRect(w * m_iSelectedIndex, 0, w, h), false);
}

// Moves the selection to the page nearest the scroll offset and refreshes the table. The old page
// is unmarked before the new one is marked; when both are the same page, the reverse order would
// leave it unmarked.
void StartPreviewViewController::updateDataWhenScrollChanged()
{
    const int count = int(m_arrSessionViews.size());
    if (count == 0 || !m_ctrlScrollView)
        return;
    const int w = View::frame(m_ctrlScrollView).width();
    const int x = m_ctrlScrollView->contentOffset().x();

    // The index can lie past the list when addSessions stopped early.
    if (m_iSelectedIndex >= 0 && m_iSelectedIndex < count) {
        if (StartPreviewDayView* previous = m_arrSessionViews.at(m_iSelectedIndex)) {
            previous->setM_bSelected(false);
            previous->arrangeItems();
            previous->setValues();
        }
    }

    // The page whose left edge lies nearest the view's; before the strip has a width, or while it
    // bounces past its ends, the index is kept in range (unsized: the selection stays).
    int page = m_iSelectedIndex;
    // With w = 320 and x = 500, (500 - 160) / 320 is about 1.06, which floors to 1 and gives page
    // 2. At x = 0 the quotient is -0.5: flooring gives -1 and so page 0, where a plain cast would
    // give page 1.
    if (w > 0)
        page = int(qFloor((double(x) - w / 2.0) / w)) + 1;
    // A bounce to x = -200 yields -1, which is raised to 0. The count is at least 1 here, so the
    // upper bound is never negative.
    page = qBound(0, page, count - 1);

    if (StartPreviewDayView* current = m_arrSessionViews.at(page)) {
        current->setM_bSelected(true);
        current->arrangeItems();
        current->setValues();
    }
    // Must be set before the reload, since the table callbacks look up their rows through it.
    m_iSelectedIndex = page;
    if (m_ctrlTable)
        m_ctrlTable->reloadData();
}

// Detaches the day pages but keeps them in m_arrSessionViews, where the destructor finds those
// left without a parent.
void StartPreviewViewController::removeAllViews()
{
    if (!m_ctrlScrollView)
        return;
    for (QWidget* view : m_ctrlScrollView->subviews()) {
        if (qobject_cast<StartPreviewDayView*>(view))
            View::removeFromSuperview(view);
    }
}

// Map keys are one-based numbers as text, so index 0 reads key "1". Spaces around an id stay in
// the list and are trimmed at lookup.
QStringList StartPreviewViewController::selectedExerciseIds() const
{
    const QString ids = m_DictSessionInfos.value(QString::number(m_iSelectedIndex + 1));
    // Splitting an empty string would return one empty id and so add a blank row to the table.
    if (ids.isEmpty())
        return {};
    return ids.split(QLatin1Char(','));
}

QString StartPreviewViewController::getExerciseName(const QStringList& ids, int index) const
{
    if (index < 0 || index >= ids.size())
        return QStringLiteral("");
    // An id missing from the map gives an empty string, so the row stays but has no name.
    return m_DictExerciseInfos.value(ids.at(index).trimmed());
}

QString StartPreviewViewController::getExerciseReps(const QStringList& ids, int index) const
{
    // The targets are unset until getDataInfos has run, and an empty optional must not be
    // dereferenced.
    if (index < 0 || index >= ids.size() || !m_DictTargetInfos)
        return QStringLiteral("");
    return m_DictTargetInfos->value(ids.at(index).trimmed());
}

// Row 0 holds the column titles, so row 1 shows exercise 0 of the selected session.
TableViewCell* StartPreviewViewController::createAndGetCell(int row, TableView& table)
{
    TableViewCell* cell = nullptr;
    if (row == 0) {
        auto* title = qobject_cast<StartPreviewTitleCellView*>(
            ScreenUtility::getTableCellFromXib(table, QStringLiteral("StartPreviewTitleCellView")));
        if (title)
            title->setValues();
        cell = title;
    } else {
        auto* item = qobject_cast<StartPreviewItemCellView*>(
            ScreenUtility::getTableCellFromXib(table, QStringLiteral("StartPreviewItemCellView")));
        if (item) {
            const QStringList ids = selectedExerciseIds();
            item->setValues(getExerciseName(ids, row - 1), getExerciseReps(ids, row - 1));
        }
        cell = item;
    }
    // A layout without its cell still gives the table a row to show.
    if (!cell)
        cell = new TableViewCell;
    ScreenUtility::fillCellWithContentColor(cell);
    return cell;
}

int StartPreviewViewController::numberOfSectionsInTableView(TableView&)
{
    return 1;
}

int StartPreviewViewController::numberOfRowsInSection(TableView&, int)
{
    // The extra row is the title row: three exercises make four rows, and a session without any
    // still shows its titles.
    return int(selectedExerciseIds().size()) + 1;
}

QString StartPreviewViewController::titleForHeaderInSection(TableView&, int)
{
    return QStringLiteral("");
}

int StartPreviewViewController::heightForRowAtIndexPath(TableView&, const IndexPath& indexPath)
{
    return indexPath.row == 0 ? 50 : 44;
}

TableViewCell* StartPreviewViewController::cellForRowAtIndexPath(TableView& table, const IndexPath& indexPath)
{
    return createAndGetCell(indexPath.row, table);
}

void StartPreviewViewController::didSelectRowAtIndexPath(TableView& table, const IndexPath& indexPath)
{
    table.deselectRowAtIndexPath(indexPath, true);
    Log::write(format(QStringLiteral("didSelectRowAtIndexPath '%d'"), indexPath.row));
}

// Runs once a swipe has come to rest, so pages merely passed on the way do not reload the table.
void StartPreviewViewController::scrollViewDidEndDecelerating(ScrollView&)
{
    updateDataWhenScrollChanged();
}

void StartPreviewViewController::BtnClickedStart()
{
    if (sessionCount() == 0)
        return;
    Log::write(format(QStringLiteral("Session %d"), m_iSelectedIndex));
    // Written before loadData and the exercise screen's creation, so both run with the new session
    // index in place.
    g_iSessionIndex = m_iSelectedIndex;

    AppContext* app = AppContext::shared();
    if (!app)
        return;
    app->m_arrSessionResult().clear();
    app->loadData();

    const QString layout = Device::layoutName(QStringLiteral("ExerciseViewController"));
    // The app context gets the controller before navigation is checked, so it is created even if
    // nothing can be pushed.
    app->setExerciseView(std::make_shared<ExerciseViewController>(layout));
    if (NavigationController* navigation = navigationController())
        navigation->pushViewController(app->ExerciseView(), true);
}

// Leaves g_iSessionIndex alone, so going back discards a page change made here.
void StartPreviewViewController::BtnClickedBack()
{
    removeAllViews();
    if (NavigationController* navigation = navigationController())
        navigation->popViewControllerAnimated(true);
}
