/*
 * Hosts one root screen at the bottom of the window's stacking order and keeps it, and the
 * children marked as covering, at the window's size. Swapping the root or showing the window
 * drives the screens' appearance callbacks, which are sent from here only around a visible window.
 * Activation and minimising are passed on to the shared Application. Two global pointers let other
 * code find the window to put sheets on.
 */
#include "platform/Window.h"

#include "platform/Application.h"
#include "platform/Device.h"
#include "platform/ThemeColors.h"
#include "platform/ViewController.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QPalette>
#include <QPointer>
#include <QResizeEvent>

namespace {
// Set only by makeKeyAndVisible(). Both pointers turn null when their window is destroyed, so
// keyWindow() can return nullptr.
QPointer<Window> g_key;
QPointer<Window> g_newest; // the key window's stand-in until one is made key
} // namespace

Window::Window(QWidget* parent) : QWidget(parent)
{
    setWindowTitle(QGuiApplication::applicationDisplayName());
    // Below these the screens' controls no longer fit without overlapping.
    if (Device::isPad())
        setMinimumSize(800, 600);
    else
        setMinimumSize(360, 640);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, ThemeColors::background);
    setPalette(pal);
    setAutoFillBackground(true);
    g_newest = this;
}

Window::~Window()
{
    // The root's view is our child: let the screen go while both still stand.
    m_root.reset();
}

Window* Window::keyWindow()
{
    return g_key ? g_key.data() : g_newest.data();
}

QWidget* Window::hostFor(ViewController* controller)
{
    // view() would load the screen as a side effect, hence the isViewLoaded() test first.
    QWidget* top = controller && controller->isViewLoaded() ? controller->view()->window() : nullptr;
    if (auto* window = qobject_cast<Window*>(top))
        return window;
    if (Window* key = keyWindow())
        return key;
    if (top && top->isVisible())
        return top;
    return nullptr;
}

void Window::raiseUnderSheets(QWidget* child)
{
    if (!child)
        return;
    // With siblings A, sheet1, child, sheet2 from the bottom up, this gives A, sheet1, sheet2,
    // child; the loop then raises both sheets, ending at A, child, sheet1, sheet2.
    child->raise();
    QWidget* parent = child->parentWidget();
    if (!parent || child->property(kAboveScreensProperty).toBool())
        return;
    // children() lists the stacking order, bottom first: raising in that order keeps it.
    const QObjectList siblings = parent->children();
    for (QObject* sibling : siblings) {
        if (sibling != child && sibling->isWidgetType() && sibling->property(kAboveScreensProperty).toBool())
            static_cast<QWidget*>(sibling)->raise();
    }
}

void Window::setRootViewController(std::shared_ptr<ViewController> controller)
{
    if (controller == m_root)
        return;
    const bool onScreen = isVisible();
    // The local pointer keeps the old screen alive through its disappearance callbacks, after
    // m_root has let go of it.
    std::shared_ptr<ViewController> old = std::move(m_root);
    if (old && onScreen)
        old->sendWillDisappear(false);
    m_root = std::move(controller);
    if (old) {
        if (QWidget* v = old->m_view)
            v->hide();
        if (onScreen)
            old->sendDidDisappear(false);
    }
    if (!m_root)
        return;
    QWidget* v = m_root->loadViewIn(this);
    // A view loaded earlier may sit under another parent. setParent() also hides a widget, so the
    // show() below is needed.
    if (v->parentWidget() != this)
        v->setParent(this);
    v->setGeometry(rect());
    v->lower(); // under presented screens, alerts and overlays
    // In a window not yet shown, the callbacks are left to makeKeyAndVisible().
    if (onScreen)
        m_root->sendWillAppear(false);
    v->show();
    if (onScreen)
        m_root->sendDidAppear(false);
}

void Window::makeKeyAndVisible()
{
    g_key = this;
    resize(Device::windowWidth(), Device::windowHeight());
    const bool wasVisible = isVisible();
    // Must precede show(), so the screen hears that it will appear before it is on display; layout
    // then runs before it hears that it has appeared.
    if (m_root && !wasVisible)
        m_root->sendWillAppear(false);
    show();
    activateWindow();
    if (m_root) {
        m_root->layoutIfNeeded();
        m_root->sendDidAppear(false);
    }
}

void Window::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The test keeps a resize from loading the root's view.
    if (m_root && m_root->isViewLoaded())
        m_root->view()->setGeometry(rect());
    // Presented screens and overlays cover the whole window.
    for (QObject* child : children()) {
        if (child->isWidgetType() && child->property(kCoversWindowProperty).toBool())
            static_cast<QWidget*>(child)->setGeometry(rect());
    }
}

void Window::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // Only minimising is reported here; leaving that state sends nothing itself, and becoming
    // active arrives through the activation branch.
    if (event->type() == QEvent::WindowStateChange) {
        if (isMinimized())
            Application::shared().notifyEnterBackground();
    } else if (event->type() == QEvent::ActivationChange) {
        if (isActiveWindow())
            Application::shared().notifyBecomeActive();
        else
            Application::shared().notifyResignActive();
    }
}

void Window::closeEvent(QCloseEvent* event)
{
    event->accept();
}
