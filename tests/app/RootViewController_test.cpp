/*
 * Exercises the home menu through a started app: buttons are clicked, notifications posted and
 * virtual time moved on with advance(), then the navigation stack, preferences, log and fakes are
 * inspected. Tests arrange the bundle, preferences and idiom before launch(), which fills the two
 * pointers the helpers work on. The popup tests feed a property list through a private bundle and
 * follow one AlertGUIView from unattached, to sliding in, to parked below the screen. Tests that
 * loop over cases reset the application between rounds, since preferences and pointers from the
 * previous start would otherwise carry over.
 */
#include "app/ExercisesAppDelegate.h"
#include "app/RootViewController.h"
#include "data/Globals.h"
#include "data/ImproveDisplayChecker.h"
#include "data/Utility.h"
#include "menus/AlertGUIView.h"
#include "menus/ImproveViewController.h"
#include "menus/InfoListViewController.h"
#include "menus/InfoViewController.h"
#include "menus/NewsViewController.h"
#include "menus/OtherAppListViewCtrler.h"
#include "platform/Alert.h"
#include "platform/Application.h"
#include "platform/Bundle.h"
#include "platform/Button.h"
#include "platform/Device.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/Log.h"
#include "platform/NavigationController.h"
#include "platform/NotificationCenter.h"
#include "platform/Preferences.h"
#include "platform/Strings.h"
#include "platform/View.h"
#include "platform/WorkQueue.h"
#include "results/ExerciseListViewController.h"
#include "tests/support/AppTest.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/Shots.h"
#include "workout/DifficultyViewController.h"
#include "workout/StartPreviewViewController.h"

#include <QApplication>
#include <QDir>
#include <QFile>

namespace {

// The order and the odd records matter to the lookup tests. The first record has no Id and is
// found under 0, one Id is text instead of an integer, and 2 occurs twice so that a lookup which
// fails to stop at the first match is noticed.
const char* const kPopups = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<array>
  <dict><key>Title</key><string>Without a number</string></dict>
  <dict><key>Id</key><integer>1</integer><key>Title</key><string>One</string></dict>
  <dict><key>Id</key><string>2</string><key>Title</key><string>Two as text</string>
        <key>Description</key><string>Well done.</string>
        <key>ButtonYesText</key><string>Sure</string><key>ButtonNoText</key><string>Later</string></dict>
  <dict><key>Id</key><integer>2</integer><key>Title</key><string>Two again</string></dict>
  <dict><key>Id</key><integer>3</integer><key>Title</key><string>Three</string></dict>
</array>
</plist>
)";

// Keeps two borrowed pointers into the running app. Both are set by launch(), so a test that
// resets the application has to launch again before it touches nav, homeMenu or the helpers built
// on them.
class RootViewControllerTest : public AppTest
{
protected:
    // Hides the base launch() and calls it first, because the navigation controller exists only in
    // a started app. The closing second of virtual time lets the work queued by the start and the
    // first appearance finish, so tests begin from a settled menu.
    void launch()
    {
        AppTest::launch();
        nav = app->navigationController();
        homeMenu = dynamic_cast<RootViewController*>(nav->rootViewController());
        ASSERT_NE(homeMenu, nullptr);
        advance(1);
    }

