/*
 * Plays through the exercise player on virtual time, from the countdown over the timed exercise to
 * the rest page or the end of the session. Most tests launch the app, open the player for a
 * session index, click its buttons and advance the run loop, then compare labels, recorded sounds
 * and music starts with the session globals and the app delegate. The parameterized fixtures
 * repeat a test per difficulty, session, window size or idiom. Later parts feed it incomplete
 * content and check that the layout keeps still while the texts change.
 */
#include "tests/workout/WorkoutScreenTest.h"

#include "app/RootViewController.h"
#include "platform/Bundle.h"
#include "platform/ImageView.h"
#include "platform/Preferences.h"
#include "platform/TextView.h"
#include "tests/support/SmallExerciseDb.h"
#include "workout/SessionEndViewController.h"

#include <QApplication>
#include <QFile>
#include <QSet>

namespace {

class ExercisePlayerTest : public WorkoutScreenTest
{
protected:
    // Builds the expected target line from the app delegate's data for that exercise, so the tests
    // need not know which exercises the content puts into a session.
    QString targetText(int exerciseId) const
    {
        return format(L("Target: %d %@"), app->getExerciseTarget(exerciseId),
                      app->getExerciseUnit(exerciseId));
    }
    bool atHome() const { return nav()->topViewController() == nav()->rootViewController(); }
    // Looks up the result recorded for an exercise. It gives -1 when there is none, which keeps a
    // missing result apart from a recorded 0.
    int achievedOf(int exerciseId) const
    {
        for (const ST_SessionResult& r : app->m_arrSessionResult())
            if (r.m_iExerciseId == exerciseId)
                return r.m_iAchieved;
        return -1;
    }
};

// ---- countdown and exercise time, per difficulty

struct DifficultyCase
{
    int stored; // -1: nothing stored
    // Length of the exercise the player must count down from at this level.
    int seconds;
};

class ExercisePlayerTiming : public ExercisePlayerTest, public ::testing::WithParamInterface<DifficultyCase>
{
};

// Follows one exercise second by second. With 35 seconds, the three countdown texts fill seconds 0
// to 2, the start sound and "35" come at 3, "1" is shown at 37, the text empties with the closing
// sound at 38, and the rest page is there at 39.
TEST_P(ExercisePlayerTiming, CountsDownThenTimesTheExerciseThenRests)
{
    // A negative case leaves the key missing, so the player has to fall back to its default of 35
    // seconds.
    if (GetParam().stored >= 0)
        Preferences::standard().setInteger(QStringLiteral("Difficulty"), GetParam().stored);
    launch();
    app->setMusicOn(true);
    auto player = openPlayer(0);
    EXPECT_GE(fakes.musicPlayer->plays, 1) << "music starts with the player";
    advance(10.0); // the opening's music retries are over

    Button* start = child<Button>(*player, "startT_o");
    Button* next = child<Button>(*player, "next_o");
    Button* previous = child<Button>(*player, "previous_o");
    Label* countdown = child<Label>(*player, "m_ctrlStartCountDown");
    Label* timesLeft = child<Label>(*player, "times_left");
    const QString target = timesLeft->text();
    EXPECT_EQ(target, targetText(g_iExerciseId));
    EXPECT_TRUE(countdown->isHidden());

    start->click();
    EXPECT_FALSE(countdown->isHidden());
    EXPECT_EQ(countdown->text(), L("Lang_CountDown_1"));
    EXPECT_TRUE(start->isHidden());
    EXPECT_TRUE(next->isHidden());
    EXPECT_TRUE(previous->isHidden());
    EXPECT_FALSE(child<Button>(*player, "finish_o")->isHidden());
    EXPECT_EQ(start->title(), L("Lang_STOP"));
    EXPECT_EQ(start->backgroundImageName(), QStringLiteral("Stop"));

    advance(1.0);
    EXPECT_EQ(countdown->text(), L("Lang_CountDown_2"));
    advance(1.0);
    EXPECT_EQ(countdown->text(), L("Lang_CountDown_3"));
    EXPECT_TRUE(fakes.sounds->played.isEmpty());
    EXPECT_EQ(timesLeft->text(), target);

    // Taken just before the last countdown second, so that the comparison below counts only the
    // music start that follows the sound.
    const int musicBefore = fakes.musicPlayer->plays;
    advance(1.0);
    EXPECT_TRUE(countdown->isHidden());
    EXPECT_EQ(fakes.sounds->played, QStringList{QStringLiteral("start.wav")});
    EXPECT_EQ(fakes.musicPlayer->plays, musicBefore + 1) << "music resumes right after the sound";
    EXPECT_FALSE(start->isHidden());
    EXPECT_FALSE(next->isHidden());
    EXPECT_EQ(timesLeft->text(), timeLeft(GetParam().seconds));

    // The loop ends with "1" on the label. A fatal check stops at the first wrong second, as all
    // later ones would be off too.
    for (int left = GetParam().seconds - 1; left >= 1; --left) {
        advance(1.0);
        ASSERT_EQ(timesLeft->text(), timeLeft(left));
    }
    EXPECT_EQ(fakes.sounds->played.size(), 1);
    EXPECT_EQ(app->Restpage(), nullptr);

    // The closing sound and the rest page are one second apart, so the two steps are checked
    // separately.
    advance(1.0);
    EXPECT_EQ(timesLeft->text(), QString());
    EXPECT_EQ(fakes.sounds->played, (QStringList{QStringLiteral("start.wav"), QStringLiteral("Ding.wav")}));
    advance(1.0);
    ASSERT_NE(app->Restpage(), nullptr);
    EXPECT_EQ(topRestpage(), app->Restpage().get());
    EXPECT_EQ(start->title(), L("Lang_STOP")) << "stays until the rest page sends the player on";
    // The index still names the exercise just done while the rest page is up.
    EXPECT_EQ(g_iExerciseIndex, 0);
    EXPECT_EQ(g_bSessionFinished, 0);
}

// The names are made from the seconds, as in "Seconds35". They must be unique within the suite, so
// a further case needs a length of its own.
INSTANTIATE_TEST_SUITE_P(Difficulties, ExercisePlayerTiming,
                         ::testing::Values(DifficultyCase{-1, 35}, DifficultyCase{0, 25},
                                           DifficultyCase{2, 45}),
                         [](const auto& info) { return "Seconds" + std::to_string(info.param.seconds); });

// Stop freezes the time on the label, but the next start does not resume from it: it runs the
// whole countdown again and then begins at the full 35 seconds.
TEST_F(ExercisePlayerTest, StopKeepsTheLastTimeAndStartBeginsAfresh)
{
    launch();
    auto player = openPlayer(0);
    Button* start = child<Button>(*player, "startT_o");
    Label* countdown = child<Label>(*player, "m_ctrlStartCountDown");
    Label* timesLeft = child<Label>(*player, "times_left");

    start->click();
    // Three seconds of countdown and 23 of exercise leave 35 - 23 = 12.
    advance(3.0 + 23.0);
    ASSERT_EQ(timesLeft->text(), timeLeft(12));
    start->click();
    EXPECT_EQ(start->title(), L("Lang_START"));
    EXPECT_EQ(start->backgroundImageName(), QStringLiteral("Play"));
    // Longer than the 12 seconds left, so a timer that survived the stop would run out here and
    // play the closing sound.
    advance(20.0);
    EXPECT_EQ(timesLeft->text(), timeLeft(12));
    EXPECT_EQ(fakes.sounds->played, QStringList{QStringLiteral("start.wav")});

    start->click();
    EXPECT_EQ(countdown->text(), L("Lang_CountDown_1"));
    // Two of the three countdown seconds are over and the old time is still on the label. It is
    // replaced only when the exercise begins.
    advance(2.0);
    EXPECT_EQ(timesLeft->text(), timeLeft(12));
    advance(1.0);
    EXPECT_EQ(timesLeft->text(), timeLeft(35));
    EXPECT_EQ(fakes.sounds->played.size(), 2);
}

// ---- the start hint

TEST_F(ExercisePlayerTest, HintOnlyWhenSessionsOneToFiveOpen)
{
    launch();
    // The loop opens indexes 0 to 6, which takes at least seven sessions. Indexes 0 to 4 show the
    // hint, 5 and 6 do not.
    ASSERT_GE(sessionCount(), 7);
    for (int index = 0; index <= 6; ++index) {
        SCOPED_TRACE(index);
        // The count keeps growing over the rounds, so each round looks only at the difference.
        const int before = Alert::shownCount();
        g_iSessionIndex = index;
        auto player = std::make_shared<ExerciseViewController>(QStringLiteral("ExerciseViewController"));
        app->setExerciseView(player);
        nav()->pushViewController(player, true);
        advance(1.0);
        EXPECT_EQ(Alert::shownCount() - before, index <= 4 ? 1 : 0);
        if (Alert* hint = Alert::current()) {
            EXPECT_EQ(hint->title(), QString());
            EXPECT_EQ(hint->message(), L("Lang_PressStart_Alert"));
            EXPECT_EQ(hint->buttonTitles(), QStringList{L("Lang_OK")});
            hint->clickButton(0);
        }
        // Next comes first: Previous on the first exercise would leave the player, while this pair
        // ends on the first exercise again.
        child<Button>(*player, "next_o")->click();
        child<Button>(*player, "previous_o")->click();
        EXPECT_EQ(Alert::shownCount() - before, index <= 4 ? 1 : 0) << "never after Next or Previous";
        child<Button>(*player, "finish_o")->click();
        advance(1.0);
    }
}

// ---- stepping through the session

class ExercisePlayerSessionEnd : public ExercisePlayerTest, public ::testing::WithParamInterface<bool>
{
};

// Skips through a session with Next alone, for the first and the last session. The sixth exercise
// turns the button into Finish, and one more click presents the session end.
TEST_P(ExercisePlayerSessionEnd, NextOnTheSixthShowsTheSessionEnd)
{
    launch();
    const bool lastSession = GetParam();
    const int index = lastSession ? sessionCount() - 1 : 0;
    auto player = openPlayer(index);
    Button* next = child<Button>(*player, "next_o");
    Label* session = child<Label>(*player, "Session_no");
    EXPECT_EQ(session->text(), format(L("Lang_Session_i"), index + 1));
    EXPECT_EQ(next->title(), L("Lang_NEXT"));
    EXPECT_EQ(child<Button>(*player, "previous_o")->title(), L("Lang_Previous"));
    EXPECT_EQ(child<Button>(*player, "finish_o")->title(), L("RETURN"));

    // Collects the exercise of each step: the opening one here and five more in the loop, six in
    // all.
    QList<int> ids{g_iExerciseId};
    for (int step = 1; step <= 5; ++step) {
        next->click();
        ids.append(g_iExerciseId);
        EXPECT_EQ(g_iExerciseIndex, step);
        EXPECT_EQ(next->title(), step == 5 ? L("Lang_FINISH") : L("Lang_NEXT"));
        EXPECT_EQ(child<Label>(*player, "exercise_name")->text(), app->getExerciseName(g_iExerciseId));
        EXPECT_EQ(child<Label>(*player, "times_left")->text(), targetText(g_iExerciseId));
    }
    // Going back from the sixth exercise lands on the fifth, which is entry 4 of the list, and
    // takes the Finish title away again.
    child<Button>(*player, "previous_o")->click();
    EXPECT_EQ(next->title(), L("Lang_NEXT"));
    EXPECT_EQ(g_iExerciseId, ids.at(4));
    next->click();
    EXPECT_EQ(next->title(), L("Lang_FINISH"));
    EXPECT_EQ(Alert::shownCount(), index <= 4 ? 1 : 0) << "the hint only at the load";

    next->click();
    advance(1.0);
    auto* end = dynamic_cast<SessionEndViewController*>(player->presentedViewController());
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(end->m_iPopupTag(), popupOf(index));
    EXPECT_EQ(end->modalPresentationStyle(), ViewController::PresentationStyle::FullScreen);
    EXPECT_EQ(g_iExerciseIndex, 0);
    // The session index moves on by one, and from the last session it wraps to 0.
    EXPECT_EQ(g_iSessionIndex, lastSession ? 0 : index + 1);
    // Skipping to the end does not count as finishing: the flag stays 0, no rest page opens and no
    // session is marked as completed.
    EXPECT_EQ(g_bSessionFinished, 0);
    EXPECT_EQ(app->Restpage(), nullptr);
    EXPECT_EQ(app->m_iSessionIdForCompletedMarking(), 0);
    // A session may name the same exercise twice, and results are looked up by exercise, so the
    // number of different ids is expected.
    const QSet<int> distinct(ids.cbegin(), ids.cend());
    EXPECT_EQ(app->m_arrSessionResult().size(), distinct.size());
    for (int id : distinct)
        EXPECT_EQ(achievedOf(id), 0) << id;
}

INSTANTIATE_TEST_SUITE_P(Sessions, ExercisePlayerSessionEnd, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "Last" : "First"); });

