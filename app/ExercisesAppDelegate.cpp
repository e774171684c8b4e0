#include "app/ExercisesAppDelegate.h"

#include "app/RootViewController.h"
#include "data/Globals.h"
#include "data/ImproveDisplayChecker.h"
#include "data/SqliteDatabase.h"
#include "data/UserDatabase.h"
#include "platform/Bundle.h"
#include "platform/Log.h"
#include "platform/NavigationController.h"
#include "platform/Preferences.h"
#include "platform/RunLoop.h"
#include "platform/Window.h"
#include "workout/ExerciseViewController.h"
#include "workout/RestpageViewController.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

ExercisesAppDelegate::ExercisesAppDelegate() = default;

ExercisesAppDelegate::~ExercisesAppDelegate()
{
    RunLoop::main().cancelAll(this);
    if (m_screenDimTimer)
        m_screenDimTimer->invalidate();
    // Screens first, then the window that holds their views.
    m_ExerciseView.reset();
    m_Restpage.reset();
    m_InfoView.reset();
    if (m_window)
        m_window->setRootViewController(nullptr);
    m_navigationController.reset();
    delete m_window.data();
}

ExercisesAppDelegate* ExercisesAppDelegate::shared()
{
    return Application::shared().delegateAs<ExercisesAppDelegate>();
}

void ExercisesAppDelegate::loadMainInterface()
{
    m_window = new Window();
    m_navigationController = std::make_shared<NavigationController>(std::make_shared<RootViewController>());
}

void ExercisesAppDelegate::applicationDidFinishLaunching()
{
    loadMainInterface();
    Preferences& prefs = Preferences::standard();
    checkAndCreateDatabase();
    ImproveDisplayChecker::doActionWhenAppOpened();
    m_musicOn = prefs.boolForKey(QStringLiteral("Music On"));
    m_shuffleOn = prefs.boolForKey(QStringLiteral("Shuffle On"));
    Application::shared().setIdleTimerDisabled(true);
    m_navigationController->setNavigationBarHidden(true);
    m_window->setRootViewController(m_navigationController);
    m_window->makeKeyAndVisible();
    g_iSessionIndex = prefs.integerForKey(QStringLiteral("StartSession"));
    // Becoming the notification centre's delegate belongs here, once reminders are delivered.
    m_sessionResults.clear();
    m_screenDimTimer = Timer::scheduledTimer(5.0, true, [this] { ScreenDimTimerCalled(); });
}

void ExercisesAppDelegate::applicationDidBecomeActive()
{
    Log::write(QStringLiteral("applicationDidBecomeActive"));
    ReadSongsFromFile();
}

void ExercisesAppDelegate::App_Cleanup()
{
    if (m_musicOn && Services::get().musicPlayer)
        Services::get().musicPlayer->stop();
    Preferences::standard().setInteger(QStringLiteral("StartSession"), g_iSessionIndex);
}

void ExercisesAppDelegate::ScreenDimTimerCalled()
{
    Application::shared().setIdleTimerDisabled(false);
    Application::shared().setIdleTimerDisabled(true);
}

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
    m_exercises.clear();
    m_exercises.reserve(100);
    m_exercisesLoaded = true;
    SqliteDatabase db(m_databasePath, SqliteDatabase::Mode::ReadOnly);
    if (!db.isOpen())
        return;
    SqliteStatement st(db, QStringLiteral("select * from exercise"));
    while (st.step())
        m_exercises.insert(st.columnInt(0), ExerciseProperties{st.columnText(1), st.columnText(5)});
}

QString ExercisesAppDelegate::getExerciseName(int exerciseId)
{
    if (!m_exercisesLoaded)
        loadData();
    const auto it = m_exercises.constFind(exerciseId);
    return it == m_exercises.cend() ? QString() : it->name;
}

QString ExercisesAppDelegate::getExerciseUnit(int exerciseId)
{
    if (!m_exercisesLoaded)
        loadData();
    const auto it = m_exercises.constFind(exerciseId);
    return it == m_exercises.cend() ? QString() : it->completeUnit;
}

