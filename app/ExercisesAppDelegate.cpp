/*
 * Runs the application from launch to shutdown and holds what its screens share: database paths,
 * session results, music selection and controllers kept for hand-over. Launch holds preference
 * writes, builds the window and navigation stack, records the paths, then waits for the first
 * paint before touching the user database. Screens call in for lookups, reminders and music; the
 * reminder settings and the chosen songs live in preferences and are read back from there.
 * Scheduled work and the repeating timer capture this object, so its destructor cancels both
 * before it releases the screens and the window.
 */
#include "app/ExercisesAppDelegate.h"

#include "app/RootViewController.h"
#include "data/DatabasePaths.h"
#include "data/ExerciseLookups.h"
#include "data/Globals.h"
#include "data/ImproveDisplayChecker.h"
#include "data/ReminderSettings.h"
#include "data/SqliteDatabase.h"
#include "data/UserDatabase.h"
#include "platform/Bundle.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/NavigationController.h"
#include "platform/Preferences.h"
#include "platform/RunLoop.h"
#include "platform/Strings.h"
#include "platform/Window.h"
#include "results/ExerciseListViewController.h"
#include "workout/ExerciseViewController.h"
#include "workout/RestpageViewController.h"

#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QStandardPaths>

// A fresh application object starts without paths; the launch sets them.
ExercisesAppDelegate::ExercisesAppDelegate()
{
    DatabasePaths::reset();
}

ExercisesAppDelegate::~ExercisesAppDelegate()
{
    // Comes first: the delayed music calls and the first-frame task are scheduled under this
    // object, and none of them may run once teardown has begun.
    RunLoop::main().cancelAll(this);
    // Repeated here for a run that ends before its first paint, where the hold taken at launch
    // would otherwise still be in force.
    Preferences::standard().releaseSynchronize();
    if (m_screenDimTimer)
        m_screenDimTimer->invalidate();
    // Screens first, then the window that holds their views.
    m_ExerciseView.reset();
    m_Restpage.reset();
    m_InfoView.reset();
    if (m_window)
        m_window->setRootViewController(nullptr);
    // The window was told to drop its root controller just above, so this release does not leave
    // the window showing a stack that has gone.
    m_navigationController.reset();
    // The pointer is null if someone else has already deleted the window, and deleting null does
    // nothing.
    delete m_window.data();
    // The paths belong to this run of the app.
    if (AppContext::shared() == this)
        DatabasePaths::reset();
}

ExercisesAppDelegate* ExercisesAppDelegate::shared()
{
    return Application::shared().delegateAs<ExercisesAppDelegate>();
}

// The paths are kept in DatabasePaths rather than in a member, so code that asks there directly
// gets the same answer as code that asks this object.
QString ExercisesAppDelegate::databasePath() const
{
    return DatabasePaths::exerciseDatabase();
}

void ExercisesAppDelegate::setDatabasePath(const QString& path)
{
    DatabasePaths::setExerciseDatabase(path);
}

QString ExercisesAppDelegate::userDataDBPath() const
{
    return DatabasePaths::userDatabase();
}

// Passes on the path alone. The step that creates the folder and the table is attached only by
// checkAndCreateDatabase.
void ExercisesAppDelegate::setUserDataDBPath(const QString& path)
{
    DatabasePaths::setUserDatabase(path);
}

// The menus reach the catalogue through the application object: they sit beside results/, not above it.
std::shared_ptr<ViewController> ExercisesAppDelegate::newExerciseListViewController(int type)
{
    auto list = std::make_shared<ExerciseListViewController>();
    // The type is set before the list is handed out, so the caller can push it as it is.
    list->setM_iType(type);
    return list;
}

// Only builds the objects. The launch joins the navigation stack to the window later, once the
// paths and the music flags are in place.
void ExercisesAppDelegate::loadMainInterface()
{
    // A QPointer does not own its target, so the destructor has to delete this window explicitly.
    m_window = new Window();
    m_navigationController = std::make_shared<NavigationController>(std::make_shared<RootViewController>());
}