// Unlike skipping, letting the sixth exercise run out sets the finished flag and marks the
// session. From index 2, both the new session index and the completed mark are 3.
TEST_F(ExercisePlayerTest, SixthExerciseRunningOutFinishesTheSession)
{
    launch();
    // A marker value: the sixth exercise has no successor in the session, so the name must be left
    // as it was.
    g_strNextExerciseName = QStringLiteral("earlier");
    auto player = openPlayer(2);
    for (int step = 1; step <= 5; ++step)
        child<Button>(*player, "next_o")->click();
    runExercise(*player);

    EXPECT_EQ(g_bSessionFinished, 1);
    EXPECT_EQ(g_iExerciseIndex, 0);
    EXPECT_EQ(g_iSessionIndex, 3);
    EXPECT_EQ(app->m_iSessionIdForCompletedMarking(), 3);
    EXPECT_EQ(g_strNextExerciseName, QStringLiteral("earlier"));
    EXPECT_NE(topRestpage(), nullptr);
}

TEST_F(ExercisePlayerTest, PreviousOnTheFirstExerciseGoesHome)
{
    launch();
    // Leaving backwards also steps the session index back, from 3 to 2, but it stops at 0.
    const struct
    {
        int from;
        int to;
    } cases[] = {{0, 0}, {3, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from);
        auto player = openPlayer(c.from);
        child<Button>(*player, "previous_o")->click();
        advance(1.0);
        EXPECT_EQ(g_iSessionIndex, c.to);
        EXPECT_TRUE(atHome());
    }
}

