// A whole workout through the real layouts, real clicks, the real bundle and real files.
#include "app/ExercisesAppDelegate.h"
#include "app/RootViewController.h"
#include "data/Globals.h"
#include "data/SessionSelectorUtility.h"
#include "data/SqliteDatabase.h"
#include "menus/AlertGUIView.h"
#include "platform/Alert.h"
#include "platform/Button.h"
#include "platform/Device.h"
#include "platform/Format.h"
#include "platform/Label.h"
#include "platform/NavigationController.h"
#include "platform/PickerView.h"
#include "platform/Preferences.h"
#include "platform/StoreReview.h"
#include "platform/Strings.h"
#include "platform/TableView.h"
#include "platform/Window.h"
#include "tests/support/AppTest.h"
#include "workout/ExerciseViewController.h"
#include "workout/RestpageViewController.h"
#include "workout/SessionEndViewController.h"
#include "workout/StartPreviewViewController.h"

#include <QApplication>
#include <QFileInfo>
#include <sqlite3.h>

namespace {

// Drives the app only by the names of its controls, as a user would by sight, and reads the
// outcome from labels, globals and the database. The helpers build on each other: startSession()
// delivers the player that doExercise() needs.
class WorkoutTest : public AppTest
{
protected:
    // Hides the base version to add half a second, so that the home menu is ready for the first
    // click.
    void launch()
    {
        AppTest::launch();
        advance(0.5);
    }

    NavigationController& nav() { return *app->navigationController(); }
    ViewController* top() { return nav().topViewController(); }
    void click(ViewController* screen, const char* name)
    {
        // The checks before the click stand in for what a user can do, because a click sent from
        // code would also reach a hidden button. Visibility is judged relative to the screen's own
        // view, so windows above it do not matter.
        Button* button = child<Button>(*screen, name);
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->isVisibleTo(screen->view())) << name;
        ASSERT_TRUE(button->isEnabled()) << name;
        button->click();
    }
    QString text(ViewController* screen, const char* name)
    {
        Label* label = child<Label>(*screen, name);
        // A missing label gives an empty string, so the comparison in the caller fails with a
        // readable message instead of crashing.
        return label ? label->text() : QString();
    }

    // From the home menu through the preview to a running player.
    ExerciseViewController* startSession()
    {
        // Uses EXPECT and a null return because ASSERT works only in functions that return void.
        // Callers therefore have to check the pointer before they use it.
        click(top(), "start_o");
        advance(1.0);
        auto* preview = dynamic_cast<StartPreviewViewController*>(top());
        EXPECT_NE(preview, nullptr);
        if (!preview)
            return nullptr;
        click(preview, "m_ctrlBtnStart");
        advance(1.0);
        auto* player = dynamic_cast<ExerciseViewController*>(top());
        EXPECT_NE(player, nullptr);
        return player;
    }

