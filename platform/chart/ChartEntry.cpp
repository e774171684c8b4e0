/*
 * Exports the chart graph and view factories under unmangled C names, returning new objects.
 */
#include "platform/ChartEngine.h"
#include "platform/chart/QtChartEngine.h"

extern "C" Q_DECL_EXPORT ChartGraphEngine* midline_make_chart_graph()
{
    return new QtChartGraph();
}

extern "C" Q_DECL_EXPORT ChartViewEngine* midline_make_chart_view(QWidget* parent)
{
    return new QtChartView(parent);
}