// Leaves in the middle of the countdown. The player is still held by the test after the pop, so
// its labels can be read to see that they were reset.
TEST_F(ExercisePlayerTest, ReturnLeavesNothingRunning)
{
    launch();
    auto player = openPlayer(0);
    child<Button>(*player, "startT_o")->click();
    advance(1.0);
    child<Button>(*player, "finish_o")->click();
    // Countdown, exercise and the step to the rest page take 3 + 35 + 1 = 39 seconds, so a timer
    // left behind would have shown itself by now.
    advance(60.0);
    EXPECT_TRUE(atHome());
    EXPECT_TRUE(fakes.sounds->played.isEmpty());
    EXPECT_EQ(app->Restpage(), nullptr);
    EXPECT_EQ(child<Label>(*player, "times_left")->text(), QString());
    EXPECT_TRUE(child<Label>(*player, "m_ctrlStartCountDown")->isHidden());
    EXPECT_EQ(child<Button>(*player, "startT_o")->title(), L("Lang_START"));
    // Leaving by this button records no result for the exercise that was under way.
    EXPECT_TRUE(app->m_arrSessionResult().isEmpty());

    // Left on the fourth exercise, the next player still opens on the first.
    player = openPlayer(1);
    for (int step = 1; step <= 3; ++step)
        child<Button>(*player, "next_o")->click();
    child<Button>(*player, "finish_o")->click();
    advance(1.0);
    auto again = openPlayer(1);
    EXPECT_EQ(g_iExerciseIndex, 0);
    EXPECT_EQ(child<Button>(*again, "next_o")->title(), L("Lang_NEXT"));
    EXPECT_EQ(child<Label>(*again, "exercise_name")->text(), app->getExerciseName(g_iExerciseId));
}