    // A bundle of the test's own whose "Popup.plist" holds the given bytes (or none at all).
    void usePopups(const QByteArray* content)
    {
        // The old file is removed first so that a null content really means no Popup.plist. An
        // empty array is a different case: it writes a file of zero bytes and lists it in the
        // manifest. Call this before launch().
        const QString bundle = privateBundle();
        const QString path = bundle + QStringLiteral("/Popup.plist");
        QFile::remove(path);
        if (content) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(*content);
            file.close();
            addToManifest(bundle, QStringLiteral("Popup.plist"));
        }
    }

    // The number travels as text, which lets a test send values such as "abc" that are no number
    // at all.
    void post(const QString& number)
    {
        NotificationCenter::defaultCenter().post(QStringLiteral("EVENT_DISPLAY_CMN_POPUP_ALERT"), number);
    }

    // Pushed without animation, so the stack holds two screens as soon as the call returns. The
    // size check also proves that the home menu was alone before, which the tests about returning
    // home depend on.
    void pushDifficulty()
    {
        nav->pushViewController(std::make_shared<DifficultyViewController>(), false);
        ASSERT_EQ(nav->viewControllers().size(), 2u);
    }

    // May be null until the home menu has made its popup. The helper below dereferences it, so it
    // is meant for use after launch().
    AlertGUIView* popup() const { return homeMenu->m_AlertGUIView.data(); }
    bool popupCoversHome() const
    {
        // Both conditions are needed: a parked popup keeps the home view as its parent and differs
        // only in its frame. Frame and bounds are equal only when the popup sits at the origin
        // with the full size of the view.
        return popup()->parentWidget() == homeMenu->view() &&
               View::frame(popup()) == View::bounds(homeMenu->view());
    }

    NavigationController* nav = nullptr;
    RootViewController* homeMenu = nullptr;
};

TEST_F(RootViewControllerTest, TitlesTheButtonsAndShowsTheLogo)
{
    launch();
    EXPECT_EQ(homeMenu->start_o->title(), L("START"));
    EXPECT_EQ(homeMenu->info_o->title(), L("INFORMATION"));
    EXPECT_EQ(homeMenu->difficultyButton->title(), L("DIFFICULTY"));
    EXPECT_EQ(homeMenu->result_o->title(), L("RESULTS"));
    EXPECT_EQ(homeMenu->otherapp_o->title(), L("OTHER APPS"));
    EXPECT_EQ(homeMenu->musicButton->title(), L("Lang_Settings"));
    EXPECT_EQ(homeMenu->m_ctrlBtnNews->title(), L("Lang_News"));
    EXPECT_EQ(homeMenu->m_ctrlBtnImprove->title(), L("Lang_Improve"));
    EXPECT_EQ(homeMenu->m_ctrlLblMainTitle->text(), L("Lang_MaintTitle"));
    // The image and the hidden label belong together: the text is set in either case, but it is
    // not shown while a logo is available.
    EXPECT_FALSE(homeMenu->titleImageView->image().isNull());
    EXPECT_TRUE(homeMenu->m_ctrlLblMainTitle->isHidden()) << "the logo names the product once";
    // A fresh install offers the news, and the improve prompt only from the fourth launch.
    EXPECT_FALSE(homeMenu->m_ctrlBtnNews->isHidden());
    EXPECT_TRUE(homeMenu->m_ctrlBtnImprove->isHidden());
    // This button is not reached through a member of the controller, so it is looked up by object
    // name and its wiring is checked through the action property.
    auto* tips = homeMenu->view()->findChild<Button*>(QStringLiteral("tipsButton"));
    ASSERT_NE(tips, nullptr);
    EXPECT_EQ(tips->property("action").toString(), QStringLiteral("BtnClickedTips"));
    ASSERT_NE(popup(), nullptr);
    EXPECT_EQ(popup()->m_ParentViewController.data(), homeMenu);
    // The popup exists from the start but has no parent yet; it joins the home view only when it
    // is first shown.
    EXPECT_EQ(popup()->parentWidget(), nullptr);
}