    // One exercise: countdown, exercise time, rest page with a picked count saved.
    void doExercise(ExerciseViewController* player, int count, int exerciseSeconds)
    {
        // The list of played sounds grows over the whole test, so the checks look only at what
        // follows this position. With 35 seconds of exercise the timeline is 3 s of countdown, 35
        // s of exercise, 1 s until the rest page and 1 s after Next, or 40 virtual seconds in all.
        const int soundsBefore = int(fakes.sounds->played.size());
        click(player, "startT_o");
        EXPECT_EQ(text(player, "m_ctrlStartCountDown"), L("Lang_CountDown_1"));
        advance(1.0);
        EXPECT_EQ(text(player, "m_ctrlStartCountDown"), L("Lang_CountDown_2"));
        advance(1.0);
        EXPECT_EQ(text(player, "m_ctrlStartCountDown"), L("Lang_CountDown_3"));
        advance(1.0);
        // Exactly one sound may have been played when the countdown ends, and the full exercise
        // time must still be on the label.
        ASSERT_EQ(fakes.sounds->played.mid(soundsBefore), QStringList{QStringLiteral("start.wav")});
        EXPECT_EQ(text(player, "times_left"), format(L("Lang_TimeLeft_i_Sec"), exerciseSeconds));
        // Stops one second short of the end: after 34 of 35 seconds the label reads 1 and the
        // closing sound must not have come early.
        advance(exerciseSeconds - 1);
        EXPECT_EQ(text(player, "times_left"), format(L("Lang_TimeLeft_i_Sec"), 1));
        advance(1.0);
        EXPECT_EQ(fakes.sounds->played.mid(soundsBefore),
                  (QStringList{QStringLiteral("start.wav"), QStringLiteral("Ding.wav")}));
        advance(1.0);
        auto* rest = dynamic_cast<RestpageViewController*>(top());
        ASSERT_NE(rest, nullptr);
        PickerView* picker = child<PickerView>(*rest, "singlePicker");
        ASSERT_NE(picker, nullptr);
        // Picker rows count from zero and the first one stands for 1, so a count of 11 is row 10.
        picker->userSelectRow(count - 1, 0);
        click(rest, "save_o");
        EXPECT_EQ(child<Button>(*rest, "save_o")->title(), L("Lang_Saved"));
        // After the first five exercises this returns to the player with the next one loaded;
        // after the sixth the rest page presents the session end.
        click(rest, "nextexe_o");
        advance(1.0);
    }

    QStringList storedRows()
    {
        // Reads the file through its own read-only handle instead of the app's database class, so
        // the result is what was really written. If the open or the prepare fails, the statement
        // stays null, the loop ends at once and the list is empty.
        QStringList rows;
        sqlite3* db = nullptr;
        sqlite3_open_v2(app->userDataDBPath().toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(
            db,
            "select ExerciseId, ExerciseDate, ExerciseTime, Achieved from Achievement order by AchievementId",
            -1, &st, nullptr);
        while (sqlite3_step(st) == SQLITE_ROW) {
            // Each row becomes exercise id, date, time and achieved count, joined by bars. Both
            // texts go into one arg() call so that a percent sign in the first cannot be taken for
            // a placeholder of the second.
            rows << QStringLiteral("%1|%2|%3|%4")
                        .arg(sqlite3_column_int(st, 0))
                        .arg(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1))),
                             QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 2))))
                        .arg(sqlite3_column_int(st, 3));
        }
        // The order matters: sqlite3_close() refuses to close a connection that still has an
        // unfinalized statement.
        sqlite3_finalize(st);
        sqlite3_close(db);
        return rows;
    }
};