TEST_F(ExercisePlayerTest, NextOrPreviousWhileRunningStopsTheExercise)
{
    launch();
    for (const bool forward : {true, false}) {
        SCOPED_TRACE(forward ? "Next" : "Previous");
        auto player = openPlayer(0);
        Button* start = child<Button>(*player, "startT_o");
        Label* timesLeft = child<Label>(*player, "times_left");
        // Two steps forward put the player on index 2, so that both directions stay within the
        // session: Next leads to 3 and Previous to 1.
        child<Button>(*player, "next_o")->click();
        child<Button>(*player, "next_o")->click();
        start->click();
        // Three seconds of countdown and ten of exercise leave 35 - 10 = 25.
        advance(3.0 + 10.0);
        ASSERT_EQ(timesLeft->text(), timeLeft(25));
        // The fake keeps its list over both rounds of the loop, so the count is compared with this
        // moment and not with a fixed number.
        const int sounds = int(fakes.sounds->played.size());

        child<Button>(*player, forward ? "next_o" : "previous_o")->click();
        EXPECT_EQ(g_iExerciseIndex, forward ? 3 : 1);
        EXPECT_EQ(start->title(), L("Lang_START"));
        EXPECT_EQ(start->backgroundImageName(), QStringLiteral("Play"));
        EXPECT_EQ(timesLeft->text(), targetText(g_iExerciseId));
        advance(60.0);
        EXPECT_EQ(timesLeft->text(), targetText(g_iExerciseId)) << "no tick after the stop";
        EXPECT_EQ(int(fakes.sounds->played.size()), sounds);
        EXPECT_EQ(app->Restpage(), nullptr);
        EXPECT_EQ(nav()->topViewController(), player.get());
        child<Button>(*player, "finish_o")->click();
        advance(1.0);
    }
}

