/*
 * Holds the settings of a graph, its axes and its plots, and passes them to a drawing engine
 * obtained from ChartModule. Each setter of an axis or plot changes its m_state and sends the
 * whole of it through apply(); without an engine the values are still kept, and queries for drawn
 * items come back empty or null. ChartHostingView and XYGraph point at each other without
 * ownership, so each destructor clears the other's pointer. The view has an engine of its own,
 * which is told which graph's engine to show.
 */
#include "platform/Chart.h"

#include "platform/ChartModule.h"
#include "platform/ThemeColors.h"

#include <QResizeEvent>
#include <QWheelEvent>
#include <algorithm>

// ---- ChartHostingView

ChartHostingView::ChartHostingView(QWidget* parent) : QWidget(parent) {}

ChartHostingView::~ChartHostingView()
{
    // The chart goes with the drawing view; the graph must not reach for it afterwards.
    if (m_graph)
        m_graph->m_host = nullptr;
    m_engine.reset();
}

void ChartHostingView::setHostedGraph(XYGraph* graph)
{
    if (graph == m_graph)
        return;
    XYGraph* previous = m_graph;
    m_graph = graph;
    if (graph) {
        // A graph has one host at most. The other view must let go first, because its call sets
        // graph->m_host to null and would wipe the value assigned below.
        if (graph->m_host && graph->m_host != this)
            graph->m_host->setHostedGraph(nullptr);
        graph->m_host = this;
        // Made with the first graph that has an engine and kept when graphs are swapped. If
        // makeView() returns null, the view still tracks its graph but has nothing to draw with.
        if (!m_engine && graph->m_engine) {
            m_engine = ChartModule::shared().makeView(this);
            if (m_engine) {
                m_engine->widget()->setGeometry(rect());
                m_engine->widget()->show();
            }
        }
    }
    // The test at the top ensures that previous is not the new graph, so this cannot undo the
    // m_host set above.
    if (previous)
        previous->m_host = nullptr;
    if (m_engine)
        m_engine->showGraph(graph ? graph->m_engine.get() : nullptr);
}

QObject* ChartHostingView::qtChartForTesting() const
{
    return m_engine ? m_engine->qtChart() : nullptr;
}

void ChartHostingView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The drawing view lays the graph out when it takes the new size.
    if (m_engine)
        m_engine->widget()->setGeometry(rect());
}

void ChartHostingView::wheelEvent(QWheelEvent* event)
{
    // An ignored wheel event goes on to the parent, so a scroll area around the chart keeps
    // scrolling with the pointer over it.
    event->ignore();
}

// ---- ChartAxis

ChartAxis::ChartAxis(XYGraph& graph, int index) : m_graph(graph), m_index(index)
{
    m_state.format = QStringLiteral("%g");
    m_state.textStyle.color = ThemeColors::secondaryText;
    apply();
}

void ChartAxis::apply()
{
    if (m_graph.m_engine)
        m_graph.m_engine->setAxis(m_index, m_state);
}

void ChartAxis::setAxisLineStyle(const ChartLineStyle& style)
{
    m_state.lineStyle = style;
    apply();
}

void ChartAxis::setMajorIntervalLength(double length)
{
    // Keeps the interval above zero: 0, -2 and NaN all become 1.0, NaN because the comparison is
    // false.
    m_state.interval = length > 0 ? length : 1.0;
    apply();
}

void ChartAxis::setLabelingPolicy(LabelingPolicy policy)
{
    m_state.automaticLabels = policy == LabelingPolicy::Automatic;
    apply();
}

void ChartAxis::setLabelRotation(double radians)
{
    m_state.rotation = radians;
    apply();
}

void ChartAxis::setLabelTextStyle(const ChartTextStyle& style)
{
    m_state.textStyle = style;
    apply();
}

void ChartAxis::setLabelFormat(const QString& format)
{
    m_state.format = format;
    apply();
}

void ChartAxis::setAxisLabels(const QList<ChartAxisLabel>& labels)
{
    m_state.labels = labels;
    apply();
}

void ChartAxis::setRange(double location, double length)
{
    m_state.location = location;
    // A range never runs backwards: setRange(5, -3) stores location 5 and length 0.
    m_state.length = std::max(0.0, length);
    apply();
}

QList<QGraphicsSimpleTextItem*> ChartAxis::labelItems() const
{
    return m_graph.m_engine ? m_graph.m_engine->labelItems(m_index) : QList<QGraphicsSimpleTextItem*>();
}

QObject* ChartAxis::qtAxisForTesting() const
{
    return m_graph.m_engine ? m_graph.m_engine->qtAxis(m_index) : nullptr;
}

// ---- ScatterPlot

ScatterPlot::ScatterPlot(const QString& identifier)
{
    m_state.identifier = identifier;
}

