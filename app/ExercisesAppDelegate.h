#pragma once
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>

#include "data/ExerciseProperties.h"
#include "data/ST_SessionResult.h"
#include "platform/Application.h"
#include "platform/Services.h"
#include "platform/Window.h"

class ExerciseViewController;
class NavigationController;
class RestpageViewController;
class Timer;
class ViewController;
class Window;

// The application object: launch, lifecycle, the two database paths, the exercise lookups, the
// running session's results, the music queue and the screens kept for hand-over.
class ExercisesAppDelegate : public QObject, public ApplicationDelegate
{
    Q_OBJECT
public:
    ExercisesAppDelegate();
    ~ExercisesAppDelegate() override;

    // The shared application's delegate (null before launch).
    static ExercisesAppDelegate* shared();

    // Application-delegate callbacks.
    void applicationDidFinishLaunching() override;
    void applicationWillResignActive() override { App_Cleanup(); }
    void applicationDidEnterBackground() override { App_Cleanup(); }
    void applicationWillTerminate() override { App_Cleanup(); }
    void applicationDidBecomeActive() override;

    void App_Cleanup();
    void ScreenDimTimerCalled();
    void Add_Session_Result(const ST_SessionResult& result);

    // Exercise data and lookups.
    void loadData();
    QString getExerciseName(int exerciseId);  // null when unknown
    QString getExerciseUnit(int exerciseId);  // null when unknown
    int getExerciseTarget(int exerciseId);
    int getDifficulty(int* exerciseSeconds, int* restSeconds);

    // Paths and the user database.
    void checkAndCreateDatabase();

    // Reminder keys.
    QString Get_NOTIFY_State_Value(const QString& key); // null when absent
    void Save_NOTIFY_State(const QString& key, const QString& value); // a null value removes the key

    // Reminder scheduling: ten one-shot reminders from today, replacing the whole schedule.
    void Set_Local_Notifications();
    void Add_Local_Notifications(int hour, int minute, int intervalDays);
    void scheduleNotificationForDate(const QDateTime& moment);

    // Music queue.
    MediaItem getSong(quint64 persistentId); // persistentId 0 when the library lacks it
    void StoreSongsInFile(const QList<MediaItem>& collection);
    void ReadSongsFromFile();
    void Music_Play();
    void Music_Delayed_Play();

    // Fields.
    QString databasePath() const { return m_databasePath; }
    void setDatabasePath(const QString& path) { m_databasePath = path; }
    QString userDataDBPath() const { return m_userDataDBPath; }
    void setUserDataDBPath(const QString& path) { m_userDataDBPath = path; }
    Window* window() const { return m_window.data(); }
    NavigationController* navigationController() const { return m_navigationController.get(); }
    std::shared_ptr<NavigationController> navigationControllerShared() const { return m_navigationController; }
    std::shared_ptr<ExerciseViewController> ExerciseView() const { return m_ExerciseView; }
    void setExerciseView(std::shared_ptr<ExerciseViewController> controller) { m_ExerciseView = std::move(controller); }
    std::shared_ptr<ViewController> InfoView() const { return m_InfoView; }
    void setInfoView(std::shared_ptr<ViewController> controller) { m_InfoView = std::move(controller); }
    std::shared_ptr<RestpageViewController> Restpage() const { return m_Restpage; }
    void setRestpage(std::shared_ptr<RestpageViewController> controller) { m_Restpage = std::move(controller); }
    const QList<quint64>& selectedSongs() const { return m_selectedSongs; }
    void setSelectedSongs(const QList<quint64>& songs) { m_selectedSongs = songs; }
    bool musicOn() const { return m_musicOn; }
    void setMusicOn(bool on) { m_musicOn = on; }
    bool shuffleOn() const { return m_shuffleOn; }
    void setShuffleOn(bool on) { m_shuffleOn = on; }
    QList<ST_SessionResult>& m_arrSessionResult() { return m_sessionResults; }
    int m_iSessionIdForCompletedMarking() const { return m_sessionIdForCompletedMarking; }
    void setM_iSessionIdForCompletedMarking(int number) { m_sessionIdForCompletedMarking = number; }

    bool hasExerciseCache() const { return m_exercisesLoaded; }

private:
    // What the main interface file would supply: the window and the navigation stack rooted at the home menu.
    void loadMainInterface();

    QString m_databasePath;
    QString m_userDataDBPath;
    QHash<int, ExerciseProperties> m_exercises;
    bool m_exercisesLoaded = false;
    QPointer<Window> m_window; // a top-level widget: whoever closes the app may delete it first
    std::shared_ptr<NavigationController> m_navigationController;
    std::shared_ptr<ExerciseViewController> m_ExerciseView;
    std::shared_ptr<ViewController> m_InfoView;
    std::shared_ptr<RestpageViewController> m_Restpage;
    QList<quint64> m_selectedSongs;
    bool m_musicOn = false;
    bool m_shuffleOn = false;
    QList<ST_SessionResult> m_sessionResults;
    int m_sessionIdForCompletedMarking = 0;
    std::shared_ptr<Timer> m_screenDimTimer;
};
