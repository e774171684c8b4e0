#pragma once
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>

#include "data/AppContext.h"
#include "data/ExerciseLookups.h"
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
class ExercisesAppDelegate : public QObject, public ApplicationDelegate, public AppContext
{
    Q_OBJECT
public:
    ExercisesAppDelegate();
    ~ExercisesAppDelegate() override;

    // The shared application's delegate (null before launch). Screens use AppContext::shared().
    static ExercisesAppDelegate* shared();

    // Application-delegate callbacks.
    void applicationDidFinishLaunching() override;
    void applicationWillResignActive() override { App_Cleanup(); }
    void applicationDidEnterBackground() override { App_Cleanup(); }
    void applicationWillTerminate() override { App_Cleanup(); }
    void applicationDidBecomeActive() override;

    void App_Cleanup();
    void ScreenDimTimerCalled();
    void Add_Session_Result(const ST_SessionResult& result) override;

    // Exercise data and lookups.
    void loadData() override;
    QString getExerciseName(int exerciseId) override; // null when unknown
    QString getExerciseUnit(int exerciseId) override; // null when unknown
    int getExerciseTarget(int exerciseId) override;
    int getDifficulty(int* exerciseSeconds, int* restSeconds) override;

    // Paths and the user database.
    void checkAndCreateDatabase();

    // Reminder keys.
    QString Get_NOTIFY_State_Value(const QString& key) override;               // null when absent
    void Save_NOTIFY_State(const QString& key, const QString& value) override; // a null value removes the key

    // Reminder scheduling: ten one-shot reminders from today, replacing the whole schedule.
    void Set_Local_Notifications() override;
    void Add_Local_Notifications(int hour, int minute, int intervalDays);
    void scheduleNotificationForDate(const QDateTime& moment);

    // Music queue.
    MediaItem getSong(quint64 persistentId) override; // persistentId 0 when the library lacks it
    void StoreSongsInFile(const QList<MediaItem>& collection) override;
    void ReadSongsFromFile() override;
    void Music_Play() override;
    void Music_Delayed_Play() override;

    // Fields.
    QString databasePath() const override;
    void setDatabasePath(const QString& path);
    QString userDataDBPath() const override;
    void setUserDataDBPath(const QString& path);
    Window* window() const { return m_window.data(); }
    NavigationController* navigationController() const { return m_navigationController.get(); }
    std::shared_ptr<NavigationController> navigationControllerShared() const
    {
        return m_navigationController;
    }
    std::shared_ptr<ExerciseViewController> ExerciseView() const override { return m_ExerciseView; }
    void setExerciseView(std::shared_ptr<ExerciseViewController> controller) override
    {
        m_ExerciseView = std::move(controller);
    }
    std::shared_ptr<ViewController> InfoView() const override { return m_InfoView; }
    void setInfoView(std::shared_ptr<ViewController> controller) override
    {
        m_InfoView = std::move(controller);
    }
    std::shared_ptr<ViewController> newExerciseListViewController(int type) override;
    std::shared_ptr<RestpageViewController> Restpage() const override { return m_Restpage; }
    void setRestpage(std::shared_ptr<RestpageViewController> controller) override
    {
        m_Restpage = std::move(controller);
    }
    const QList<quint64>& selectedSongs() const override { return m_selectedSongs; }
    void setSelectedSongs(const QList<quint64>& songs) override { m_selectedSongs = songs; }
    bool musicOn() const override { return m_musicOn; }
    void setMusicOn(bool on) override { m_musicOn = on; }
    bool shuffleOn() const override { return m_shuffleOn; }
    void setShuffleOn(bool on) override { m_shuffleOn = on; }
    QList<ST_SessionResult>& m_arrSessionResult() override { return m_sessionResults; }
    int m_iSessionIdForCompletedMarking() const override { return m_sessionIdForCompletedMarking; }
    void setM_iSessionIdForCompletedMarking(int number) override { m_sessionIdForCompletedMarking = number; }

    bool hasExerciseCache() const { return m_lookups.hasExerciseCache(); }

protected:
    // Watches the window for its first frame (the user database is prepared right after it).
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // What the main interface file would supply: the window and the navigation stack rooted at the home menu.
    void loadMainInterface();

    ExerciseLookups m_lookups;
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
