/*
 * Drives the home menu: it titles the buttons, opens a screen for each tap and reacts to two
 * broadcast events by returning to the root and showing a popup or the results. Buttons reach the
 * methods through action names registered in the constructor, and nearly every method ends by
 * handing a new controller to the navigation stack. Each appearance also refreshes the optional
 * buttons and, once per calendar day, the reminder schedule. Starting a workout needs a gender
 * first, so the first tap on Start asks for it and continues after a short delay. The popup is
 * loaded once with the view and slid in again for each event.
 */
#include "app/RootViewController.h"

#include "app/ExercisesAppDelegate.h"
#include "data/Globals.h"
#include "data/ImproveDisplayChecker.h"
#include "data/Utility.h"
#include "menus/AlertGUIView.h"
#include "menus/ImproveViewController.h"
#include "menus/InfoListViewController.h"
#include "menus/InfoViewController.h"
#include "menus/NewSettingsViewCtrler.h"
#include "menus/NewsViewController.h"
#include "menus/OtherAppListViewCtrler.h"
#include "menus/SplitterViewController.h"
#include "platform/Alert.h"
#include "platform/Application.h"
#include "platform/Bundle.h"
#include "platform/Button.h"
#include "platform/Clock.h"
#include "platform/Device.h"
#include "platform/Format.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/Log.h"
#include "platform/NavigationController.h"
#include "platform/NotificationCenter.h"
#include "platform/Preferences.h"
#include "platform/RunLoop.h"
#include "platform/Strings.h"
#include "platform/View.h"
#include "results/ExerciseListViewController.h"
#include "screens/ScreenUtility.h"
#include "workout/DifficultyViewController.h"
#include "workout/StartPreviewViewController.h"

// Each action is found by its text name, so renaming a method here does not rename the action. The
// lambdas capture this object and are stored in it.
RootViewController::RootViewController(const QString& layoutName) : ViewController(layoutName)
{
    addAction(QStringLiteral("start_a"), [this] { start_a(); });
    addAction(QStringLiteral("info_a"), [this] { info_a(); });
    addAction(QStringLiteral("BtnClickedSettings"), [this] { BtnClickedSettings(); });
    addAction(QStringLiteral("result_a"), [this] { result_a(); });
    addAction(QStringLiteral("otherapp_a"), [this] { otherapp_a(); });
    addAction(QStringLiteral("difficultyClicked"), [this] { difficultyClicked(); });
    addAction(QStringLiteral("BtnClickedTips"), [this] { BtnClickedTips(); });
    addAction(QStringLiteral("btnNewsClicked"), [this] { btnNewsClicked(); });
    addAction(QStringLiteral("btnImproveClicked"), [this] { btnImproveClicked(); });
}

RootViewController::~RootViewController()
{
    // The home menu lives for the whole run; tests make many, so nothing may call back into a gone one.
    NotificationCenter::defaultCenter().removeObserver(this);
    // Delayed calls such as Show_CMNAlert_Screen hold a bare pointer to this menu, so they have to
    // be withdrawn before it goes.
    cancelPerforms(this);
    // Until its first showing the popup has no parent widget that would delete it. If something
    // else has already deleted it, the pointer is null and this does nothing.
    delete m_AlertGUIView.data();
}

// The outlets start as null pointers, and the code below tests each one before using it.
void RootViewController::bindOutlets()
{
    OUTLET(start_o);
    OUTLET(info_o);
    OUTLET(result_o);
    OUTLET(otherapp_o);
    OUTLET(difficultyButton);
    OUTLET(musicButton);
    OUTLET(titleImageView);
    OUTLET(m_ctrlLblMainTitle);
    OUTLET(m_ctrlBtnImprove);
    OUTLET(m_ctrlBtnNews);
}