// Follows one session from the gender question to the stored rows. The stored index counts from
// zero while labels and plan keys count from one, so a stored 2 leads to session 3 throughout.
TEST_F(WorkoutTest, AWholeSessionFromHomeMenuToPopup)
{
    // Session 3 of the plan names a popup.
    Preferences::standard().setInteger(QStringLiteral("StartSession"), 2);
    launch();
    ASSERT_NE(dynamic_cast<RootViewController*>(top()), nullptr);

    // Queued before the click because the question appears inside startSession(), where the test
    // has no chance to answer it.
    Alert::setNextAnswer(0); // "Male"
    ExerciseViewController* player = startSession();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(g_iGender, 1);
    EXPECT_TRUE(Preferences::standard().boolForKey(QStringLiteral("Male")));
    EXPECT_EQ(g_iSessionIndex, 2);
    EXPECT_EQ(text(player, "Session_no"), format(L("Lang_Session_i"), 3));
    if (Alert::current()) // the start hint of the first sessions
        Alert::current()->clickButton(0);

    // Asked for gender 1, to match the answer given above. The plan maps the session number as
    // text to a comma-separated list of exercise ids.
    const QMap<QString, QString> sessions = SessionSelectorUtility::getSessionInfos(1);
    const QStringList ids = sessions.value(QStringLiteral("3")).split(QLatin1Char(','));
    ASSERT_EQ(ids.size(), 6);
    // Each exercise saves a different count, 11 up to 16, so that a swapped, lost or repeated row
    // shows in the comparison at the end.
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(g_iExerciseId, ids[i].toInt());
        doExercise(player, 11 + i, 35);
        // A failed ASSERT leaves only the helper, so the loop has to ask for it and stop by
        // itself.
        if (HasFatalFailure())
            return;
        // Left out for the sixth exercise, after which the session end is presented and the player
        // does not come back.
        if (i < 5) {
            ASSERT_EQ(top(), player);
        }
    }

    // The sixth rest page's Next presents the session end.
    auto* rest = app->Restpage().get();
    ASSERT_NE(rest, nullptr);
    auto* end = dynamic_cast<SessionEndViewController*>(rest->presentedViewController());
    ASSERT_NE(end, nullptr);
    TableView* results = child<TableView>(*end, "m_ctrlTable");
    ASSERT_NE(results, nullptr);
    EXPECT_EQ(results->numberOfRowsInSection(0), 6);
    // Completion is looked up by the session number 3, while the index now holds 3 because it has
    // moved on to the next session, number 4.
    EXPECT_TRUE(SessionSelectorUtility::isSessionCompleted(3));
    EXPECT_EQ(g_iSessionIndex, 3);

    click(end, "m_ctrlBtnContinue");
    // Covers both the way back to the home menu and the slide-in of the popup, which has to be in
    // its final place for the geometry check.
    advance(2.0);
    EXPECT_EQ(nav().viewControllers().size(), 1u);
    auto* home = dynamic_cast<RootViewController*>(top());
    ASSERT_NE(home, nullptr);
    AlertGUIView* popup = home->view()->findChild<AlertGUIView*>();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->isVisible());
    EXPECT_EQ(popup->geometry(), home->view()->rect());
    EXPECT_EQ(popup->m_iAlertTag, 1);

    // Exactly the six rows, with the picked counts, at the virtual clock's minutes.
    const QStringList rows = storedRows();
    ASSERT_EQ(rows.size(), 6);
    // Rows come in the order they were inserted, so row i must match exercise i of the plan: the
    // first one has to hold ids[0] and 11, the last ids[5] and 16.
    for (int i = 0; i < 6; ++i) {
        const QStringList fields = rows[i].split(QLatin1Char('|'));
        EXPECT_EQ(fields[0], ids[i]);
        EXPECT_EQ(fields[1], QStringLiteral("2024-03-03"));
        EXPECT_EQ(fields[3].toInt(), 11 + i);
    }

    // The session index is written to the preferences when the app is sent to the background, so
    // the test triggers that before reading it back.
    Application::shared().notifyResignActive();
    EXPECT_EQ(Preferences::standard().integerForKey(QStringLiteral("StartSession")), 3);
    EXPECT_EQ(SqliteDatabase::openConnections(), 0);
}

// A stored 6 selects session 7, whose ids are taken from the plan for gender 2. The walk goes
// forward to the last exercise, back to the first and then out of the session.
TEST_F(WorkoutTest, StoredGenderSkipsTheQuestionAndNextPreviousWalkTheSession)
{
    Preferences::standard().setBool(QStringLiteral("Male"), false);
    Preferences::standard().setInteger(QStringLiteral("StartSession"), 6);
    launch();
    ExerciseViewController* player = startSession();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(Alert::shownCount(), 0); // no gender question, no hint after session 5
    EXPECT_EQ(g_iGender, 2);
    const QStringList ids =
        SessionSelectorUtility::getSessionInfos(2).value(QStringLiteral("7")).split(QLatin1Char(','));
    // Starts at 1 because the player already shows ids[0]. Five clicks reach ids[5], the last
    // exercise, where the button changes to its finish title.
    for (int i = 1; i < 6; ++i) {
        click(player, "next_o");
        EXPECT_EQ(g_iExerciseId, ids[i].toInt());
    }
    EXPECT_EQ(child<Button>(*player, "next_o")->title(), L("Lang_FINISH"));
    click(player, "previous_o");
    EXPECT_EQ(child<Button>(*player, "next_o")->title(), L("Lang_NEXT"));
    EXPECT_EQ(g_iExerciseId, ids[4].toInt());
    // One step back has already been made, from index 5 to 4, so four more end exactly at 0.
    for (int i = 0; i < 4; ++i)
        click(player, "previous_o");
    EXPECT_EQ(g_iExerciseIndex, 0);
    click(player, "previous_o"); // before the first exercise: home, one session back
    advance(1.0);
    EXPECT_EQ(g_iSessionIndex, 5);
    EXPECT_NE(dynamic_cast<RootViewController*>(top()), nullptr);
}