void ExercisesAppDelegate::applicationDidFinishLaunching()
{
    // The launch's preference writes reach the disk in one flush after the first frame.
    Preferences::standard().holdSynchronize();
    loadMainInterface();
    Preferences& prefs = Preferences::standard();
    checkAndCreateDatabase();
    ImproveDisplayChecker::doActionWhenAppOpened();
    // The music methods look at these members and not at the preferences, so both must be loaded
    // before ReadSongsFromFile first builds a queue.
    m_musicOn = prefs.boolForKey(QStringLiteral("Music On"));
    m_shuffleOn = prefs.boolForKey(QStringLiteral("Shuffle On"));
    Application::shared().setIdleTimerDisabled(true);
    m_navigationController->setNavigationBarHidden(true);
    m_window->setRootViewController(m_navigationController);
    // Installed before the window is shown. Added later, it could miss the first paint, and the
    // preference writes would stay on hold.
    m_window->installEventFilter(this);
    m_window->makeKeyAndVisible();
    // Picks up the index that App_Cleanup stored when the app last left the foreground.
    g_iSessionIndex = prefs.integerForKey(QStringLiteral("StartSession"));
    m_sessionResults.clear();
    m_screenDimTimer = Timer::scheduledTimer(5.0, true, [this] { ScreenDimTimerCalled(); });
}

void ExercisesAppDelegate::applicationDidBecomeActive()
{
    Log::write(QStringLiteral("applicationDidBecomeActive"));
    ReadSongsFromFile();
}

// Three lifecycle callbacks lead here, so it can run more than once on the way out; stopping again
// and storing the same index again change nothing. The player is left alone while the app's music
// is off.
void ExercisesAppDelegate::App_Cleanup()
{
    if (m_musicOn && Services::get().musicPlayer)
        Services::get().musicPlayer->stop();
    Preferences::standard().setInteger(QStringLiteral("StartSession"), g_iSessionIndex);
}

// Called every five seconds. The flag is cleared and then set, because setting a value it already
// has would be no change at all; the order matters, since the last call decides the state that
// remains.
void ExercisesAppDelegate::ScreenDimTimerCalled()
{
    Application::shared().setIdleTimerDisabled(false);
    Application::shared().setIdleTimerDisabled(true);
}

// Keeps one entry per exercise. With 10 achieved already stored for an exercise, a further result
// of 12 turns that entry into 22 instead of adding a second one. Only the achieved amount is added
// up; the other fields keep the values of the first result.
void ExercisesAppDelegate::Add_Session_Result(const ST_SessionResult& result)
{
    for (ST_SessionResult& entry : m_sessionResults) {
        if (entry.m_iExerciseId == result.m_iExerciseId) {
            entry.m_iAchieved += result.m_iAchieved;
            return;
        }
    }
    m_sessionResults.append(result);
}

void ExercisesAppDelegate::loadData()
{
    m_lookups.loadData();
}

QString ExercisesAppDelegate::getExerciseName(int exerciseId)
{
    return m_lookups.getExerciseName(exerciseId);
}

QString ExercisesAppDelegate::getExerciseUnit(int exerciseId)
{
    return m_lookups.getExerciseUnit(exerciseId);
}

// This and getDifficulty are static calls that do not go through m_lookups, unlike the name and
// unit lookups above.
int ExercisesAppDelegate::getExerciseTarget(int exerciseId)
{
    return ExerciseLookups::getExerciseTarget(exerciseId);
}

int ExercisesAppDelegate::getDifficulty(int* exerciseSeconds, int* restSeconds)
{
    return ExerciseLookups::getDifficulty(exerciseSeconds, restSeconds);
}

void ExercisesAppDelegate::checkAndCreateDatabase()
{
    // The exercise database is opened where it lies in the bundle; no copy is made in the data
    // folder.
    setDatabasePath(Bundle::main().pathForResource(QStringLiteral("Exercise.sql")));
    // The generic data location is shared between applications, so the bundle identifier gives
    // this one a folder of its own.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                           QLatin1Char('/') + Bundle::main().bundleIdentifier();
    // The home menu reads no database, so the first window does not wait for the disk: the folder
    // and the file are made right after the first frame, or when the path is first asked for.
    DatabasePaths::setUserDatabase(folder + QStringLiteral("/UserData.sql"), [folder](const QString& path) {
        // The folder name is captured by value because this runs after the function has returned.
        // A failure is logged and the schema step is still tried, which then reports its own
        // result.
        if (!QFileInfo::exists(folder) && !QDir().mkpath(folder))
            Log::write(QStringLiteral("Could not create the data folder '%1'").arg(folder));
        // Every launch, not only the first: a file left without its table would swallow every Save.
        if (!UserDatabase::ensureSchema(path))
            Log::write(QStringLiteral("The user database '%1' could not be prepared").arg(path));
    });
}

