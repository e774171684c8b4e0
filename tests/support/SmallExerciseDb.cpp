/*
 * Builds an SQLite file from the row texts held in the struct, sending the schema and the inserts
 * as one script. The rows are pasted in unchanged, so each must be a complete SQL tuple.
 */
#include "tests/support/SmallExerciseDb.h"

#include <QFile>
#include <sqlite3.h>

bool SmallExerciseDb::write(const QString& path) const
{
    // An old file would make CREATE TABLE fail on tables that already exist.
    QFile::remove(path);
    sqlite3* db = nullptr;
    if (sqlite3_open(path.toUtf8().constData(), &db) != SQLITE_OK) {
        // SQLite usually gives a handle even when opening fails, and it must be released.
        sqlite3_close(db);
        return false;
    }
    // Rows follow this column order: (1,1,2,3,4,5,6,0) is session 1 with exercises 1 to 6 and
    // popup 0.
    QString sql = QStringLiteral("CREATE TABLE exercise (exercise_id INTEGER, name TEXT, description TEXT, "
                                 "image1 TEXT, image2 TEXT, unit TEXT, image3 TEXT);"
                                 "CREATE TABLE session (session_id INTEGER, e1 INTEGER, e2 INTEGER, e3 "
                                 "INTEGER, e4 INTEGER, e5 INTEGER, e6 INTEGER, popup INTEGER);"
                                 "CREATE TABLE sessionf (session_id INTEGER, e1 INTEGER, e2 INTEGER, e3 "
                                 "INTEGER, e4 INTEGER, e5 INTEGER, e6 INTEGER, popup INTEGER);"
                                 "CREATE TABLE List (id INTEGER, Locked TEXT, Icon TEXT);"
                                 "CREATE TABLE ListF (id INTEGER, Locked TEXT, Icon TEXT);");
    // An empty list is skipped, as VALUES without a row is a syntax error.
    if (!exercises.isEmpty())
        sql += QStringLiteral("INSERT INTO exercise VALUES ") + exercises.join(QLatin1Char(',')) +
               QLatin1Char(';');
    if (!sessions.isEmpty())
        sql += QStringLiteral("INSERT INTO session VALUES ") + sessions.join(QLatin1Char(',')) +
               QLatin1Char(';');
    if (!sessionsf.isEmpty())
        sql += QStringLiteral("INSERT INTO sessionf VALUES ") + sessionsf.join(QLatin1Char(',')) +
               QLatin1Char(';');
    // Execution stops at the first failing statement; what ran before it stays in the file.
    const bool ok = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}