// Loading the view only schedules the music start. The first half lets the player go before that
// start is due and expects no music; the second half keeps the player and expects it, which shows
// that there was a start to drop.
TEST_F(ExercisePlayerTest, MusicStartIsDroppedWhenThePlayerGoesBeforeIt)
{
    launch();
    app->setMusicOn(true);
    // Lets any music starts from the launch pass first, so that the count taken next holds still.
    advance(10.0);
    const int before = fakes.musicPlayer->plays;
    g_iSessionIndex = 6; // no start hint
    {
        auto player = std::make_shared<ExerciseViewController>(QStringLiteral("ExerciseViewController"));
        player->view();
    }
    // The player's only owner in this test went with the block above, so the start now comes due
    // without a player.
    advance(10.0);
    EXPECT_EQ(fakes.musicPlayer->plays, before);

    auto player = std::make_shared<ExerciseViewController>(QStringLiteral("ExerciseViewController"));
    player->view();
    EXPECT_EQ(fakes.musicPlayer->plays, before) << "on the next pass, not during the load";
    // Zero seconds still run what is due now, which is enough for the scheduled start.
    advance(0.0);
    EXPECT_GT(fakes.musicPlayer->plays, before);
}

// ---- broken content

TEST_F(ExercisePlayerTest, SessionNamingAMissingExerciseKeepsTheLastTexts)
{
    launch();
    SmallExerciseDb content;
    // The first value is the session id and the next six are its exercises, so the second exercise
    // is 99, which has no row in the exercise table. Exercises 1 and 2 on either side of it exist.
    content.sessions = QStringList{QStringLiteral("(1,1,99,2,3,4,5,7)")};
    const QString path = home() + QStringLiteral("/Exercise.sql");
    ASSERT_TRUE(content.write(path));
    app->setDatabasePath(path);
    // Reads the sessions from the file just set, so it has to follow the path and come before the
    // player opens.
    app->loadData();

    auto player = openPlayer(0);
    EXPECT_EQ(child<Label>(*player, "exercise_name")->text(), QStringLiteral("Crunch"));
    runExercise(*player);
    // The next exercise is 99 here, so no name is found and the global is still empty.
    EXPECT_EQ(g_strNextExerciseName, QString()) << "no row for the next exercise leaves the name";
    ASSERT_NE(topRestpage(), nullptr);
    child<Button>(*topRestpage(), "nextexe_o")->click();
    advance(1.0);

    // The session does move on to 99, but with no row to read, the name from the first exercise
    // stays on the screen. The target line shows 10 and an empty unit.
    EXPECT_EQ(g_iExerciseId, 99);
    EXPECT_EQ(child<Label>(*player, "exercise_name")->text(), QStringLiteral("Crunch"));
    EXPECT_EQ(child<Label>(*player, "times_left")->text(), format(L("Target: %d %@"), 10, QString()));
    runExercise(*player);
    // Running the exercise without a row still leads on: its successor, exercise 2, is found and
    // named.
    EXPECT_EQ(g_strNextExerciseName, QStringLiteral("Leg Raise"));
    // Each reader must have closed its database, also on the paths where no row was found.
    EXPECT_EQ(SqliteDatabase::openConnections(), 0);
}