bool ExercisesAppDelegate::eventFilter(QObject* watched, QEvent* event)
{
    // The type first: while the window is being destroyed, events still pass through here, and
    // m_window.data() would cast an object that is no longer a Window.
    if (event->type() == QEvent::Paint && watched == m_window.data()) {
        // One paint is enough; without this, each repaint would schedule the work again.
        m_window->removeEventFilter(this);
        // The filter sees the event before the window does, so the work is queued for a later turn
        // of the loop and the first frame is drawn without waiting for the disk.
        RunLoop::main().schedule(
            0,
            [] {
                Preferences::standard().releaseSynchronize();
                DatabasePaths::prepareUserDatabase();
            },
            this);
    }
    // The event must go on to the window; returning true would swallow the paint.
    return false;
}

QString ExercisesAppDelegate::Get_NOTIFY_State_Value(const QString& key)
{
    return Preferences::standard().stringForKey(key);
}

// Null and empty differ here: an empty but non-null string is stored, and Set_Local_Notifications
// would read such a value under IS_NOTIFY as switched on.
void ExercisesAppDelegate::Save_NOTIFY_State(const QString& key, const QString& value)
{
    Preferences& prefs = Preferences::standard();
    if (value.isNull())
        prefs.remove(key);
    else
        prefs.setString(key, value);
    prefs.synchronize();
}

void ExercisesAppDelegate::Set_Local_Notifications()
{
    Application::shared().setApplicationIconBadgeNumber(-1);
    // Cleared before the switch is tested, so calling this with reminders turned off leaves no
    // pending request behind.
    if (const auto& center = Services::get().userNotifications)
        center->removeAllPendingNotificationRequests();
    // Only the presence of the key counts, not its text.
    if (Get_NOTIFY_State_Value(QStringLiteral("IS_NOTIFY")).isNull())
        return;
    const auto row = [this](const char* key) {
        const QString name = QString::fromLatin1(key);
        return ReminderSettings::storedRow(name, Get_NOTIFY_State_Value(name));
    };
    const int hour = row("NOTIFY_PART3");
    // Minutes are stored as rows of five, so row 7 means 35. The interval rows start at zero, so
    // row 0 means every day and row 2 every third day.
    const int minute = 5 * row("NOTIFY_PART4");
    const int intervalDays = row("NOTIFY_PART1") + 1;
    Add_Local_Notifications(hour, minute, intervalDays);
}

// Spaced by calendar days at the chosen clock time, so a daylight-saving change moves no reminder.
// The first moment is today's even when its time has passed.
void ExercisesAppDelegate::Add_Local_Notifications(int hour, int minute, int intervalDays)
{
    const QDate today = Clock::now().date();
    // Values outside the clock are pulled to its limits, 24 becoming 23 and 60 becoming 59, so the
    // time is always valid.
    const QTime time(qBound(0, hour, 23), qBound(0, minute, 59));
    // An interval of zero would put all ten reminders on the same day.
    const int days = qMax(1, intervalDays);
    for (int k = 0; k < 10; ++k) {
        // With an interval of 3 the offsets run 0, 3, 6 and so on up to 27 days. The widening
        // comes before the multiplication, so a huge interval cannot overflow an int.
        const QDate day = today.addDays(qint64(k) * days);
        const QDateTime moment = CalendarTrigger{day, time}.nextMoment();
        if (!moment.isValid()) { // no request from a moment that cannot be made
            Log::write(
                QStringLiteral("No reminder on %1: the day has no such time").arg(day.toString(Qt::ISODate)));
            // The day is skipped and not replaced, so the schedule can hold fewer than ten
            // reminders.
            continue;
        }
        scheduleNotificationForDate(moment);
    }
}

