/*
 * Implements the application context in memory, so that code below the app can run without
 * screens, music or a notification service. Exercise data comes from the real lookups, and the
 * database paths from DatabasePaths, so a test sets those paths before calling loadData(). Other
 * calls store their argument, raise a counter or do nothing, and the public fields let a test
 * prepare state and check it afterwards.
 */
#pragma once
#include "data/AppContext.h"
#include "data/DatabasePaths.h"
#include "data/ExerciseLookups.h"

#include <QMap>

// An application object for tests of the layers below the app: the real lookups over the paths
// of DatabasePaths, everything else only kept or answered empty.
class FakeAppContext : public AppContext
{
public:
    // Returns the list itself, so callers can clear or edit the results in place.
    QList<ST_SessionResult>& m_arrSessionResult() override { return results; }
    void Add_Session_Result(const ST_SessionResult& result) override { results.append(result); }
    int m_iSessionIdForCompletedMarking() const override { return sessionIdForCompletedMarking; }
    void setM_iSessionIdForCompletedMarking(int number) override { sessionIdForCompletedMarking = number; }

    void loadData() override { lookups.loadData(); }
    QString getExerciseName(int exerciseId) override { return lookups.getExerciseName(exerciseId); }
    QString getExerciseUnit(int exerciseId) override { return lookups.getExerciseUnit(exerciseId); }
    // Called on the class, as is getDifficulty(), so neither uses the lookups object below.
    int getExerciseTarget(int exerciseId) override { return ExerciseLookups::getExerciseTarget(exerciseId); }
    int getDifficulty(int* exerciseSeconds, int* restSeconds) override
    {
        return ExerciseLookups::getDifficulty(exerciseSeconds, restSeconds);
    }

    QString databasePath() const override { return DatabasePaths::exerciseDatabase(); }
    QString userDataDBPath() const override { return DatabasePaths::userDatabase(); }

    // An unknown key gives a null string, the same value that removes a key when saved.
    QString Get_NOTIFY_State_Value(const QString& key) override { return notifyState.value(key); }
    void Save_NOTIFY_State(const QString& key, const QString& value) override
    {
        // Null removes the key, while an empty string that is not null is stored as a value.
        if (value.isNull())
            notifyState.remove(key);
        else
            notifyState.insert(key, value);
    }
    void Set_Local_Notifications() override { ++reschedules; }

    // Any id gives a default item, even one held in songs.
    MediaItem getSong(quint64) override { return {}; }
    // Replaces the selection and keeps the ids alone, in the collection's order, with duplicates;
    // nothing is written to disk.
    void StoreSongsInFile(const QList<MediaItem>& collection) override
    {
        songs.clear();
        for (const MediaItem& item : collection)
            songs.append(item.persistentId);
    }
    // Leaves songs as they were, so a selection made earlier survives the read.
    void ReadSongsFromFile() override {}
    void Music_Play() override { ++musicPlays; }
    // Counted at once, with no delay, in the same counter as Music_Play().
    void Music_Delayed_Play() override { ++musicPlays; }
    const QList<quint64>& selectedSongs() const override { return songs; }
    void setSelectedSongs(const QList<quint64>& selected) override { songs = selected; }
    bool musicOn() const override { return music; }
    void setMusicOn(bool on) override { music = on; }
    bool shuffleOn() const override { return shuffle; }
    void setShuffleOn(bool on) override { shuffle = on; }

    // The three controllers are held by shared pointer: each stays alive until it is replaced or
    // this object goes.
    std::shared_ptr<ExerciseViewController> ExerciseView() const override { return exerciseView; }
    void setExerciseView(std::shared_ptr<ExerciseViewController> controller) override
    {
        exerciseView = std::move(controller);
    }
    std::shared_ptr<RestpageViewController> Restpage() const override { return restpage; }
    void setRestpage(std::shared_ptr<RestpageViewController> controller) override
    {
        restpage = std::move(controller);
    }
    std::shared_ptr<ViewController> InfoView() const override { return infoView; }
    void setInfoView(std::shared_ptr<ViewController> controller) override
    {
        infoView = std::move(controller);
    }
    // No list screen exists at this level, so callers get null for each type.
    std::shared_ptr<ViewController> newExerciseListViewController(int type) override { return nullptr; }

    ExerciseLookups lookups;
    QList<ST_SessionResult> results;
    int sessionIdForCompletedMarking = 0;
    QMap<QString, QString> notifyState;
    QList<quint64> songs;
    int musicPlays = 0;
    // Number of times Set_Local_Notifications() was called; nothing is scheduled.
    int reschedules = 0;
    bool music = false;
    bool shuffle = false;
    std::shared_ptr<ExerciseViewController> exerciseView;
    std::shared_ptr<RestpageViewController> restpage;
    std::shared_ptr<ViewController> infoView;
};