void RootViewController::viewDidLoad()
{
    // Takes a null button quietly, so a control that was not found is simply left without a title.
    const auto title = [](Button* button, const char* key) {
        if (button)
            button->setTitle(L(key));
    };
    title(start_o, "START");
    title(info_o, "INFORMATION");
    title(difficultyButton, "DIFFICULTY");
    title(result_o, "RESULTS");
    title(otherapp_o, "OTHER APPS");
    title(musicButton, "Lang_Settings");
    title(m_ctrlBtnNews, "Lang_News");
    title(m_ctrlBtnImprove, "Lang_Improve");
    // The tips control has no outlet of its own; its title is set where the others are.
    title(view()->findChild<Button*>(QStringLiteral("tipsButton")), "Lang_Tips");
    // The grid reads as one set of capitals, whatever case the string table gives each title.
    if (QWidget* grid = view()->findChild<QWidget*>(QStringLiteral("menuGrid"))) {
        for (Button* button : grid->findChildren<Button*>()) {
            // The font is copied, changed in one property and set back, so size and family stay as
            // the layout gave them. The button's text itself is not altered.
            QFont font = button->font();
            font.setCapitalization(QFont::AllUppercase);
            button->setFont(font);
        }
    }
    if (m_ctrlLblMainTitle)
        m_ctrlLblMainTitle->setText(L("Lang_MaintTitle"));
    // The image has to be set before the title's visibility is decided, since that test asks the
    // image view what it holds.
    if (titleImageView)
        titleImageView->setImage(Bundle::main().image(QStringLiteral("Home Logo.png")));
    // The logo carries the product name; the title stands in for it only when the logo is missing.
    if (m_ctrlLblMainTitle)
        m_ctrlLblMainTitle->setHidden(titleImageView && !titleImageView->image().isNull());

    // Loaded here but not yet added to the view; Show_CMNAlert_Screen does that when there is
    // something to show.
    m_AlertGUIView = ScreenUtility::getViewFromXib<AlertGUIView>(QStringLiteral("AlertGUIView"));
    if (m_AlertGUIView) {
        m_AlertGUIView->bindOutlets();
        m_AlertGUIView->setM_ParentViewController(this);
    }

    NotificationCenter& center = NotificationCenter::defaultCenter();
    // Removing first keeps a second load of the view from registering twice, which would handle
    // each event twice.
    center.removeObserver(this);
    center.addObserver(this, QStringLiteral("EVENT_DISPLAY_CMN_POPUP_ALERT"),
                       [this](const Notification& n) { Handle_Event_Display_Cmn_Popup_Alert(n); });
    center.addObserver(this, QStringLiteral("EVENT_DISPLAY_MORE_RESULTS"),
                       [this](const Notification& n) { Handle_DisplayMoreResults(n); });
}

// Decided again at each appearance, so a change made on another screen shows when the user comes
// back.
void RootViewController::viewWillAppear(bool animated)
{
    if (m_ctrlBtnImprove)
        m_ctrlBtnImprove->setHidden(!ImproveDisplayChecker::canDisplay());
    if (m_ctrlBtnNews)
        m_ctrlBtnNews->setHidden(!Utility::canDisplayNews());
}

// Runs on each return to the menu as well; the stored day keeps that from rebuilding the schedule
// each time.
void RootViewController::viewDidAppear(bool animated)
{
    Check_Assign_Notifications();
}

// The daily reminder refresh. The whole date is compared: a user back on the same day of a later
// month must get a fresh schedule, or the ten reminders would have long run out.
void RootViewController::Check_Assign_Notifications()
{
    Application::shared().setApplicationIconBadgeNumber(-1);
    ExercisesAppDelegate* app = ExercisesAppDelegate::shared();
    if (!app)
        return;
    const QString today = DateFormat::stored(Clock::now(), QStringLiteral("yyyy-MM-dd"));
    const QString stored = app->Get_NOTIFY_State_Value(QStringLiteral("NOTIFY_LAST_UPDATE"));
    Log::write(QStringLiteral("Check_Assign_Notifications day '%1' value '%2'").arg(today, stored));
    // No stored day means no refresh has been recorded yet, and it is treated like an outdated
    // one: both go on to the scheduling below.
    if (stored.isNull()) {
        Log::write(QStringLiteral("Check_Assign_Notifications value nil"));
    } else if (stored == today) {
        Log::write(QStringLiteral("Check_Assign_Notifications value equal"));
        return;
    } else {
        Log::write(QStringLiteral("Check_Assign_Notifications value not equal"));
    }
    // The day is recorded after the schedule is made, so a run that ends between the two steps
    // tries again next time. It is also recorded when reminders are switched off, where the call
    // only clears what was pending.
    app->Set_Local_Notifications();
    app->Save_NOTIFY_State(QStringLiteral("NOTIFY_LAST_UPDATE"), today);
}

