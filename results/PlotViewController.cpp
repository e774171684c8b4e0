/*
 * Draws the day records of one exercise as a plot inside a scroll view. The constructor loads the
 * records, viewDidLoad builds the graph from them and makes this controller the plot's data
 * source, and each layout pass sizes the chart by the number of days. The plot pulls its points by
 * index from the same list that gave the axis its labels, so record i, label i and x value i
 * belong together. Loading or setting other records after viewDidLoad leaves the ranges and labels
 * as they were.
 */
#include "results/PlotViewController.h"

#include "data/PlotData.h"
#include "data/SessionSelectorUtility.h"
#include "platform/Button.h"
#include "platform/NavigationController.h"
#include "platform/ScrollView.h"
#include "platform/Strings.h"
#include "platform/View.h"

#include <QtMath>

namespace {
const QColor kOrange = QColor::fromRgbF(1.0, 0.5, 0.0, 1.0);

// The exercise's name as the application object knows it (the exercise table); null when unknown.
QString exerciseName(int exerciseId)
{
    return SessionSelectorUtility::getExerciseInfos().value(QString::number(exerciseId));
}
} // namespace

PlotViewController::PlotViewController(const QString& layoutName, int exerciseId)
    : ViewController(layoutName), exerciseId(exerciseId)
{
    addAction(QStringLiteral("BtnClickedBack"), [this] { BtnClickedBack(); });
    // Relies on exerciseId, which the initializer list has already set.
    loadData();
}

PlotViewController::~PlotViewController()
{
    // The graph goes first, because its plot has this controller as data source and is answered
    // from the records.
    m_graph.reset();
    m_dataForPlot.clear();
}

void PlotViewController::bindOutlets()
{
    OUTLET(m_ctrlScrollView);
    OUTLET(hostingView);
    OUTLET(m_ctrlBtnTile);
    OUTLET(m_ctrlBtnBack);
}

void PlotViewController::loadData()
{
    const PlotData::Days days = PlotData::loadData(exerciseId);
    m_dataForPlot = days.dataForPlot;
    maxDaySum = days.maxDaySum;
}

void PlotViewController::viewDidLoad()
{
    if (m_ctrlBtnBack)
        m_ctrlBtnBack->setTitle(L("RETURN"));
    if (m_ctrlBtnTile)
        m_ctrlBtnTile->setTitle(exerciseName(exerciseId));
    if (!hostingView || !m_ctrlScrollView)
        return;
    // The chart moves from its place in the layout into the scroll view, so that it can be wider
    // than the screen.
    View::removeFromSuperview(hostingView);
    m_ctrlScrollView->addSubview(hostingView);

    m_graph = std::make_unique<XYGraph>();
    hostingView->setHostedGraph(m_graph.get());
    XYGraph& g = *m_graph;
    g.setPadding(QMarginsF(0, 20, 20, 0));
    g.setPlotAreaFramePadding(QMarginsF(50, 0, 0, 80));

    const int days = int(m_dataForPlot.size());
    // Day i sits at x = i, so 5 days take 0 to 4 and the range up to 5 leaves one free unit after
    // the last point.
    g.setXRange(0, days);
    g.setYRange(0, PlotData::yRangeLength(maxDaySum));

    const ChartLineStyle axisLine{1.0, kOrange, 10.0};
    g.xAxis().setAxisLineStyle(axisLine);
    g.yAxis().setAxisLineStyle(axisLine);

    ChartAxis& x = g.xAxis();
    // Small enough that a slanted date fits in the 50 points left of the first day.
    ChartTextStyle dates = x.labelTextStyle();
    dates.font.setPixelSize(11);
    x.setLabelTextStyle(dates);
    x.setMajorIntervalLength(1);
    x.setLabelRotation(M_PI / 4);
    // No generated labels: they would show the day's index, while the ones set below show its
    // stored date.
    x.setLabelingPolicy(ChartAxis::LabelingPolicy::None);
    QList<ChartAxisLabel> labels;
    labels.reserve(days);
    for (int i = 0; i < days; ++i) {
        labels.append({m_dataForPlot.at(i).value(PlotData::kExerciseDateKey).toString(), double(i),
                       x.labelOffset() + x.majorTickLength(), M_PI / 4});
    }
    x.setAxisLabels(labels);

    ChartAxis& y = g.yAxis();
    y.setMajorIntervalLength(PlotData::yMajorInterval(maxDaySum));
    y.setLabelingPolicy(ChartAxis::LabelingPolicy::Automatic);
    y.setLabelFormat(QStringLiteral("%.0f")); // whole numbers, no grouping

    auto plot = std::make_unique<ScatterPlot>(QString::fromLatin1(kPlotIdentifier));
    plot->setDataLineStyle({2.0, kOrange, 1.0});
    plot->setDataSource(this);
    // The graph takes over the plot, so the symbol is set through the pointer it hands back.
    ScatterPlot* added = g.addPlot(std::move(plot));
    added->setPlotSymbol(QSizeF(7, 7), kOrange, Qt::black);
}

void PlotViewController::viewDidLayoutSubviews()
{
    if (!m_ctrlScrollView || !hostingView)
        return;
    // Worked out anew in each layout pass, so the chart follows the scroll view's size. The
    // content is exactly as high as the view, which leaves sideways scrolling alone.
    const int width = PlotData::chartWidth(m_ctrlScrollView->width(), int(m_dataForPlot.size()));
    const int height = m_ctrlScrollView->height();
    m_ctrlScrollView->setContentSize(QSize(width, height));
    View::setFrame(hostingView, QRect(0, 0, width, height));
}

void PlotViewController::BtnClickedBack()
{
    if (hostingView) {
        ChartHostingView* chart = hostingView;
        // Cleared before the chart is released, so that a later layout pass or a second tap finds
        // null and not a view waiting for deletion.
        hostingView = nullptr;
        View::removeFromSuperview(chart);
        chart->deleteLater();
    }
    if (NavigationController* navigation = navigationController())
        navigation->popViewControllerAnimated(true);
}

int PlotViewController::numberOfRecordsForPlot(ScatterPlot&)
{
    return int(m_dataForPlot.size());
}

std::optional<double> PlotViewController::numberForPlot(ScatterPlot&, int field, int recordIndex)
{
    if (recordIndex < 0 || recordIndex >= m_dataForPlot.size())
        return std::nullopt;
    if (field == FieldX)
        return double(recordIndex);
    // A field other than FieldX gets the day's sum; a record without that key gives 0.
    return m_dataForPlot.at(recordIndex).value(PlotData::kDaySumKey).toDouble();
}