// Runs the question once for each answer. Button 0 has to give gender 1 and a stored true, button
// 1 gender 2 and a stored false.
TEST_F(RootViewControllerTest, FirstStartAsksForTheGenderAndStartsShortlyAfterTheAnswer)
{
    struct Case
    {
        int button;
        int gender;
        bool male;
    };
    for (const Case c : {Case{0, 1, true}, Case{1, 2, false}}) {
        SCOPED_TRACE(c.button);
        // The answer of the first round is stored, so without this removal the second round would
        // start the session at once and no alert would appear.
        Preferences::standard().remove(QStringLiteral("Male"));
        launch();
        // A leftover result, put in so that the empty list checked at the end shows that starting
        // a session cleared it.
        app->m_arrSessionResult().append(ST_SessionResult{4, 12});

        homeMenu->start_o->click();
        Alert* alert = Alert::current();
        ASSERT_NE(alert, nullptr);
        EXPECT_EQ(alert->title(), QString());
        EXPECT_EQ(alert->message(), L("Lang_AreYou"));
        // The order of the titles is what ties the button indexes in the cases to male and female.
        EXPECT_EQ(alert->buttonTitles(), QStringList({L("Lang_Male"), L("Lang_Female")}));

        alert->clickButton(c.button);
        EXPECT_EQ(g_iGender, c.gender);
        EXPECT_TRUE(Preferences::standard().contains(QStringLiteral("Male")));
        EXPECT_EQ(Preferences::standard().boolForKey(QStringLiteral("Male")), c.male);
        // The push is delayed: 0.15 s after the answer home is still alone, and at 0.15 + 0.1 =
        // 0.25 s the preview is on the stack. The delay therefore has to end between these two
        // moments.
        advance(0.15);
        EXPECT_EQ(nav->viewControllers().size(), 1u);
        advance(0.1);
        ASSERT_EQ(nav->viewControllers().size(), 2u);
        auto* preview = dynamic_cast<StartPreviewViewController*>(nav->viewControllers().back().get());
        ASSERT_NE(preview, nullptr);
        EXPECT_EQ(preview->layoutName(), QStringLiteral("StartPreviewViewController"));
        EXPECT_TRUE(app->m_arrSessionResult().isEmpty());
        EXPECT_TRUE(app->hasExerciseCache());
        // The application goes first and the alert state second, so the next round starts with
        // neither a running app nor the alert of this one.
        Application::shared().resetForTesting();
        Alert::resetForTesting();
    }
}

// With a gender in the preferences the preview is pushed within the click itself; no time is
// advanced between the click and the stack check. The two rounds also cover both idioms and the
// layout name each one selects.
TEST_F(RootViewControllerTest, StoredGenderStartsAtOnceWithoutAsking)
{
    struct Case
    {
        bool male;
        int gender;
        Device::Idiom idiom;
        const char* layout;
    };
    for (const Case c : {Case{true, 1, Device::Idiom::Phone, "StartPreviewViewController"},
                         Case{false, 2, Device::Idiom::Pad, "StartPreviewViewController_iPad"}}) {
        SCOPED_TRACE(c.layout);
        // Idiom and gender are set before launch() so that the whole app, the home menu included,
        // starts with them.
        Device::setIdiom(c.idiom);
        Preferences::standard().setBool(QStringLiteral("Male"), c.male);
        launch();
        homeMenu->start_o->click();
        EXPECT_EQ(Alert::current(), nullptr);
        EXPECT_EQ(Alert::shownCount(), 0);
        EXPECT_EQ(g_iGender, c.gender);
        ASSERT_EQ(nav->viewControllers().size(), 2u);
        EXPECT_EQ(nav->viewControllers().back()->layoutName(), QString::fromLatin1(c.layout));
        Application::shared().resetForTesting();
    }
}

TEST_F(RootViewControllerTest, DifficultyButtonPushesTheDifficultyScreen)
{
    launch();
    homeMenu->difficultyButton->click();
    ASSERT_EQ(nav->viewControllers().size(), 2u);
    auto* difficulty = dynamic_cast<DifficultyViewController*>(nav->viewControllers().back().get());
    ASSERT_NE(difficulty, nullptr);
    EXPECT_EQ(difficulty->layoutName(), QStringLiteral("DifficultyViewController"));
}

