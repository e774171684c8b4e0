#pragma once
#include <QColor>
#include <QFont>
#include <QList>
#include <QMarginsF>
#include <QPointer>
#include <QString>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>
#include <memory>
#include <optional>
#include <vector>

class QGraphicsEllipseItem;
class QGraphicsLineItem;
class QGraphicsSimpleTextItem;
class XYGraph;
class ScatterPlot;

// A 2-D XY chart drawn by Qt Charts, set up the way a plotting library's graph is: padding around
// the plot area, a plot space with x and y ranges, two axes (line style, interval, automatic or
// custom rotated labels) and scatter plots that ask a data source for their records. Axes draw
// their line and labels, no tick marks and no grid.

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

class ScatterPlotDataSource
{
public:
    enum Field { FieldX = 0, FieldY = 1 };
    virtual ~ScatterPlotDataSource() = default;
    virtual int numberOfRecordsForPlot(ScatterPlot& plot) = 0;
    // The value of field for a record; none when the record has no such value.
    virtual std::optional<double> numberForPlot(ScatterPlot& plot, int field, int recordIndex) = 0;
};

// The view that shows a graph. Wheel turns and drags go on to the view around it (a scroll view).
class ChartHostingView : public QChartView
{
    Q_OBJECT
public:
    explicit ChartHostingView(QWidget* parent = nullptr);
    ~ChartHostingView() override;
    // The graph's chart is drawn here; the view owns that chart from now on.
    void setHostedGraph(XYGraph* graph);
    XYGraph* hostedGraph() const { return m_graph; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    friend class XYGraph;
    XYGraph* m_graph = nullptr;
};

class ChartAxis
{
public:
    enum class LabelingPolicy { Automatic, None };

    void setAxisLineStyle(const ChartLineStyle& style);
    ChartLineStyle axisLineStyle() const { return m_lineStyle; }
    void setMajorIntervalLength(double length);
    double majorIntervalLength() const { return m_interval; }
    void setLabelingPolicy(LabelingPolicy policy);
    LabelingPolicy labelingPolicy() const { return m_policy; }
    void setLabelRotation(double radians);
    double labelRotation() const { return m_rotation; }
    void setLabelTextStyle(const ChartTextStyle& style);
    ChartTextStyle labelTextStyle() const { return m_textStyle; }
    // printf-like format of automatic labels ("%.0f": whole numbers, no grouping).
    void setLabelFormat(const QString& format);
    // Labels of an axis without automatic labels, in ascending location (one per text).
    void setAxisLabels(const QList<ChartAxisLabel>& labels);
    QList<ChartAxisLabel> axisLabels() const { return m_labels; }
    double labelOffset() const { return 2.0; }
    double majorTickLength() const { return 5.0; }

    double rangeLocation() const { return m_location; }
    double rangeLength() const { return m_length; }
    QValueAxis* qtAxis() const { return m_axis; }
    // The hand-set labels as drawn, in the order of axisLabels().
    QList<QGraphicsSimpleTextItem*> labelItems() const;

private:
    friend class XYGraph;
    ChartAxis(XYGraph& graph, Qt::Orientation orientation);
    void setRange(double location, double length);
    void apply();
    void placeLabels(const QRectF& plotArea);
    XYGraph& m_graph;
    Qt::Orientation m_orientation;
    QPointer<QValueAxis> m_axis;
    // Qt Charts centres its labels on their ticks and hides those that overhang the plot, so the
    // hand-set ones are drawn by the graph.
    QList<QGraphicsSimpleTextItem*> m_labelItems;
    ChartLineStyle m_lineStyle;
    ChartTextStyle m_textStyle;
    QString m_format = QStringLiteral("%g");
    QList<ChartAxisLabel> m_labels;
    LabelingPolicy m_policy = LabelingPolicy::Automatic;
    double m_interval = 1.0;
    double m_rotation = 0.0;
    double m_location = 0.0;
    double m_length = 1.0;
};

// Points joined by straight lines, with a symbol on each point. Qt Charts draws the line; the
// symbols are drawn by the graph, so one on the plot area's edge shows whole (Qt clips its markers
// there, and the first day always sits on the y axis).
class ScatterPlot
{
public:
    explicit ScatterPlot(const QString& identifier);
    ~ScatterPlot();
    QString identifier() const { return m_identifier; }
    void setDataLineStyle(const ChartLineStyle& style);
    ChartLineStyle dataLineStyle() const { return m_lineStyle; }
    // An ellipse of size, filled, outlined by a line of outline's colour (the component's width).
    void setPlotSymbol(const QSizeF& size, const QColor& fill, const QColor& outline);
    QSizeF symbolSize() const { return m_symbolSize; }
    void setDataSource(ScatterPlotDataSource* source) { m_source = source; }
    ScatterPlotDataSource* dataSource() const { return m_source; }
    // Asks the data source for every record again.
    void reloadData();

