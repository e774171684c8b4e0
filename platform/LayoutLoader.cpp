#include "platform/LayoutLoader.h"

#include "platform/Bundle.h"
#include "platform/Log.h"
#include "platform/PlatformWidgets.h"
#include "platform/ScrollView.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLayout>
#include <QPointer>
#include <QCoreApplication>
#include <QUiLoader>
#include <QWidget>
#include <utility>
#include <vector>

namespace {
QHash<QString, LayoutLoader::Factory>& registry()
{
    static QHash<QString, LayoutLoader::Factory> table;
    return table;
}

// The platform's own widgets are known without the app asking.
void ensurePlatformClasses()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    registerPlatformWidgets();
}

// QUiLoader loads every Designer plugin on the system when it is made (Qt Quick among them),
// which costs more than the screen itself. Our layouts need none, so it is made without them.
QStringList g_savedLibraryPaths;
QObject* hideLibraryPaths()
{
    g_savedLibraryPaths = QCoreApplication::libraryPaths();
    QCoreApplication::setLibraryPaths({});
    return nullptr;
}

// Qt's loader, with our classes first.
class Loader : public QUiLoader
{
  public:
    explicit Loader(const QString& layoutName) : QUiLoader(hideLibraryPaths()), m_layoutName(layoutName)
    {
        QCoreApplication::setLibraryPaths(g_savedLibraryPaths);
        clearPluginPaths();
    }

    QWidget* createWidget(const QString& className, QWidget* parent, const QString& name) override
    {
        QWidget* widget = nullptr;
        const auto factory = registry().constFind(className);
        if (factory != registry().constEnd() && factory.value())
            widget = factory.value()(parent);
        else
            widget = QUiLoader::createWidget(className, parent, name);
        if (!widget) {
            // One unknown class should not cost the whole screen.
            Log::write(QStringLiteral("Layout %1: unknown class %2").arg(m_layoutName, className));
            widget = new QWidget(parent);
        }
        widget->setObjectName(name);
        if (auto* scroll = qobject_cast<ScrollView*>(parent))
            m_scrollChildren.emplace_back(widget, scroll);
        return widget;
    }

    // Designer places a scroll view's children on the scroll view itself; they belong in its content.
    void moveScrollChildren()
    {
        for (auto& [child, scroll] : m_scrollChildren) {
            if (!child || !scroll || child->parentWidget() != scroll || child == scroll->contentView())
                continue;
            if (scroll->layout() && scroll->layout()->indexOf(child) >= 0)
                continue;
            const bool hidden = child->testAttribute(Qt::WA_WState_ExplicitShowHide) &&
                                child->testAttribute(Qt::WA_WState_Hidden);
            const QRect frame = child->geometry();
            child->setParent(scroll->contentView());
            child->setGeometry(frame);
            child->setVisible(!hidden);
        }
        m_scrollChildren.clear();
    }

  private:
    QString m_layoutName;
    std::vector<std::pair<QPointer<QWidget>, QPointer<ScrollView>>> m_scrollChildren;
};
} // namespace

namespace LayoutLoader {

void registerClass(const QString& className, Factory factory)
{
    ensurePlatformClasses();
    registry().insert(className, std::move(factory));
}

QWidget* load(const QString& layoutName, QWidget* parent)
{
    ensurePlatformClasses();
    const QString path = Bundle::main().layoutPath(layoutName);
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly)) {
        Log::write(QStringLiteral("Layout not found: %1").arg(layoutName));
        return nullptr;
    }
    Loader loader(layoutName);
    loader.setWorkingDirectory(QFileInfo(path).dir());
    QWidget* root = loader.load(&file, parent);
    if (!root) {
        Log::write(QStringLiteral("Layout %1 could not be read: %2").arg(layoutName, loader.errorString()));
        return nullptr;
    }
    loader.moveScrollChildren();
    return root;
}

QList<QWidget*> loadTopLevel(const QString& layoutName)
{
    QWidget* root = load(layoutName);
    if (!root)
        return {};
    const bool holder =
        root->metaObject() == &QWidget::staticMetaObject && root->objectName() == QLatin1String("toplevel");
    if (!holder)
        return {root};
    QList<QWidget*> objects;
    for (QObject* child : root->children()) {
        if (child->isWidgetType())
            objects.append(static_cast<QWidget*>(child));
    }
    for (QWidget* object : objects)
        object->setParent(nullptr);
    delete root;
    return objects;
}

bool inherits(const QWidget* widget, const QString& className)
{
    return widget && !className.isEmpty() && widget->inherits(className.toLatin1().constData());
}

} // namespace LayoutLoader