// Zero is the telling case: the popup list has a record that a lookup for 0 would find, so the
// popup stays away only because the number is refused before any lookup. The return to the home
// menu happens all the same.
TEST_F(RootViewControllerTest, PopupEventWithoutAPositiveNumberOnlyReturnsHome)
{
    const QByteArray popups(kPopups);
    usePopups(&popups);
    launch();
    for (const char* number : {"0", "-3", "abc"}) {
        SCOPED_TRACE(number);
        pushDifficulty();
        // Created inside the loop so that the expected line must come from this round's number and
        // not from an earlier one.
        Log::Capture log;
        post(QString::fromLatin1(number));
        advance(1);
        EXPECT_EQ(nav->viewControllers().size(), 1u);
        EXPECT_TRUE(log.contains(QStringLiteral("Param '%1'").arg(QString::fromLatin1(number))));
        EXPECT_EQ(popup()->parentWidget(), nullptr);
        // The tag keeps its initial 0, which shows that a refused number leaves the popup
        // untouched, not merely unseen.
        EXPECT_EQ(popup()->m_iAlertTag, 0);
    }
}

// Follows one popup object through a full cycle: filled at once, attached on the next pass, slid
// in, dismissed, then shown again with other content. The number posted from the difficulty screen
// also has to bring the user home.
TEST_F(RootViewControllerTest, PopupSlidesInFromBelowAndAgainForTheNextNumber)
{
    const QByteArray popups(kPopups);
    usePopups(&popups);
    launch();
    pushDifficulty();
    // The resting place of the popup. With a height of 480, for example, it starts at y = 480,
    // just below the visible area, and ends at y = 0.
    const QRect cover = View::bounds(homeMenu->view());
    ASSERT_FALSE(cover.isEmpty());

    post(QStringLiteral("2"));
    EXPECT_EQ(popup()->m_iAlertTag, 2);
    EXPECT_EQ(popup()->parentWidget(), nullptr); // the slide-in waits for the next pass
    // Runs the queued work without letting time pass, so the popup is caught attached but still at
    // the start of its slide.
    advance(0);
    ASSERT_EQ(popup()->parentWidget(), homeMenu->view());
    EXPECT_EQ(View::frame(popup()), cover.translated(0, cover.height()));
    // Qt paints later children over earlier ones, so being the last child means that the popup
    // lies above the buttons of the menu.
    EXPECT_EQ(homeMenu->view()->children().last(), popup());
    EXPECT_EQ(popup()->m_ctrlTitle->text(), QStringLiteral("Two as text"));
    EXPECT_EQ(popup()->m_ctrlDetail->text(), QStringLiteral("Well done."));
    EXPECT_EQ(popup()->m_ctrlBtnYes->title(), QStringLiteral("Sure"));
    EXPECT_EQ(popup()->m_ctrlBtnNo->title(), QStringLiteral("Later"));
    // A look at the middle of the movement: after 0.25 s the popup has left its start but not
    // arrived. The next 0.3 s bring the total to 0.55 s, by which time it must be in place.
    advance(0.25);
    EXPECT_GT(View::frame(popup()).y(), 0);
    EXPECT_LT(View::frame(popup()).y(), cover.height());
    advance(0.3);
    EXPECT_TRUE(popupCoversHome());
    EXPECT_EQ(nav->viewControllers().size(), 1u);

    popup()->m_ctrlBtnNo->click();
    advance(0.6);
    // Dismissing slides the popup out but leaves it attached, so the next show starts with a popup
    // that already has its parent.
    EXPECT_EQ(popup()->parentWidget(), homeMenu->view());
    EXPECT_EQ(View::frame(popup()), cover.translated(0, cover.height()));

    post(QStringLiteral("3"));
    advance(0);
    // The second show has to begin below the screen as well, and not jump straight into place
    // because the popup is already a child.
    EXPECT_EQ(View::frame(popup()), cover.translated(0, cover.height()));
    advance(0.6);
    EXPECT_TRUE(popupCoversHome());
    EXPECT_EQ(popup()->m_ctrlTitle->text(), QStringLiteral("Three"));
}