int ExercisesAppDelegate::getExerciseTarget(int exerciseId)
{
    return UserDatabase::exerciseTarget(m_userDataDBPath, exerciseId);
}

int ExercisesAppDelegate::getDifficulty(int* exerciseSeconds, int* restSeconds)
{
    Preferences& prefs = Preferences::standard();
    int level = 1;
    if (prefs.contains(QStringLiteral("Difficulty"))) {
        const int stored = prefs.integerForKey(QStringLiteral("Difficulty"));
        if (stored == 0 || stored == 2)
            level = stored;
    }
    static const int kExercise[] = {25, 35, 45};
    static const int kRest[] = {25, 20, 10};
    if (exerciseSeconds)
        *exerciseSeconds = kExercise[level];
    if (restSeconds)
        *restSeconds = kRest[level];
    return level;
}

void ExercisesAppDelegate::checkAndCreateDatabase()
{
    m_databasePath = Bundle::main().pathForResource(QStringLiteral("Exercise.sql"));
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QLatin1Char('/')
                           + Bundle::main().bundleIdentifier();
    if (!QFileInfo::exists(folder) && !QDir().mkpath(folder))
        Log::write(QStringLiteral("Could not create the data folder '%1'").arg(folder));
    m_userDataDBPath = folder + QStringLiteral("/UserData.sql");
    // Every launch, not only the first: a file left without its table would swallow every Save.
    if (!UserDatabase::ensureSchema(m_userDataDBPath))
        Log::write(QStringLiteral("The user database '%1' could not be prepared").arg(m_userDataDBPath));
}

QString ExercisesAppDelegate::Get_NOTIFY_State_Value(const QString& key)
{
    return Preferences::standard().stringForKey(key);
}

void ExercisesAppDelegate::Save_NOTIFY_State(const QString& key, const QString& value)
{
    Preferences& prefs = Preferences::standard();
    if (value.isNull())
        prefs.remove(key);
    else
        prefs.setString(key, value);
    prefs.synchronize();
}

MediaItem ExercisesAppDelegate::getSong(quint64 persistentId)
{
    const auto& library = Services::get().musicLibrary;
    return library ? library->songWithPersistentId(persistentId) : MediaItem{};
}

void ExercisesAppDelegate::StoreSongsInFile(const QList<MediaItem>& collection)
{
    m_selectedSongs.clear();
    for (const MediaItem& item : collection)
        m_selectedSongs.append(item.persistentId);
    Preferences::standard().setUint64List(QStringLiteral("Selected Songs"), m_selectedSongs);
    Preferences::standard().synchronize();
}

void ExercisesAppDelegate::ReadSongsFromFile()
{
    m_selectedSongs.clear();
    if (!m_musicOn)
        return;
    QList<MediaItem> queue;
    for (quint64 id : Preferences::standard().uint64ListForKey(QStringLiteral("Selected Songs"))) {
        const MediaItem song = getSong(id);
        if (song.persistentId == 0)
            continue;
        m_selectedSongs.append(id);
        queue.append(song);
    }
    const auto& player = Services::get().musicPlayer;
    if (!player)
        return;
    if (!queue.isEmpty())
        player->setQueue(queue);
    player->setRepeatMode(MusicPlayer::Repeat::All);
    player->setShuffleMode(m_shuffleOn ? MusicPlayer::Shuffle::Songs : MusicPlayer::Shuffle::Off);
    player->prepareToPlay();
}

void ExercisesAppDelegate::Music_Play()
{
    if (m_musicOn && Services::get().musicPlayer)
        Services::get().musicPlayer->play();
    RunLoop::main().schedule(2.0, [this] { Music_Delayed_Play(); }, this);
    RunLoop::main().schedule(4.0, [this] { Music_Delayed_Play(); }, this);
}

void ExercisesAppDelegate::Music_Delayed_Play()
{
    if (m_musicOn && Services::get().musicPlayer)
        Services::get().musicPlayer->play();
}
