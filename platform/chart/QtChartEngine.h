#pragma once
#include "platform/ChartEngine.h"

#include <QPointer>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>
#include <vector>

class QGraphicsLineItem;
class QtChartView;

// A graph's QChart: Qt Charts draws the plot lines and the automatic labels; the axis lines, the
// hand-set labels and the symbols are items of our own on the chart.
class QtChartGraph : public ChartGraphEngine
{
public:
    QtChartGraph();
    ~QtChartGraph() override;

    void setAxis(int axis, const ChartAxisState& state) override;
    void setPlot(int index, const ChartPlotState& state) override;
    void setBackgroundColor(const QColor& color) override;
    void setInsets(const QMarginsF& insets) override;
    void layout() override;
    QList<QGraphicsSimpleTextItem*> labelItems(int axis) const override;
    QList<QGraphicsEllipseItem*> symbolItems(int plot) const override;
    QObject* qtChart() const override { return m_chart; }
    QObject* qtAxis(int axis) const override;
    QObject* qtSeries(int plot) const override;

    QChart* chart() const { return m_chart; }

private:
    friend class QtChartView;
    struct Axis
    {
        ChartAxisState state;
        QPointer<QValueAxis> qt;
        bool added = false;
        // Qt Charts centres its labels on their ticks and hides those that overhang the plot, so the
        // hand-set ones are drawn here.
        QList<QGraphicsSimpleTextItem*> labels; // children of the chart
    };
    struct Plot
    {
        ChartPlotState state;
        QPointer<QLineSeries> line;
        QList<QGraphicsEllipseItem*> symbols; // children of the chart
    };
    void applyAxis(Axis& axis);
    void rebuildLabels(Axis& axis);
    void rebuildSymbols(Plot& plot);
    void placeLabels(const Axis& axis, bool horizontal, const QRectF& plotArea);
    void placeSymbols(const Plot& plot, const QRectF& plotArea);

    QPointer<QChart> m_chart;
    QtChartView* m_view = nullptr;
    Axis m_axes[2];
    std::vector<Plot> m_plots;
    QGraphicsLineItem* m_xLine = nullptr; // Qt's axis line comes with tick marks
    QGraphicsLineItem* m_yLine = nullptr;
    QMarginsF m_insets;
};

// Draws a graph's chart, antialiased, on a transparent ground; passes wheel turns on.
class QtChartView : public QChartView, public ChartViewEngine
{
public:
    explicit QtChartView(QWidget* parent);
    ~QtChartView() override;
    QWidget* widget() override { return this; }
    void showGraph(ChartGraphEngine* graph) override;
    QObject* qtChart() const override { return chart(); }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    friend class QtChartGraph;
    QtChartGraph* m_graph = nullptr;
};