TEST_F(ExercisePlayerTest, MissingPictureAndSoundAreLeftOut)
{
    // Two resources are deleted below, so the test works on its own copy of the bundle. The copy
    // has to be in use before the launch.
    const QString bundle = privateBundle();
    QString firstPicture;
    {
        // Follows the content to the first picture: session 1, its first exercise in column 1,
        // then the picture name in column 3 of that exercise. The block closes the database before
        // the app starts.
        SqliteDatabase db(bundle + QStringLiteral("/Exercise.sql"), SqliteDatabase::Mode::ReadOnly);
        SqliteStatement row(db, QStringLiteral("select * from session where session_id=1"));
        ASSERT_TRUE(row.step());
        SqliteStatement exercise(db, QStringLiteral("select * from exercise where exercise_id=?"));
        exercise.bindInt(1, row.columnInt(1));
        ASSERT_TRUE(exercise.step());
        firstPicture = exercise.columnText(3).trimmed();
    }
    ASSERT_FALSE(firstPicture.isEmpty());
    // The content may name the picture with or without its suffix, so an empty path leads to a
    // second try with ".png".
    QString picturePath = Bundle::main().pathForResource(QStringLiteral("images/") + firstPicture);
    if (picturePath.isEmpty())
        picturePath =
            Bundle::main().pathForResource(QStringLiteral("images/") + firstPicture + QStringLiteral(".png"));
    ASSERT_TRUE(QFile::remove(picturePath));
    ASSERT_TRUE(
        QFile::remove(Bundle::main().pathForResource(QStringLiteral("start"), QStringLiteral("wav"))));

    launch();
    auto player = openPlayer(0);
    auto* pictures = child<ImageView>(*player, "exercise_TransparentImage");
    // The missing picture is left out, and the one that remains still runs as an animation of 2.0
    // seconds.
    EXPECT_EQ(pictures->animationImages().size(), 1);
    EXPECT_DOUBLE_EQ(pictures->animationDuration(), 2.0);
    EXPECT_TRUE(pictures->isAnimating());

    child<Button>(*player, "startT_o")->click();
    advance(3.0);
    // The missing start sound is skipped without holding up the exercise: the time begins at 35 as
    // usual, and the closing sound is the only one recorded.
    EXPECT_TRUE(fakes.sounds->played.isEmpty());
    EXPECT_EQ(child<Label>(*player, "times_left")->text(), timeLeft(35));
    advance(35.0);
    EXPECT_EQ(fakes.sounds->played, QStringList{QStringLiteral("Ding.wav")});
}

