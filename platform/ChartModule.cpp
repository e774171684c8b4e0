/*
 * Finds and loads the chart module once, on first need, and hands out the engines its two entry
 * points make. makeGraph and makeView both go through load, so either may come first, and both
 * give null when the module did not load.
 */
#include "platform/ChartModule.h"

#include "platform/Log.h"

#include "platform/ModuleLibrary.h"

namespace {
std::unique_ptr<ChartModule>& sharedModule()
{
    static std::unique_ptr<ChartModule> module;
    return module;
}
} // namespace

ChartModule::ChartModule(QStringList folders) : m_folders(std::move(folders)) {}

ChartModule::~ChartModule() = default;

QStringList ChartModule::defaultFolders()
{
    return ModuleLibrary::defaultFolders();
}

QString ChartModule::fileName()
{
    return QStringLiteral("libmidline_chart.so");
}

ChartModule& ChartModule::shared()
{
    std::unique_ptr<ChartModule>& module = sharedModule();
    // Made on the first call. setSharedFolders destroys this object, so a reference from here must
    // not be kept across that call.
    if (!module)
        module = std::make_unique<ChartModule>(defaultFolders());
    return *module;
}

void ChartModule::setSharedFolders(const QStringList& folders)
{
    // The old one's library stays loaded (QLibrary unloads only when asked), so its engines live on.
    sharedModule() = std::make_unique<ChartModule>(folders);
}

bool ChartModule::load()
{
    if (m_tried)
        return m_library != nullptr;
    // Set before the attempt, so a failure is remembered too: a second call returns false without
    // a new search or a second log line.
    m_tried = true;
    QString reason;
    m_library =
        ModuleLibrary::load(m_folders, fileName(), {kMidlineMakeChartGraph, kMidlineMakeChartView}, &reason);
    if (!m_library) {
        Log::write(QStringLiteral("No charts drawn: cannot load %1 (%2)").arg(fileName(), reason));
        return false;
    }
    // The pointers come back untyped, so these casts must agree with the signatures in
    // ChartEngine.h.
    m_makeGraph = reinterpret_cast<MidlineMakeChartGraph>(m_library->resolve(kMidlineMakeChartGraph));
    m_makeView = reinterpret_cast<MidlineMakeChartView>(m_library->resolve(kMidlineMakeChartView));
    return true;
}

std::unique_ptr<ChartGraphEngine> ChartModule::makeGraph()
{
    if (!load())
        return nullptr;
    return std::unique_ptr<ChartGraphEngine>(m_makeGraph());
}

std::unique_ptr<ChartViewEngine> ChartModule::makeView(QWidget* parent)
{
    if (!load())
        return nullptr;
    return std::unique_ptr<ChartViewEngine>(m_makeView(parent));
}
