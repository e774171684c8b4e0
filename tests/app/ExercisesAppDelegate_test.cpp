/*
 * Checks the application delegate: the order of the launch, the user database, the stored
 * preferences, the exercise cache, the music queue and the reminder schedule. A test either
 * launches the app through its fixture or takes a delegate from standalone(), which points it at
 * small databases in the test's home without running the launch. Fakes stand in for the music
 * player, the notification centre, the badge and the idle timer and record what they are told.
 * Delayed work is driven by advance(), so a test can look at the state between two steps.
 */
#include "app/ExercisesAppDelegate.h"
#include "app/RootViewController.h"
#include "data/Globals.h"
#include "data/SessionSelectorUtility.h"
#include "data/SqliteDatabase.h"
#include "data/UserDatabase.h"
#include "data/Utility.h"
#include "platform/Bundle.h"
#include "platform/Log.h"
#include "platform/NavigationController.h"
#include "platform/Preferences.h"
#include "platform/RunLoop.h"
#include "platform/Strings.h"
#include "platform/Window.h"
#include "tests/support/AppTest.h"
#include "tests/support/SmallExerciseDb.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSettings>
#include <csignal>
#include <ctime>
#include <sqlite3.h>

namespace {

class AppDelegateTest : public AppTest
{
protected:
    // A delegate that answers lookups without a window, on a small exercise database.
    ExercisesAppDelegate& standalone(const SmallExerciseDb& content = SmallExerciseDb())
    {
        // The delegate is registered with the application before its paths are set, so lookups
        // that go through the application reach this one. No launch runs here, so the schema of
        // the user database is made by hand. A second call in the same test replaces the delegate
        // but does not touch the stored preferences.
        app = std::make_shared<ExercisesAppDelegate>();
        Application::shared().setDelegateForTesting(app);
        const QString exercises = home() + QStringLiteral("/Exercise.sql");
        EXPECT_TRUE(content.write(exercises));
        app->setDatabasePath(exercises);
        app->setUserDataDBPath(home() + QStringLiteral("/UserData.sql"));
        UserDatabase::ensureSchema(app->userDataDBPath());
        return *app;
    }
};

TEST_F(AppDelegateTest, FirstLaunchCreatesTheUserDatabaseAndShowsTheHomeMenu)
{
    ExercisesAppDelegate& d = launch();
    EXPECT_EQ(d.userDataDBPath(), dataFolder() + QStringLiteral("/UserData.sql"));
    EXPECT_TRUE(QFileInfo::exists(d.userDataDBPath()));
    EXPECT_EQ(d.databasePath(), Bundle::main().pathForResource(QStringLiteral("Exercise.sql")));
    EXPECT_FALSE(d.musicOn());
    EXPECT_FALSE(d.shuffleOn());
    // No StartSession is stored on a fresh install, and the index then stays at 0.
    EXPECT_EQ(g_iSessionIndex, 0);
    EXPECT_TRUE(d.m_arrSessionResult().isEmpty());
    EXPECT_TRUE(Application::shared().isIdleTimerDisabled());
    ASSERT_NE(d.window(), nullptr);
    EXPECT_TRUE(d.window()->isVisible());
    ASSERT_NE(d.navigationController(), nullptr);
    EXPECT_TRUE(d.navigationController()->isNavigationBarHidden());
    EXPECT_NE(dynamic_cast<RootViewController*>(d.navigationController()->topViewController()), nullptr);
    EXPECT_EQ(achievementRows(d.userDataDBPath()), 0);
    // The accesses above must each have closed their connection again.
    EXPECT_EQ(SqliteDatabase::openConnections(), 0);

    // The rest of a fresh install's defaults.
    Application::shared().notifyBecomeActive();
    EXPECT_TRUE(d.selectedSongs().isEmpty());
    // Null for both outputs asks for the level alone; with nothing stored it is 1.
    EXPECT_EQ(d.getDifficulty(nullptr, nullptr), 1);
    EXPECT_TRUE(d.Get_NOTIFY_State_Value(QStringLiteral("IS_NOTIFY")).isNull());
    EXPECT_TRUE(Utility::canDisplayNews());
}

// The home menu reads no database: the window comes first, the user database right after its
// first frame (or as soon as anyone asks for its path).
TEST_F(AppDelegateTest, TheUserDatabaseIsMadeRightAfterTheFirstFrame)
{
    // The path is put together by hand, because asking the delegate for it would make the database
    // and spoil the checks that it is not there yet.
    const QString file = dataFolder() + QStringLiteral("/UserData.sql");
    ExercisesAppDelegate& d = launch();
    EXPECT_FALSE(QFileInfo::exists(dataFolder()));
    QApplication::processEvents();         // the window is exposed and paints its first frame
    EXPECT_FALSE(QFileInfo::exists(file)); // not inside the paint either
    // Runs what is due now on the virtual clock. Handling events paints the frame but leaves the
    // work queued behind it waiting, which is what the check before this line shows.
    advance(0);
    EXPECT_TRUE(QFileInfo::exists(file));
    EXPECT_EQ(achievementRows(file), 0);
    EXPECT_EQ(SqliteDatabase::openConnections(), 0);
    // A later frame prepares nothing again: rows stay.
    ASSERT_TRUE(UserDatabase::insertAchievement(d.userDataDBPath(), 2,
                                                QDateTime(QDate(2024, 3, 3), QTime(9, 5)), 17));
    // Asks for another paint. If the work after the first frame were hooked to each frame, this
    // would run it again, and the inserted row shows that nothing is rebuilt.
    d.window()->update();
    QApplication::processEvents();
    advance(1);
    EXPECT_EQ(achievementRows(file), 1);
}

// The launch's preference writes (a first launch stores the version it saw) do not sync the disk
// before the first frame: they reach the file in one flush right after it.
TEST_F(AppDelegateTest, TheLaunchsPreferencesReachTheFileRightAfterTheFirstFrame)
{
    // Reads the file itself, since the preferences object knows a new value before it is written.
    // A file that does not exist yet gives an empty text, so the check for absence holds then too.
    const auto onDisk = [this] {
        QFile file(preferencesFile());
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    };
    launch();
    // In memory the value can be read at once; it is the file that lags behind until after the
    // frame.
    EXPECT_EQ(Utility::getFromDefault(QStringLiteral("IMPROVE_APP_STATUS")), QStringLiteral("1"));
    QApplication::processEvents(); // the first frame
    EXPECT_FALSE(onDisk().contains(QStringLiteral("IMPROVE_APP_STATUS")));
    advance(0);
    EXPECT_TRUE(onDisk().contains(QStringLiteral("IMPROVE_APP_STATUS=1")));
    // From then on a write is flushed as before.
    Utility::saveInDefault(QStringLiteral("IMPROVE_APP_STATUS"), QStringLiteral("2"));
    // No advance() comes between the write and this check: by now a write reaches the file before
    // the call returns.
    EXPECT_TRUE(onDisk().contains(QStringLiteral("IMPROVE_APP_STATUS=2")));
}

TEST_F(AppDelegateTest, AnExistingDataFolderIsReused)
{
    QDir().mkpath(dataFolder());
    // A foreign file in the folder shows whether the folder is kept or made afresh.
    QFile other(dataFolder() + QStringLiteral("/other.txt"));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.write("kept");
    other.close();
    // Capturing starts before the launch, so that the lines written while the folder is prepared
    // are included.
    Log::Capture log;
    ExercisesAppDelegate& d = launch();
    EXPECT_EQ(achievementRows(d.userDataDBPath()), 0);
    EXPECT_TRUE(QFileInfo::exists(other.fileName()));
    for (const QString& line : log.lines())
        EXPECT_FALSE(line.contains(QStringLiteral("data folder"))) << line.toStdString();
}

// Watches the launch from outside the home menu: the state of the app when the first screen's
// view enters the navigation view (the home menu loads) and when the window is first shown.
class LaunchProbe : public QObject
{
public:
    // The initial values differ from what the test expects, so a moment that was not recorded
    // cannot pass. The session index starts at -1 because 0 is the value expected there.
    struct Moment
    {
        bool seen = false;
        bool userDatabaseExists = false;
        QString databasePath;
        bool musicOn = false;
        bool shuffleOn = false;
        bool idleTimerDisabled = false;
        bool navigationBarHidden = false;
        bool navigationIsWindowRoot = false;
        int sessionIndex = -1;
        QString improveStatus;
    };
    Moment homeMenuLoaded;
    Moment windowShown;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!watched->isWidgetType())
            return false;
        // The filter sits on the application and sees events of objects that are not widgets too;
        // the check above is what makes this cast valid.
        auto* widget = static_cast<QWidget*>(watched);
        // Qt sends ParentChange after the new parent is set, so parentWidget() is already the view
        // being entered. The seen flags keep the first occurrence of each moment.
        if (event->type() == QEvent::ParentChange && !homeMenuLoaded.seen && widget->parentWidget() &&
            widget->parentWidget()->objectName() == QLatin1String("navigationView"))
            note(homeMenuLoaded);
        else if (event->type() == QEvent::Show && !windowShown.seen && qobject_cast<Window*>(widget))
            note(windowShown);
        // False passes the event on to its receiver, so watching does not change the launch.
        return false;
    }

