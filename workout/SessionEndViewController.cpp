/*
 * Closes a workout session: lists the results held in AppContext, marks the session completed and,
 * when EndSessionUtility allows it, asks how the user enjoyed it or requests a store review. All
 * of this starts in viewDidLoad(). The enjoyment prompt lies over the screen until an answer fades
 * it out, after which it is removed and deleted. Continue and More dismiss the screen and tell the
 * rest of the app through notifications.
 */
#include "workout/SessionEndViewController.h"

#include "data/AppContext.h"
#include "data/Globals.h"
#include "data/SessionSelectorUtility.h"
#include "platform/Application.h"
#include "platform/Button.h"
#include "platform/Device.h"
#include "platform/Format.h"
#include "platform/Label.h"
#include "platform/Log.h"
#include "platform/NavigationController.h"
#include "platform/NotificationCenter.h"
#include "platform/RunLoop.h"
#include "platform/StoreReview.h"
#include "platform/Strings.h"
#include "platform/TableViewCell.h"
#include "platform/View.h"
#include "screens/ScreenUtility.h"
#include "workout/EndSessionUtility.h"
#include "workout/SessionEndCellView.h"
#include "workout/SessionEndHowView.h"

#include <QUrl>

SessionEndViewController::SessionEndViewController(const QString& layoutName) : ViewController(layoutName)
{
    addAction(QStringLiteral("BtnClick_Continue"), [this] { BtnClick_Continue(); });
    addAction(QStringLiteral("BtnClick_More"), [this] { BtnClick_More(); });
    addAction(QStringLiteral("BtnClick_Support"), [this] { BtnClick_Support(); });
}

// The presenter is handed the shared pointer and nothing is kept here. The tag is set before
// presenting and comes back to the app when Continue posts it.
void SessionEndViewController::presentFrom(ViewController* presenter, int popupTag)
{
    auto sessionEnd = std::make_shared<SessionEndViewController>(
        Device::layoutName(QStringLiteral("SessionEndViewController")));
    sessionEnd->setModalPresentationStyle(ViewController::PresentationStyle::FullScreen);
    sessionEnd->setM_iPopupTag(popupTag);
    presenter->presentViewController(sessionEnd, true);
}

SessionEndViewController::~SessionEndViewController()
{
    // A fade still running ends without us: its handler holds only a guarded pointer.
    cancelPerforms(this);
}

void SessionEndViewController::bindOutlets()
{
    OUTLET(m_ctrlLblTitle);
    OUTLET(m_ctrlLblSubTitle);
    OUTLET(m_ctrlBtnContinue);
    OUTLET(m_ctrlBtnSupport);
    OUTLET(m_ctrlBtnMore);
    OUTLET(m_ctrlTable);
}

void SessionEndViewController::viewDidLoad()
{
    if (m_ctrlTable) {
        m_ctrlTable->setDataSource(this);
        m_ctrlTable->setDelegate(this);
        ScreenUtility::setEmptyTableFooter(*m_ctrlTable);
    }

    if (EndSessionUtility::canDisplayEnjoy(g_iSessionIndex)) {
        // Counts as shown from here on, answered or not.
        EndSessionUtility::setEnjoyShown();
        showEnjoyPrompt();
    }

    if (AppContext* app = AppContext::shared()) {
        SessionSelectorUtility::markSessionCompleted(app->m_iSessionIdForCompletedMarking(),
                                                     app->m_arrSessionResult());
    }

    if (m_ctrlLblTitle)
        m_ctrlLblTitle->setText(L("Lang_Session_Finished"));
    if (m_ctrlLblSubTitle)
        m_ctrlLblSubTitle->setText(L("Lang_Completed_Exercises"));
    if (m_ctrlBtnMore)
        m_ctrlBtnMore->setTitle(L("Lang_More_Results"));
    if (m_ctrlBtnContinue)
        m_ctrlBtnContinue->setTitle(L("Lang_Continue"));
    if (m_ctrlBtnSupport)
        m_ctrlBtnSupport->setTitle(L("Lang_Support_Review"));

    // Hidden for now and shown again by a deferred call. That call is registered under this, which
    // lets the destructor's cancelPerforms(this) drop it if the screen goes first.
    if (m_ctrlBtnContinue)
        m_ctrlBtnContinue->setHidden(true);
    performAfterDelay(this, 0, [this] { MakeContinueVisible(); });

    // A separate test from the enjoyment prompt's, with its own shown mark, which is set before
    // the review is requested.
    if (EndSessionUtility::canShowReviewController(g_iSessionIndex)) {
        EndSessionUtility::setReviewControllerShown();
        StoreReview::requestReview();
    }
}

void SessionEndViewController::showEnjoyPrompt()
{
    auto* prompt = ScreenUtility::getViewFromXib<SessionEndHowView>(QStringLiteral("SessionEndHowView"));
    if (!prompt)
        return;
    // Must precede setValues() and doApplyShadow(), which use the pointers it looks up.
    prompt->bindOutlets();
    m_SessionEndHowView = prompt;
    // Aliases the screen's own count: the prompt's weak reference expires with the screen.
    if (std::shared_ptr<ViewController> self = weak_from_this().lock())
        prompt->setDelegate(std::shared_ptr<SessionEndHowViewDelegate>(self, this));
    prompt->setValues();
    View::addSubview(view(), prompt);
    // The prompt covers the whole view. Later size changes are followed in
    // viewDidLayoutSubviews().
    View::setFrame(prompt, View::bounds(view()));
    prompt->doApplyShadow();
}