void ExercisesAppDelegate::scheduleNotificationForDate(const QDateTime& moment)
{
    const auto& center = Services::get().userNotifications;
    if (!center)
        return;
    // The moment's text, as the platform describes a date: UTC, so it is the same in every zone.
    const QString text = DateFormat::stored(moment.toUTC(), QStringLiteral("yyyy-MM-dd HH:mm:ss '+0000'"));
    NotificationRequest request;
    // The text carries the full date and time, so reminders at different moments get different
    // identifiers. A local time of 09:30 at two hours ahead of UTC appears as 07:30:00 +0000.
    request.identifier = QStringLiteral("Alarm_") + text;
    request.title = L("Lang_MaintTitle");
    request.body = L("Lang_Notify_TimeForExercise");
    request.badge = 1;
    request.defaultSound = true;
    // The content names the registered category, so a delivered reminder offers its action.
    request.categoryIdentifier = QStringLiteral("OPEN_CATEGORY");
    // The trigger is built from the moment as passed in, not from its UTC text.
    request.trigger = CalendarTrigger::matching(moment);

    NotificationAction open{QStringLiteral("OPEN_ACTION"), L("Lang_Notify_LaunchApp"), true};
    center->setNotificationCategories({NotificationCategory{QStringLiteral("OPEN_CATEGORY"), {open}}});
    // The callback captures only the text, by value, so it does not depend on this object still
    // existing when the result arrives.
    center->addNotificationRequest(request, [text](const QString& error) {
        if (!error.isNull())
            Log::write(QStringLiteral("Local Notification failed"));
        else
            Log::write(QStringLiteral("Local Notification succeeded '%1'").arg(text));
    });
}

MediaItem ExercisesAppDelegate::getSong(quint64 persistentId)
{
    const auto& library = Services::get().musicLibrary;
    return library ? library->songWithPersistentId(persistentId) : MediaItem{};
}

// Replaces the whole selection; an empty collection stores an empty list. Only the identifiers are
// kept, and the player is not touched: ReadSongsFromFile turns them back into songs and queues
// them.
void ExercisesAppDelegate::StoreSongsInFile(const QList<MediaItem>& collection)
{
    m_selectedSongs.clear();
    for (const MediaItem& item : collection)
        m_selectedSongs.append(item.persistentId);
    Preferences::standard().setUint64List(QStringLiteral("Selected Songs"), m_selectedSongs);
    Preferences::standard().synchronize();
}

// Rebuilds the selection and the player's queue from preferences each time the app becomes active.
// With music off, the list in memory is left empty while the stored one stays as it was.
void ExercisesAppDelegate::ReadSongsFromFile()
{
    m_selectedSongs.clear();
    if (!m_musicOn)
        return;
    QList<MediaItem> queue;
    for (quint64 id : Preferences::standard().uint64ListForKey(QStringLiteral("Selected Songs"))) {
        const MediaItem song = getSong(id);
        // A song no longer in the library drops out of both the selection and the queue, but its
        // identifier stays in preferences.
        if (song.persistentId == 0)
            continue;
        m_selectedSongs.append(id);
        queue.append(song);
    }
    const auto& player = Services::get().musicPlayer;
    if (!player)
        return;
    // With nothing to play the player keeps whatever queue it had; the modes below are still
    // applied.
    if (!queue.isEmpty())
        player->setQueue(queue);
    player->setRepeatMode(MusicPlayer::Repeat::All);
    player->setShuffleMode(m_shuffleOn ? MusicPlayer::Shuffle::Songs : MusicPlayer::Shuffle::Off);
    player->prepareToPlay();
}

// Asks for playback at once and again after two and four seconds. The later calls are scheduled
// even if music is off now.
void ExercisesAppDelegate::Music_Play()
{
    if (m_musicOn && Services::get().musicPlayer)
        Services::get().musicPlayer->play();
    RunLoop::main().schedule(
        2.0, [this] { Music_Delayed_Play(); }, this);
    RunLoop::main().schedule(
        4.0, [this] { Music_Delayed_Play(); }, this);
}

void ExercisesAppDelegate::Music_Delayed_Play()
{
    // The flag is read when the delay ends, so turning music off in the meantime makes the call do
    // nothing.
    if (m_musicOn && Services::get().musicPlayer)
        Services::get().musicPlayer->play();
}
