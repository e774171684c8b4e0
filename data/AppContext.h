#pragma once
#include <QList>
#include <QString>
#include <memory>

#include "data/ST_SessionResult.h"
#include "platform/Services.h"

class ExerciseViewController;
class RestpageViewController;
class ViewController;

// What the screens ask of the application object. The screens sit below the application layer,
// so they reach it through this interface; the application object implements it and becomes
// shared() when it is made.
class AppContext
{
public:
    // The application object, or null before it is made and after it is gone.
    static AppContext* shared();

    // The running session's results, one per exercise, in the order they came.
    virtual QList<ST_SessionResult>& m_arrSessionResult() = 0;
    virtual void Add_Session_Result(const ST_SessionResult& result) = 0;
    virtual int m_iSessionIdForCompletedMarking() const = 0;
    virtual void setM_iSessionIdForCompletedMarking(int number) = 0;

    // Exercise lookups: names and units cached from the exercise database, targets from the
    // user database, durations from the difficulty level.
    virtual void loadData() = 0;
    virtual QString getExerciseName(int exerciseId) = 0; // null when unknown
    virtual QString getExerciseUnit(int exerciseId) = 0; // null when unknown
    virtual int getExerciseTarget(int exerciseId) = 0;
    virtual int getDifficulty(int* exerciseSeconds, int* restSeconds) = 0;

    // The two database files.
    virtual QString databasePath() const = 0;
    virtual QString userDataDBPath() const = 0;

    // Reminder state kept in the preferences.
    virtual QString Get_NOTIFY_State_Value(const QString& key) = 0;               // null when absent
    virtual void Save_NOTIFY_State(const QString& key, const QString& value) = 0; // null removes
    // Replaces every pending reminder with the schedule the stored keys describe.
    virtual void Set_Local_Notifications() = 0;

    // The background-music queue.
    virtual MediaItem getSong(quint64 persistentId) = 0; // persistentId 0 when the library lacks it
    virtual void StoreSongsInFile(const QList<MediaItem>& collection) = 0;
    virtual void ReadSongsFromFile() = 0;
    virtual void Music_Play() = 0;
    virtual void Music_Delayed_Play() = 0;
    virtual const QList<quint64>& selectedSongs() const = 0;
    virtual void setSelectedSongs(const QList<quint64>& songs) = 0;
    virtual bool musicOn() const = 0;
    virtual void setMusicOn(bool on) = 0;
    virtual bool shuffleOn() const = 0;
    virtual void setShuffleOn(bool on) = 0;

    // Screens kept for hand-over between screens.
    virtual std::shared_ptr<ExerciseViewController> ExerciseView() const = 0;
    virtual void setExerciseView(std::shared_ptr<ExerciseViewController> controller) = 0;
    virtual std::shared_ptr<RestpageViewController> Restpage() const = 0;
    virtual void setRestpage(std::shared_ptr<RestpageViewController> controller) = 0;
    virtual std::shared_ptr<ViewController> InfoView() const = 0;
    virtual void setInfoView(std::shared_ptr<ViewController> controller) = 0;

    // A new exercise list of the given type (1: the catalogue), for menus that open it; null
    // while the app has none to offer.
    virtual std::shared_ptr<ViewController> newExerciseListViewController(int type) = 0;

protected:
    AppContext();
    virtual ~AppContext();
    AppContext(const AppContext&) = delete;
    AppContext& operator=(const AppContext&) = delete;
};
