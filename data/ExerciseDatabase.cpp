/*
 * Answers the player's questions about sessions and exercises, opening its own read-only
 * connection for each call and keeping no state. Each method picks or builds its query, steps
 * through the rows and copies columns by position. Because the queries are "select *", the column
 * order of the tables is part of what this code relies on.
 */
#include "data/ExerciseDatabase.h"

#include "data/DatabasePaths.h"
#include "data/SqliteDatabase.h"

QStringList ExerciseDatabase::sessionIds(int gender)
{
    QStringList ids;
    if (gender != 1 && gender != 2)
        return ids;
    SqliteDatabase db(DatabasePaths::exerciseDatabase(), SqliteDatabase::Mode::ReadOnly);
    if (!db.isOpen())
        return ids;
    // The bare "where session_id" is a truth test: SQLite keeps rows whose id is neither NULL nor
    // zero. With no "order by", the order is whatever SQLite yields.
    SqliteStatement st(db, gender == 2 ? QStringLiteral("select * from sessionf where session_id")
                                       : QStringLiteral("select * from session where session_id"));
    while (st.step())
        ids.append(QString::number(st.columnInt(0)));
    return ids;
}

bool ExerciseDatabase::readSession(int gender, int sessionId, SessionRow* row)
{
    SqliteDatabase db(DatabasePaths::exerciseDatabase(), SqliteDatabase::Mode::ReadOnly);
    if (!db.isOpen())
        return false;
    SqliteStatement st(db, gender == 1 ? QStringLiteral("select * from session where session_id=?")
                                       : QStringLiteral("select * from sessionf where session_id=?"));
    // Parameters are numbered from 1, while result columns are numbered from 0.
    st.bindInt(1, sessionId);
    bool found = false;
    while (st.step()) {
        // Column 0 is the session id, so the six exercises are columns 1 to 6 (i = 5 reads column
        // 6) and the popup tag follows in column 7.
        for (int i = 0; i < 6; ++i)
            row->exerciseIds[i] = st.columnInt(i + 1);
        row->popupTag = st.columnInt(7);
        found = true;
    }
    return found;
}

bool ExerciseDatabase::readExercise(int exerciseId, ExerciseRow* row)
{
    SqliteDatabase db(DatabasePaths::exerciseDatabase(), SqliteDatabase::Mode::ReadOnly);
    if (!db.isOpen())
        return false;
    SqliteStatement st(db, QStringLiteral("select * from exercise where exercise_id=?"));
    st.bindInt(1, exerciseId);
    bool found = false;
    while (st.step()) {
        // Column 0 holds the id the caller already has, so reading starts at column 1.
        row->name = st.columnText(1);
        row->description = st.columnText(2);
        row->picture = st.columnText(3);
        row->pictureTwo = st.columnText(4);
        found = true;
    }
    return found;
}