ScatterPlot::~ScatterPlot() = default;

ChartGraphEngine* ScatterPlot::engine() const
{
    // A plot not yet added to a graph has no engine, so its setters only store values; addPlot()
    // later sends them all at once through reloadData().
    return m_graph && m_index >= 0 ? m_graph->m_engine.get() : nullptr;
}

void ScatterPlot::apply()
{
    if (ChartGraphEngine* drawing = engine())
        drawing->setPlot(m_index, m_state);
}

void ScatterPlot::setDataLineStyle(const ChartLineStyle& style)
{
    m_state.lineStyle = style;
    apply();
}

void ScatterPlot::setPlotSymbol(const QSizeF& size, const QColor& fill, const QColor& outline)
{
    m_state.symbolSize = size;
    m_state.symbolFill = fill;
    m_state.symbolOutline = outline;
    apply();
}

void ScatterPlot::reloadData()
{
    QList<QPointF>& points = m_state.points;
    points.clear();
    if (m_source) {
        // A negative count from the source is taken as no records.
        const int count = std::max(0, m_source->numberOfRecordsForPlot(*this));
        points.reserve(count);
        for (int i = 0; i < count; ++i) {
            const std::optional<double> x = m_source->numberForPlot(*this, ScatterPlotDataSource::FieldX, i);
            const std::optional<double> y = m_source->numberForPlot(*this, ScatterPlotDataSource::FieldY, i);
            // A record lacking either value is left out, so point indexes can differ from record
            // indexes: if record 1 of three has no y, record 2 becomes point 1.
            if (x && y)
                points.append(QPointF(*x, *y));
        }
    }
    // Also runs without a source, which replaces the points drawn earlier with an empty list.
    apply();
}

QList<QGraphicsEllipseItem*> ScatterPlot::symbolItems() const
{
    ChartGraphEngine* drawing = engine();
    return drawing ? drawing->symbolItems(m_index) : QList<QGraphicsEllipseItem*>();
}

QObject* ScatterPlot::qtSeriesForTesting() const
{
    ChartGraphEngine* drawing = engine();
    return drawing ? drawing->qtSeries(m_index) : nullptr;
}

// ---- XYGraph

XYGraph::XYGraph() : XYGraph(ChartModule::shared()) {}

XYGraph::XYGraph(ChartModule& module) : m_engine(module.makeGraph())
{
    // The constructor of an axis already sends its defaults through m_engine, which the
    // initialiser list has set by now. Index 0 is x and 1 is y.
    m_x.reset(new ChartAxis(*this, 0));
    m_y.reset(new ChartAxis(*this, 1));
}

XYGraph::~XYGraph()
{
    if (m_host)
        m_host->m_graph = nullptr;
    m_plots.clear();
    m_engine.reset(); // a chart in a view stays with the view
}

void XYGraph::applyInsets()
{
    if (m_engine) {
        // The engine takes one margin for each side, so the two paddings are added: 10 on the left
        // plus a frame padding of 30 gives 40.
        m_engine->setInsets(QMarginsF(
            m_padding.left() + m_framePadding.left(), m_padding.top() + m_framePadding.top(),
            m_padding.right() + m_framePadding.right(), m_padding.bottom() + m_framePadding.bottom()));
    }
}

void XYGraph::setPadding(const QMarginsF& padding)
{
    m_padding = padding;
    applyInsets();
}

void XYGraph::setPlotAreaFramePadding(const QMarginsF& padding)
{
    m_framePadding = padding;
    applyInsets();
}

void XYGraph::setBackgroundColor(const QColor& color)
{
    if (m_engine)
        m_engine->setBackgroundColor(color);
}

ScatterPlot* XYGraph::addPlot(std::unique_ptr<ScatterPlot> plot)
{
    if (!plot)
        return nullptr;
    // Taken before the move empties the unique_ptr. It stays valid as the list grows, since only
    // the owning pointers move, and ends with the graph.
    ScatterPlot* added = plot.get();
    added->m_graph = this;
    // The engine knows the plot by its position in m_plots, so the size is read before push_back:
    // the first plot gets 0. Graph and index must both be set before reloadData(), or engine()
    // returns null and nothing is sent.
    added->m_index = int(m_plots.size());
    m_plots.push_back(std::move(plot));
    added->reloadData();
    return added;
}

ScatterPlot* XYGraph::plotWithIdentifier(const QString& identifier) const
{
    // When identifiers repeat, the plot added first is found.
    for (const auto& plot : m_plots) {
        if (plot->identifier() == identifier)
            return plot.get();
    }
    return nullptr;
}

void XYGraph::layoutPlotArea()
{
    if (m_engine)
        m_engine->layout();
}

QObject* XYGraph::qtChartForTesting() const
{
    return m_engine ? m_engine->qtChart() : nullptr;
}
