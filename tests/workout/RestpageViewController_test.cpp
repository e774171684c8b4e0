/*
 * Tests the rest page shown between exercises: the picker for the achieved amount, the countdown,
 * Save, and Next, which leads to the following exercise or the session end. Some tests build the
 * page directly with openRestpage(), while those on RestpageAfterExercise reach it by running an
 * exercise in a real player. The page shares globals with the player, such as the exercise id, the
 * next name and the finished flag, so direct tests set these before they create it. Results are
 * checked in two places: the rows in the user database, which Save writes, and the app's session
 * results, which Next completes with a zero if nothing was saved.
 */
#include "tests/workout/WorkoutScreenTest.h"

#include "data/UserDatabase.h"
#include "platform/Application.h"
#include "platform/Bundle.h"
#include "platform/PickerView.h"
#include "platform/Preferences.h"
#include "workout/SessionEndViewController.h"

#include <QApplication>
#include <QFile>

namespace {

// Date and time stay as text so that the tests can check the stored format itself, for example
// "09:05" with its leading zero.
struct AchievementRow
{
    int exerciseId;
    QString date;
    QString time;
    int achieved;
};

class RestpageTest : public WorkoutScreenTest
{
protected:
    // A rest page as the player leaves it, for the exercise just done.
    std::shared_ptr<RestpageViewController>
    openRestpage(int exerciseId, const QString& layout = QStringLiteral("RestpageViewController"),
                 int popupTag = 0)
    {
        // Set before the page is built, so that the page finds the right exercise however early it
        // reads the global.
        g_iExerciseId = exerciseId;
        auto page = std::make_shared<RestpageViewController>(layout);
        page->setM_iPopupTag(popupTag);
        app->setRestpage(page);
        nav()->pushViewController(page, true);
        // Gives the animated push time to finish. A second of the rest time passes too, so the
        // countdown test doesn't open its page this way.
        advance(1.0);
        return page;
    }

    QList<AchievementRow> rows() const
    {
        QList<AchievementRow> result;
        // Opens its own read-only connection, so the tests see what was really written to the file
        // and can't change it. The statement is declared after the database and is therefore
        // destroyed before it on return.
        SqliteDatabase db(app->userDataDBPath(), SqliteDatabase::Mode::ReadOnly);
        SqliteStatement st(
            db, QStringLiteral("select ExerciseId, ExerciseDate, ExerciseTime, Achieved from Achievement"));
        while (st.step())
            result.append({st.columnInt(0), st.columnText(1), st.columnText(2), st.columnInt(3)});
        return result;
    }

    const QList<ST_SessionResult>& results() const { return app->m_arrSessionResult(); }
};

TEST_F(RestpageTest, PickerOffersOneToNinetyNinePresetToTheTarget)
{
    launch();
    // The three results of 15 differ in their minute, 8:00 to 8:02, so they are separate entries.
    // With them exercise 2 is preset to 15, while exercise 1, which gets none here, is preset to
    // 10.
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(UserDatabase::insertAchievement(app->userDataDBPath(), 2,
                                                    QDateTime(QDate(2024, 3, 1), QTime(8, i)), 15));
    // Rows count from 0 and titles from 1, so row 14 shows "15" and the last row, 98, shows "99".
    const struct
    {
        int exerciseId;
        int row;
    } cases[] = {{1, 9}, {2, 14}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.exerciseId);
        auto page = openRestpage(c.exerciseId);
        auto* picker = child<PickerView>(*page, "singlePicker");
        EXPECT_EQ(picker->numberOfComponents(), 1);
        EXPECT_EQ(picker->numberOfRowsInComponent(0), 99);
        EXPECT_EQ(picker->selectedRowInComponent(0), c.row);
        EXPECT_EQ(picker->titleShown(c.row, 0), QString::number(c.row + 1));
        EXPECT_EQ(picker->titleShown(0, 0), QStringLiteral("1"));
        EXPECT_EQ(picker->titleShown(98, 0), QStringLiteral("99"));
        EXPECT_EQ(picker->colorShown(98, 0), Bundle::main().color(QStringLiteral("White")));
        // Takes the page off the stack so that the next pass opens its own on the same base.
        nav()->popViewControllerAnimated(false);
    }
}