// ---- the picture stays put while the target and the time left take turns under it

struct PlayerSizeCase
{
    Device::Idiom idiom;
    QSize window; // empty: the idiom's own size
};

// Runs the layout tests for one idiom and window size per case. The helpers give widget rectangles
// in window coordinates, so that positions can be compared between widgets and over time.
class ExercisePlayerLayout : public ExercisePlayerTest, public ::testing::WithParamInterface<PlayerSizeCase>
{
protected:
    // The first session's player in the case's idiom, themed as the app starts and in the case's
    // window size.
    std::shared_ptr<ExerciseViewController> openThemedPlayer()
    {
        // Idiom and style sheet are set before the launch, so the screens are built with them from
        // the start.
        Device::setIdiom(GetParam().idiom);
        qApp->setStyleSheet(Bundle::main().text(QStringLiteral("theme.qss")));
        launch();
        auto player = openPlayer(0);
        // A default QSize counts as empty, which keeps the window at the idiom's own size.
        if (!GetParam().window.isEmpty())
            resizeWindow(*player, GetParam().window);
        advance(0.5);
        return player;
    }
    static QRect inWindow(const QWidget* widget)
    {
        // Maps the top left corner to the window, since widgets with different parents have
        // positions that cannot be compared directly.
        return QRect(widget->mapTo(widget->window(), QPoint(0, 0)), widget->size());
    }
    QRect pictureRect(ExerciseViewController& player) const
    {
        return inWindow(child<ImageView>(player, "exercise_TransparentImage"));
    }
    // The label's text drawn on one line within the label.
    static bool fitsOnOneLine(Label* label)
    {
        // Measures with the label's fitted font and compares with the width inside its margins.
        // Word wrap must be off, as a wrapped text could fit in width and still take two lines.
        return !label->wordWrap() && QFontMetrics(label->fittedFont()).horizontalAdvance(label->text()) <=
                                         label->contentsRect().width();
    }
};

