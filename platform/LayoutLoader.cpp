/*
 * Keeps a table from layout names to builder functions and makes widget trees from it. A layout
 * has to be registered before load() can find it. load() runs the builder and then moves the
 * children of scroll views into their content; loadTopLevel() goes through load() and splits a
 * holder root into separate objects.
 */
#include "platform/LayoutLoader.h"

#include "platform/Log.h"
#include "platform/ScrollView.h"

#include <QHash>
#include <QLayout>
#include <QWidget>
#include <utility>

namespace {
QHash<QString, LayoutLoader::FormBuilder>& forms()
{
    // A local static is built on first use, so a registration made during static initialisation
    // finds the table ready.
    static QHash<QString, LayoutLoader::FormBuilder> table;
    return table;
}

// Designer places a scroll view's children on the scroll view itself; they belong in its content.
void moveScrollChildren(QWidget* root)
{
    QList<ScrollView*> scrolls = root->findChildren<ScrollView*>();
    if (auto* self = qobject_cast<ScrollView*>(root))
        scrolls.prepend(self);
    for (ScrollView* scroll : scrolls) {
        // Gathered first and moved afterwards, because setParent() changes the very list being
        // walked.
        QList<QWidget*> children;
        for (QObject* object : scroll->children()) {
            auto* child = qobject_cast<QWidget*>(object);
            if (!child || scroll->isOwnPart(child))
                continue;
            if (scroll->layout() && scroll->layout()->indexOf(child) >= 0)
                continue;
            children.append(child);
        }
        for (QWidget* child : children) {
            // setParent() hides a widget and moves it to (0, 0), so its frame and whether it was
            // hidden on purpose are noted before and restored after.
            const bool hidden = child->testAttribute(Qt::WA_WState_ExplicitShowHide) &&
                                child->testAttribute(Qt::WA_WState_Hidden);
            const QRect frame = child->geometry();
            child->setParent(scroll->contentView());
            child->setGeometry(frame);
            child->setVisible(!hidden);
        }
    }
}
} // namespace

namespace LayoutLoader {

void registerForm(const QString& layoutName, FormBuilder build)
{
    forms().insert(layoutName, build);
}

bool hasLayout(const QString& layoutName)
{
    return forms().contains(layoutName);
}

QWidget* load(const QString& layoutName, QWidget* parent)
{
    // An unknown name yields a null pointer, the default value of the function type.
    const FormBuilder build = forms().value(layoutName);
    if (!build) {
        Log::write(QStringLiteral("Layout not found: %1").arg(layoutName));
        return nullptr;
    }
    QWidget* root = build(parent);
    moveScrollChildren(root);
    return root;
}

QList<QWidget*> loadTopLevel(const QString& layoutName)
{
    QWidget* root = load(layoutName);
    if (!root)
        return {};
    // The class must be exactly QWidget: a subclass named "toplevel" is itself the one object
    // returned.
    const bool holder =
        root->metaObject() == &QWidget::staticMetaObject && root->objectName() == QLatin1String("toplevel");
    if (!holder)
        return {root};
    QList<QWidget*> objects;
    for (QObject* child : root->children()) {
        if (child->isWidgetType())
            objects.append(static_cast<QWidget*>(child));
    }
    // Detached before the root is deleted, since a QWidget deletes the children it still has.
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
