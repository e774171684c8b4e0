#pragma once
#include <QHash>
#include <QString>

#include "data/ExerciseProperties.h"

// The application object's exercise lookups: names and units read once from the exercise
// database into a cache, targets from the user database, durations from the difficulty level.
class ExerciseLookups
{
public:
    // (Re)reads every exercise's name and unit; an unreadable database leaves the cache empty.
    void loadData();
    QString getExerciseName(int exerciseId); // null when unknown; loads the cache on first use
    QString getExerciseUnit(int exerciseId); // null when unknown; loads the cache on first use
    static int getExerciseTarget(int exerciseId);
    // The difficulty level 0..2 (1 unless 0 or 2 is stored) and its exercise and rest seconds.
    static int getDifficulty(int* exerciseSeconds, int* restSeconds);
    // The exercise and rest seconds of a level (0 easy, 1 medium, 2 hard; others as medium).
    static void secondsForLevel(int level, int* exerciseSeconds, int* restSeconds);

    bool hasExerciseCache() const { return m_exercisesLoaded; }

private:
    QHash<int, ExerciseProperties> m_exercises;
    bool m_exercisesLoaded = false;
};