// The visited counts follow from the order of the records. Id 1 is in the second record, so two
// are logged; Id 2 is matched in the third, before its duplicate; Id 3 is in the fifth. The
// unknown 9 passes all five, and 0 stops at the first, whose missing Id counts as 0.
TEST_F(RootViewControllerTest, PopupLookupTakesTheFirstMatchAndLogsEveryRecordVisited)
{
    const QByteArray popups(kPopups);
    usePopups(&popups);
    launch();
    struct Case
    {
        int number;
        const char* title;
        int visited;
    };
    for (const Case c : {Case{1, "One", 2}, Case{2, "Two as text", 3}, Case{3, "Three", 5},
                         Case{9, nullptr, 5}, Case{0, "Without a number", 1}}) {
        SCOPED_TRACE(c.number);
        Log::Capture log;
        const std::optional<QVariantMap> record = homeMenu->Get_Popup_Dict(c.number);
        // A null title marks a lookup that should find nothing, so one comparison covers both the
        // found and the not found cases.
        ASSERT_EQ(record.has_value(), c.title != nullptr);
        if (record) {
            EXPECT_EQ(record->value(QStringLiteral("Title")).toString(), QString::fromLatin1(c.title));
        }
        const QStringList visited = log.lines().filter(QStringLiteral("oDictTemp '"));
        EXPECT_EQ(visited.size(), c.visited);
        // The closing quote shows that the record was logged as one complete line. Taking the
        // first line is possible because each case visits at least one record.
        EXPECT_TRUE(visited.first().endsWith(QLatin1Char('\'')));
    }
}

// Four ways to have no usable list: no file, a document cut off in the middle, a well-formed one
// whose root is a dictionary, and a file of zero bytes. Each must give an empty lookup and an
// unattached popup, yet still lead back to the home menu.
TEST_F(RootViewControllerTest, MissingOrBrokenPopupFileOnlyReturnsHome)
{
    const QByteArray garbage("<plist><array><dict><key>Id</key>");
    const QByteArray notAnArray(R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict><key>Id</key><integer>1</integer></dict></plist>)");
    const QByteArray empty;
    // The cast gives all elements of the braced list the same pointer type, without which the loop
    // could not deduce it.
    for (const QByteArray* content :
         {static_cast<const QByteArray*>(nullptr), &garbage, &notAnArray, &empty}) {
        usePopups(content);
        launch();
        pushDifficulty();
        EXPECT_FALSE(homeMenu->Get_Popup_Dict(1).has_value());
        post(QStringLiteral("1"));
        advance(1);
        EXPECT_EQ(nav->viewControllers().size(), 1u);
        EXPECT_EQ(popup()->parentWidget(), nullptr);
        Application::shared().resetForTesting();
    }
}

// The stack goes from home and difficulty to home and results list. Its size stays 2, so the test
// has to look at both ends to see that the difficulty screen was replaced and not covered.
TEST_F(RootViewControllerTest, MoreResultsEndsOnTheResultsListRightAboveHome)
{
    launch();
    pushDifficulty();
    NotificationCenter::defaultCenter().post(QStringLiteral("EVENT_DISPLAY_MORE_RESULTS"));
    ASSERT_EQ(nav->viewControllers().size(), 2u);
    EXPECT_EQ(nav->viewControllers().front().get(), homeMenu);
    auto* list = dynamic_cast<ExerciseListViewController*>(nav->viewControllers().back().get());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->m_iType, 2);
}

TEST_F(RootViewControllerTest, ResultsButtonPushesTheResultsList)
{
    launch();
    homeMenu->result_o->click();
    ASSERT_EQ(nav->viewControllers().size(), 2u);
    auto* list = dynamic_cast<ExerciseListViewController*>(nav->viewControllers().back().get());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->layoutName(), QStringLiteral("ExerciseListViewController"));
    EXPECT_EQ(list->m_iType, 2);
    // Lets the list settle and waits for queued background work, so that none of it runs on into
    // the next test.
    advance(1);
    WorkQueue::finishAll();
}

