#include "platform/Chart.h"

#include "platform/ThemeColors.h"

#include <QGraphicsLineItem>
#include <QPen>
#include <QResizeEvent>
#include <QWheelEvent>
#include <QtCharts/QCategoryAxis>
#include <QtCharts/QChart>
#include <QtCharts/QLegend>
#include <QtCharts/QLineSeries>
#include <QtCharts/QScatterSeries>
#include <QtCharts/QValueAxis>
#include <QtMath>
#include <algorithm>

namespace {
QPen penFor(const ChartLineStyle& style)
{
    QPen pen(style.lineColor, style.lineWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
    pen.setMiterLimit(style.miterLimit);
    return pen;
}
} // namespace

// ---- ChartHostingView

ChartHostingView::ChartHostingView(QWidget* parent) : QChartView(parent)
{
    setFrameShape(QFrame::NoFrame);
    setRenderHint(QPainter::Antialiasing);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setBackgroundBrush(Qt::NoBrush);
    setStyleSheet(QStringLiteral("background: transparent"));
    chart()->legend()->hide();
}

ChartHostingView::~ChartHostingView()
{
    // The chart goes with this view's scene; the graph must not reach for it afterwards.
    if (m_graph)
        m_graph->m_host = nullptr;
}

void ChartHostingView::setHostedGraph(XYGraph* graph)
{
    if (graph == m_graph)
        return;
    QChart* previous = chart();
    XYGraph* previousGraph = m_graph;
    m_graph = graph;
    if (graph) {
        if (graph->m_host && graph->m_host != this)
            graph->m_host->setHostedGraph(nullptr);
        graph->m_host = this;
        setChart(graph->chart());
    } else {
        setChart(new QChart());
        chart()->legend()->hide();
    }
    // The view's own empty chart is ours to delete; a graph's chart goes back to its graph.
    if (previousGraph)
        previousGraph->m_host = nullptr;
    else
        delete previous;
    if (m_graph)
        m_graph->layoutPlotArea();
}

void ChartHostingView::resizeEvent(QResizeEvent* event)
{
    QChartView::resizeEvent(event);
    if (m_graph)
        m_graph->layoutPlotArea();
}

void ChartHostingView::wheelEvent(QWheelEvent* event)
{
    event->ignore();
}

// ---- ChartAxis

ChartAxis::ChartAxis(XYGraph& graph, Qt::Orientation orientation) : m_graph(graph), m_orientation(orientation)
{
    m_textStyle.color = ThemeColors::secondaryText;
}

void ChartAxis::setAxisLineStyle(const ChartLineStyle& style)
{
    m_lineStyle = style;
    m_graph.layoutPlotArea();
}

void ChartAxis::setMajorIntervalLength(double length)
{
    m_interval = length > 0 ? length : 1.0;
    apply();
}

void ChartAxis::setLabelingPolicy(LabelingPolicy policy)
{
    if (policy == m_policy && m_axis)
        return;
    m_policy = policy;
    rebuild();
}

void ChartAxis::setLabelRotation(double radians)
{
    m_rotation = radians;
    apply();
}

void ChartAxis::setLabelTextStyle(const ChartTextStyle& style)
{
    m_textStyle = style;
    apply();
}

void ChartAxis::setLabelFormat(const QString& format)
{
    m_format = format;
    apply();
}

void ChartAxis::setAxisLabels(const QList<ChartAxisLabel>& labels)
{
    m_labels = labels;
    std::stable_sort(m_labels.begin(), m_labels.end(),
                     [](const ChartAxisLabel& a, const ChartAxisLabel& b) { return a.tickLocation < b.tickLocation; });
    // Hand-set labels share one rotation in Qt Charts: the first label's.
    if (!m_labels.isEmpty())
        m_rotation = m_labels.first().rotation;
    apply();
}

void ChartAxis::setRange(double location, double length)
{
    m_location = location;
    m_length = std::max(0.0, length);
    apply();
}

void ChartAxis::rebuild()
{
    QValueAxis* old = m_axis;
    if (m_policy == LabelingPolicy::None)
        m_axis = new QCategoryAxis();
    else
        m_axis = new QValueAxis();
    apply();
    m_graph.attach(*this, old);
}

void ChartAxis::apply()
{
    if (!m_axis)
        return;
    m_axis->setRange(m_location, m_location + m_length);
    // Qt draws tick marks with the axis line; the graph draws the line itself.
    m_axis->setLineVisible(false);
    m_axis->setGridLineVisible(false);
    m_axis->setMinorGridLineVisible(false);
    m_axis->setShadesVisible(false);
    m_axis->setMinorTickCount(0);
    // Our rotation turns counterclockwise; Qt's angle turns clockwise, in degrees.
    m_axis->setLabelsAngle(int(std::lround(-qRadiansToDegrees(m_rotation))));
    if (m_textStyle.color.isValid())
        m_axis->setLabelsColor(m_textStyle.color);
    m_axis->setLabelsFont(m_textStyle.font);
    if (auto* category = qobject_cast<QCategoryAxis*>(m_axis.data())) {
        for (const QString& label : category->categoriesLabels())
            category->remove(label);
        category->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
        category->setStartValue(m_labels.isEmpty() ? m_location : m_labels.first().tickLocation - 1.0);
        for (const ChartAxisLabel& label : m_labels)
            category->append(label.text, label.tickLocation);
        category->setLabelsVisible(!m_labels.isEmpty());
    } else {
        m_axis->setTickType(QValueAxis::TicksDynamic);
        m_axis->setTickAnchor(m_location);
        m_axis->setTickInterval(m_interval);
        m_axis->setLabelFormat(m_format);
    }
}

// ---- ScatterPlot

ScatterPlot::ScatterPlot(const QString& identifier) : m_identifier(identifier)
{
    m_line = new QLineSeries();
    m_line->setObjectName(identifier);
    m_line->setName(identifier);
    m_line->setPointsVisible(false);
    m_symbols = new QScatterSeries();
    m_symbols->setObjectName(identifier + QStringLiteral(" symbols"));
    m_symbols->setMarkerShape(QScatterSeries::MarkerShapeCircle);
    setDataLineStyle(m_lineStyle);
}

ScatterPlot::~ScatterPlot()
{
    // Series in a chart are the chart's.
    if (m_line && !m_line->chart())
        delete m_line;
    if (m_symbols && !m_symbols->chart())
        delete m_symbols;
}

void ScatterPlot::setDataLineStyle(const ChartLineStyle& style)
{
    m_lineStyle = style;
    if (m_line)
        m_line->setPen(penFor(style));
}

void ScatterPlot::setPlotSymbol(const QSizeF& size, const QColor& fill, const QColor& outline)
{
    if (!m_symbols)
        return;
    m_symbols->setMarkerSize(std::max(size.width(), size.height()));
    m_symbols->setBrush(fill);
    m_symbols->setPen(QPen(outline, 1.0));
}

void ScatterPlot::reloadData()
{
    QList<QPointF> points;
    if (m_source) {
        const int count = std::max(0, m_source->numberOfRecordsForPlot(*this));
        points.reserve(count);
        for (int i = 0; i < count; ++i) {
            const std::optional<double> x = m_source->numberForPlot(*this, ScatterPlotDataSource::FieldX, i);
            const std::optional<double> y = m_source->numberForPlot(*this, ScatterPlotDataSource::FieldY, i);
            if (x && y)
                points.append(QPointF(*x, *y));
        }
    }
    if (m_line)
        m_line->replace(points);
    if (m_symbols)
        m_symbols->replace(points);
}

// ---- XYGraph

XYGraph::XYGraph() : m_chart(new QChart())
{
    m_chart->setTheme(QChart::ChartThemeDark); // first: a theme resets every colour set before it
    m_chart->legend()->hide();
    m_chart->setBackgroundVisible(false);
    m_chart->setBackgroundRoundness(0);
    m_chart->setMargins(QMargins());
    m_chart->setAnimationOptions(QChart::NoAnimation);
    m_xLine = new QGraphicsLineItem(m_chart);
    m_yLine = new QGraphicsLineItem(m_chart);
    m_xLine->setZValue(10);
    m_yLine->setZValue(10);
    m_x.reset(new ChartAxis(*this, Qt::Horizontal));
    m_y.reset(new ChartAxis(*this, Qt::Vertical));
    m_x->rebuild();
    m_y->rebuild();
}

XYGraph::~XYGraph()
{
    if (m_host)
        m_host->m_graph = nullptr;
    m_plots.clear();
    if (!m_host)
        delete m_chart;
}

void XYGraph::setPadding(const QMarginsF& padding)
{
    m_padding = padding;
    layoutPlotArea();
}

void XYGraph::setPlotAreaFramePadding(const QMarginsF& padding)
{
    m_framePadding = padding;
    layoutPlotArea();
}

void XYGraph::setBackgroundColor(const QColor& color)
{
    if (!m_chart)
        return;
    m_chart->setBackgroundBrush(color);
    m_chart->setBackgroundVisible(color.isValid() && color.alpha() > 0);
}

ScatterPlot* XYGraph::addPlot(std::unique_ptr<ScatterPlot> plot)
{
    if (!plot || !m_chart)
        return nullptr;
    ScatterPlot* added = plot.get();
    m_plots.push_back(std::move(plot));
    for (QXYSeries* series : {static_cast<QXYSeries*>(added->lineSeries()), static_cast<QXYSeries*>(added->symbolSeries())}) {
        m_chart->addSeries(series);
        series->attachAxis(m_x->qtAxis());
        series->attachAxis(m_y->qtAxis());
    }
    added->reloadData();
    return added;
}

ScatterPlot* XYGraph::plotWithIdentifier(const QString& identifier) const
{
    for (const auto& plot : m_plots) {
        if (plot->identifier() == identifier)
            return plot.get();
    }
    return nullptr;
}

void XYGraph::attach(ChartAxis& axis, QValueAxis* old)
{
    if (!m_chart)
        return;
    if (old) {
        m_chart->removeAxis(old);
        delete old;
    }
    m_chart->addAxis(axis.qtAxis(), axis.m_orientation == Qt::Horizontal ? Qt::AlignBottom : Qt::AlignLeft);
    for (const auto& plot : m_plots) {
        plot->lineSeries()->attachAxis(axis.qtAxis());
        plot->symbolSeries()->attachAxis(axis.qtAxis());
    }
}

void XYGraph::layoutPlotArea()
{
    if (!m_chart || !m_x || !m_y)
        return;
    const QRectF bounds(QPointF(0, 0), m_chart->size());
    QRectF plot = bounds.adjusted(m_padding.left() + m_framePadding.left(), m_padding.top() + m_framePadding.top(),
                                  -(m_padding.right() + m_framePadding.right()),
                                  -(m_padding.bottom() + m_framePadding.bottom()));
    if (plot.width() < 0)
        plot.setWidth(0);
    if (plot.height() < 0)
        plot.setHeight(0);
    m_chart->setPlotArea(plot);
    m_xLine->setPen(penFor(m_x->axisLineStyle()));
    m_yLine->setPen(penFor(m_y->axisLineStyle()));
    m_xLine->setLine(QLineF(plot.bottomLeft(), plot.bottomRight()));
    m_yLine->setLine(QLineF(plot.topLeft(), plot.bottomLeft()));
}
