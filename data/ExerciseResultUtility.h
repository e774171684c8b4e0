#pragma once
#include <QString>

// The stored results of one exercise (the user database's Achievement rows) as display strings.
// No state: every statistic opens its own connection, reads one value and closes again.
class ExerciseResultUtility
{
public:
    ExerciseResultUtility() = delete;

    static QString getLastCompletedDate(int exerciseId); // "dd MMM yyyy", "" when there is none
    static QString getFirstCompletedReps(int exerciseId);
    static QString getLastCompletedReps(int exerciseId);
    static QString getMinimumReps(int exerciseId);
    static QString getMaximumReps(int exerciseId);
    static QString getAverageReps(int exerciseId); // cut toward zero
    static QString getTotalReps(int exerciseId);
    // A stored "yyyy-MM-dd" as "dd MMM yyyy" in the user's language; "" when it is no such date.
    static QString getFormattedDate(const QString& storedDate);

    // The improvement from the first to the latest count, in percent of the first, as "%0.1lf";
    // "0.0" when the first count is below 1. Both counts as the statistics give them.
    static QString getPercentImprovement(const QString& firstReps, const QString& lastReps);
};
