#pragma once
#include "platform/Chart.h"

#include <QtCharts/QChart>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>

// The Qt Charts objects behind a graph, which only the tests look at directly.
inline QChart* qtChart(const XYGraph& graph)
{
    return qobject_cast<QChart*>(graph.qtChartForTesting());
}
inline QChart* qtChart(const ChartHostingView& view)
{
    return qobject_cast<QChart*>(view.qtChartForTesting());
}
inline QValueAxis* qtAxis(const ChartAxis& axis)
{
    return qobject_cast<QValueAxis*>(axis.qtAxisForTesting());
}
inline QLineSeries* qtSeries(const ScatterPlot& plot)
{
    return qobject_cast<QLineSeries*>(plot.qtSeriesForTesting());
}
