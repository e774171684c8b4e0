#include "platform/Chart.h"

#include "platform/ThemeColors.h"

#include <QGraphicsEllipseItem>
#include <QGraphicsLayout>
#include <QGraphicsLineItem>
#include <QGraphicsSimpleTextItem>
#include <QPen>
#include <QResizeEvent>
#include <QWheelEvent>
#include <QtCharts/QChart>
#include <QtCharts/QLegend>
#include <QtCharts/QLineSeries>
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

ChartAxis::ChartAxis(XYGraph& graph, Qt::Orientation orientation)
    : m_graph(graph), m_orientation(orientation), m_axis(new QValueAxis())
{
    m_textStyle.color = ThemeColors::secondaryText;
    apply();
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
    m_policy = policy;
    apply();
}

void ChartAxis::setLabelRotation(double radians)
{
    m_rotation = radians;
    apply();
}

void ChartAxis::setLabelTextStyle(const ChartTextStyle& style)
{
    m_textStyle = style;
    // Items go with the chart, which may have gone with its view.
    const QList<QGraphicsSimpleTextItem*> items =
        m_graph.chart() ? m_labelItems : QList<QGraphicsSimpleTextItem*>();
    for (QGraphicsSimpleTextItem* item : items) {
        item->setFont(style.font);
        item->setBrush(style.color);
    }
    apply();
    m_graph.layoutPlotArea();
}

void ChartAxis::setLabelFormat(const QString& format)
{
    m_format = format;
    apply();
}

void ChartAxis::setAxisLabels(const QList<ChartAxisLabel>& labels)
{
    if (m_graph.chart()) // else they went with the chart
        qDeleteAll(m_labelItems);
    m_labelItems.clear();
    m_labels = labels;
    if (QChart* chart = m_graph.chart()) {
        for (const ChartAxisLabel& label : std::as_const(m_labels)) {
            auto* item = new QGraphicsSimpleTextItem(label.text, chart);
            item->setFont(m_textStyle.font);
            item->setBrush(m_textStyle.color);
            item->setZValue(10);
            m_labelItems.append(item);
        }
    }
    m_graph.layoutPlotArea();
}

QList<QGraphicsSimpleTextItem*> ChartAxis::labelItems() const
{
    return m_graph.chart() ? m_labelItems : QList<QGraphicsSimpleTextItem*>();
}

void ChartAxis::setRange(double location, double length)
{
    m_location = location;
    m_length = std::max(0.0, length);
    apply();
    m_graph.layoutPlotArea();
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
    m_axis->setTickType(QValueAxis::TicksDynamic);
    m_axis->setTickAnchor(m_location);
    m_axis->setTickInterval(m_interval);
    m_axis->setLabelFormat(m_format);
    m_axis->setLabelsVisible(m_policy == LabelingPolicy::Automatic);
    // Our rotation turns counterclockwise; Qt's angle turns clockwise, in degrees.
    m_axis->setLabelsAngle(int(std::lround(-qRadiansToDegrees(m_rotation))));
    if (m_textStyle.color.isValid())
        m_axis->setLabelsColor(m_textStyle.color);
    m_axis->setLabelsFont(m_textStyle.font);
}

void ChartAxis::placeLabels(const QRectF& plotArea)
{
    const bool horizontal = m_orientation == Qt::Horizontal;
    for (int i = 0; i < m_labelItems.size() && i < m_labels.size(); ++i) {
        const ChartAxisLabel& label = m_labels.at(i);
        QGraphicsSimpleTextItem* item = m_labelItems.at(i);
        const double share = m_length > 0 ? (label.tickLocation - m_location) / m_length : 0.0;
        const QRectF box = item->boundingRect();
        QPointF anchor; // where the label meets its tick, in the chart
        QPointF inItem; // the same point in the label
        if (horizontal) {
            anchor = QPointF(plotArea.left() + share * plotArea.width(), plotArea.bottom() + label.offset);
            inItem = QPointF(label.rotation != 0 ? box.right() : box.center().x(), box.top());
        } else {
            anchor = QPointF(plotArea.left() - label.offset, plotArea.bottom() - share * plotArea.height());
            inItem = QPointF(box.right(), box.center().y());
        }
        item->setTransformOriginPoint(inItem);
        item->setRotation(-qRadiansToDegrees(label.rotation));
        item->setPos(anchor - inItem);
        item->setVisible(share >= -1e-9 && share <= 1 + 1e-9);
    }
}

// ---- ScatterPlot

ScatterPlot::ScatterPlot(const QString& identifier) : m_identifier(identifier)
{
    m_line = new QLineSeries();
    m_line->setObjectName(identifier);
    m_line->setName(identifier);
    m_line->setPointsVisible(false);
    setDataLineStyle(m_lineStyle);
}

