#include "platform/Chart.h"
#include "tests/support/TestEnvironment.h"

#include <QCoreApplication>
#include <QGraphicsLineItem>
#include <QtCharts/QCategoryAxis>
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

TEST_F(ChartTest, RangesLabelsAndIntervalsReachTheQtAxes)
{
    XYGraph graph;
    graph.setXRange(0, 3);
    graph.setYRange(0, 24);
    graph.xAxis().setLabelingPolicy(ChartAxis::LabelingPolicy::None);
    graph.xAxis().setAxisLabels({{QStringLiteral("2024-01-02"), 1, 7, M_PI / 4},
                                 {QStringLiteral("2024-01-01"), 0, 7, M_PI / 4},
                                 {QStringLiteral("2024-01-05"), 2, 7, M_PI / 4}});
    graph.yAxis().setMajorIntervalLength(5);
    graph.yAxis().setLabelFormat(QStringLiteral("%.0f"));

    auto* x = qobject_cast<QCategoryAxis*>(graph.xAxis().qtAxis());
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(x->min(), 0);
    EXPECT_EQ(x->max(), 3);
    EXPECT_EQ(x->categoriesLabels(),
              (QStringList{QStringLiteral("2024-01-01"), QStringLiteral("2024-01-02"), QStringLiteral("2024-01-05")}));
    EXPECT_EQ(x->endValue(QStringLiteral("2024-01-05")), 2);
    EXPECT_EQ(x->labelsPosition(), QCategoryAxis::AxisLabelsPositionOnValue);
    EXPECT_EQ(x->labelsAngle(), -45); // counterclockwise 45 degrees on screen
    EXPECT_FALSE(x->isGridLineVisible());
    EXPECT_FALSE(x->isLineVisible()); // Qt's line brings tick marks; the graph draws its own

    QValueAxis* y = graph.yAxis().qtAxis();
    ASSERT_EQ(qobject_cast<QCategoryAxis*>(y), nullptr);
    EXPECT_EQ(y->min(), 0);
    EXPECT_EQ(y->max(), 24);
    EXPECT_EQ(y->tickType(), QValueAxis::TicksDynamic);
    EXPECT_EQ(y->tickInterval(), 5);
    EXPECT_EQ(y->tickAnchor(), 0);
    EXPECT_EQ(y->labelFormat(), QStringLiteral("%.0f"));
    EXPECT_EQ(graph.chart()->axes(Qt::Horizontal), QList<QAbstractAxis*>{x});
    EXPECT_EQ(graph.chart()->axes(Qt::Vertical), QList<QAbstractAxis*>{y});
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
    ScatterPlot* added = graph.addPlot(std::move(plot));
    ASSERT_EQ(graph.plotWithIdentifier(QStringLiteral("Day Sum Plot")), added);

    const QList<QPointF> want{{0, 7}, {2, 12}}; // the record without a value is left out
    EXPECT_EQ(added->lineSeries()->points(), want);
    EXPECT_EQ(added->symbolSeries()->points(), want);
    EXPECT_EQ(added->lineSeries()->objectName(), QStringLiteral("Day Sum Plot"));
    const QPen line = added->lineSeries()->pen();
    EXPECT_EQ(line.widthF(), 2.0);
    EXPECT_EQ(line.color(), QColor(255, 128, 0));
    EXPECT_EQ(line.miterLimit(), 1.0);
    EXPECT_EQ(added->symbolSeries()->markerShape(), QScatterSeries::MarkerShapeCircle);
    EXPECT_EQ(added->symbolSeries()->markerSize(), 7);
    EXPECT_EQ(added->symbolSeries()->brush().color(), QColor(255, 128, 0));
    EXPECT_EQ(added->symbolSeries()->pen().color(), QColor(Qt::black));
    for (QXYSeries* series : {static_cast<QXYSeries*>(added->lineSeries()), static_cast<QXYSeries*>(added->symbolSeries())}) {
        EXPECT_TRUE(series->attachedAxes().contains(graph.xAxis().qtAxis()));
        EXPECT_TRUE(series->attachedAxes().contains(graph.yAxis().qtAxis()));
    }

    // A new kind of axis keeps the plot on it.
    graph.xAxis().setLabelingPolicy(ChartAxis::LabelingPolicy::None);
    EXPECT_TRUE(added->lineSeries()->attachedAxes().contains(graph.xAxis().qtAxis()));
    EXPECT_EQ(graph.xAxis().qtAxis()->max(), 3);

    source.records.append({3, 1});
    added->reloadData();
    EXPECT_EQ(added->symbolSeries()->count(), 3);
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
    EXPECT_EQ(view.chart(), graph.chart());
    EXPECT_EQ(graph.hostingView(), &view);

    for (const QSize& size : {QSize(400, 300), QSize(1050, 480)}) {
        view.resize(size);
        view.show();
        QCoreApplication::processEvents();
        const QRectF plot(50, 20, size.width() - 70, size.height() - 100);
        EXPECT_EQ(graph.chart()->plotArea(), plot) << size.width();
        const QList<QGraphicsLineItem*> lines = axisLines(graph.chart());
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
        auto view = std::make_unique<ChartHostingView>();
        XYGraph graph;
        auto plot = std::make_unique<ScatterPlot>(QStringLiteral("p"));
        plot->setDataSource(&source);
        graph.addPlot(std::move(plot));
        view->setHostedGraph(&graph);
        view.reset(); // the chart went with the view
        EXPECT_EQ(graph.chart(), nullptr);
        EXPECT_EQ(graph.hostingView(), nullptr);
        graph.setPadding(QMarginsF(1, 1, 1, 1));
        graph.yAxis().setMajorIntervalLength(2);
    }
    {
        ChartHostingView view;
        {
            XYGraph graph;
            view.setHostedGraph(&graph);
        }
        EXPECT_EQ(view.hostedGraph(), nullptr);
        ASSERT_NE(view.chart(), nullptr); // the view keeps drawing the chart it owns
        view.resize(200, 100);
        view.grab();
    }
    {
        // An unhosted graph deletes its chart, and a plot not yet added its series.
        ScatterPlot loose(QStringLiteral("loose"));
        XYGraph graph;
        EXPECT_NE(graph.chart(), nullptr);
    }
}

} // namespace