void RootViewController::viewDidLayoutSubviews()
{
    // Keep the popup covering (or hidden just below) the view when the window changes size.
    AlertGUIView* popup = m_AlertGUIView.data();
    // Before its first showing the popup is not a child of our view and has no position to
    // maintain.
    if (!popup || popup->parentWidget() != view())
        return;
    const QRect bounds = View::bounds(view());
    const QRect frame = View::frame(popup);
    if (frame == bounds)
        return;
    // The same corner means the popup is fully shown, so it takes the new size. One resting below
    // starts at least its own height down: parked at 800 with height 800, it moves to 600 when the
    // view shrinks to 600. A popup caught halfway, say at 300, matches neither test and is left to
    // its animation.
    if (frame.topLeft() == bounds.topLeft())
        View::setFrame(popup, bounds);
    else if (frame.y() >= frame.height())
        View::setFrame(popup, bounds.translated(0, bounds.height()));
}

void RootViewController::start_a()
{
    Preferences& preferences = Preferences::standard();
    // Asks whether the key exists, because a stored false is a valid answer and must not bring the
    // question back.
    if (preferences.contains(QStringLiteral("Male"))) {
        g_iGender = preferences.boolForKey(QStringLiteral("Male")) ? 1 : 2;
        start();
        return;
    }
    // The alert may be answered after this menu has gone, so the callback holds a guarded pointer
    // and checks it before use.
    QPointer<RootViewController> self(this);
    Alert::show(this, QStringLiteral(""), L("Lang_AreYou"), {L("Lang_Male"), L("Lang_Female")},
                [self](int button) {
                    if (!self)
                        return;
                    // The index follows the order of the titles passed above, where the first is
                    // male.
                    const bool male = button == 0;
                    g_iGender = male ? 1 : 2;
                    Preferences::standard().setBool(QStringLiteral("Male"), male);
                    // Written out at once, so the question is not repeated if the app ends during
                    // the workout.
                    Preferences::standard().synchronize();
                    RootViewController* home = self.data();
                    // The start waits 0.2 seconds instead of running inside the alert's own
                    // callback. The call is tied to the menu, whose destructor cancels it, so the
                    // plain pointer is enough here.
                    performAfterDelay(home, 0.2, [home] { home->Do_Delayed_AfterAlert_Start(); });
                });
}

// Expects g_iGender to be set already; both ways in do that first. The old results are cleared and
// the exercise data is loaded before the preview is created, so a new session does not add to the
// totals of the last one.
void RootViewController::start()
{
    if (ExercisesAppDelegate* app = ExercisesAppDelegate::shared()) {
        // This is a reference to the application object's own list, so clearing it empties the
        // list that Add_Session_Result fills.
        app->m_arrSessionResult().clear();
        app->loadData();
    }
    const QString layout = Device::layoutName(QStringLiteral("StartPreviewViewController"));
    if (NavigationController* navigation = navigationController())
        navigation->pushViewController(std::make_shared<StartPreviewViewController>(layout), true);
}

void RootViewController::Do_Delayed_AfterAlert_Start()
{
    start();
}

// The pad's two-pane menu of the given type.
static std::shared_ptr<ViewController> newTwoPaneMenu(int type)
{
    auto menu = std::make_shared<SplitterViewController>(QStringLiteral("SplitterViewController"));
    // Set before the menu is returned, so it is already known when the caller pushes it.
    menu->setM_iType(type);
    return menu;
}

void RootViewController::info_a()
{
    NavigationController* navigation = navigationController();
    if (!navigation)
        return;
    // The pad gets the two-pane menu; on other devices the pointer stays null and the plain list
    // is made instead.
    std::shared_ptr<ViewController> menu = Device::isPad() ? newTwoPaneMenu(3) : nullptr;
    if (!menu)
        menu = std::make_shared<InfoListViewController>(QStringLiteral("InfoListViewController"));
    navigation->pushViewController(menu, true);
}

void RootViewController::BtnClickedSettings()
{
    NavigationController* navigation = navigationController();
    if (!navigation)
        return;
    if (Device::isPad()) {
        navigation->pushViewController(newTwoPaneMenu(1), true);
    } else {
        navigation->pushViewController(
            std::make_shared<NewSettingsViewCtrler>(QStringLiteral("NewSettingsViewCtrler")), true);
    }
}

// Serves both the button and Handle_DisplayMoreResults, which relies on it to push the list.
void RootViewController::result_a()
{
    auto list = std::make_shared<ExerciseListViewController>(QStringLiteral("ExerciseListViewController"));
    list->setM_iType(2);
    if (NavigationController* navigation = navigationController())
        navigation->pushViewController(list, true);
}

