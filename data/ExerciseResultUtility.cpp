#include "data/ExerciseResultUtility.h"

#include "data/SqliteDatabase.h"
#include "data/Utility.h"
#include "platform/Clock.h"
#include "platform/Format.h"

#include <QRegularExpression>

namespace {
// Column 0 of the first row of statement (the exercise id bound to its one parameter), as an
// integer; fallback when the database, the statement or the row is not there. SQLite reads NULL
// as 0 and cuts a real number toward zero.
int firstInt(const char* statement, int exerciseId)
{
    const QString path = Utility::getUserDataPath();
    if (path.isEmpty())
        return 0;
    // Read-only: a missing file stays missing rather than becoming an empty database.
    SqliteDatabase db(path, SqliteDatabase::Mode::ReadOnly);
    SqliteStatement st(db, QString::fromLatin1(statement));
    if (!st.bindInt(1, exerciseId) || !st.step())
        return 0;
    return st.columnInt(0);
}

QString count(const char* statement, int exerciseId)
{
    return format(QStringLiteral("%d"), firstInt(statement, exerciseId));
}
} // namespace

QString ExerciseResultUtility::getLastCompletedDate(int exerciseId)
{
    const QString path = Utility::getUserDataPath();
    if (path.isEmpty())
        return QStringLiteral("");
    SqliteDatabase db(path, SqliteDatabase::Mode::ReadOnly);
    SqliteStatement st(db,
                       QStringLiteral("SELECT ExerciseDate from Achievement where ExerciseId = ?  order by "
                                      "ExerciseDate DESC, ExerciseTime DESC"));
    if (!st.bindInt(1, exerciseId) || !st.step())
        return QStringLiteral("");
    return getFormattedDate(st.columnText(0));
}

QString ExerciseResultUtility::getFirstCompletedReps(int exerciseId)
{
    return count(
        "SELECT Achieved from Achievement where ExerciseId=? order by ExerciseDate ASC, ExerciseTime ASC",
        exerciseId);
}

QString ExerciseResultUtility::getLastCompletedReps(int exerciseId)
{
    return count(
        "SELECT Achieved from Achievement where ExerciseId=? order by ExerciseDate DESC, ExerciseTime DESC",
        exerciseId);
}

QString ExerciseResultUtility::getMinimumReps(int exerciseId)
{
    return count("SELECT Achieved from Achievement where ExerciseId=? order by Achieved ASC", exerciseId);
}

QString ExerciseResultUtility::getMaximumReps(int exerciseId)
{
    return count("SELECT Achieved from Achievement where ExerciseId=? order by Achieved DESC", exerciseId);
}

QString ExerciseResultUtility::getAverageReps(int exerciseId)
{
    return count("SELECT avg(Achieved) from Achievement where ExerciseId=?", exerciseId);
}

QString ExerciseResultUtility::getTotalReps(int exerciseId)
{
    return count("SELECT sum(Achieved) from Achievement where ExerciseId=?", exerciseId);
}

QString ExerciseResultUtility::getFormattedDate(const QString& storedDate)
{
    // Stored dates are written with Latin digits in the Gregorian calendar whatever the user's
    // locale, so they are read the same way; only the shown text follows the user's language.
    static const QRegularExpression storedForm(QStringLiteral("^[0-9]{4}-[0-9]{2}-[0-9]{2}$"));
    if (!storedForm.match(storedDate).hasMatch())
        return QStringLiteral("");
    const QDate date = DateFormat::parseStoredDate(storedDate);
    if (!date.isValid())
        return QStringLiteral("");
    return DateFormat::shown(date, QStringLiteral("dd MMM yyyy"));
}

QString ExerciseResultUtility::getPercentImprovement(const QString& firstReps, const QString& lastReps)
{
    const int first = firstReps.trimmed().toInt();
    const int last = lastReps.trimmed().toInt();
    const double percent = first < 1 ? 0.0 : double(last - first) * 100.0 / first;
    return format(QStringLiteral("%0.1lf"), percent);
}
