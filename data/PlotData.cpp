/*
 * Turns one exercise's stored results into chart input: a total per day in date order, with the
 * largest total beside it. That maximum is meant for the two y-axis methods, and the number of
 * days for chartWidth(). The sizing methods use only their arguments.
 */
#include "data/PlotData.h"

#include "data/SqliteDatabase.h"
#include "data/Utility.h"

#include <algorithm>

const QString PlotData::kExerciseDateKey = QStringLiteral("ExerciseDateKey");
const QString PlotData::kDaySumKey = QStringLiteral("DaySumKey");

PlotData::Days PlotData::loadData(int exerciseId)
{
    Days days;
    days.dataForPlot.reserve(500);
    const QString path = Utility::getUserDataPath();
    if (path.isEmpty())
        return days;
    SqliteDatabase db(path, SqliteDatabase::Mode::ReadOnly);
    SqliteStatement st(
        db, QStringLiteral("SELECT ExerciseDate, sum(Achieved) from Achievement where ExerciseId=? "
                           "group by ExerciseDate order by ExerciseDate"));
    if (!st.bindInt(1, exerciseId))
        return days;
    while (st.step()) {
        // Results without a date form a group of their own, which has no place on the time axis.
        if (sqlite3_column_type(st.handle(), 0) == SQLITE_NULL)
            continue;
        const int sum = st.columnInt(1);
        // Days totalling zero or less are left out, as is a NULL sum, which SQLite reads as 0.
        if (sum < 1)
            continue;
        days.dataForPlot.append(QVariantMap{{kExerciseDateKey, st.columnText(0)}, {kDaySumKey, sum}});
        days.maxDaySum = std::max(days.maxDaySum, sum);
    }
    return days;
}

int PlotData::yRangeLength(int maxDaySum)
{
    // Rounds down to a ten and adds 14, leaving 5 to 14 units above the highest day: 39 gives 44
    // and 40 gives 54.
    return (maxDaySum / 10) * 10 + 14;
}

int PlotData::yMajorInterval(int maxDaySum)
{
    // A maximum of 49 is still marked every 5 units, 50 every 10.
    return maxDaySum < 50 ? 5 : 10;
}

int PlotData::chartWidth(int frameWidth, int dayCount)
{
    // Multiplied in 64 bits so a large day count cannot overflow; a negative count is taken as 0.
    const long long perDays = (long long)kPointsPerDay * std::max(0, dayCount);
    // The frame width is the minimum, and the cap of 2^30 keeps the days' width within int.
    return frameWidth > perDays ? frameWidth : int(std::min<long long>(perDays, 1 << 30));
}