private:
    static void note(Moment& m)
    {
        ExercisesAppDelegate* d = ExercisesAppDelegate::shared();
        // Without a delegate the moment stays unseen, and a later matching event may still fill
        // it.
        m.seen = d != nullptr;
        if (!d)
            return;
        // Asking for the path prepares the database when that has not happened yet. So this
        // records that the database can be used at this moment, not that the launch had already
        // made it.
        m.userDatabaseExists = achievementRows(d->userDataDBPath()) == 0;
        m.databasePath = d->databasePath();
        m.musicOn = d->musicOn();
        m.shuffleOn = d->shuffleOn();
        m.idleTimerDisabled = Application::shared().isIdleTimerDisabled();
        m.navigationBarHidden =
            d->navigationController() && d->navigationController()->isNavigationBarHidden();
        m.navigationIsWindowRoot =
            d->window() && d->window()->rootViewController() == d->navigationController();
        m.sessionIndex = g_iSessionIndex;
        m.improveStatus = Utility::getFromDefault(QStringLiteral("IMPROVE_APP_STATUS"));
    }
};

TEST_F(AppDelegateTest, LaunchRunsItsStepsInOrder)
{
    // Both switches are stored as on, against their default of off, so that reading true at the
    // two moments proves the settings were loaded by then. The stored session 4 does the same for
    // the index, which must still be 0 at both moments and 4 after the launch.
    Preferences::standard().setBool(QStringLiteral("Music On"), true);
    Preferences::standard().setBool(QStringLiteral("Shuffle On"), true);
    Preferences::standard().setInteger(QStringLiteral("StartSession"), 4);
    LaunchProbe probe;
    // Has to be installed before the launch, since both moments happen inside it.
    qApp->installEventFilter(&probe);
    ExercisesAppDelegate& d = launch();
    qApp->removeEventFilter(&probe);

    // Database, settings, idle timer and hidden bar come before the home menu is shown; the
    // session index is restored only after the window is on screen.
    const QString exercises = Bundle::main().pathForResource(QStringLiteral("Exercise.sql"));
    for (const LaunchProbe::Moment* m : {&probe.homeMenuLoaded, &probe.windowShown}) {
        SCOPED_TRACE(m == &probe.homeMenuLoaded ? "home menu loaded" : "window shown");
        ASSERT_TRUE(m->seen);
        EXPECT_TRUE(m->userDatabaseExists);
        EXPECT_EQ(m->databasePath, exercises);
        EXPECT_TRUE(m->musicOn);
        EXPECT_TRUE(m->shuffleOn);
        EXPECT_TRUE(m->idleTimerDisabled);
        EXPECT_TRUE(m->navigationBarHidden);
        EXPECT_EQ(m->sessionIndex, 0);
        EXPECT_EQ(m->improveStatus, QStringLiteral("1")); // this launch is counted first
    }
    // Asked of the second moment alone; whether the window already has its root while the home
    // menu loads is left open.
    EXPECT_TRUE(probe.windowShown.navigationIsWindowRoot);
    EXPECT_EQ(g_iSessionIndex, 4);
    EXPECT_TRUE(d.m_arrSessionResult().isEmpty());
}

