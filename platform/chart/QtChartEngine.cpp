/*
 * Draws graphs with Qt Charts, adding hand-placed axis lines, labels and symbols as child items of
 * the chart. The setters of the graph store the state they are given, update the Qt objects and
 * end in layout(), which fixes the plot area and places the items from the stored state. A graph
 * and its view point at each other, and each clears the other's pointer when it goes. While a view
 * shows a graph, the view's scene owns the chart; otherwise the graph does. Axes have to be set
 * before the first plot, since a series is attached just once, when it is created.
 */
#include "platform/chart/QtChartEngine.h"

#include <QGraphicsEllipseItem>
#include <QGraphicsLayout>
#include <QGraphicsLineItem>
#include <QGraphicsSimpleTextItem>
#include <QPen>
#include <QResizeEvent>
#include <QWheelEvent>
#include <QtCharts/QLegend>
#include <QtMath>
#include <algorithm>
#include <cmath>

namespace {
// The square cap carries a line half its width past each end, so the two axis lines fill the
// corner where they meet.
QPen penFor(const ChartLineStyle& style)
{
    QPen pen(style.lineColor, style.lineWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
    pen.setMiterLimit(style.miterLimit);
    return pen;
}

// Compares texts in order and nothing else: position, offset and rotation are read afresh by
// placeLabels(), so a change in those can reuse the items.
bool sameTexts(const QList<ChartAxisLabel>& labels, const QList<QGraphicsSimpleTextItem*>& items)
{
    if (labels.size() != items.size())
        return false;
    for (int i = 0; i < labels.size(); ++i) {
        if (labels.at(i).text != items.at(i)->text())
            return false;
    }
    return true;
}
} // namespace

// ---- QtChartGraph

QtChartGraph::QtChartGraph() : m_chart(new QChart())
{
    m_chart->setTheme(QChart::ChartThemeDark); // first: a theme resets every colour set before it
    m_chart->legend()->hide();
    m_chart->setBackgroundVisible(false);
    m_chart->setBackgroundRoundness(0);
    m_chart->setMargins(QMargins());
    m_chart->setAnimationOptions(QChart::NoAnimation);
    // As children of the chart these items are deleted with it. Lines and hand-set labels share
    // level 10, below the symbols at 20.
    m_xLine = new QGraphicsLineItem(m_chart);
    m_yLine = new QGraphicsLineItem(m_chart);
    m_xLine->setZValue(10);
    m_yLine->setZValue(10);
    // The axes stay outside the chart until setAxis() adds them; the added flag tells the
    // destructor which ones the chart owns.
    for (Axis& axis : m_axes)
        axis.qt = new QValueAxis();
}

QtChartGraph::~QtChartGraph()
{
    // Done before anything is freed, so that a later resize of the view does not call layout() on
    // a dead graph.
    if (m_view)
        m_view->m_graph = nullptr;
    if (!m_chart) {
        return; // it went with its view, and all on it
    }
    if (m_view) {
        // The view keeps drawing the chart; the symbols were the plots'.
        for (Plot& plot : m_plots)
            qDeleteAll(plot.symbols);
        return;
    }
    // Axes that were added are deleted with the chart; the others have no owner but the graph.
    for (Axis& axis : m_axes) {
        if (!axis.added)
            delete axis.qt;
    }
    delete m_chart;
}

void QtChartGraph::setAxis(int index, const ChartAxisState& state)
{
    if (index < 0 || index > 1)
        return;
    Axis& axis = m_axes[index];
    // Kept even when the chart is gone; index 0 is the horizontal axis and 1 the vertical one.
    axis.state = state;
    if (!m_chart || !axis.qt)
        return;
    applyAxis(axis);
    if (!axis.added) {
        m_chart->addAxis(axis.qt, index == 0 ? Qt::AlignBottom : Qt::AlignLeft);
        axis.added = true;
    }
    rebuildLabels(axis);
    layout();
}

void QtChartGraph::applyAxis(Axis& axis)
{
    const ChartAxisState& s = axis.state;
    QValueAxis* qt = axis.qt;
    // A location of 10 and a length of 50 give the range 10 to 60; with an interval of 20, the
    // ticks anchored at 10 fall on 10, 30 and 50.
    qt->setRange(s.location, s.location + s.length);
    // Qt draws tick marks with the axis line; the graph draws the line itself.
    qt->setLineVisible(false);
    qt->setGridLineVisible(false);
    qt->setMinorGridLineVisible(false);
    qt->setShadesVisible(false);
    qt->setMinorTickCount(0);
    qt->setTickType(QValueAxis::TicksDynamic);
    qt->setTickAnchor(s.location);
    qt->setTickInterval(s.interval);
    qt->setLabelFormat(s.format);
    qt->setLabelsVisible(s.automaticLabels);
    // Our rotation turns counterclockwise; Qt's angle turns clockwise, in degrees.
    qt->setLabelsAngle(int(std::lround(-qRadiansToDegrees(s.rotation))));
    if (s.textStyle.color.isValid())
        qt->setLabelsColor(s.textStyle.color);
    qt->setLabelsFont(s.textStyle.font);
}

void QtChartGraph::rebuildLabels(Axis& axis)
{
    if (!sameTexts(axis.state.labels, axis.labels)) {
        // Items are replaced as a set when the number, order or wording of the labels differs;
        // deleting an item also takes it off the chart.
        qDeleteAll(axis.labels);
        axis.labels.clear();
        for (const ChartAxisLabel& label : std::as_const(axis.state.labels)) {
            auto* item = new QGraphicsSimpleTextItem(label.text, m_chart);
            item->setZValue(10);
            axis.labels.append(item);
        }
    }
    // Runs for reused items too, so a new font or colour arrives even when the texts are
    // unchanged.
    for (QGraphicsSimpleTextItem* item : std::as_const(axis.labels)) {
        item->setFont(axis.state.textStyle.font);
        item->setBrush(axis.state.textStyle.color);
    }
}

void QtChartGraph::setPlot(int index, const ChartPlotState& state)
{
    // Plots are added in order: an index equal to the count appends one, and a larger index is
    // ignored rather than leaving a gap.
    if (index < 0 || index > int(m_plots.size()))
        return;
    if (index == int(m_plots.size())) {
        m_plots.emplace_back();
        Plot& added = m_plots.back();
        if (m_chart) {
            added.line = new QLineSeries();
            added.line->setObjectName(state.identifier);
            added.line->setName(state.identifier);
            added.line->setPointsVisible(false);
            added.line->setPen(penFor(state.lineStyle));
            m_chart->addSeries(added.line);
            for (const Axis& axis : m_axes) {
                if (axis.added)
                    added.line->attachAxis(axis.qt);
            }
        }
    }
    Plot& plot = m_plots.at(index);
    // Has to be compared before the next line overwrites the old state.
    const bool pointsChanged = plot.state.points != state.points;
    plot.state = state;
    if (!m_chart || !plot.line)
        return;
    plot.line->setPen(penFor(state.lineStyle));
    // A change of style alone leaves the series data untouched; the count test also catches a
    // series that no longer matches the state in size.
    if (pointsChanged || plot.line->count() != state.points.size())
        plot.line->replace(state.points);
    rebuildSymbols(plot);
    layout();
}

void QtChartGraph::rebuildSymbols(Plot& plot)
{
    // Made anew on each call, since size, fill and outline may have changed along with the points;
    // layout() then places them.
    qDeleteAll(plot.symbols);
    plot.symbols.clear();
    const QSizeF size = plot.state.symbolSize;
    // A width or height of zero or less means a plot without symbols.
    if (size.isEmpty())
        return;
    // Centred on the item's origin, so setPos() places the middle of the symbol: a size of 8 by 8
    // runs from -4 to 4 both ways.
    const QRectF shape(-size.width() / 2, -size.height() / 2, size.width(), size.height());
    for (int i = 0; i < plot.state.points.size(); ++i) {
        auto* item = new QGraphicsEllipseItem(shape, m_chart);
        item->setBrush(plot.state.symbolFill);
        item->setPen(QPen(plot.state.symbolOutline, 1.0));
        item->setZValue(20);
        plot.symbols.append(item);
    }
}

void QtChartGraph::setBackgroundColor(const QColor& color)
{
    if (!m_chart)
        return;
    m_chart->setBackgroundBrush(color);
    m_chart->setBackgroundVisible(color.isValid() && color.alpha() > 0);
}

void QtChartGraph::setInsets(const QMarginsF& insets)
{
    m_insets = insets;
    layout();
}

QList<QGraphicsSimpleTextItem*> QtChartGraph::labelItems(int axis) const
{
    // The chart's deletion takes its child items with it, so the stored pointers must not be
    // handed out once m_chart is null.
    if (!m_chart || axis < 0 || axis > 1)
        return {};
    return m_axes[axis].labels;
}

QList<QGraphicsEllipseItem*> QtChartGraph::symbolItems(int plot) const
{
    if (!m_chart || plot < 0 || plot >= int(m_plots.size()))
        return {};
    return m_plots.at(plot).symbols;
}

QObject* QtChartGraph::qtAxis(int axis) const
{
    if (!m_chart || axis < 0 || axis > 1)
        return nullptr;
    return m_axes[axis].qt;
}

QObject* QtChartGraph::qtSeries(int plot) const
{
    if (!m_chart || plot < 0 || plot >= int(m_plots.size()))
        return nullptr;
    return m_plots.at(plot).line;
}

void QtChartGraph::placeLabels(const Axis& axis, bool horizontal, const QRectF& plotArea)
{
    const ChartAxisState& s = axis.state;
    for (int i = 0; i < axis.labels.size() && i < s.labels.size(); ++i) {
        const ChartAxisLabel& label = s.labels.at(i);
        QGraphicsSimpleTextItem* item = axis.labels.at(i);
        // The label's place along the axis as a fraction: tick 35 on a range from 10 to 60 gives
        // 0.5, which is x = 140 in a plot area starting at 40 and 200 wide. A range without length
        // puts it at the start.
        const double share = s.length > 0 ? (label.tickLocation - s.location) / s.length : 0.0;
        const QRectF box = item->boundingRect();
        QPointF anchor; // where the label meets its tick, in the chart
        QPointF inItem; // the same point in the label
        if (horizontal) {
            anchor = QPointF(plotArea.left() + share * plotArea.width(), plotArea.bottom() + label.offset);
            // An upright label is centred under its tick; a turned one hangs from its top right
            // corner, so that its text ends at the tick.
            inItem = QPointF(label.rotation != 0 ? box.right() : box.center().x(), box.top());
        } else {
            anchor = QPointF(plotArea.left() - label.offset, plotArea.bottom() - share * plotArea.height());
            inItem = QPointF(box.right(), box.center().y());
        }
        item->setTransformOriginPoint(inItem);
        item->setRotation(-qRadiansToDegrees(label.rotation));
        // The rotation origin stays fixed while the item turns, so this puts inItem exactly on the
        // anchor at any angle.
        item->setPos(anchor - inItem);
        // The small tolerance keeps labels at the very ends of the range visible despite rounding.
        item->setVisible(share >= -1e-9 && share <= 1 + 1e-9);
    }
}

void QtChartGraph::placeSymbols(const Plot& plot, const QRectF& plotArea)
{
    const ChartAxisState& x = m_axes[0].state;
    const ChartAxisState& y = m_axes[1].state;
    const QList<QPointF>& points = plot.state.points;
    for (int i = 0; i < plot.symbols.size() && i < points.size(); ++i) {
        const QPointF p = points.at(i);
        const double sx = x.length > 0 ? (p.x() - x.location) / x.length : 0.0;
        const double sy = y.length > 0 ? (p.y() - y.location) / y.length : 0.0;
        // Chart coordinates grow downwards, so larger y values are subtracted from the bottom
        // edge.
        plot.symbols.at(i)->setPos(plotArea.left() + sx * plotArea.width(),
                                   plotArea.bottom() - sy * plotArea.height());
        const double slack = 1e-9;
        plot.symbols.at(i)->setVisible(sx >= -slack && sx <= 1 + slack && sy >= -slack && sy <= 1 + slack);
    }
}

void QtChartGraph::layout()
{
    if (!m_chart)
        return;
    const QRectF bounds(QPointF(0, 0), m_chart->size());
    QRectF plot = bounds.adjusted(m_insets.left(), m_insets.top(), -m_insets.right(), -m_insets.bottom());
    // Insets can exceed the chart: 60 on both sides of a width of 100 leaves -20, which becomes an
    // empty plot area.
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
    placeLabels(m_axes[0], true, plot);
    placeLabels(m_axes[1], false, plot);
    for (const Plot& scatter : m_plots)
        placeSymbols(scatter, plot);
    m_xLine->setPen(penFor(m_axes[0].state.lineStyle));
    m_yLine->setPen(penFor(m_axes[1].state.lineStyle));
    m_xLine->setLine(QLineF(plot.bottomLeft(), plot.bottomRight()));
    m_yLine->setLine(QLineF(plot.topLeft(), plot.bottomLeft()));
}

// ---- QtChartView

QtChartView::QtChartView(QWidget* parent) : QChartView(parent)
{
    setFrameShape(QFrame::NoFrame);
    setRenderHint(QPainter::Antialiasing);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setBackgroundBrush(Qt::NoBrush);
    setStyleSheet(QStringLiteral("background: transparent"));
    chart()->legend()->hide();
}

// Clearing m_view tells the graph's destructor that there is no view left to notify. Its chart
// pointer turns null by itself when the scene deletes the chart.
QtChartView::~QtChartView()
{
    // The chart goes with this view's scene.
    if (m_graph)
        m_graph->m_view = nullptr;
}

void QtChartView::showGraph(ChartGraphEngine* engine)
{
    // Unchecked cast: the engine must be a QtChartGraph or null.
    auto* graph = static_cast<QtChartGraph*>(engine);
    if (graph == m_graph)
        return;
    // Remembered now, because setChart() replaces the chart without deleting the old one.
    QChart* previous = chart();
    QtChartGraph* previousGraph = m_graph;
    m_graph = graph;
    if (graph && graph->chart()) {
        // A chart can be in one scene at a time, so the other view lets go first. That call clears
        // graph->m_view, which is why it is set afterwards.
        if (graph->m_view && graph->m_view != this)
            graph->m_view->showGraph(nullptr);
        graph->m_view = this;
        setChart(graph->chart());
    } else {
        // A null graph, or one whose chart is already gone, leaves the view with an empty chart of
        // its own.
        m_graph = nullptr;
        setChart(new QChart());
        chart()->legend()->hide();
    }
    // The view's own empty chart is ours to delete; a graph's chart goes back to its graph.
    if (previousGraph)
        previousGraph->m_view = nullptr;
    else
        delete previous;
    if (m_graph)
        m_graph->layout();
}

void QtChartView::resizeEvent(QResizeEvent* event)
{
    // The base class resizes the chart, and layout() then reads the new size.
    QChartView::resizeEvent(event);
    if (m_graph)
        m_graph->layout();
}

void QtChartView::wheelEvent(QWheelEvent* event)
{
    // An ignored event travels on to the parent widget, so a surrounding scroll area can still
    // scroll.
    event->ignore();
}