// Leaves the player one second into the three-second countdown. Unlike stepping back before the
// first exercise, this keeps the session index as it was.
TEST_F(WorkoutTest, ReturnDuringTheCountdownStopsEverything)
{
    Preferences::standard().setBool(QStringLiteral("Male"), true);
    Preferences::standard().setInteger(QStringLiteral("StartSession"), 8);
    launch();
    ExerciseViewController* player = startSession();
    ASSERT_NE(player, nullptr);
    click(player, "startT_o");
    advance(1.0);
    click(player, "finish_o");
    // Longer than the rest of the countdown and a whole exercise together, so a timer still
    // running would have played a sound by now.
    advance(60.0);
    EXPECT_TRUE(fakes.sounds->played.isEmpty());
    EXPECT_NE(dynamic_cast<RootViewController*>(top()), nullptr);
    EXPECT_EQ(g_iSessionIndex, 8);
    EXPECT_TRUE(storedRows().isEmpty());
}

// Two sessions in a row are needed, because the review request depends on the high rating given
// after the first of them. A stored 1 makes that session 2.
TEST_F(WorkoutTest, EnjoymentPromptAfterPositionTwoThenReviewAfterPositionThree)
{
    Preferences::standard().setBool(QStringLiteral("Male"), true);
    Preferences::standard().setInteger(QStringLiteral("StartSession"), 1);
    launch();
    // Session 2: skip through with Next; the session end asks how the user enjoys the app.
    ExerciseViewController* player = startSession();
    ASSERT_NE(player, nullptr);
    // Five clicks move through the exercises; the sixth falls on the finish title and ends the
    // session.
    for (int i = 0; i < 6; ++i)
        click(player, "next_o");
    advance(1.0);
    auto* end = dynamic_cast<SessionEndViewController*>(player->presentedViewController());
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(Preferences::standard().stringForKey(QStringLiteral("END_SESSION_END_ENJOY_SHOWN")),
              QStringLiteral("YES"));
    // Used only for the failure message, to tell a missing prompt from one that lacks the expected
    // answer.
    QWidget* prompt = end->view()->findChild<QWidget*>(QStringLiteral("SessionEndHowView"));
    Button* green = nullptr;
    // The answer is recognised by the action it triggers, not by an object name.
    for (Button* b : end->view()->findChildren<Button*>())
        if (b->property("action").toString() == QStringLiteral("btnClickGreen"))
            green = b;
    ASSERT_NE(green, nullptr) << (prompt ? "prompt without a green answer" : "no prompt");
    green->click();
    advance(3.0);
    EXPECT_EQ(Preferences::standard().stringForKey(QStringLiteral("END_SESSION_RATED_HIGH_GREEN")),
              QStringLiteral("YES"));
    click(end, "m_ctrlBtnContinue");
    advance(2.0);

    // Session 3 (position 3): the review request, once.
    player = startSession();
    ASSERT_NE(player, nullptr);
    if (Alert::current())
        Alert::current()->clickButton(0);
    for (int i = 0; i < 6; ++i)
        click(player, "next_o");
    advance(1.0);
    EXPECT_EQ(StoreReview::requestCount(), 1);
    EXPECT_EQ(Preferences::standard().stringForKey(QStringLiteral("REVIEW_CONTROLLER_SHOWN")),
              QStringLiteral("YES"));
}