TEST_F(AppDelegateTest, SecondLaunchKeepsRowsAndRestoresTheSession)
{
    {
        // The first run of the app: it stores a row, goes to the background, which saves the
        // session index, and is then taken down completely so that the next launch starts from the
        // files.
        ExercisesAppDelegate& d = launch();
        ASSERT_TRUE(UserDatabase::insertAchievement(d.userDataDBPath(), 2,
                                                    QDateTime(QDate(2024, 3, 3), QTime(9, 5)), 17));
        g_iSessionIndex = 4;
        Application::shared().notifyEnterBackground();
        Application::shared().resetForTesting();
        app.reset();
    }
    // Puts the globals back, so that the 4 read below can come from the preferences and not from
    // the first run.
    resetWorkoutGlobals();
    ExercisesAppDelegate& d = launch();
    EXPECT_EQ(g_iSessionIndex, 4);
    // The 17 achieved in the first run has become the target of exercise 2, which also shows that
    // the row survived the second launch.
    EXPECT_EQ(d.getExerciseTarget(2), 17);
    // Launches are counted, returns to the foreground are not.
    Application::shared().notifyBecomeActive();
    EXPECT_EQ(Utility::getFromDefault(QStringLiteral("IMPROVE_APP_STATUS")), QStringLiteral("2"));
}

TEST_F(AppDelegateTest, IdleTimerIsRenewedEveryFiveSeconds)
{
    launch();
    const int before = int(fakes.idle->history.size());
    advance(15.0);
    // Skips what the launch itself recorded. In 15 seconds the timer fires at 5, 10 and 15, and
    // each time the setting goes off and on again, which makes six entries.
    const QList<bool> ticks = fakes.idle->history.mid(before);
    EXPECT_EQ(ticks, (QList<bool>{false, true, false, true, false, true}));
    EXPECT_TRUE(Application::shared().isIdleTimerDisabled());
}

TEST_F(AppDelegateTest, LeavingTheForegroundStoresTheSessionAndStopsMusicOnlyWhenOn)
{
    ExercisesAppDelegate& d = launch();
    g_iSessionIndex = 7;
    // Music is off here, so the index is stored but the player must not receive any call.
    Application::shared().notifyResignActive();
    EXPECT_EQ(Preferences::standard().integerForKey(QStringLiteral("StartSession")), 7);
    EXPECT_TRUE(fakes.musicPlayer->calls.isEmpty());

    // Each of the three ways out stores the index again and stops the music when it is on.
    d.setMusicOn(true);
    // The three methods are called directly through member pointers, so each is checked by itself
    // and not as part of a longer sequence of notifications.
    const QList<std::pair<const char*, void (ExercisesAppDelegate::*)()>> exits = {
        {"resign active", &ExercisesAppDelegate::applicationWillResignActive},
        {"background", &ExercisesAppDelegate::applicationDidEnterBackground},
        {"terminate", &ExercisesAppDelegate::applicationWillTerminate},
    };
    int stops = 0;
    for (const auto& [name, exit] : exits) {
        SCOPED_TRACE(name);
        // Raised before each exit to 8, 9 and 10, so a value left over from the exit before cannot
        // satisfy the check.
        ++g_iSessionIndex;
        (d.*exit)();
        EXPECT_EQ(fakes.musicPlayer->stops, ++stops);
        EXPECT_EQ(Preferences::standard().integerForKey(QStringLiteral("StartSession")), g_iSessionIndex);
    }
}

// A logout ends the app with SIGTERM: the position the user reached must be on disk afterwards.
TEST_F(AppDelegateTest, SigtermWritesTheSessionIndexToThePreferencesFile)
{
    launch();
    int quits = 0;
    // Counts the request to quit in place of ending the process, so that the test can go on.
    Application::shared().setQuitHandler([&quits] { ++quits; });
    // Without the handlers the signal raised below would end the test process.
    Application::shared().installSignalHandlers();
    g_iSessionIndex = 9;
    std::raise(SIGTERM);
    // The quit is carried out from the event loop, so the events have to be handled before the
    // count is read.
    QCoreApplication::processEvents();
    Application::shared().removeSignalHandlers();
    EXPECT_EQ(quits, 1);
    // A separate reader on the same file, so the answer does not come from the app's own
    // preferences object.
    QSettings onDisk(preferencesFile(), QSettings::IniFormat);
    EXPECT_EQ(onDisk.value(QStringLiteral("StartSession")).toInt(), 9);
}

