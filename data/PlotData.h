#pragma once
#include <QList>
#include <QString>
#include <QVariantMap>

// The chart's data: the sum of an exercise's achieved counts per day, and the sizes the chart
// derives from it. A day record holds "ExerciseDateKey" (the stored "yyyy-MM-dd" text) and
// "DaySumKey" (the day's sum, an integer).
class PlotData
{
public:
    PlotData() = delete;

    static const QString kExerciseDateKey;
    static const QString kDaySumKey;

    struct Days
    {
        QList<QVariantMap> dataForPlot; // in stored date order
        int maxDaySum = 0;              // 0 when there is no day
    };
    // Every day with results from the user database; a day without a date or with a sum below 1
    // is left out. Empty when the database or the table is not there.
    static Days loadData(int exerciseId);

    // The y axis runs from 0 over this length: room above the largest sum for its label.
    static int yRangeLength(int maxDaySum);
    static int yMajorInterval(int maxDaySum);
    // At least 35 points per day, and never narrower than the view that shows the chart.
    static int chartWidth(int frameWidth, int dayCount);
    static constexpr int kPointsPerDay = 35;
};
