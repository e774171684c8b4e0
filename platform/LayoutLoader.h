#pragma once
#include <QList>
#include <QString>
#include <functional>

class QObject;
class QWidget;

// Loads the layout files (Qt Designer .ui) of the bundle by name. Widget classes of the platform
// (Label, Button, ...) and of the app (registered by name) are made by our factory, so a layout
// names them in <widget class="...">. Buttons carry their action's name in the dynamic property
// "action"; tables and pickers with the property delegate="owner" get the owner as data source
// and delegate.
namespace LayoutLoader {
using Factory = std::function<QWidget*(QWidget* parent)>;
void registerClass(const QString& className, Factory factory);
template <typename T> void registerClass(const QString& className)
{
    registerClass(className, [](QWidget* parent) -> QWidget* { return new T(parent); });
}

// The file's root widget, or nullptr when the file is missing or broken (one log line).
QWidget* load(const QString& layoutName, QWidget* parent = nullptr);
// The file's top-level objects in order: the root, or, when the root is a plain QWidget named
// "toplevel", each of its direct children (detached from it). The caller owns them.
QList<QWidget*> loadTopLevel(const QString& layoutName);
// Whether a widget is of the named class or derives from it (our classes and Qt's).
bool inherits(const QWidget* widget, const QString& className);
} // namespace LayoutLoader
