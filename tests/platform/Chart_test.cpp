/*
 * Checks the graph, axis and plot classes against the Qt Charts objects they drive, and again with
 * the chart module absent. A plot pulls records from its data source, drops those without a value
 * and hands the rest to a Qt series, while symbols, hand set labels and axis lines are graphics
 * items laid over the chart. Geometry tests host a graph in a view of known size and let events
 * run before they compare pixels. Others destroy graph and view in both orders, since the chart
 * belongs to the view once hosted. Without the module the same calls keep their data and draw
 * nothing.
 */
#include "platform/Chart.h"
#include "platform/ChartModule.h"
#include "platform/Log.h"
#include "tests/support/QtCharts.h"
#include "tests/support/TestEnvironment.h"

#include <QCoreApplication>
#include <QGraphicsEllipseItem>
#include <QGraphicsLineItem>
#include <QGraphicsSimpleTextItem>
#include <QtMath>

namespace {

// Records of (x, y); a y of -1 stands for a record without a value.
class Points : public ScatterPlotDataSource
{
public:
    QList<QPointF> records;
    int asked = 0;
    int numberOfRecordsForPlot(ScatterPlot&) override
    {
        ++asked;
        return int(records.size());
    }
    // Having no value is told by nullopt, not by a number. For the record (1, -1) the x is still
    // given as 1 and only the y is missing, which is enough for the plot to leave the point out.
    // An index past the end also gives nullopt.
    std::optional<double> numberForPlot(ScatterPlot&, int field, int index) override
    {
        if (index >= records.size())
            return std::nullopt;
        const QPointF p = records.at(index);
        if (field == FieldX)
            return p.x();
        return p.y() < 0 ? std::nullopt : std::optional<double>(p.y());
    }
};

class ChartTest : public TestEnvironment
{
protected:
    // Looks only at direct children of the chart, so lines nested deeper are not counted. The
    // result keeps the order of the child items, and the padding test relies on it: x axis line
    // first, then y.
    static QList<QGraphicsLineItem*> axisLines(QChart* chart)
    {
        QList<QGraphicsLineItem*> lines;
        for (QGraphicsItem* item : chart->childItems()) {
            if (auto* line = dynamic_cast<QGraphicsLineItem*>(item))
                lines << line;
        }
        return lines;
    }
};

TEST_F(ChartTest, RangesAndIntervalsReachTheQtAxes)
{
    XYGraph graph;
    graph.setXRange(0, 3);
    graph.setYRange(0, 24);
    graph.yAxis().setMajorIntervalLength(5);
    graph.yAxis().setLabelFormat(QStringLiteral("%.0f"));
    graph.xAxis().setLabelingPolicy(ChartAxis::LabelingPolicy::None);

    QValueAxis* x = qtAxis(graph.xAxis());
    EXPECT_EQ(x->min(), 0);
    EXPECT_EQ(x->max(), 3);
    EXPECT_FALSE(x->labelsVisible()); // labels set by hand, or none
    EXPECT_FALSE(x->isGridLineVisible());
    EXPECT_FALSE(x->isLineVisible()); // Qt's line brings tick marks; the graph draws its own

    QValueAxis* y = qtAxis(graph.yAxis());
    EXPECT_EQ(y->min(), 0);
    EXPECT_EQ(y->max(), 24);
    EXPECT_TRUE(y->labelsVisible());
    // Dynamic ticks start at the anchor and repeat by the interval: 0, 5, 10, 15 and 20 for this
    // range. The top of the range, 24, gets no tick because it is no multiple of 5.
    EXPECT_EQ(y->tickType(), QValueAxis::TicksDynamic);
    EXPECT_EQ(y->tickInterval(), 5);
    EXPECT_EQ(y->tickAnchor(), 0);
    EXPECT_EQ(y->labelFormat(), QStringLiteral("%.0f"));
    // Comparing whole lists also proves that no second axis was added in either direction.
    EXPECT_EQ(qtChart(graph)->axes(Qt::Horizontal), QList<QAbstractAxis*>{x});
    EXPECT_EQ(qtChart(graph)->axes(Qt::Vertical), QList<QAbstractAxis*>{y});
}

TEST_F(ChartTest, HandSetLabelsMeetTheirTicksTurnedAsAsked)
{
    ChartHostingView view;
    XYGraph graph;
    view.setHostedGraph(&graph);
    graph.setPadding(QMarginsF(0, 20, 20, 0));
    graph.setPlotAreaFramePadding(QMarginsF(50, 0, 0, 80));
    graph.setXRange(0, 3);
    graph.xAxis().setLabelingPolicy(ChartAxis::LabelingPolicy::None);
    // Each label has a text, a place on the axis, an offset from the axis line and a rotation. The
    // rotation is in radians and counterclockwise, while Qt's items turn clockwise in degrees, so
    // M_PI / 4 must arrive as -45.
    graph.xAxis().setAxisLabels({{QStringLiteral("2024-01-01"), 0, 7, M_PI / 4},
                                 {QStringLiteral("2024-01-02"), 1, 7, M_PI / 4},
                                 {QStringLiteral("2024-01-05"), 2, 7, M_PI / 4}});
    view.resize(400, 300);
    view.show();
    // Showing and resizing post events, and the layout is read only after they have been
    // delivered.
    QCoreApplication::processEvents();
    // The two paddings add up on each side: 50 left, 20 top, 20 right and 80 bottom. Of 400 by 300
    // that leaves 330 by 200, starting at (50, 20).
    ASSERT_EQ(qtChart(graph)->plotArea(), QRectF(50, 20, 330, 200));

    const QList<QGraphicsSimpleTextItem*> items = graph.xAxis().labelItems();
    ASSERT_EQ(items.size(), 3);
    // The range of 3 spans 330 pixels, so one unit is 110: 50, 50 + 110 and 50 + 220. The axis
    // line lies at 20 + 200 = 220, and the offset of 7 gives the 227 checked below.
    const double xs[] = {50, 160, 270};
    for (int i = 0; i < 3; ++i) {
        QGraphicsSimpleTextItem* item = items.at(i);
        EXPECT_EQ(item->text(), graph.xAxis().axisLabels().at(i).text);
        EXPECT_EQ(item->rotation(), -45); // counterclockwise on screen
        EXPECT_TRUE(item->isVisible());
        // The label's top right end sits on its tick, 7 below the axis line.
        const QRectF box = item->boundingRect();
        // Mapping to the parent applies the item's rotation and position, so this is where the
        // corner really appears.
        const QPointF end = item->mapToParent(QPointF(box.right(), box.top()));
        EXPECT_NEAR(end.x(), xs[i], 0.01) << i;
        EXPECT_NEAR(end.y(), 227, 0.01) << i;
        // Turned down to the left: it starts below and left of its end.
        const QPointF start = item->mapToParent(QPointF(box.left(), box.top()));
        EXPECT_LT(start.x(), end.x());
        EXPECT_GT(start.y(), end.y());
    }

    // New labels replace the old ones.
    graph.xAxis().setAxisLabels({{QStringLiteral("only"), 3, 0, 0}});
    ASSERT_EQ(graph.xAxis().labelItems().size(), 1);
    EXPECT_EQ(graph.xAxis().labelItems().first()->text(), QStringLiteral("only"));
}

TEST_F(ChartTest, APlotTakesItsPointsFromItsDataSource)
{
    Points source;
    source.records = {{0, 7}, {1, -1}, {2, 12}};
    XYGraph graph;
    graph.setXRange(0, 3);
    graph.setYRange(0, 24);
    auto plot = std::make_unique<ScatterPlot>(QStringLiteral("Day Sum Plot"));
    plot->setDataLineStyle({2.0, QColor(255, 128, 0), 1.0});
    plot->setPlotSymbol(QSizeF(7, 7), QColor(255, 128, 0), Qt::black);
    plot->setDataSource(&source);
    // The graph takes ownership of the plot. The returned pointer is the way to reach it
    // afterwards and is valid only as long as the graph keeps it.
    ScatterPlot* added = graph.addPlot(std::move(plot));
    ASSERT_EQ(graph.plotWithIdentifier(QStringLiteral("Day Sum Plot")), added);

    const QList<QPointF> want{{0, 7}, {2, 12}}; // the record without a value is left out
    // The Qt series and the plot's own list must agree, because the plot also has to answer when
    // there is no series.
    EXPECT_EQ(qtSeries(*added)->points(), want);
    EXPECT_EQ(added->points(), want);
    EXPECT_EQ(qtSeries(*added)->objectName(), QStringLiteral("Day Sum Plot"));
    const QPen line = qtSeries(*added)->pen();
    EXPECT_EQ(line.widthF(), 2.0);
    EXPECT_EQ(line.color(), QColor(255, 128, 0));
    EXPECT_EQ(line.miterLimit(), 1.0);
    EXPECT_TRUE(qtSeries(*added)->attachedAxes().contains(qtAxis(graph.xAxis())));
    EXPECT_TRUE(qtSeries(*added)->attachedAxes().contains(qtAxis(graph.yAxis())));

    const QList<QGraphicsEllipseItem*> symbols = added->symbolItems();
    // One symbol for each point kept, so two for the three records.
    ASSERT_EQ(symbols.size(), 2);
    for (QGraphicsEllipseItem* symbol : symbols) {
        EXPECT_EQ(symbol->rect().size(), QSizeF(7, 7));
        EXPECT_EQ(symbol->brush().color(), QColor(255, 128, 0));
        EXPECT_EQ(symbol->pen().color(), QColor(Qt::black));
    }

    // A change in the source goes unnoticed until reloadData asks for the records again.
    source.records.append({3, 1});
    added->reloadData();
    EXPECT_EQ(added->symbolItems().size(), 3);
    EXPECT_EQ(qtSeries(*added)->count(), 3);
}

TEST_F(ChartTest, SymbolsSitOnTheirPointsEvenOnThePlotAreasEdge)
{
    Points source;
    // The first and third records lie on opposite corners of the ranges, and the last has an x of
    // 4, beyond the range of 0 to 3.
    source.records = {{0, 0}, {1.5, 12}, {3, 24}, {4, 6}};
    ChartHostingView view;
    XYGraph graph;
    view.setHostedGraph(&graph);
    graph.setPlotAreaFramePadding(QMarginsF(50, 20, 20, 80));
    graph.setXRange(0, 3);
    graph.setYRange(0, 24);
    auto plot = std::make_unique<ScatterPlot>(QStringLiteral("p"));
    plot->setDataSource(&source);
    ScatterPlot* added = graph.addPlot(std::move(plot));
    EXPECT_TRUE(added->symbolItems().isEmpty()); // no symbol set
    // Setting a symbol on a plot already in the graph must create the items for points it has
    // loaded before.
    added->setPlotSymbol(QSizeF(7, 7), Qt::red, Qt::black);
    view.resize(400, 300);
    view.show();
    QCoreApplication::processEvents();
    const QList<QGraphicsEllipseItem*> symbols = added->symbolItems();
    // The point out of range gets an item too. It is hidden and not left out, so indexes still
    // match the points.
    ASSERT_EQ(symbols.size(), 4);
    EXPECT_EQ(symbols.at(0)->pos(), QPointF(50, 220)); // the corner of the plot area
    // Half of each range is half of the 330 by 200 plot area: 50 + 165 = 215 across and 220 - 100
    // = 120 down, since y grows upwards in the graph and downwards on screen.
    EXPECT_EQ(symbols.at(1)->pos(), QPointF(215, 120));
    EXPECT_EQ(symbols.at(2)->pos(), QPointF(380, 20));
    EXPECT_TRUE(symbols.at(0)->isVisible());
    EXPECT_FALSE(symbols.at(3)->isVisible()); // outside the x range
}

TEST_F(ChartTest, PaddingPlacesThePlotAreaAndTheAxisLines)
{
    ChartHostingView view;
    XYGraph graph;
    graph.setPadding(QMarginsF(0, 20, 20, 0));
    graph.setPlotAreaFramePadding(QMarginsF(50, 0, 0, 80));
    graph.xAxis().setAxisLineStyle({1.0, QColor(255, 128, 0), 10});
    graph.yAxis().setAxisLineStyle({1.0, QColor(255, 128, 0), 10});
    view.setHostedGraph(&graph);
    EXPECT_EQ(qtChart(view), qtChart(graph));
    EXPECT_EQ(graph.hostingView(), &view);

    // The second size reuses the same view, so the lines have to move with the plot area and must
    // not be added again.
    for (const QSize& size : {QSize(400, 300), QSize(1050, 480)}) {
        view.resize(size);
        view.show();
        QCoreApplication::processEvents();
        // The paddings take 50 + 20 from the width and 20 + 80 from the height: 330 by 200 at
        // first, then 980 by 380.
        const QRectF plot(50, 20, size.width() - 70, size.height() - 100);
        EXPECT_EQ(qtChart(graph)->plotArea(), plot) << size.width();
        const QList<QGraphicsLineItem*> lines = axisLines(qtChart(graph));
        ASSERT_EQ(lines.size(), 2);
        EXPECT_EQ(lines.at(0)->line(), QLineF(plot.bottomLeft(), plot.bottomRight()));
        EXPECT_EQ(lines.at(1)->line(), QLineF(plot.topLeft(), plot.bottomLeft()));
        EXPECT_EQ(lines.at(0)->pen().color(), QColor(255, 128, 0));
        EXPECT_EQ(lines.at(1)->pen().widthF(), 1.0);
    }
}

TEST_F(ChartTest, GraphAndViewMayGoInEitherOrder)
{
    Points source;
    source.records = {{0, 3}};
    {
        // On the heap, so that it can be destroyed while the graph is still alive.
        auto view = std::make_unique<ChartHostingView>();
        XYGraph graph;
        auto plot = std::make_unique<ScatterPlot>(QStringLiteral("p"));
        plot->setDataSource(&source);
        graph.addPlot(std::move(plot));
        view->setHostedGraph(&graph);
        view.reset(); // the chart went with the view
        EXPECT_EQ(qtChart(graph), nullptr);
        EXPECT_EQ(graph.hostingView(), nullptr);
        // The graph has lost its chart and axes here. Setters must still be callable, and so must
        // the destructor that follows.
        graph.setPadding(QMarginsF(1, 1, 1, 1));
        graph.yAxis().setMajorIntervalLength(2);
    }
    {
        ChartHostingView view;
        {
            // The inner scope ends the graph first, and the view must then forget its pointer to
            // it.
            XYGraph graph;
            view.setHostedGraph(&graph);
        }
        EXPECT_EQ(view.hostedGraph(), nullptr);
        ASSERT_NE(qtChart(view), nullptr); // the view keeps drawing the chart it owns
        view.resize(200, 100);
        view.grab();
    }
    {
        // An unhosted graph deletes its chart, and a plot not yet added its series.
        ScatterPlot loose(QStringLiteral("loose"));
        XYGraph graph;
        EXPECT_NE(qtChart(graph), nullptr);
    }
}

TEST_F(ChartTest, WithoutTheModuleAGraphKeepsItsDataDrawsNothingAndSaysSoOnce)
{
    // The module is searched for in the given folders, and the test home doesn't hold it.
    ChartModule missing({home()});
    // Starts before the first graph, because making that graph is what tries the load and logs the
    // failure.
    Log::Capture capture;
    Points source;
    source.records = {{0, 7}, {1, -1}, {2, 12}};
    XYGraph graph(missing);
    EXPECT_FALSE(graph.isDrawn());
    graph.setPadding(QMarginsF(0, 20, 20, 0));
    graph.setXRange(0, 3);
    graph.setYRange(0, 24);
    graph.yAxis().setMajorIntervalLength(5);
    graph.xAxis().setLabelingPolicy(ChartAxis::LabelingPolicy::None);
    graph.xAxis().setAxisLabels({{QStringLiteral("2024-01-01"), 0, 7, M_PI / 4}});
    auto plot = std::make_unique<ScatterPlot>(QStringLiteral("p"));
    plot->setPlotSymbol(QSizeF(7, 7), Qt::red, Qt::black);
    plot->setDataSource(&source);
    ScatterPlot* added = graph.addPlot(std::move(plot));
    ASSERT_NE(added, nullptr);
    // Points are still read and filtered, though there is no series to receive them.
    EXPECT_EQ(added->points(), (QList<QPointF>{{0, 7}, {2, 12}}));
    EXPECT_EQ(graph.yAxis().rangeLength(), 24);
    EXPECT_EQ(graph.yAxis().majorIntervalLength(), 5);
    EXPECT_EQ(graph.xAxis().axisLabels().size(), 1);
    EXPECT_TRUE(graph.xAxis().labelItems().isEmpty());
    EXPECT_TRUE(added->symbolItems().isEmpty());
    EXPECT_EQ(graph.qtChartForTesting(), nullptr);
    EXPECT_EQ(added->qtSeriesForTesting(), nullptr);

    ChartHostingView view;
    view.setHostedGraph(&graph);
    EXPECT_EQ(graph.hostingView(), &view);
    view.resize(300, 200);
    view.show();
    QCoreApplication::processEvents();
    // A view without a chart must still paint as a plain widget.
    EXPECT_FALSE(view.grab().isNull());
    EXPECT_EQ(view.qtChartForTesting(), nullptr);

    // The module remembers the failed attempt, so a second graph adds no second line to the log.
    XYGraph another(missing); // tried once
    EXPECT_FALSE(another.isDrawn());
    ASSERT_EQ(capture.lines().size(), 1);
    EXPECT_TRUE(capture.lines().at(0).contains(ChartModule::fileName()));
}

TEST_F(ChartTest, TheBuiltModuleLoadsBesideTheApp)
{
    // The first folder has no module, so loading succeeds only if the search goes on to the
    // second.
    ChartModule module({home(), QStringLiteral(MIDLINE_TEST_MODULE_DIR)});
    Log::Capture capture;
    ASSERT_TRUE(module.load());
    XYGraph graph(module);
    EXPECT_TRUE(graph.isDrawn());
    EXPECT_NE(qtChart(graph), nullptr);
    EXPECT_TRUE(capture.lines().isEmpty());
}

} // namespace