TEST_F(RestpageTest, AsksForSecondsOnlyForExerciseZero)
{
    launch();
    // Fills the "next exercise" line of the pages opened below, so it has to be set before the
    // first one.
    g_strNextExerciseName = QStringLiteral("Crunch");
    const struct
    {
        int exerciseId;
        const char* question;
    } cases[] = {
        {0, "Lang_HowManySecAchieved"}, {1, "Lang_HowManyRepCompleted"}, {7, "Lang_HowManyRepCompleted"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.exerciseId);
        auto page = openRestpage(c.exerciseId);
        EXPECT_EQ(child<Label>(*page, "enterhowmany_o")->text(), L(c.question));
        EXPECT_EQ(child<Label>(*page, "next_ex")->text(),
                  format(L("Lang_NextExercise"), QStringLiteral("Crunch")));
        EXPECT_EQ(child<Label>(*page, "m_ctrlLblTitle")->text(), L("Lang_RestPage_Title"));
        EXPECT_EQ(child<Label>(*page, "m_ctrlLblTimeRemain")->text(), L("Lang_RestPage_TimeRemain"));
        EXPECT_EQ(child<Button>(*page, "save_o")->title(), L("Lang_RestPage_Save"));
        EXPECT_EQ(child<Button>(*page, "nextexe_o")->title(), L("Lang_RestPage_Next"));
        nav()->popViewControllerAnimated(false);
    }
}

struct RestCase
{
    int stored; // -1: nothing stored
    int seconds;
};

class RestpageRestTime : public RestpageTest, public ::testing::WithParamInterface<RestCase>
{
};

TEST_P(RestpageRestTime, CountsDownToZeroAndWaits)
{
    // Stored before the launch so that the app starts with it. With -1 the key stays unset, which
    // covers the default of 20 seconds.
    if (GetParam().stored >= 0)
        Preferences::standard().setInteger(QStringLiteral("Difficulty"), GetParam().stored);
    launch();
    g_iExerciseId = 1;
    auto page = std::make_shared<RestpageViewController>(QStringLiteral("RestpageViewController"));
    app->setRestpage(page);
    // Pushed without animation and without advance(), so the label can be checked before the first
    // second has passed.
    nav()->pushViewController(page, false);
    Label* remaining = child<Label>(*page, "remtime_o");
    EXPECT_EQ(remaining->text(), QString::number(GetParam().seconds));
    // Checks each second. With 25 seconds the label goes from "25" to "24" after the first step
    // and reaches "0" after the 25th. ASSERT ends the run at the first wrong value instead of
    // failing on each later one.
    for (int left = GetParam().seconds - 1; left >= 0; --left) {
        advance(1.0);
        ASSERT_EQ(remaining->text(), QString::number(left));
    }
    // Well past the end the label must stay at "0" and not turn negative, and the page must wait
    // for the user.
    advance(30.0);
    EXPECT_EQ(remaining->text(), QStringLiteral("0"));
    EXPECT_EQ(page->presentedViewController(), nullptr);
    EXPECT_EQ(topRestpage(), page.get()) << "no automatic step";
}

// The seconds name the cases because GoogleTest wants unique names without characters such as the
// minus sign in -1. Two cases with the same seconds would clash.
INSTANTIATE_TEST_SUITE_P(Difficulties, RestpageRestTime,
                         ::testing::Values(RestCase{-1, 20}, RestCase{0, 25}, RestCase{2, 10}),
                         [](const auto& info) { return "Seconds" + std::to_string(info.param.seconds); });

// Both layouts, each with the session end of its idiom after the session's last exercise.
TEST_F(RestpageTest, BothLayoutsSaveAndFinishIntoTheirIdiomsSessionEnd)
{
    const struct
    {
        Device::Idiom idiom;
        const char* restLayout;
        const char* endLayout;
    } cases[] = {{Device::Idiom::Phone, "RestpageViewController", "SessionEndViewController"},
                 {Device::Idiom::Pad, "RestpageViewController_iPad", "SessionEndViewController_iPad"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.restLayout);
        Device::setIdiom(c.idiom);
        launch();
        // Set after the launch and before the page is built, which makes this the session's last
        // exercise. The "Finished" text and the way Next leads both follow from it.
        g_bSessionFinished = 1;
        auto page = openRestpage(3, QString::fromLatin1(c.restLayout), 4);
        EXPECT_EQ(child<Label>(*page, "next_ex")->text(), L("Lang_Finished"));
        // Row 6 stands for 7, the amount expected below in the database and in the session result.
        child<PickerView>(*page, "singlePicker")->userSelectRow(6, 0);
        // Counted afresh in each pass, so the check holds even if the user database still has the
        // row from the layout before.
        const qsizetype before = rows().size();
        Button* save = child<Button>(*page, "save_o");
        save->click();
        EXPECT_FALSE(save->isEnabled());
        ASSERT_EQ(rows().size(), before + 1);
        EXPECT_EQ(rows().last().achieved, 7);

        Label* remaining = child<Label>(*page, "remtime_o");
        child<Button>(*page, "nextexe_o")->click();
        // Read after the click, so the comparison five seconds later shows whether the timer is
        // still running.
        const QString stoppedAt = remaining->text();
        advance(5.0);
        EXPECT_EQ(remaining->text(), stoppedAt) << "Next stops the rest timer";
        EXPECT_EQ(g_bSessionFinished, 0);
        auto* end = dynamic_cast<SessionEndViewController*>(page->presentedViewController());
        ASSERT_NE(end, nullptr);
        EXPECT_EQ(end->layoutName(), QString::fromLatin1(c.endLayout));
        EXPECT_EQ(end->modalPresentationStyle(), ViewController::PresentationStyle::FullScreen);
        // The popup tag given to the page has to be handed on to the session end unchanged.
        EXPECT_EQ(end->m_iPopupTag(), 4);
        ASSERT_EQ(results().size(), 1);
        EXPECT_EQ(results()[0].m_iAchieved, 7) << "Next after Save adds nothing";

        Application::shared().resetForTesting();
    }
}