void RootViewController::otherapp_a()
{
    auto list = std::make_shared<OtherAppListViewCtrler>(QStringLiteral("OtherAppListViewCtrler"));
    list->setM_iGroupNumber(-1);
    if (NavigationController* navigation = navigationController())
        navigation->pushViewController(list, true);
}

void RootViewController::difficultyClicked()
{
    if (NavigationController* navigation = navigationController())
        navigation->pushViewController(
            std::make_shared<DifficultyViewController>(QStringLiteral("DifficultyViewController")), true);
}

void RootViewController::BtnClickedTips()
{
    auto tips = std::make_shared<InfoViewController>(QStringLiteral("InfoViewController"));
    // The same controller class serves other information pages too, so the flag has to be set
    // before the page is pushed.
    tips->setM_bIsTipsPage(true);
    // The application object keeps the tips page; what it holds is what is pushed.
    std::shared_ptr<ViewController> page = tips;
    if (ExercisesAppDelegate* app = ExercisesAppDelegate::shared()) {
        // The application object's share keeps the page alive after it is popped, until another
        // page replaces it or the application object is destroyed.
        app->setInfoView(tips);
        page = app->InfoView();
    }
    if (NavigationController* navigation = navigationController())
        navigation->pushViewController(page, true);
}

void RootViewController::btnNewsClicked()
{
    auto news = std::make_shared<NewsViewController>(QStringLiteral("NewsViewController"));
    // The style is set before presenting. This page and the improve page are presented modally,
    // while the other menu entries are pushed on the stack.
    news->setModalPresentationStyle(PresentationStyle::FullScreen);
    if (NavigationController* navigation = navigationController())
        navigation->presentViewController(news, true);
}

void RootViewController::btnImproveClicked()
{
    auto improve = std::make_shared<ImproveViewController>(QStringLiteral("ImproveViewController"));
    improve->setModalPresentationStyle(PresentationStyle::FullScreen);
    if (NavigationController* navigation = navigationController())
        navigation->presentViewController(improve, true);
}

// The return to the root happens for any such event, even when the number turns out to be unusable
// and no popup follows.
void RootViewController::Handle_Event_Display_Cmn_Popup_Alert(const Notification& notification)
{
    if (NavigationController* navigation = navigationController())
        navigation->popToRootViewControllerAnimated(true);
    Log::write(format(QStringLiteral("Param '%@'"), notification.object.toString()));
    // Zero and negative numbers stand for no popup.
    const int popupNumber = AlertGUIView::integerValue(notification.object);
    if (popupNumber <= 0)
        return;
    // Only checks that a record exists. The popup is given the number alone, as its tag.
    if (!Get_Popup_Dict(popupNumber))
        return;
    if (!m_AlertGUIView)
        return;
    m_AlertGUIView->setM_iAlertTag(popupNumber);
    // A delay of zero lets the current delivery finish before the popup is put on screen.
    performAfterDelay(this, 0, [this] { Show_CMNAlert_Screen(); });
}

std::optional<QVariantMap> RootViewController::Get_Popup_Dict(int popupNumber)
{
    return AlertGUIView::popupRecord(popupNumber);
}

void RootViewController::Show_CMNAlert_Screen()
{
    AlertGUIView* popup = m_AlertGUIView.data();
    if (!popup)
        return;
    // Our own coordinates: the view may be mid-slide in its parent while the pop to root runs.
    const QRect cover = View::bounds(view());
    // The popup is filled before it becomes visible, so the previous event's content is not seen
    // sliding in.
    popup->Set_Values();
    // A popup still attached from an earlier showing is detached first, so adding it again places
    // it above its siblings.
    if (popup->parentWidget())
        View::removeFromSuperview(popup);
    // Starts exactly one view height below: with a view 800 high it begins at 800 and slides up to
    // 0 in half a second. This is also the resting place that viewDidLayoutSubviews recognises.
    View::setFrame(popup, cover.translated(0, cover.height()));
    View::addSubview(view(), popup);
    Animation::frame(popup, cover, 0.5);
}

// The pop is not animated, so the root is already on top when result_a starts its own animated
// push.
void RootViewController::Handle_DisplayMoreResults(const Notification& notification)
{
    if (NavigationController* navigation = navigationController())
        navigation->popToRootViewControllerAnimated(false);
    result_a();
}