TEST_F(AppDelegateTest, BrokenFilesGiveFallbacksNotCrashes)
{
    // A bundle of the test's own, because its exercise database is overwritten below.
    privateBundle();
    QFile exercise(Bundle::main().pathForResource(QStringLiteral("Exercise.sql")));
    ASSERT_TRUE(exercise.open(QIODevice::WriteOnly | QIODevice::Truncate));
    exercise.write("garbage");
    exercise.close();
    QDir().mkpath(dataFolder());
    QFile user(dataFolder() + QStringLiteral("/UserData.sql"));
    ASSERT_TRUE(user.open(QIODevice::WriteOnly));
    user.write("not sqlite either");
    user.close();
    QDir().mkpath(QFileInfo(preferencesFile()).path());
    QFile prefs(preferencesFile());
    ASSERT_TRUE(prefs.open(QIODevice::WriteOnly));
    prefs.write("\x01\x02[[[=\xff\xfe");
    prefs.close();
    // Set after the damaged bytes are written, so that the store reads them and not an earlier
    // state of the file.
    Preferences::standard().setFile(preferencesFile());

    ExercisesAppDelegate& d = launch();
    EXPECT_TRUE(d.getExerciseName(1).isNull());
    // 10 is the target when no achievement can be read for the exercise.
    EXPECT_EQ(d.getExerciseTarget(1), 10);
    EXPECT_TRUE(SessionSelectorUtility::getSessionInfos(1).isEmpty());
    EXPECT_EQ(g_iSessionIndex, 0);
    ASSERT_TRUE(user.open(QIODevice::ReadOnly));
    // The unreadable user database is left byte for byte as it was; it is not replaced with a new
    // one.
    EXPECT_EQ(user.readAll(), QByteArray("not sqlite either"));
    EXPECT_EQ(SqliteDatabase::openConnections(), 0);
}

// Damaged resources of the bundle itself: each is left out and the screens show their fallbacks.
TEST_F(AppDelegateTest, DamagedPlistsAndStringTableAreTreatedAsMissing)
{
    const QString bundle = privateBundle();
    for (const char* name : {"Popup.plist", "Colors.plist", "Info.plist", "strings/midline_en.qm"}) {
        QFile file(bundle + QLatin1Char('/') + QLatin1String(name));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        QByteArray bytes = file.readAll();
        bytes.insert(bytes.size() / 2, QByteArray("\0\xff", 2)); // a NUL in the middle of the text
        // The inserted bytes make the content longer than before, so writing from the start covers
        // the old content completely.
        file.seek(0);
        file.write(bytes);
    }
    // Root and string table are set again after the damage, so that what was read earlier does not
    // hide it.
    Bundle::main().setRoot(bundle);
    Strings::load();
    Log::Capture log;
    launch();
    // Without a usable string table a lookup gives back its key.
    EXPECT_EQ(L("RETURN"), QStringLiteral("RETURN"));
    EXPECT_FALSE(Bundle::main().plist(QStringLiteral("Popup.plist")).isValid());
    EXPECT_FALSE(Bundle::main().color(QStringLiteral("Yellow")).isValid());
    // The identifier has a fallback of its own and does not depend on a readable Info.plist.
    EXPECT_EQ(Bundle::main().bundleIdentifier(), QStringLiteral("org.midline.Midline"));
    EXPECT_NE(app->navigationController()->topViewController(), nullptr);
    for (const char* name : {"Popup.plist", "Colors.plist"})
        EXPECT_TRUE(std::any_of(log.lines().cbegin(), log.lines().cend(),
                                [name](const QString& line) { return line.contains(QLatin1String(name)); }))
            << name << " is not named in the log";
}

TEST_F(AppDelegateTest, SessionResultsMergeByExercise)
{
    ExercisesAppDelegate& d = standalone();
    d.Add_Session_Result({5, 10});
    d.Add_Session_Result({7, 12});
    d.Add_Session_Result({5, 3});
    d.Add_Session_Result({9, 0});
    // Four results make three entries: the two for exercise 5 are added up to 13 and stay at the
    // place of the first. Exercise 9 gets an entry although nothing was achieved.
    ASSERT_EQ(d.m_arrSessionResult().size(), 3);
    EXPECT_EQ(d.m_arrSessionResult()[0].m_iExerciseId, 5);
    EXPECT_EQ(d.m_arrSessionResult()[0].m_iAchieved, 13);
    EXPECT_EQ(d.m_arrSessionResult()[1].m_iExerciseId, 7);
    EXPECT_EQ(d.m_arrSessionResult()[1].m_iAchieved, 12);
    EXPECT_EQ(d.m_arrSessionResult()[2].m_iExerciseId, 9);
}

TEST_F(AppDelegateTest, NamesAndUnitsComeFromTheCacheLoadedOnFirstUse)
{
    ExercisesAppDelegate& d = standalone();
    EXPECT_FALSE(d.hasExerciseCache());
    EXPECT_EQ(d.getExerciseName(1), QStringLiteral("Crunch"));
    EXPECT_TRUE(d.hasExerciseCache());
    EXPECT_EQ(d.getExerciseUnit(0), QStringLiteral("seconds"));
    EXPECT_EQ(d.getExerciseUnit(2), QStringLiteral("reps"));
    EXPECT_TRUE(d.getExerciseName(99).isNull());
    EXPECT_TRUE(d.getExerciseUnit(99).isNull());
    EXPECT_EQ(SqliteDatabase::openConnections(), 0);

    // The cache is rebuilt by loadData only.
    SmallExerciseDb renamed;
    renamed.exercises = {QStringLiteral("(1,'Renamed','x','a','b','reps','')")};
    ASSERT_TRUE(renamed.write(d.databasePath()));
    // The file already holds the new name, but the cache still answers.
    EXPECT_EQ(d.getExerciseName(1), QStringLiteral("Crunch"));
    d.loadData();
    EXPECT_EQ(d.getExerciseName(1), QStringLiteral("Renamed"));
    // Exercise 0 was in the first database and not in the second, so a null name shows that
    // loadData replaces the cache and does not merge into it.
    EXPECT_TRUE(d.getExerciseName(0).isNull());
}