    QLineSeries* lineSeries() const { return m_line; }
    QList<QPointF> points() const { return m_points; }
    // One per point while the plot is in a chart and has a symbol.
    QList<QGraphicsEllipseItem*> symbolItems() const;

private:
    friend class XYGraph;
    bool inChart() const { return m_line && m_line->chart(); }
    void rebuildSymbols();
    void placeSymbols(const QRectF& plotArea, const ChartAxis& x, const ChartAxis& y);
    QString m_identifier;
    ChartLineStyle m_lineStyle;
    ScatterPlotDataSource* m_source = nullptr;
    XYGraph* m_graph = nullptr;
    QPointer<QLineSeries> m_line;
    QList<QPointF> m_points;
    QSizeF m_symbolSize;
    QColor m_symbolFill;
    QColor m_symbolOutline;
    QList<QGraphicsEllipseItem*> m_symbolItems; // children of the chart
};

class XYGraph
{
public:
    XYGraph();
    ~XYGraph();
    XYGraph(const XYGraph&) = delete;
    XYGraph& operator=(const XYGraph&) = delete;

    QChart* chart() const { return m_chart; }
    ChartHostingView* hostingView() const { return m_host; }

    // Between the view's edges and the plot area's frame.
    void setPadding(const QMarginsF& padding);
    QMarginsF padding() const { return m_padding; }
    // Inside the plot area's frame, around the plot area (room for the axis labels).
    void setPlotAreaFramePadding(const QMarginsF& padding);
    QMarginsF plotAreaFramePadding() const { return m_framePadding; }

    // The default plot space. Qt Charts keeps no empty range: a length of 0 shows as 0..1.
    void setXRange(double location, double length) { m_x->setRange(location, length); }
    void setYRange(double location, double length) { m_y->setRange(location, length); }
    ChartAxis& xAxis() { return *m_x; }
    ChartAxis& yAxis() { return *m_y; }

    void setBackgroundColor(const QColor& color);
    // The graph owns the plot; the plot asks its data source for its records now.
    ScatterPlot* addPlot(std::unique_ptr<ScatterPlot> plot);
    ScatterPlot* plotWithIdentifier(const QString& identifier) const;
    const std::vector<std::unique_ptr<ScatterPlot>>& allPlots() const { return m_plots; }

    // Places the plot area and the axis lines for the chart's current size.
    void layoutPlotArea();

private:
    friend class ChartAxis;
    friend class ChartHostingView;
    QPointer<QChart> m_chart;
    QPointer<ChartHostingView> m_host;
    std::unique_ptr<ChartAxis> m_x;
    std::unique_ptr<ChartAxis> m_y;
    std::vector<std::unique_ptr<ScatterPlot>> m_plots;
    QGraphicsLineItem* m_xLine = nullptr; // drawn by us: Qt's axis line comes with tick marks
    QGraphicsLineItem* m_yLine = nullptr;
    QMarginsF m_padding;
    QMarginsF m_framePadding;
};
