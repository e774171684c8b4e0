/*
 * Serves names and units from a hash filled by one pass over the exercise table, while targets and
 * difficulty are read afresh on each call. The two cached lookups call loadData() themselves if it
 * has not run yet. Later changes to the exercise database show only after another loadData().
 */
#include "data/ExerciseLookups.h"

#include "data/DatabasePaths.h"
#include "data/SqliteDatabase.h"
#include "data/UserDatabase.h"
#include "platform/Preferences.h"

void ExerciseLookups::loadData()
{
    m_exercises.clear();
    m_exercises.reserve(100);
    // Set before the database is opened, so a failed load counts as done: later lookups return
    // null without trying again until loadData() is called directly.
    m_exercisesLoaded = true;
    SqliteDatabase db(DatabasePaths::exerciseDatabase(), SqliteDatabase::Mode::ReadOnly);
    if (!db.isOpen())
        return;
    SqliteStatement st(db, QStringLiteral("select * from exercise"));
    // Columns 0, 1 and 5 are the id, name and unit; a repeated id replaces the earlier entry.
    while (st.step())
        m_exercises.insert(st.columnInt(0), ExerciseProperties{st.columnText(1), st.columnText(5)});
}

QString ExerciseLookups::getExerciseName(int exerciseId)
{
    if (!m_exercisesLoaded)
        loadData();
    const auto it = m_exercises.constFind(exerciseId);
    return it == m_exercises.cend() ? QString() : it->name;
}

QString ExerciseLookups::getExerciseUnit(int exerciseId)
{
    if (!m_exercisesLoaded)
        loadData();
    const auto it = m_exercises.constFind(exerciseId);
    return it == m_exercises.cend() ? QString() : it->completeUnit;
}

int ExerciseLookups::getExerciseTarget(int exerciseId)
{
    // Asking for the user path first runs any pending preparation of that database.
    return UserDatabase::exerciseTarget(DatabasePaths::userDatabase(), exerciseId);
}

int ExerciseLookups::getDifficulty(int* exerciseSeconds, int* restSeconds)
{
    Preferences& prefs = Preferences::standard();
    int level = 1;
    // Presence is tested apart from the value because 0 is itself a valid level.
    if (prefs.contains(QStringLiteral("Difficulty"))) {
        const int stored = prefs.integerForKey(QStringLiteral("Difficulty"));
        // A stored 7, for example, is ignored and the level stays 1.
        if (stored == 0 || stored == 2)
            level = stored;
    }
    secondsForLevel(level, exerciseSeconds, restSeconds);
    return level;
}

void ExerciseLookups::secondsForLevel(int level, int* exerciseSeconds, int* restSeconds)
{
    static const int kExercise[] = {25, 35, 45};
    static const int kRest[] = {25, 20, 10};
    // Keeps the index inside the three-entry tables: level 5 becomes 1 and gives 35 and 20
    // seconds.
    if (level < 0 || level > 2)
        level = 1;
    // Either pointer may be null when the caller wants only the other value.
    if (exerciseSeconds)
        *exerciseSeconds = kExercise[level];
    if (restSeconds)
        *restSeconds = kRest[level];
}
