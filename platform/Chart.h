#pragma once
#include "platform/ChartEngine.h"
#include <QColor>
#include <QList>
#include <QMarginsF>
#include <QString>
#include <QWidget>
#include <memory>
#include <optional>
#include <vector>

class ChartModule;
class XYGraph;
class ScatterPlot;

// A 2-D XY chart, set up the way a plotting library's graph is: padding around the plot area, a
// plot space with x and y ranges, two axes (line style, interval, automatic or custom rotated
// labels) and scatter plots that ask a data source for their records. Axes draw their line and
// labels, no tick marks and no grid. Qt Charts draws it, from the midline_chart module loaded with
// the first graph; without the module a graph keeps its settings and points and draws nothing.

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
class ChartHostingView : public QWidget
{
    Q_OBJECT
public:
    explicit ChartHostingView(QWidget* parent = nullptr);
    ~ChartHostingView() override;
    // The graph's chart is drawn here; the view owns that chart from now on.
    void setHostedGraph(XYGraph* graph);
    XYGraph* hostedGraph() const { return m_graph; }
    // The QChart drawn (tests); null without the module.
    QObject* qtChartForTesting() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    friend class XYGraph;
    XYGraph* m_graph = nullptr;
    std::unique_ptr<ChartViewEngine> m_engine; // made with the first graph that draws
};

class ChartAxis
{
public:
    enum class LabelingPolicy { Automatic, None };

    void setAxisLineStyle(const ChartLineStyle& style);
    ChartLineStyle axisLineStyle() const { return m_state.lineStyle; }
    void setMajorIntervalLength(double length);
    double majorIntervalLength() const { return m_state.interval; }
    void setLabelingPolicy(LabelingPolicy policy);
    LabelingPolicy labelingPolicy() const
    {
        return m_state.automaticLabels ? LabelingPolicy::Automatic : LabelingPolicy::None;
    }
    void setLabelRotation(double radians);
    double labelRotation() const { return m_state.rotation; }
    void setLabelTextStyle(const ChartTextStyle& style);
    ChartTextStyle labelTextStyle() const { return m_state.textStyle; }
    // printf-like format of automatic labels ("%.0f": whole numbers, no grouping).
    void setLabelFormat(const QString& format);
    // Labels of an axis without automatic labels, in ascending location (one per text).
    void setAxisLabels(const QList<ChartAxisLabel>& labels);
    QList<ChartAxisLabel> axisLabels() const { return m_state.labels; }
    double labelOffset() const { return 2.0; }
    double majorTickLength() const { return 5.0; }

    double rangeLocation() const { return m_state.location; }
    double rangeLength() const { return m_state.length; }
    // The hand-set labels as drawn, in the order of axisLabels(); none when nothing draws.
    QList<QGraphicsSimpleTextItem*> labelItems() const;
    // The QValueAxis (tests); null when nothing draws.
    QObject* qtAxisForTesting() const;

private:
    friend class XYGraph;
    ChartAxis(XYGraph& graph, int index);
    void setRange(double location, double length);
    void apply();
    XYGraph& m_graph;
    int m_index;
    ChartAxisState m_state;
};

// Points joined by straight lines, with a symbol on each point; a symbol on the plot area's edge
// shows whole (the first day always sits on the y axis).
class ScatterPlot
{
public:
    explicit ScatterPlot(const QString& identifier);
    ~ScatterPlot();
    QString identifier() const { return m_state.identifier; }
    void setDataLineStyle(const ChartLineStyle& style);
    ChartLineStyle dataLineStyle() const { return m_state.lineStyle; }
    // An ellipse of size, filled, outlined by a line of outline's colour (the component's width).
    void setPlotSymbol(const QSizeF& size, const QColor& fill, const QColor& outline);
    QSizeF symbolSize() const { return m_state.symbolSize; }
    void setDataSource(ScatterPlotDataSource* source) { m_source = source; }
    ScatterPlotDataSource* dataSource() const { return m_source; }
    // Asks the data source for every record again.
    void reloadData();

    QList<QPointF> points() const { return m_state.points; }
    // One per point while the plot is in a drawn graph and has a symbol.
    QList<QGraphicsEllipseItem*> symbolItems() const;
    // The QLineSeries (tests); null until added to a drawn graph.
    QObject* qtSeriesForTesting() const;

private:
    friend class XYGraph;
    void apply();
    ChartGraphEngine* engine() const;
    ChartPlotState m_state;
    ScatterPlotDataSource* m_source = nullptr;
    XYGraph* m_graph = nullptr;
    int m_index = -1;
};

class XYGraph
{
public:
    XYGraph();
    // Draws with module's engine (tests point it at a missing file).
    explicit XYGraph(ChartModule& module);
    ~XYGraph();
    XYGraph(const XYGraph&) = delete;
    XYGraph& operator=(const XYGraph&) = delete;

    ChartHostingView* hostingView() const { return m_host; }
    // Whether the chart module draws this graph.
    bool isDrawn() const { return m_engine != nullptr; }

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
    // The QChart (tests); null when nothing draws or the chart went with its view.
    QObject* qtChartForTesting() const;

private:
    friend class ChartAxis;
    friend class ScatterPlot;
    friend class ChartHostingView;
    void applyInsets();
    std::unique_ptr<ChartGraphEngine> m_engine;
    ChartHostingView* m_host = nullptr;
    std::unique_ptr<ChartAxis> m_x;
    std::unique_ptr<ChartAxis> m_y;
    std::vector<std::unique_ptr<ScatterPlot>> m_plots;
    QMarginsF m_padding;
    QMarginsF m_framePadding;
};
