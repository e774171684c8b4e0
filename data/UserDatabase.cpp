#include "data/UserDatabase.h"

#include "data/SqliteDatabase.h"
#include "platform/Clock.h"
#include "platform/Format.h"
#include "platform/Log.h"

#include <QFileInfo>

namespace UserDatabase {

bool ensureSchema(const QString& path)
{
    SqliteDatabase db(path, SqliteDatabase::Mode::Create);
    if (!db.isOpen())
        return false;
    // One transaction for the whole schema: a fresh file is synced once, not once per statement.
    // The target, statistics and chart filter by exercise and order by date and time.
    // On an error the open transaction is rolled back when the connection closes.
    return db.exec(QStringLiteral(
        "BEGIN; "
        "CREATE TABLE IF NOT EXISTS Achievement (AchievementId INTEGER PRIMARY KEY, ExerciseId INTEGER, "
        "ExerciseDate TEXT, ExerciseTime TEXT, Achieved INTEGER); "
        "CREATE INDEX IF NOT EXISTS AchievementByExerciseDateTime ON Achievement (ExerciseId, ExerciseDate, "
        "ExerciseTime); "
        "COMMIT;"));
}

int exerciseTarget(const QString& path, int exerciseId)
{
    SqliteDatabase db(path, SqliteDatabase::Mode::ReadOnly);
    if (!db.isOpen())
        return 10;
    // The three latest results: newest date first and, within a day, the latest time first.
    SqliteStatement st(
        db, format(QStringLiteral("select avg(Achieved) from Achievement where Achievement.AchievementId in "
                                  "(select AchievementId from Achievement where ExerciseId=%d order by "
                                  "ExerciseDate desc,ExerciseTime desc limit %d)"),
                   exerciseId, 3));
    const int value = st.step() ? st.columnInt(0) : 0;
    return value == 0 ? 10 : value;
}

bool insertAchievement(const QString& path, int exerciseId, const QDateTime& moment, int achieved)
{
    if (path.isEmpty() || !QFileInfo::exists(path))
        return false;
    SqliteDatabase db(path, SqliteDatabase::Mode::ReadWrite);
    if (!db.isOpen())
        return false;
    SqliteStatement st(db, QStringLiteral("INSERT into Achievement(AchievementId, ExerciseId, ExerciseDate, "
                                          "ExerciseTime, Achieved) values (NULL, ?, ?, ?, ?)"));
    if (!st.isPrepared() || !st.bindInt(1, exerciseId) ||
        !st.bindText(2, DateFormat::stored(moment, QStringLiteral("yyyy-MM-dd"))) ||
        !st.bindText(3, DateFormat::stored(moment, QStringLiteral("HH:mm"))) || !st.bindInt(4, achieved) ||
        !st.stepDone())
        return false;
    return sqlite3_changes(db.handle()) == 1;
}

} // namespace UserDatabase
