#pragma once
#include "platform/Chart.h"
#include "platform/ViewController.h"

#include <QList>
#include <QVariantMap>
#include <memory>

class Button;
class ScrollView;

// The chart of one exercise: the sum of its achieved counts per day as an orange line with round
// markers, the stored dates slanted under the x axis, wider than the screen when there are many
// days (at least 35 points a day) and then scrolling sideways.
class PlotViewController : public ViewController, public ScatterPlotDataSource
{
    Q_OBJECT
public:
    // Loads the day records at once, before the view loads.
    PlotViewController(const QString& layoutName, int exerciseId);
    ~PlotViewController() override;

    void loadData();
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;
    void BtnClickedBack();

    int numberOfRecordsForPlot(ScatterPlot& plot) override;
    std::optional<double> numberForPlot(ScatterPlot& plot, int field, int recordIndex) override;

    XYGraph* graph() const { return m_graph.get(); }
    void setGraph(std::unique_ptr<XYGraph> graph) { m_graph = std::move(graph); }
    const QList<QVariantMap>& dataForPlot() const { return m_dataForPlot; }
    void setDataForPlot(const QList<QVariantMap>& data) { m_dataForPlot = data; }

    // Outlets.
    ScrollView* m_ctrlScrollView = nullptr;
    ChartHostingView* hostingView = nullptr;
    Button* m_ctrlBtnTile = nullptr;
    Button* m_ctrlBtnBack = nullptr;

    int exerciseId = 0;
    int maxDaySum = 0;

    static constexpr const char* kPlotIdentifier = "Day Sum Plot";

protected:
    void bindOutlets() override;

private:
    std::unique_ptr<XYGraph> m_graph;
    QList<QVariantMap> m_dataForPlot;
};