// ---- Save and Next, behind a real player

class RestpageAfterExercise : public RestpageTest
{
protected:
    void SetUp() override
    {
        RestpageTest::SetUp();
        launch();
        player = openPlayer(0);
        // Noted before the exercise runs, because the global is shared and may already name
        // another exercise by the time the results are checked.
        doneId = g_iExerciseId;
        runExercise(*player);
        page = app->Restpage();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use the
        // page without checking it again.
        ASSERT_NE(page, nullptr);
        ASSERT_EQ(topRestpage(), page.get());
    }

    // Holding both pointers keeps the player and the page alive for checks after the navigation
    // has left them.
    std::shared_ptr<ExerciseViewController> player;
    std::shared_ptr<RestpageViewController> page;
    int doneId = 0;
};

TEST_F(RestpageAfterExercise, SaveStoresOneRowAndNextAddsNothingMore)
{
    // Copied because the global can change once Next moves the session on, while the player has to
    // show the name that the rest page announced.
    const QString nextName = g_strNextExerciseName;
    EXPECT_EQ(child<Label>(*page, "next_ex")->text(), format(L("Lang_NextExercise"), nextName));
    child<PickerView>(*page, "singlePicker")->userSelectRow(14, 0);
    advance(30.0); // Save still stores after the rest time is over
    // The clock is set just before Save, after the rest time has run out, so the expected date and
    // time are those of the click and not of the page's opening.
    setNow(QDateTime(QDate(2024, 3, 3), QTime(9, 5)));
    Button* save = child<Button>(*page, "save_o");
    save->click();
    EXPECT_EQ(save->title(), L("Lang_Saved"));
    EXPECT_FALSE(save->isEnabled());
    EXPECT_EQ(Alert::current(), nullptr);

    child<Button>(*page, "nextexe_o")->click();
    advance(1.0);
    const QList<AchievementRow> stored = rows();
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored[0].exerciseId, doneId);
    EXPECT_EQ(stored[0].achieved, 15);
    EXPECT_EQ(stored[0].date, QStringLiteral("2024-03-03"));
    EXPECT_EQ(stored[0].time, QStringLiteral("09:05"));
    ASSERT_EQ(results().size(), 1);
    EXPECT_EQ(results()[0].m_iExerciseId, doneId);
    EXPECT_EQ(results()[0].m_iAchieved, 15);

    // Back on the player, at the exercise the rest page named.
    EXPECT_EQ(nav()->topViewController(), player.get());
    EXPECT_EQ(g_iExerciseIndex, 1);
    EXPECT_EQ(child<Label>(*player, "exercise_name")->text(), nextName);
    EXPECT_EQ(child<Button>(*player, "startT_o")->title(), L("Lang_START"));
}

TEST_F(RestpageAfterExercise, NextWithoutSaveAddsZero)
{
    child<Button>(*page, "nextexe_o")->click();
    child<Button>(*page, "nextexe_o")->click(); // a double click doesn't skip an exercise
    advance(1.0);
    // Skipping Save leaves the database untouched. The zero goes into the session results alone.
    EXPECT_TRUE(rows().isEmpty());
    ASSERT_EQ(results().size(), 1);
    EXPECT_EQ(results()[0].m_iExerciseId, doneId);
    EXPECT_EQ(results()[0].m_iAchieved, 0);
    EXPECT_EQ(g_iExerciseIndex, 1);
}