void SessionEndViewController::viewDidLayoutSubviews()
{
    if (!m_SessionEndHowView)
        return;
    // Bounds rather than frame: the view's origin moves while the screen slides in.
    View::setFrame(m_SessionEndHowView, View::bounds(view()));
    m_SessionEndHowView->doApplyShadow();
}

void SessionEndViewController::MakeContinueVisible()
{
    if (m_ctrlBtnContinue)
        m_ctrlBtnContinue->setHidden(false);
}

void SessionEndViewController::onSessionEndHowViewbtnTap(int answer)
{
    // One answer per prompt: taps during the fade change nothing.
    if (m_promptFade || !m_SessionEndHowView)
        return;
    Log::write(format(QStringLiteral("onSessionEndHowViewbtnTap %d"), answer));
    // Only green (3) is remembered for a review; red and orange are just logged before the prompt
    // fades.
    if (answer == 3)
        EndSessionUtility::markForGreenReview();
    // The fade can outlast the screen. The QPointer turns null when the screen is destroyed, so
    // the handler then does nothing.
    QPointer<SessionEndViewController> self(this);
    m_promptFade = Animation::alpha(m_SessionEndHowView, 0.0, 2.3, [self](bool finished) {
        if (self)
            self->rateDismissAnimationDidStop(finished);
    });
}

// The finished flag is ignored, so a fade that was cut short removes the prompt as well.
void SessionEndViewController::rateDismissAnimationDidStop(bool)
{
    m_promptFade = 0;
    if (!m_SessionEndHowView)
        return;
    SessionEndHowView* prompt = m_SessionEndHowView;
    // Cleared before the removal, so a layout pass or a late tap finds no prompt to work on.
    m_SessionEndHowView = nullptr;
    View::removeFromSuperview(prompt);
    // Deletion waits for the event loop, because the animation that called us was working on this
    // widget.
    prompt->deleteLater();
}

void SessionEndViewController::BtnClick_Continue()
{
    // The dismissal may release this screen; keep it and its tag until the event is out.
    const std::shared_ptr<ViewController> keepAlive = weak_from_this().lock();
    const QString tag = QString::number(m_popupTag);
    dismissViewControllerAnimated(true);
    // Posted right after the dismissal is started, with the tag as a string; the copy made above
    // means the screen's own field isn't needed any more.
    NotificationCenter::defaultCenter().post(QStringLiteral("EVENT_DISPLAY_CMN_POPUP_ALERT"), QVariant(tag));
}

// Unlike Continue, this posts from the dismissal's completion handler, so the results are asked
// for once this screen is out of the way. The handler captures nothing and so doesn't depend on
// the screen still existing.
void SessionEndViewController::BtnClick_More()
{
    dismissViewControllerAnimated(
        true, [] { NotificationCenter::defaultCenter().post(QStringLiteral("EVENT_DISPLAY_MORE_RESULTS")); });
}

void SessionEndViewController::BtnClick_Support()
{
    const QUrl url(L("Lang_Rate_App_url_IOS11"));
    // Plain text such as "store" parses as a valid relative URL, so the scheme is tested as well.
    if (!url.isValid() || url.scheme().isEmpty())
        return;
    Application::shared().openURL(url, [](bool opened) {
        if (opened)
            Log::write(QStringLiteral("Opened url"));
    });
}

int SessionEndViewController::numberOfSectionsInTableView(TableView&)
{
    return 1;
}

int SessionEndViewController::numberOfRowsInSection(TableView&, int)
{
    AppContext* app = AppContext::shared();
    return app ? int(app->m_arrSessionResult().size()) : 0;
}

TableViewCell* SessionEndViewController::cellForRowAtIndexPath(TableView& table, const IndexPath& indexPath)
{
    // Null when the loaded cell is of another class; the test below then supplies a plain cell.
    auto* cell = qobject_cast<SessionEndCellView*>(
        ScreenUtility::getTableCellFromXib(table, QStringLiteral("SessionEndCellView")));
    AppContext* app = AppContext::shared();
    if (!cell || !app || indexPath.row < 0 || indexPath.row >= app->m_arrSessionResult().size()) {
        // An empty row rather than none: the table always gets a cell for its rows.
        return cell ? cell : new TableViewCell;
    }
    // A cell that already has both labels, as a reused one would, skips the lookup.
    if (!cell->m_ctrlLblName || !cell->m_ctrlLblValue)
        cell->bindOutlets();
    // A reference into the shared results list, so the list mustn't change while the row is being
    // filled.
    const ST_SessionResult& result = app->m_arrSessionResult().at(indexPath.row);
    if (cell->m_ctrlLblName)
        cell->m_ctrlLblName->setText(app->getExerciseName(result.m_iExerciseId));
    // An achieved count of 12 with the unit "reps" reads "12 reps". An exercise passed over on the
    // rest page shows 0.
    if (cell->m_ctrlLblValue)
        cell->m_ctrlLblValue->setText(
            format(QStringLiteral("%d %@"), result.m_iAchieved, app->getExerciseUnit(result.m_iExerciseId)));
    ScreenUtility::fillCellWithContentColor(cell);
    return cell;
}

void SessionEndViewController::didSelectRowAtIndexPath(TableView& table, const IndexPath& indexPath)
{
    // Rows lead nowhere, so the selection is just taken off again.
    table.deselectRowAtIndexPath(indexPath, true);
}