ScatterPlot::~ScatterPlot()
{
    // A series in a chart, and the symbols, are the chart's.
    if (inChart())
        qDeleteAll(m_symbolItems);
    else
        delete m_line;
}

void ScatterPlot::setDataLineStyle(const ChartLineStyle& style)
{
    m_lineStyle = style;
    if (m_line)
        m_line->setPen(penFor(style));
}

void ScatterPlot::setPlotSymbol(const QSizeF& size, const QColor& fill, const QColor& outline)
{
    m_symbolSize = size;
    m_symbolFill = fill;
    m_symbolOutline = outline;
    rebuildSymbols();
}

QList<QGraphicsEllipseItem*> ScatterPlot::symbolItems() const
{
    return inChart() ? m_symbolItems : QList<QGraphicsEllipseItem*>();
}

void ScatterPlot::reloadData()
{
    m_points.clear();
    if (m_source) {
        const int count = std::max(0, m_source->numberOfRecordsForPlot(*this));
        m_points.reserve(count);
        for (int i = 0; i < count; ++i) {
            const std::optional<double> x = m_source->numberForPlot(*this, ScatterPlotDataSource::FieldX, i);
            const std::optional<double> y = m_source->numberForPlot(*this, ScatterPlotDataSource::FieldY, i);
            if (x && y)
                m_points.append(QPointF(*x, *y));
        }
    }
    if (m_line)
        m_line->replace(m_points);
    rebuildSymbols();
}

void ScatterPlot::rebuildSymbols()
{
    if (!inChart())
        return;
    qDeleteAll(m_symbolItems);
    m_symbolItems.clear();
    if (m_symbolSize.isEmpty())
        return;
    const QRectF shape(-m_symbolSize.width() / 2, -m_symbolSize.height() / 2, m_symbolSize.width(),
                       m_symbolSize.height());
    for (int i = 0; i < m_points.size(); ++i) {
        auto* item = new QGraphicsEllipseItem(shape, m_line->chart());
        item->setBrush(m_symbolFill);
        item->setPen(QPen(m_symbolOutline, 1.0));
        item->setZValue(20);
        m_symbolItems.append(item);
    }
    if (m_graph)
        m_graph->layoutPlotArea();
}

void ScatterPlot::placeSymbols(const QRectF& plotArea, const ChartAxis& x, const ChartAxis& y)
{
    for (int i = 0; i < m_symbolItems.size() && i < m_points.size(); ++i) {
        const QPointF p = m_points.at(i);
        const double sx = x.rangeLength() > 0 ? (p.x() - x.rangeLocation()) / x.rangeLength() : 0.0;
        const double sy = y.rangeLength() > 0 ? (p.y() - y.rangeLocation()) / y.rangeLength() : 0.0;
        m_symbolItems.at(i)->setPos(plotArea.left() + sx * plotArea.width(),
                                    plotArea.bottom() - sy * plotArea.height());
        const double slack = 1e-9;
        m_symbolItems.at(i)->setVisible(sx >= -slack && sx <= 1 + slack && sy >= -slack && sy <= 1 + slack);
    }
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
    m_chart->addAxis(m_x->qtAxis(), Qt::AlignBottom);
    m_chart->addAxis(m_y->qtAxis(), Qt::AlignLeft);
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
    added->m_graph = this;
    m_chart->addSeries(added->lineSeries());
    added->lineSeries()->attachAxis(m_x->qtAxis());
    added->lineSeries()->attachAxis(m_y->qtAxis());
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

void XYGraph::layoutPlotArea()
{
    if (!m_chart || !m_x || !m_y)
        return;
    const QRectF bounds(QPointF(0, 0), m_chart->size());
    QRectF plot = bounds.adjusted(
        m_padding.left() + m_framePadding.left(), m_padding.top() + m_framePadding.top(),
        -(m_padding.right() + m_framePadding.right()), -(m_padding.bottom() + m_framePadding.bottom()));
    if (plot.width() < 0)
        plot.setWidth(0);
    if (plot.height() < 0)
        plot.setHeight(0);
    m_chart->setPlotArea(plot);
    // The axes follow a fixed plot area only at the next layout pass; make it now.
    if (QGraphicsLayout* layout = m_chart->layout()) {
        layout->invalidate();
        layout->activate();
    }
    m_x->placeLabels(plot);
    m_y->placeLabels(plot);
    for (const auto& scatter : m_plots)
        scatter->placeSymbols(plot, *m_x, *m_y);
    m_xLine->setPen(penFor(m_x->axisLineStyle()));
    m_yLine->setPen(penFor(m_y->axisLineStyle()));
    m_xLine->setLine(QLineF(plot.bottomLeft(), plot.bottomRight()));
    m_yLine->setLine(QLineF(plot.topLeft(), plot.bottomLeft()));
}