TEST_F(AppDelegateTest, AnEmptyCacheIsNotRetriedUntilTheNextLoad)
{
    ExercisesAppDelegate& d = standalone();
    const QString exercises = d.databasePath();
    d.setDatabasePath(home() + QStringLiteral("/missing.sql"));
    EXPECT_TRUE(d.getExerciseName(1).isNull());
    // A failed load still counts as done: the cache exists and is empty. Otherwise each lookup
    // would try the database again.
    EXPECT_TRUE(d.hasExerciseCache());
    EXPECT_FALSE(QFileInfo::exists(d.databasePath())); // the reader creates nothing
    d.setDatabasePath(exercises);
    // The path is right again, yet the empty cache answers until loadData is called.
    EXPECT_TRUE(d.getExerciseUnit(1).isNull());
    d.loadData();
    EXPECT_EQ(d.getExerciseUnit(1), QStringLiteral("reps"));
    EXPECT_EQ(SqliteDatabase::openConnections(), 0);
}

TEST_F(AppDelegateTest, DifficultySetsExerciseAndRestSeconds)
{
    ExercisesAppDelegate& d = standalone();
    struct Case
    {
        QVariant stored;
        int level, exercise, rest;
    };
    // No stored value and the unknown level 5 both end at level 1, with 35 seconds of exercise and
    // 20 of rest. A stored 0 is a level of its own and must not be taken for an absent value.
    const QList<Case> cases = {
        {QVariant(), 1, 35, 20},  {QVariant(0), 0, 25, 25}, {QVariant(1), 1, 35, 20},
        {QVariant(2), 2, 45, 10}, {QVariant(5), 1, 35, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.toString().toStdString());
        if (c.stored.isValid())
            Preferences::standard().setValue(QStringLiteral("Difficulty"), c.stored);
        else
            Preferences::standard().remove(QStringLiteral("Difficulty"));
        // -1 is not among the expected values, so an output that was not written shows up.
        int exercise = -1, rest = -1;
        EXPECT_EQ(d.getDifficulty(&exercise, &rest), c.level);
        EXPECT_EQ(exercise, c.exercise);
        EXPECT_EQ(rest, c.rest);
        EXPECT_EQ(d.getDifficulty(nullptr, nullptr), c.level);
    }
}

TEST_F(AppDelegateTest, ReminderKeysAreNullWhenAbsentAndRemovedByNull)
{
    ExercisesAppDelegate& d = standalone();
    EXPECT_TRUE(d.Get_NOTIFY_State_Value(QStringLiteral("IS_NOTIFY")).isNull());
    d.Save_NOTIFY_State(QStringLiteral("IS_NOTIFY"), QStringLiteral("YES"));
    d.Save_NOTIFY_State(QStringLiteral("NOTIFY_PART3"), QStringLiteral("7"));
    // Written through at once: a fresh store on the same file sees it.
    Preferences::standard().setFile(preferencesFile());
    EXPECT_EQ(d.Get_NOTIFY_State_Value(QStringLiteral("IS_NOTIFY")), QStringLiteral("YES"));
    // A null value removes the key and leaves its neighbour alone. Opening the file again below
    // checks the file and not just the store's memory.
    d.Save_NOTIFY_State(QStringLiteral("IS_NOTIFY"), QString());
    Preferences::standard().setFile(preferencesFile());
    EXPECT_TRUE(d.Get_NOTIFY_State_Value(QStringLiteral("IS_NOTIFY")).isNull());
    EXPECT_EQ(d.Get_NOTIFY_State_Value(QStringLiteral("NOTIFY_PART3")), QStringLiteral("7"));
}

class MusicQueueTest : public AppDelegateTest
{
protected:
    void SetUp() override
    {
        AppDelegateTest::SetUp();
        fakes.musicLibrary->items = {{11, QStringLiteral("One"), QStringLiteral("/m/1.mp3")},
                                     {33, QStringLiteral("Three"), QStringLiteral("/m/3.mp3")}};
        // Of the three stored songs 22 is not in the library, which stands for a song deleted
        // since it was picked.
        Preferences::standard().setUint64List(QStringLiteral("Selected Songs"), {11, 22, 33});
    }
};

TEST_F(MusicQueueTest, MusicOffLeavesThePlayerUntouched)
{
    ExercisesAppDelegate& d = standalone();
    d.ReadSongsFromFile();
    EXPECT_TRUE(d.selectedSongs().isEmpty());
    EXPECT_TRUE(fakes.musicPlayer->calls.isEmpty());
    d.Music_Play();
    // Long enough for both delayed requests of this call to come due while the music is off, so
    // they cannot add to the counts below.
    advance(5.0);
    EXPECT_EQ(fakes.musicPlayer->plays, 0);

    // The delayed requests look at the switch when they come due.
    d.Music_Play();
    advance(1.0);
    // Switched on between the call and its first delayed request at 2 seconds, so that one plays.
    // Switched off again afterwards, the second one comes due within the next 3 seconds and stays
    // silent.
    d.setMusicOn(true);
    advance(1.0);
    EXPECT_EQ(fakes.musicPlayer->plays, 1);
    d.setMusicOn(false);
    advance(3.0);
    EXPECT_EQ(fakes.musicPlayer->plays, 1);
}

