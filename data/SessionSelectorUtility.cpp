/*
 * Reads the session and exercise tables into text maps and keeps the completion mark of each
 * session in the preferences. Each query opens its own read-only connection, and a database that
 * does not open yields an empty map. getTargetInfos takes the map of getExerciseInfos, whose keys
 * are the exercise ids as text.
 */
#include "data/SessionSelectorUtility.h"

#include "data/AppContext.h"
#include "data/DatabasePaths.h"
#include "data/SqliteDatabase.h"
#include "data/Utility.h"
#include "platform/Bundle.h"
#include "platform/Format.h"

namespace {
// Before the launch has set the path, the bundle's own file.
QString exerciseDatabasePath()
{
    const QString path = DatabasePaths::exerciseDatabase();
    return path.isEmpty() ? Utility::getResourseDatabasePath() : path;
}
} // namespace

QMap<QString, QString> SessionSelectorUtility::getSessionInfos(int gender)
{
    QMap<QString, QString> sessions;
    SqliteDatabase db(exerciseDatabasePath(), SqliteDatabase::Mode::ReadOnly);
    if (!db.isOpen())
        return sessions;
    // Declared after db, so it is destroyed first: the statement is finalised before its
    // connection closes.
    SqliteStatement st(db, gender == 2 ? QStringLiteral("select * from sessionf")
                                       : QStringLiteral("select * from session"));
    while (st.step()) {
        // Column 0 is the id and columns 1 to 6 are the exercises. The keys sort as text, so "10"
        // comes before "2" when the map is iterated.
        sessions.insert(QString::number(st.columnInt(0)),
                        format(QStringLiteral("%d,%d,%d,%d,%d,%d"), st.columnInt(1), st.columnInt(2),
                               st.columnInt(3), st.columnInt(4), st.columnInt(5), st.columnInt(6)));
    }
    return sessions;
}

QMap<QString, QString> SessionSelectorUtility::getExerciseInfos()
{
    QMap<QString, QString> names;
    SqliteDatabase db(exerciseDatabasePath(), SqliteDatabase::Mode::ReadOnly);
    if (!db.isOpen())
        return names;
    SqliteStatement st(db, QStringLiteral("select exercise_id, name from exercise"));
    while (st.step())
        names.insert(QString::number(st.columnInt(0)), st.columnText(1)); // an unreadable name stores ""
    return names;
}

QMap<QString, QString> SessionSelectorUtility::getTargetInfos(const QMap<QString, QString>& names)
{
    QMap<QString, QString> targets;
    AppContext* app = AppContext::shared();
    for (auto it = names.cbegin(); it != names.cend(); ++it) {
        const int id = it.key().toInt();
        // Without an app context every exercise gets target 10 and no unit.
        const int target = app ? app->getExerciseTarget(id) : 10;
        const QString unit = app ? app->getExerciseUnit(id) : QString();
        targets.insert(it.key(), format(QStringLiteral("%d %@"), target, unit));
    }
    return targets;
}

void SessionSelectorUtility::markSessionCompleted(int sessionNumber, const QList<ST_SessionResult>& results)
{
    for (const ST_SessionResult& result : results) {
        // One exercise skipped or not saved is enough to leave the session unmarked. The return
        // only prevents the write, so a mark from an earlier run stays.
        if (result.m_iAchieved <= 0)
            return;
    }
    Utility::saveInDefault(format(QStringLiteral("COMPLETED_SESSION_%d"), sessionNumber),
                           QStringLiteral("YES"));
}

bool SessionSelectorUtility::isSessionCompleted(int sessionNumber)
{
    // A session never marked reads as "" and so counts as not completed.
    return Utility::getFromDefault(format(QStringLiteral("COMPLETED_SESSION_%d"), sessionNumber)) ==
           QLatin1String("YES");
}

QColor SessionSelectorUtility::getSelectedBgColor()
{
    return Bundle::main().color(QStringLiteral("Yellow"));
}

QColor SessionSelectorUtility::getUnSelectedBgColor()
{
    return Bundle::main().color(QStringLiteral("YellowLight"));
}
