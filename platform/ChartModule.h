#pragma once
#include "platform/ChartEngine.h"
#include <QStringList>
#include <memory>

class QLibrary;

// Loads midline_chart, the Qt Charts drawing of graphs, the first time a graph is made. Without
// the module graphs keep their data but draw nothing, which the log says once.
class ChartModule
{
public:
    // Looks for the module in these folders, in order.
    explicit ChartModule(QStringList folders);
    ~ChartModule();
    // Beside the binary (the build tree), then ../lib/midline (installed).
    static QStringList defaultFolders();
    static QString fileName();
    // The one the graphs use; looks in the default folders unless told otherwise.
    static ChartModule& shared();
    // Replaces the shared one (tests); engines made by the old one stay valid.
    static void setSharedFolders(const QStringList& folders);

    // Tries once; true when the module is loaded.
    bool load();
    std::unique_ptr<ChartGraphEngine> makeGraph();              // null without the module
    std::unique_ptr<ChartViewEngine> makeView(QWidget* parent); // null without the module

private:
    QStringList m_folders;
    bool m_tried = false;
    std::unique_ptr<QLibrary> m_library; // never unloaded: its objects may live to the end
    MidlineMakeChartGraph m_makeGraph = nullptr;
    MidlineMakeChartView m_makeView = nullptr;
};
