#include "platform/ChartModule.h"

#include "platform/Log.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibrary>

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
    const QString exeDir = QCoreApplication::applicationDirPath();
    return {exeDir, exeDir + QStringLiteral("/../lib/midline")};
}

QString ChartModule::fileName()
{
    return QStringLiteral("libmidline_chart.so");
}

ChartModule& ChartModule::shared()
{
    std::unique_ptr<ChartModule>& module = sharedModule();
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
    m_tried = true;
    QString reason = QStringLiteral("not found in %1").arg(m_folders.join(QStringLiteral(", ")));
    for (const QString& folder : m_folders) {
        const QString path = folder + QLatin1Char('/') + fileName();
        if (!QFileInfo::exists(path))
            continue;
        auto library = std::make_unique<QLibrary>(path);
        if (!library->load()) {
            reason = library->errorString();
            continue;
        }
        m_makeGraph = reinterpret_cast<MidlineMakeChartGraph>(library->resolve(kMidlineMakeChartGraph));
        m_makeView = reinterpret_cast<MidlineMakeChartView>(library->resolve(kMidlineMakeChartView));
        if (m_makeGraph && m_makeView) {
            m_library = std::move(library);
            return true;
        }
        m_makeGraph = nullptr;
        m_makeView = nullptr;
        reason = QStringLiteral("%1 lacks its entry points").arg(path);
    }
    Log::write(QStringLiteral("No charts drawn: cannot load %1 (%2)").arg(fileName(), reason));
    return false;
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