// What a left screen leaves behind: nothing once it is gone, on either idiom.
class WorkoutLeakTest : public WorkoutTest, public ::testing::WithParamInterface<Device::Idiom>
{
protected:
    // Two separate counts, because a controller may be freed while some of its widgets live on, or
    // the other way round.
    struct Census
    {
        int screens;
        int widgets;
    };
    // allWidgets() covers the whole process, so widgets that lost their parent without being
    // deleted are counted too.
    static Census census() { return {ViewController::liveCount(), int(QApplication::allWidgets().size())}; }

    // A whole session through its timers and rest pages, then Continue back to the home menu.
    void wholeSession()
    {
        // Plays all six exercises instead of skipping them, so the timers and rest pages, which
        // could keep a screen alive, take part in the count.
        ExerciseViewController* player = startSession();
        ASSERT_NE(player, nullptr);
        if (Alert::current())
            Alert::current()->clickButton(0);
        for (int i = 0; i < 6; ++i) {
            doExercise(player, 10 + i, 35);
            ASSERT_FALSE(HasFatalFailure());
        }
        auto* end = dynamic_cast<SessionEndViewController*>(app->Restpage()->presentedViewController());
        ASSERT_NE(end, nullptr);
        click(end, "m_ctrlBtnContinue");
        advance(2.0);
        // Confirms that the session was really left, as a census taken on another screen would
        // compare different things.
        ASSERT_NE(dynamic_cast<RootViewController*>(top()), nullptr);
    }
};

// Measures first after short visits and then after full sessions. The first part must return to
// the exact baseline, the second may keep the two screens held by the application object.
TEST_P(WorkoutLeakTest, LeftScreensAreFreed)
{
    Device::setIdiom(GetParam());
    Preferences::standard().setBool(QStringLiteral("Male"), true);
    Preferences::standard().setInteger(QStringLiteral("StartSession"), 6);
    launch();
    // The baseline is taken after launch() has settled, so the widgets of the home menu itself are
    // part of it.
    const Census home = census();

    // In and out of the preview and the difficulty screen.
    for (int round = 0; round < 3; ++round) {
        click(top(), "start_o");
        advance(1.0);
        // Makes sure that the preview was really opened; a click without effect would leave the
        // counts unchanged and pass unnoticed.
        ASSERT_NE(dynamic_cast<StartPreviewViewController*>(top()), nullptr);
        click(top(), "m_ctrlBtnBack");
        advance(1.0);
        click(top(), "difficultyButton");
        advance(1.0);
        ASSERT_EQ(nav().viewControllers().size(), 2u);
        top()->performAction(QStringLiteral("back"));
        advance(1.0);
        // Every round is compared with the same baseline, so even one screen left behind per visit
        // shows up in the first round and the number names the round.
        EXPECT_EQ(census().screens, home.screens) << "round " << round;
        EXPECT_EQ(census().widgets, home.widgets) << "round " << round;
        EXPECT_FALSE(app->window()->findChild<QWidget*>(QStringLiteral("busyOverlay")));
    }

    // The application object keeps the last player and rest page until the next session replaces
    // them; nothing else of a session stays.
    wholeSession();
    ASSERT_FALSE(HasFatalFailure());
    const Census afterOne = census();
    // The two extra screens are the kept player and rest page. With 1 screen at home this gives 3,
    // and after the second session it must be 3 again, not 5.
    EXPECT_EQ(afterOne.screens, home.screens + 2);
    wholeSession();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(census().screens, afterOne.screens);
    // Compared with the first session and not with home, since the two kept screens bring their
    // widgets along.
    EXPECT_EQ(census().widgets, afterOne.widgets);
}

INSTANTIATE_TEST_SUITE_P(Idioms, WorkoutLeakTest, ::testing::Values(Device::Idiom::Phone, Device::Idiom::Pad),
                         [](const ::testing::TestParamInfo<Device::Idiom>& info) {
                             // The returned text becomes part of the test name, which must be
                             // unique within the suite and may hold no spaces or punctuation.
                             return info.param == Device::Idiom::Pad ? "Pad" : "Phone";
                         });

} // namespace
