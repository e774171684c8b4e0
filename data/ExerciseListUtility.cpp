/*
 * Reads the catalogue in one query that joins the exercise table with the list table chosen by
 * g_iGender. The names and descriptions come from the first, the lock and icon values from the
 * second. The gender is looked at on each call, so a list fetched before it changes must be
 * fetched again.
 */
#include "data/ExerciseListUtility.h"

#include "data/Globals.h"
#include "data/SqliteDatabase.h"
#include "data/Utility.h"
#include "platform/Format.h"

QList<ExerciseInfo> ExerciseListUtility::getExerciseList()
{
    QList<ExerciseInfo> list;
    const QString path = Utility::getResourseDatabasePath();
    if (path.isEmpty())
        return list;
    SqliteDatabase db(path, SqliteDatabase::Mode::ReadOnly);
    if (!db.isOpen())
        return list;
    // The join leaves out exercises that have no row in the chosen list table.
    const QString statement =
        g_iGender == 1
            ? QStringLiteral(
                  "SELECT exercise.exercise_id, exercise.name, exercise.description, List.Locked, List.Icon "
                  "FROM exercise, List WHERE exercise.exercise_id = List.id ORDER BY %@")
            : QStringLiteral("SELECT exercise.exercise_id, exercise.name, exercise.description, "
                             "ListF.Locked, ListF.Icon "
                             "FROM exercise, ListF WHERE exercise.exercise_id = ListF.id ORDER BY %@");
    // The sort column is put in as text because a bound parameter would be a constant value, which
    // sorts nothing.
    SqliteStatement st(db, format(statement, QStringLiteral("exercise.name ASC")));
    while (st.step()) {
        ExerciseInfo info;
        // These positions follow the order of the select list, which both queries must keep alike.
        info.m_iId = st.columnInt(0);
        info.m_strName = Utility::Get_SQL_StringField(st.handle(), 1);
        info.m_strDesc = Utility::Get_SQL_StringField(st.handle(), 2);
        info.m_strLocked = Utility::Get_SQL_StringField(st.handle(), 3);
        info.m_strImage = Utility::Get_SQL_StringField(st.handle(), 4);
        list.append(info);
    }
    return list;
}