TEST_F(MusicQueueTest, SongsMissingFromTheLibraryAreSkippedButKept)
{
    ExercisesAppDelegate& d = standalone();
    // On and then off, so that the second round shows the player's shuffle mode being switched
    // back and not just left at its default.
    for (bool shuffle : {true, false}) {
        d.setMusicOn(true);
        d.setShuffleOn(shuffle);
        d.ReadSongsFromFile();
        EXPECT_EQ(d.selectedSongs(), (QList<quint64>{11, 33}));
        ASSERT_EQ(fakes.musicPlayer->queue.size(), 2);
        // Song 33 moves up to the place of the skipped 22, so the picked order is kept.
        EXPECT_EQ(fakes.musicPlayer->queue[1].persistentId, 33u);
        EXPECT_EQ(fakes.musicPlayer->repeat, MusicPlayer::Repeat::All);
        EXPECT_EQ(fakes.musicPlayer->shuffle,
                  shuffle ? MusicPlayer::Shuffle::Songs : MusicPlayer::Shuffle::Off);
        // Preparing has to come last, after the queue and both modes are set.
        EXPECT_EQ(fakes.musicPlayer->calls.last(), QStringLiteral("prepareToPlay"));
        // The stored pick still names 22; were it cut down to the songs found, a song that returns
        // to the library would stay lost.
        EXPECT_EQ(Preferences::standard().uint64ListForKey(QStringLiteral("Selected Songs")),
                  (QList<quint64>{11, 22, 33}));
    }
}

TEST_F(MusicQueueTest, NoSongFoundKeepsTheOldQueue)
{
    ExercisesAppDelegate& d = standalone();
    // Placed in the fake directly, without a recorded call, so a setQueue in the list could come
    // from the delegate alone. An empty queue must not replace this one.
    fakes.musicPlayer->queue = {{5, QStringLiteral("Old"), QString()}};
    fakes.musicLibrary->items.clear();
    d.setMusicOn(true);
    d.ReadSongsFromFile();
    EXPECT_FALSE(fakes.musicPlayer->calls.contains(QStringLiteral("setQueue")));
    EXPECT_EQ(fakes.musicPlayer->queue.size(), 1);
}

TEST_F(MusicQueueTest, PickStoresIdsInOrderAndPlayAsksAgainTwiceLater)
{
    ExercisesAppDelegate& d = standalone();
    // The ids go down on purpose: a list that had been sorted on the way would come out
    // differently.
    d.StoreSongsInFile({{5, {}, {}}, {4, {}, {}}, {3, {}, {}}, {2, {}, {}}, {1, {}, {}}});
    EXPECT_EQ(Preferences::standard().uint64ListForKey(QStringLiteral("Selected Songs")),
              (QList<quint64>{5, 4, 3, 2, 1}));

    d.setMusicOn(true);
    d.Music_Play();
    advance(1.0);
    d.Music_Play();
    EXPECT_EQ(fakes.musicPlayer->plays, 2);
    advance(1.0); // t=2: the first call's first retry
    EXPECT_EQ(fakes.musicPlayer->plays, 3);
    advance(4.0);
    // At t=6 the three remaining requests have come due: the second one of the first call and both
    // of the second call, made at t=1. That takes the count from 3 to 6.
    EXPECT_EQ(fakes.musicPlayer->plays, 6);
}

TEST_F(MusicQueueTest, BecomingActiveRebuildsTheQueue)
{
    Preferences::standard().setBool(QStringLiteral("Music On"), true);
    ExercisesAppDelegate& d = launch();
    // Starts after the launch, so the line found below belongs to the notification that follows.
    Log::Capture log;
    Application::shared().notifyBecomeActive();
    EXPECT_TRUE(log.contains(QStringLiteral("applicationDidBecomeActive")));
    EXPECT_EQ(d.selectedSongs(), (QList<quint64>{11, 33}));
}

// The reminder schedule, on the fake notification centre and the virtual clock.
class ReminderScheduleTest : public AppDelegateTest
{
protected:
    void SetUp() override
    {
        AppDelegateTest::SetUp();
        // The time zone belongs to the whole process and would leak into later tests. Whether the
        // variable was set at all is kept too, because an empty value is not the same as none.
        m_oldTz = qgetenv("TZ");
        m_hadTz = qEnvironmentVariableIsSet("TZ");
    }
    void TearDown() override
    {
        if (m_hadTz)
            qputenv("TZ", m_oldTz);
        else
            qunsetenv("TZ");
        // The C library keeps the zone it has read, so it must be told to read the variable again
        // after the change.
        tzset();
        AppDelegateTest::TearDown();
    }
    static void useZone(const char* zone)
    {
        qputenv("TZ", zone);
        tzset();
    }

    // Switches reminders on and stores the given parts; a null part leaves its key absent. Two
    // parts are row numbers and not values: repeat row 6 means every 7 days, row 0 every day, and
    // minute row 6 means minute 30, as each row is 5 minutes. The hour is stored as it is.
    ExercisesAppDelegate& remindersOn(const char* repeatRow, const char* hour, const char* minuteRow)
    {
        ExercisesAppDelegate& d = standalone();
        d.Save_NOTIFY_State(QStringLiteral("IS_NOTIFY"), QStringLiteral("YES"));
        const auto part = [&](const char* key, const char* value) {
            if (value)
                d.Save_NOTIFY_State(QString::fromLatin1(key), QString::fromUtf8(value));
        };
        part("NOTIFY_PART1", repeatRow);
        part("NOTIFY_PART3", hour);
        part("NOTIFY_PART4", minuteRow);
        return d;
    }

    // The local moments the pending requests' triggers name, in order.
    QList<QDateTime> moments() const
    {
        QList<QDateTime> list;
        for (const NotificationRequest& r : fakes.notifications->pending)
            list.append(r.trigger.nextMoment());
        return list;
    }

private:
    QByteArray m_oldTz;
    bool m_hadTz = false;
};