// Resizes the window in both resting states of the popup, since each has its own rule: a shown
// popup must fill the new bounds, a dismissed one must stay below them.
TEST_F(RootViewControllerTest, PopupKeepsCoveringTheHomeMenuWhenTheWindowResizes)
{
    const QByteArray popups(kPopups);
    usePopups(&popups);
    launch();
    post(QStringLiteral("1"));
    advance(1);
    ASSERT_TRUE(popupCoversHome());
    QWidget* window = homeMenu->view()->window();
    window->resize(window->width() + 60, window->height() + 40);
    advance(0.1);
    EXPECT_TRUE(popupCoversHome());
    popup()->m_ctrlBtnNo->click();
    advance(1);
    // Only the height grows here. If the home view went from 480 to 580, a popup left at y = 480
    // would show in the lowest 100 pixels, so its y has to follow to 580.
    window->resize(window->width(), window->height() + 100);
    advance(0.1);
    EXPECT_EQ(View::frame(popup()).y(), View::bounds(homeMenu->view()).height());
}

TEST_F(RootViewControllerTest, EveryAppearanceClearsTheBadgeAndRefreshesOncePerDate)
{
    // Stored before launch() because the first appearance already reads it when it decides on the
    // schedule.
    Preferences::standard().setString(QStringLiteral("IS_NOTIFY"), QStringLiteral("YES"));
    Log::Capture log;
    launch();
    EXPECT_EQ(fakes.badge->numbers.count(-1), 2); // the refresh's own clearing and the schedule's
    EXPECT_EQ(fakes.notifications->removeAllCalls, 1);
    EXPECT_EQ(fakes.notifications->pending.size(), 10);
    // No date has been stored yet, so the comparison value is logged as empty and the nil branch
    // is taken.
    EXPECT_TRUE(log.contains(QStringLiteral("Check_Assign_Notifications day '2024-03-03' value ''")));
    EXPECT_TRUE(log.contains(QStringLiteral("Check_Assign_Notifications value nil")));
    EXPECT_EQ(Preferences::standard().stringForKey(QStringLiteral("NOTIFY_LAST_UPDATE")),
              QStringLiteral("2024-03-03"));

    // Back on the home menu later the same day: the badge goes, the schedule stays.
    fakes.badge->numbers.clear();
    // Pushing a screen and popping it again is how the test makes the home menu appear a second
    // time without a new start.
    pushDifficulty();
    nav->popViewControllerAnimated(false);
    advance(1);
    // The list was emptied just before, so one exact element proves a single clearing; a new
    // schedule would have added a second one.
    EXPECT_EQ(fakes.badge->numbers, QList<int>{-1});
    EXPECT_EQ(fakes.notifications->removeAllCalls, 1);
    EXPECT_TRUE(log.contains(QStringLiteral("Check_Assign_Notifications value equal")));

    // The same day of the next month is another day.
    setNow(QDateTime(QDate(2024, 4, 3), QTime(8, 0)));
    pushDifficulty();
    nav->popViewControllerAnimated(false);
    advance(1);
    EXPECT_EQ(fakes.notifications->removeAllCalls, 2);
    EXPECT_EQ(fakes.notifications->pending.size(), 10);
    // The first pending entry falls on the new day, which shows that the old entries were replaced
    // and not kept alongside new ones.
    EXPECT_EQ(fakes.notifications->pending.first().trigger.date, QDate(2024, 4, 3));
    EXPECT_EQ(Preferences::standard().stringForKey(QStringLiteral("NOTIFY_LAST_UPDATE")),
              QStringLiteral("2024-04-03"));
}