TEST_P(ExercisePlayerLayout, PictureStaysStillAndTheTargetIsOneLine)
{
    auto player = openThemedPlayer();
    Label* timesLeft = child<Label>(*player, "times_left");
    const QRect idle = pictureRect(*player);
    // Makes sure that the picture has a real size; an empty rectangle would pass the comparisons
    // below without showing anything.
    EXPECT_GT(idle.height(), 100);
    EXPECT_TRUE(fitsOnOneLine(timesLeft)) << timesLeft->text().toStdString();

    child<Button>(*player, "startT_o")->click();
    // Layout changes wait as posted events. Sending them now brings the geometry up to date;
    // otherwise the old rectangle could be read and a jump missed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    EXPECT_EQ(pictureRect(*player), idle) << "countdown";

    // Three seconds of countdown and two of exercise leave 35 - 2 = 33.
    advance(3.0 + 2.0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    ASSERT_EQ(timesLeft->text(), timeLeft(33));
    EXPECT_EQ(pictureRect(*player), idle) << "running";
    EXPECT_TRUE(fitsOnOneLine(timesLeft)) << timesLeft->text().toStdString();

    // Stopped again: the target is back, the picture still in place.
    child<Button>(*player, "next_o")->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    EXPECT_EQ(pictureRect(*player), idle) << "next exercise";
    qApp->setStyleSheet(QString());
}

// The buttons keep to the description's column, however wide the window is.
TEST_P(ExercisePlayerLayout, ButtonsKeepToTheTextColumn)
{
    auto player = openThemedPlayer();
    const QRect text = inWindow(child<TextView>(*player, "description"));
    // In the 1680 pixel wide cases this shows that the column stops growing at 720 instead of
    // filling the window.
    EXPECT_LE(text.width(), 720);
    for (const char* name : {"startT_o", "previous_o", "next_o"}) {
        const QRect button = inWindow(child<Button>(*player, name));
        // One pixel of play on either side allows for rounding in the layout.
        EXPECT_GE(button.left(), text.left() - 1) << name;
        EXPECT_LE(button.right(), text.right() + 1) << name;
        // The buttons must also end within the window, which is hardest to keep in the low cases
        // such as 360 x 640.
        EXPECT_LE(button.bottom(), player->view()->window()->height()) << name;
    }
    qApp->setStyleSheet(QString());
}

INSTANTIATE_TEST_SUITE_P(Sizes, ExercisePlayerLayout,
                         ::testing::Values(PlayerSizeCase{Device::Idiom::Phone, {}},
                                           PlayerSizeCase{Device::Idiom::Phone, {360, 640}},
                                           PlayerSizeCase{Device::Idiom::Phone, {1680, 1050}},
                                           PlayerSizeCase{Device::Idiom::Pad, {}},
                                           PlayerSizeCase{Device::Idiom::Pad, {800, 600}},
                                           PlayerSizeCase{Device::Idiom::Pad, {1680, 1050}}),
                         [](const auto& info) {
                             // Gives names such as "Phone_own" and "Pad_800x600". Test names may
                             // hold only letters, digits and underscores, so the size is joined
                             // with an "x".
                             return std::string(info.param.idiom == Device::Idiom::Pad ? "Pad" : "Phone") +
                                    "_" +
                                    (info.param.window.isEmpty()
                                         ? std::string("own")
                                         : std::to_string(info.param.window.width()) + "x" +
                                               std::to_string(info.param.window.height()));
                         });

// ---- pictures for a person to look at (MIDLINE_SHOTS=<folder>)

class ScreensExercisePlayer : public WorkoutScreenTest, public ::testing::WithParamInterface<Device::Idiom>
{
};

// Takes one player through four states in a single run: idle, countdown, running and rest page.
// Each picture depends on the time advanced before it.
TEST_P(ScreensExercisePlayer, RendersToPng)
{
    if (qEnvironmentVariableIsEmpty("MIDLINE_SHOTS"))
        GTEST_SKIP() << "set MIDLINE_SHOTS to a folder to get the pictures";
    Device::setIdiom(GetParam());
    qApp->setStyleSheet(Bundle::main().text(QStringLiteral("theme.qss"))); // as the app starts
    const QString idiom = GetParam() == Device::Idiom::Pad ? QStringLiteral("pad") : QStringLiteral("phone");
    launch();
    auto player = openPlayer(0);
    advance(0.5);
    shootSizes(*player, QStringLiteral("ExerciseViewController_idle_") + idiom);
    child<Button>(*player, "startT_o")->click();
    // No time passes after the click, so this catches the first countdown text.
    shootSizes(*player, QStringLiteral("ExerciseViewController_countdown_") + idiom);
    advance(3.0 + 5.0);
    shootSizes(*player, QStringLiteral("ExerciseViewController_running_") + idiom);
    // Five of the 35 seconds are gone. The other 30 bring the exercise to its end, and one more
    // opens the rest page.
    advance(31.0);
    ASSERT_NE(topRestpage(), nullptr);
    shootSizes(*topRestpage(), QStringLiteral("RestpageViewController_") + idiom);
    qApp->setStyleSheet(QString());
}

// The idiom becomes the test name, so the pictures for one device can be made alone with a test
// filter.
INSTANTIATE_TEST_SUITE_P(Idioms, ScreensExercisePlayer,
                         ::testing::Values(Device::Idiom::Phone, Device::Idiom::Pad), [](const auto& info) {
                             return std::string(info.param == Device::Idiom::Pad ? "Pad" : "Phone");
                         });

} // namespace