TEST_F(RestpageAfterExercise, SaveThatCannotStoreSaysSoAndStaysOpen)
{
    // Overwrites the user database with 4096 bytes that are not a SQLite header, so SQLite rejects
    // the file and the insert has to fail.
    QFile junk(app->userDataDBPath());
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly | QIODevice::Truncate));
    junk.write(QByteArray(4096, 'x'));
    junk.close();

    Button* save = child<Button>(*page, "save_o");
    save->click();
    Alert* alert = Alert::current();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->title(), QString());
    EXPECT_EQ(alert->message(), L("Lang_SaveFailed_Alert"));
    EXPECT_EQ(alert->buttonTitles(), QStringList{L("Lang_OK")});
    // After a failure the button keeps its title and stays enabled, so the user can try again.
    // Nothing may be counted as saved, which is why Next then adds its zero.
    EXPECT_TRUE(save->isEnabled());
    EXPECT_EQ(save->title(), L("Lang_RestPage_Save"));
    EXPECT_TRUE(results().isEmpty());
    alert->clickButton(0);
    advance(1.0);

    child<Button>(*page, "nextexe_o")->click();
    advance(1.0);
    ASSERT_EQ(results().size(), 1);
    EXPECT_EQ(results()[0].m_iAchieved, 0);
    // The failed insert must also have closed its connection.
    EXPECT_EQ(SqliteDatabase::openConnections(), 0);
}

TEST_F(RestpageAfterExercise, AfterTheSixthNextOpensTheSessionEnd)
{
    // Through the session's remaining exercises, each ended by its time.
    for (int done = 1; done <= 5; ++done) {
        // Asks the app for its current page in each round, because the member still points to the
        // one from SetUp.
        child<Button>(*app->Restpage(), "nextexe_o")->click();
        advance(1.0);
        runExercise(*player);
        ASSERT_NE(topRestpage(), nullptr) << done;
    }
    page = app->Restpage();
    EXPECT_EQ(g_bSessionFinished, 1);
    EXPECT_EQ(child<Label>(*page, "next_ex")->text(), L("Lang_Finished"));
    Button* next = child<Button>(*page, "nextexe_o");
    EXPECT_EQ(next->title(), L("Lang_Finish"));

    next->click();
    advance(1.0);
    EXPECT_EQ(g_bSessionFinished, 0);
    auto* end = dynamic_cast<SessionEndViewController*>(page->presentedViewController());
    ASSERT_NE(end, nullptr);
    // The tag has to be the one of the session that openPlayer(0) started, carried through the
    // player and the last rest page.
    EXPECT_EQ(end->m_iPopupTag(), popupOf(0));
    EXPECT_EQ(topRestpage(), page.get()) << "the player is not shown again";
}

} // namespace

// In the smallest window the picker shrinks to its rows rather than sliding under the buttons, on
// both layouts, with the stylesheet the app starts with (its fonts set the heights).
class RestpageSmallestWindow : public RestpageTest, public ::testing::WithParamInterface<Device::Idiom>
{
};

TEST_P(RestpageSmallestWindow, PickerStaysAboveTheButtonsAndShowsThreeRows)
{
    Device::setIdiom(GetParam());
    qApp->setStyleSheet(Bundle::main().text(QStringLiteral("theme.qss")));
    launch();
    auto page = openRestpage(2, Device::layoutName(QStringLiteral("RestpageViewController")));
    QWidget* window = page->view()->window();
    // The window's own minimum is used, so the test follows the layout if that minimum changes.
    shots::resizeWindow(window, window->minimumSize());
    // Maps each widget into window coordinates. Their own positions are relative to their parents
    // and could not be compared when the parents differ.
    const auto box = [window](QWidget* w) { return QRect(w->mapTo(window, QPoint(0, 0)), w->size()); };
    const QRect picker = box(child<PickerView>(*page, "singlePicker"));
    for (const char* name : {"save_o", "nextexe_o"}) {
        SCOPED_TRACE(name);
        const QRect button = box(child<Button>(*page, name));
        EXPECT_FALSE(picker.intersects(button)) << "picker " << picker.top() << ".." << picker.bottom()
                                                << ", button " << button.top() << ".." << button.bottom();
        EXPECT_LE(button.bottom(), window->height());
    }
    // Shrinking must not go below three full rows, which leaves the selected row with a neighbour
    // on each side.
    EXPECT_GE(picker.height(), 3 * PickerView::kRowHeight);
    // Clears the stylesheet for the whole application, so that tests running later are not
    // measured with the theme's fonts.
    qApp->setStyleSheet(QString());
}

INSTANTIATE_TEST_SUITE_P(Idioms, RestpageSmallestWindow,
                         ::testing::Values(Device::Idiom::Phone, Device::Idiom::Pad), [](const auto& info) {
                             return std::string(info.param == Device::Idiom::Pad ? "Pad" : "Phone");
                         });