// Calls the check directly with different stored dates, today being 2024-03-03. Only the identical
// text counts as equal, and today's date is stored afterwards in either case.
TEST_F(RootViewControllerTest, DailyRefreshComparesTheWholeDate)
{
    launch();
    struct Case
    {
        const char* name;
        const char* stored;
        bool refreshes;
        const char* line;
    };
    // Each unequal row would slip through a looser comparison: by day and month without the year,
    // by day alone, or by numeric value. The row with other digits spells today's date in
    // Arabic-Indic digits, so it differs as text only.
    const Case cases[] = {
        {"today", "2024-03-03", false, "Check_Assign_Notifications value equal"},
        {"same day of an earlier month", "2024-02-03", true, "Check_Assign_Notifications value not equal"},
        {"same day of an earlier year", "2023-03-03", true, "Check_Assign_Notifications value not equal"},
        {"the day of the month alone", "3", true, "Check_Assign_Notifications value not equal"},
        {"other digits", "\u0662\u0660\u0662\u0664-\u0660\u0663-\u0660\u0663", true,
         "Check_Assign_Notifications value not equal"},
        {"empty", "", true, "Check_Assign_Notifications value not equal"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Preferences::standard().setString(QStringLiteral("NOTIFY_LAST_UPDATE"), QString::fromUtf8(c.stored));
        // The counter keeps running over the launch and the earlier rows, so each row is judged by
        // its difference.
        const int before = fakes.notifications->removeAllCalls;
        Log::Capture log;
        homeMenu->Check_Assign_Notifications();
        EXPECT_EQ(fakes.notifications->removeAllCalls - before, c.refreshes ? 1 : 0);
        EXPECT_TRUE(log.contains(QStringLiteral("Check_Assign_Notifications day '2024-03-03' value '%1'")
                                     .arg(QString::fromUtf8(c.stored))));
        EXPECT_TRUE(log.contains(QString::fromUtf8(c.line)));
        EXPECT_EQ(Preferences::standard().stringForKey(QStringLiteral("NOTIFY_LAST_UPDATE")),
                  QStringLiteral("2024-03-03"));
    }
}

// The improve button needs a matching version and a status that is ready or becomes ready with
// this launch; a stored "3" makes this the fourth. The news button is hidden by the exact text
// "OVER" alone, so an empty value and "over" both leave it showing.
TEST_F(RootViewControllerTest, ImproveAndNewsButtonsShowWhileTheirPromptsAreDue)
{
    const QString current = ImproveDisplayChecker::getCurrentVersion();
    // One launch each, with what the preferences hold before it.
    struct Case
    {
        const char* name;
        const char* version;
        const char* status;
        const char* news;
        bool improve;
        bool newsShown;
    };
    // A null pointer means that the key is absent, which is not the same as the empty text in the
    // "still ready" row. The word "current" is replaced by the real version below.
    const Case cases[] = {
        {"fresh install", nullptr, nullptr, nullptr, false, true},
        {"second launch", "current", "1", nullptr, false, true},
        {"fourth launch", "current", "3", nullptr, true, true},
        {"still ready", "current", "READY", "", true, true},
        {"answered", "current", "OVER", "OVER", false, false},
        {"ready for an older version", "0.9_1", "READY", "OVER", false, false},
        {"news holding another text", "current", "2", "over", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Preferences& prefs = Preferences::standard();
        // A launch updates these keys, so the remains of one row would decide the outcome of the
        // next.
        for (const char* key : {"IMPROVE_APP_VESRION", "IMPROVE_APP_STATUS", "NEWS_APP_STATUS3"})
            prefs.remove(QString::fromLatin1(key));
        if (c.version)
            Utility::saveInDefault(QStringLiteral("IMPROVE_APP_VESRION"),
                                   qstrcmp(c.version, "current") == 0 ? current
                                                                      : QString::fromLatin1(c.version));
        if (c.status)
            Utility::saveInDefault(QStringLiteral("IMPROVE_APP_STATUS"), QString::fromLatin1(c.status));
        if (c.news)
            Utility::saveInDefault(QStringLiteral("NEWS_APP_STATUS3"), QString::fromLatin1(c.news));
        launch();
        // isHidden() reports the button's own state, independent of whether its window is on
        // screen, which isVisible() would mix in.
        EXPECT_EQ(!homeMenu->m_ctrlBtnImprove->isHidden(), c.improve);
        EXPECT_EQ(!homeMenu->m_ctrlBtnNews->isHidden(), c.newsShown);
        // Every appearance asks again.
        Utility::saveInDefault(QStringLiteral("NEWS_APP_STATUS3"), QStringLiteral("OVER"));
        pushDifficulty();
        nav->popViewControllerAnimated(false);
        advance(1);
        EXPECT_TRUE(homeMenu->m_ctrlBtnNews->isHidden());
        Application::shared().resetForTesting();
    }
}

// Goes through the menu in one run. Each pushed screen is popped before the next click, so the top
// controller is the one that click opened.
TEST_F(RootViewControllerTest, MenuButtonsOpenTheirScreens)
{
    launch();
    homeMenu->info_o->click();
    advance(1);
    EXPECT_NE(dynamic_cast<InfoListViewController*>(nav->topViewController()), nullptr);
    nav->popToRootViewControllerAnimated(false);

    homeMenu->otherapp_o->click();
    advance(1);
    auto* others = dynamic_cast<OtherAppListViewCtrler*>(nav->topViewController());
    ASSERT_NE(others, nullptr);
    EXPECT_EQ(others->m_iGroupNumber, -1);
    nav->popToRootViewControllerAnimated(false);

    homeMenu->view()->findChild<Button*>(QStringLiteral("tipsButton"))->click();
    advance(1);
    auto* tips = dynamic_cast<InfoViewController*>(nav->topViewController());
    ASSERT_NE(tips, nullptr);
    EXPECT_TRUE(tips->m_bIsTipsPage);
    // The app object must hold the same controller that is on the stack, not a second one.
    EXPECT_EQ(app->InfoView().get(), tips);
    nav->popToRootViewControllerAnimated(false);
    advance(1);

    // The prompts are presented over the whole window, not pushed.
    homeMenu->m_ctrlBtnNews->click();
    advance(1);
    EXPECT_EQ(nav->viewControllers().size(), 1u);
    EXPECT_NE(qobject_cast<NewsViewController*>(nav->presentedViewController()), nullptr);
    // The first prompt has to be gone before the next click, otherwise the presented controller
    // could still be the news.
    nav->dismissViewControllerAnimated(false);
    // The improve button is hidden on a first launch, but a click sent from code reaches its
    // action all the same.
    homeMenu->m_ctrlBtnImprove->click();
    advance(1);
    auto* improve = qobject_cast<ImproveViewController*>(nav->presentedViewController());
    ASSERT_NE(improve, nullptr);
    EXPECT_EQ(improve->modalPresentationStyle(), ViewController::PresentationStyle::FullScreen);
}

// Pictures for a person to look at: MIDLINE_SHOTS=/tmp/shots test_app --gtest_filter=*Png*
TEST_F(RootViewControllerTest, RendersToPng)
{
    // Without the variable the test still renders each idiom and checks that a picture results;
    // only the saving and the popup shot are skipped.
    const QString folder = qEnvironmentVariable("MIDLINE_SHOTS");
    qApp->setStyleSheet(Bundle::main().text(QStringLiteral("theme.qss"))); // as the app starts
    for (const Device::Idiom idiom : {Device::Idiom::Phone, Device::Idiom::Pad}) {
        Device::setIdiom(idiom);
        launch();
        const QString suffix = idiom == Device::Idiom::Pad ? QStringLiteral("pad") : QStringLiteral("phone");
        const QImage shot = homeMenu->view()->window()->grab().toImage();
        EXPECT_FALSE(shot.isNull());
        if (!folder.isEmpty()) {
            shots::saveSizes(homeMenu->view(), QStringLiteral("RootViewController_") + suffix);
            NotificationCenter::defaultCenter().post(QStringLiteral("EVENT_DISPLAY_CMN_POPUP_ALERT"),
                                                     QStringLiteral("1"));
            // Gives the slide-in time to finish, so the picture shows the popup in its final
            // place.
            advance(1);
            shots::saveSizes(homeMenu->view(), QStringLiteral("AlertGUIView_") + suffix);
        }
        Application::shared().resetForTesting();
    }
    // The style sheet belongs to the one QApplication of the process and would change the look and
    // sizes in later tests.
    qApp->setStyleSheet(QString());
}

} // namespace