TEST_F(ReminderScheduleTest, OffClearsTheBadgeAndEveryPendingRequestAndAddsNone)
{
    ExercisesAppDelegate& d = standalone();
    NotificationRequest stale;
    stale.identifier = QStringLiteral("stale");
    fakes.notifications->pending.append(stale);
    d.Save_NOTIFY_State(QStringLiteral("NOTIFY_PART3"), QStringLiteral("7")); // parts alone do not turn it on
    d.Set_Local_Notifications();
    EXPECT_EQ(fakes.badge->numbers, QList<int>{-1});
    // The removal is the one call made: neither a category nor a request is sent while reminders
    // are off.
    EXPECT_EQ(fakes.notifications->calls, QStringList{QStringLiteral("removeAll")});
    EXPECT_TRUE(fakes.notifications->pending.isEmpty());
}

TEST_F(ReminderScheduleTest, TenRequestsByCalendarDaysFromToday)
{
    struct Case
    {
        const char* name;
        const char* repeatRow;
        const char* hour;
        const char* minuteRow;
        QDateTime now;
        QTime time;
        int days;
    };
    // The first request falls on today's date even when its time is over: at 23:58 a reminder for
    // 23:55 still starts the row of ten today. Without stored parts the schedule is daily at
    // midnight.
    const Case cases[] = {
        {"every 7 days at 07:30", "6", "7", "6", QDateTime(QDate(2024, 3, 3), QTime(9, 5)), QTime(7, 30), 7},
        {"today's time already past", "0", "23", "11", QDateTime(QDate(2024, 3, 3), QTime(23, 58)),
         QTime(23, 55), 1},
        {"no parts stored", nullptr, nullptr, nullptr, QDateTime(QDate(2024, 3, 3), QTime(9, 5)), QTime(0, 0),
         1},
        {"across a month and a year", "2", "18", "0", QDateTime(QDate(2024, 12, 20), QTime(8, 0)),
         QTime(18, 0), 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setNow(c.now);
        fakes.notifications->pending.clear();
        // Each case gets a preferences file of its own, since the one without parts would
        // otherwise find those of the case before.
        Preferences::standard().setFile(preferencesFile() + QString::fromLatin1(c.name));
        ExercisesAppDelegate& d = remindersOn(c.repeatRow, c.hour, c.minuteRow);
        Log::Capture log;
        d.Set_Local_Notifications();
        const QList<QDateTime> got = moments();
        ASSERT_EQ(got.size(), 10);
        // Request k lies k times the interval after today. With 3 days from 20 December the dates
        // run 20, 23, 26, 29 and then 1 January, so the count must pass the end of the year.
        for (int k = 0; k < 10; ++k)
            EXPECT_EQ(got[k], QDateTime(c.now.date().addDays(qint64(k) * c.days), c.time)) << k;

        const NotificationRequest& first = fakes.notifications->pending.first();
        // The identifier carries the moment in UTC, while the trigger names local time, so the
        // expected text is converted. The C locale keeps the digits independent of the system's
        // language.
        const QString text =
            QLocale::c().toString(got.first().toUTC(), QStringLiteral("yyyy-MM-dd HH:mm:ss")) +
            QStringLiteral(" +0000");
        EXPECT_EQ(first.identifier, QStringLiteral("Alarm_") + text);
        EXPECT_EQ(first.title, L("Lang_MaintTitle"));
        EXPECT_EQ(first.body, L("Lang_Notify_TimeForExercise"));
        EXPECT_EQ(first.badge, 1);
        EXPECT_TRUE(first.defaultSound);
        EXPECT_EQ(first.categoryIdentifier, QStringLiteral("OPEN_CATEGORY"));
        EXPECT_FALSE(first.trigger.repeats);
        // The centre's answer arrives with a delay, so the clock has to move before the log is
        // read.
        advance(0.1);
        EXPECT_EQ(log.count(QStringLiteral("Local Notification succeeded '%1'").arg(text)), 1);
    }
}

TEST_F(ReminderScheduleTest, TheOnlyCategoryOffersTheOpenAction)
{
    ExercisesAppDelegate& d = remindersOn("0", "8", "0");
    // A category from before must be replaced and not joined by the new one.
    fakes.notifications->categories = {NotificationCategory{QStringLiteral("OLD"), {}}};
    d.Set_Local_Notifications();
    ASSERT_EQ(fakes.notifications->categories.size(), 1);
    const NotificationCategory& category = fakes.notifications->categories.first();
    EXPECT_EQ(category.identifier, QStringLiteral("OPEN_CATEGORY"));
    ASSERT_EQ(category.actions.size(), 1);
    EXPECT_EQ(category.actions.first().identifier, QStringLiteral("OPEN_ACTION"));
    EXPECT_EQ(category.actions.first().title, L("Lang_Notify_LaunchApp"));
    EXPECT_TRUE(category.actions.first().foreground);
}

TEST_F(ReminderScheduleTest, TwoCallsInARowLeaveTenRequests)
{
    ExercisesAppDelegate& d = remindersOn("1", "6", "3");
    d.Set_Local_Notifications();
    d.Set_Local_Notifications();
    EXPECT_EQ(fakes.notifications->pending.size(), 10);
    EXPECT_EQ(fakes.notifications->removeAllCalls, 2);
    // The first call is the removal at index 0, so the search starts at 1. Indexes 1 to 20 are the
    // first run's requests, and the second run's removal follows at 21.
    EXPECT_EQ(fakes.notifications->calls.indexOf(QStringLiteral("removeAll"), 1),
              21); // 10 × (category, add) between
}

// Calendar days keep the clock time through a change of daylight-saving time; a time the change
// skips rings at the end of the gap.
TEST_F(ReminderScheduleTest, DaylightSavingChangesMoveNoReminderOnTheClock)
{
    useZone("Europe/Berlin");
    struct Case
    {
        const char* name;
        QDate today;
        const char* hour;
        const char* minuteRow;
        QList<QTime> expectedFirstDays; // the clock time of the first few days
    };
    // In this zone the clock goes forward on 31 March 2024 and back on 27 October 2024, so both
    // days lie among the first four or fewer reminders of their case. In the last case 02:30 does
    // not exist on 31 March and becomes 03:00; the day after it is 02:30 again, so the shift must
    // not carry over.
    const Case cases[] = {
        {"spring forward",
         QDate(2024, 3, 29),
         "7",
         "6",
         {QTime(7, 30), QTime(7, 30), QTime(7, 30), QTime(7, 30)}},
        {"fall back",
         QDate(2024, 10, 25),
         "7",
         "6",
         {QTime(7, 30), QTime(7, 30), QTime(7, 30), QTime(7, 30)}},
        {"inside the skipped hour", QDate(2024, 3, 30), "2", "6", {QTime(2, 30), QTime(3, 0), QTime(2, 30)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setNow(QDateTime(c.today, QTime(1, 0)));
        fakes.notifications->pending.clear();
        ExercisesAppDelegate& d = remindersOn("0", c.hour, c.minuteRow);
        d.Set_Local_Notifications();
        const QList<QDateTime> got = moments();
        ASSERT_EQ(got.size(), 10);
        for (int k = 0; k < c.expectedFirstDays.size(); ++k) {
            EXPECT_EQ(got[k].date(), c.today.addDays(k)) << k;
            EXPECT_EQ(got[k].time(), c.expectedFirstDays[k]) << k;
        }
        // Across the change the gap between two reminders is not a whole day of seconds.
        bool unevenGap = false;
        // From 07:30 to 07:30 across the change is 82800 seconds in spring and 90000 in autumn.
        // This proves that the ten days do contain the change, so the checks above are not passed
        // by an ordinary week.
        for (int k = 1; k < 10; ++k)
            unevenGap = unevenGap || got[k - 1].secsTo(got[k]) != 86400;
        EXPECT_TRUE(unevenGap);
    }
}

TEST_F(ReminderScheduleTest, StoredValuesOutOfRangeOrOfTheWrongKindAreClamped)
{
    struct Case
    {
        const char* name;
        QVariant repeatRow;
        QVariant hour;
        QVariant minuteRow;
        int days;
        QTime time;
        int lines;
    };
    // The last column counts the log lines about reminder settings. Numbers beyond the range go to
    // its nearest end: 9, 30 and 15 become row 6, hour 23 and row 11, so 7 days at 23:55 with a
    // line for each. Text with leading digits is used without a line, so " 3 days" is row 3 and
    // means 4 days. Text without usable digits gives 0 and a line.
    const Case cases[] = {
        {"too large", QStringLiteral("9"), QStringLiteral("30"), QStringLiteral("15"), 7, QTime(23, 55), 3},
        {"negative", QStringLiteral("-2"), QStringLiteral("-1"), QStringLiteral("-7"), 1, QTime(0, 0), 3},
        {"leading digits", QStringLiteral(" 3 days"), QStringLiteral("8h"), QStringLiteral("2x"), 4,
         QTime(8, 10), 0},
        {"not numbers", QStringLiteral("often"), QStringLiteral(""), QStringLiteral("٣"), 1, QTime(0, 0), 3},
        {"other kinds", QVariant(true), QVariant(QStringList{QStringLiteral("1"), QStringLiteral("2")}),
         QVariant(4), 1, QTime(1, 20), 1},
        {"huge", QStringLiteral("99999999999999999999"), QStringLiteral("12"), QStringLiteral("0"), 7,
         QTime(12, 0), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fakes.notifications->pending.clear();
        ExercisesAppDelegate& d = standalone();
        Preferences& prefs = Preferences::standard();
        prefs.setValue(QStringLiteral("IS_NOTIFY"), QVariant(1)); // any value present means on
        prefs.setValue(QStringLiteral("NOTIFY_PART1"), c.repeatRow);
        prefs.setValue(QStringLiteral("NOTIFY_PART3"), c.hour);
        prefs.setValue(QStringLiteral("NOTIFY_PART4"), c.minuteRow);
        Log::Capture log;
        d.Set_Local_Notifications();
        const QList<QDateTime> got = moments();
        ASSERT_EQ(got.size(), 10);
        // No setNow here: the fixture's clock stands on 3 March 2024. The first two requests are
        // enough to show both the time and the interval.
        EXPECT_EQ(got[0], QDateTime(QDate(2024, 3, 3), c.time));
        EXPECT_EQ(got[1], QDateTime(QDate(2024, 3, 3).addDays(c.days), c.time));
        EXPECT_EQ(log.lines().filter(QStringLiteral("Reminder setting")).size(), c.lines)
            << log.lines().join(QLatin1Char('\n')).toStdString();
        // The stored values stay as they were: nothing is lost.
        EXPECT_EQ(prefs.value(QStringLiteral("NOTIFY_PART1")), c.repeatRow);
    }
}

TEST_F(ReminderScheduleTest, ARefusedRequestIsLoggedAndTheOthersStillGo)
{
    ExercisesAppDelegate& d = remindersOn("0", "8", "0");
    // Makes the fake refuse each request it is given, so one failure cannot hide behind later
    // successes.
    fakes.notifications->refuseWith = QStringLiteral("no");
    Log::Capture log;
    d.Set_Local_Notifications();
    advance(0.1);
    // All ten are still attempted: a refusal does not end the loop, and each leaves its own line
    // in the log.
    EXPECT_EQ(fakes.notifications->calls.filter(QStringLiteral("add ")).size(), 10);
    EXPECT_EQ(log.count(QStringLiteral("Local Notification failed")), 10);
}

} // namespace
