#pragma once
#include <QColor>
#include <QFont>
#include <QList>
#include <QMarginsF>
#include <QPointF>
#include <QSizeF>
#include <QString>

class QGraphicsEllipseItem;
class QGraphicsSimpleTextItem;
class QObject;
class QWidget;

// What platform/Chart.h hands to midline_chart, the module that draws graphs with Qt Charts. The
// app loads it the first time a graph is made (platform/ChartModule), so that its start-up does
// not pay for Qt Charts and the OpenGL libraries behind it.

struct ChartLineStyle
{
    double lineWidth = 1.0;
    QColor lineColor = Qt::black;
    double miterLimit = 10.0;
};

struct ChartTextStyle
{
    QFont font;
    QColor color;
};

// A label placed by hand on an axis: its text at a location of the axis, offset from the axis line
// and turned about the point where it touches the tick (its top right end under a horizontal axis,
// its right end beside a vertical one).
struct ChartAxisLabel
{
    QString text;
    double tickLocation = 0.0;
    double offset = 0.0;
    double rotation = 0.0; // radians, counterclockwise
};

// An axis as the graph wants it drawn.
struct ChartAxisState
{
    ChartLineStyle lineStyle;
    ChartTextStyle textStyle;
    QString format;
    QList<ChartAxisLabel> labels;
    bool automaticLabels = true;
    double interval = 1.0;
    double rotation = 0.0;
    double location = 0.0;
    double length = 1.0;
};

// A plot's line, its points and the symbol on each of them (none when the size is empty).
struct ChartPlotState
{
    QString identifier;
    ChartLineStyle lineStyle;
    QList<QPointF> points;
    QSizeF symbolSize;
    QColor symbolFill;
    QColor symbolOutline;
};

// One graph's chart. Axis 0 is x (under the plot area), 1 is y (left of it).
class ChartGraphEngine
{
public:
    virtual ~ChartGraphEngine() = default;
    virtual void setAxis(int axis, const ChartAxisState& state) = 0;
    // An index one past the last plot adds a plot.
    virtual void setPlot(int index, const ChartPlotState& state) = 0;
    virtual void setBackgroundColor(const QColor& color) = 0;
    // Between the chart's edges and the plot area.
    virtual void setInsets(const QMarginsF& insets) = 0;
    // Places the plot area, axis lines, labels and symbols for the chart's current size.
    virtual void layout() = 0;

    // The drawn items, none once the chart has gone with its view.
    virtual QList<QGraphicsSimpleTextItem*> labelItems(int axis) const = 0;
    virtual QList<QGraphicsEllipseItem*> symbolItems(int plot) const = 0;
    // The Qt Charts objects (QChart, QValueAxis, QLineSeries) for tests; null once gone.
    virtual QObject* qtChart() const = 0;
    virtual QObject* qtAxis(int axis) const = 0;
    virtual QObject* qtSeries(int plot) const = 0;
};

// The widget that draws a graph's chart. Wheel turns and drags go on to its parent.
class ChartViewEngine
{
public:
    virtual ~ChartViewEngine() = default;
    virtual QWidget* widget() = 0;
    // Draws the graph's chart, which the view owns from now on; null: an empty chart of its own.
    virtual void showGraph(ChartGraphEngine* graph) = 0;
    virtual QObject* qtChart() const = 0;
};

// The module's entry points, looked up by these names. The caller owns what they return.
extern "C" {
using MidlineMakeChartGraph = ChartGraphEngine* (*)();
using MidlineMakeChartView = ChartViewEngine* (*)(QWidget* parent);
}
inline constexpr char kMidlineMakeChartGraph[] = "midline_make_chart_graph";
inline constexpr char kMidlineMakeChartView[] = "midline_make_chart_view";
