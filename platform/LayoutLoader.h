#pragma once
#include <QList>
#include <QString>
#include <functional>

class QObject;
class QWidget;

// Makes the screens' layouts by name. The layouts are Qt Designer .ui files compiled into the
// program by uic (midline_compile_layouts in CMake), so a broken layout fails the build and
// nothing is parsed at run time. Widget classes of the platform (Label, Button, ...) and of the
// app are declared in each file as custom widgets with their headers. Buttons carry their
// action's name in the dynamic property "action"; tables and pickers with the property
// delegate="owner" get the owner as data source and delegate.
namespace LayoutLoader {
using FormBuilder = QWidget* (*)(QWidget* parent);
// Called by the generated registry, once per compiled layout.
void registerForm(const QString& layoutName, FormBuilder build);
bool hasLayout(const QString& layoutName);

// Builds a uic form: its root widget of the form's root class, then the form's children.
template <typename Form, typename Root> QWidget* buildForm(void (Form::*)(Root*), QWidget* parent)
{
    auto* root = new Root(parent);
    Form form;
    form.setupUi(root);
    return root;
}
template <typename Form> QWidget* buildForm(QWidget* parent)
{
    return buildForm(&Form::setupUi, parent);
}

// The layout's root widget, or nullptr when there is no layout of that name (one log line).
QWidget* load(const QString& layoutName, QWidget* parent = nullptr);
// The layout's top-level objects in order: the root, or, when the root is a plain QWidget named
// "toplevel", each of its direct children (detached from it). The caller owns them.
QList<QWidget*> loadTopLevel(const QString& layoutName);
// Whether a widget is of the named class or derives from it (our classes and Qt's).
bool inherits(const QWidget* widget, const QString& className);
} // namespace LayoutLoader
