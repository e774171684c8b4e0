/*
 * Runs the life of a screen: it builds the view on first use, connects the layout's actions and
 * delegates to the screen, and reports layout, appearance and modal presentation. After loading,
 * an event filter on the view triggers the layout callback and notices when a child's view moves
 * to another parent. One stored appearance state guards the four send methods, which tell the
 * screen first and then its visible children. Presenting links two screens and slides the new view
 * in under an input shield. Dismissing unlinks them first, slides the view out and reports the end
 * when the slide is over.
 */
#include "platform/ViewController.h"

#include "platform/LayoutLoader.h"
#include "platform/Log.h"
#include "platform/NavigationController.h"
#include "platform/PickerView.h"
#include "platform/ScrollView.h"
#include "platform/TableView.h"
#include "platform/View.h"
#include "platform/Window.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QEvent>
#include <QLayout>
#include <algorithm>

namespace {
constexpr double kPresentSeconds = 0.35;

// Used both when an action is registered and when it is looked up, so "save" and "save:" name the
// same one.
QString actionKey(QString name)
{
    // Layouts may name an action with its selector's colon.
    while (name.endsWith(QLatin1Char(':')))
        name.chop(1);
    return name;
}

bool isOwner(const QWidget* widget)
{
    return widget->property("delegate").toString() == QLatin1String("owner");
}

int g_liveScreens = 0;

// findChildren searches the whole tree below root but leaves out root itself, which may carry an
// action or delegate too.
QList<QWidget*> selfAndDescendants(QWidget* root)
{
    QList<QWidget*> all = root->findChildren<QWidget*>();
    all.prepend(root);
    return all;
}
} // namespace

ViewController::ViewController(const QString& layoutName) : m_layoutName(layoutName)
{
    ++g_liveScreens;
}

int ViewController::liveCount()
{
    return g_liveScreens;
}

ViewController::~ViewController()
{
    // Children and a presented screen may outlive this one through other references, so their
    // links back here are cleared.
    --g_liveScreens;
    for (const auto& child : m_children)
        child->m_parent = nullptr;
    if (m_presented && m_presented->m_presenting == this)
        m_presented->m_presenting = nullptr;
    if (m_view) {
        // The filter goes first: hiding and detaching the view below send events that would
        // otherwise reach a screen already being destroyed.
        m_view->removeEventFilter(this);
        unwireView();
        // Later, not now: the release may come from inside one of the view's own event handlers.
        if (QCoreApplication::instance()) {
            m_view->hide();
            m_view->setParent(nullptr);
            m_view->deleteLater();
        }
    }
}

QWidget* ViewController::view()
{
    return loadViewIn(nullptr);
}

QWidget* ViewController::loadViewIn(QWidget* parent)
{
    // The parent counts for the call that builds the view; later calls return the same view
    // wherever it is.
    if (m_view)
        return m_view;
    QWidget* root = m_layoutName.isEmpty() ? nullptr : LayoutLoader::load(m_layoutName, parent);
    // A screen without a layout, or one whose layout gives nothing, gets an empty widget, so
    // callers need no null check.
    if (!root)
        root = new QWidget(parent);
    // Stored before the hooks below run, so a call to view() from viewDidLoad returns this widget
    // instead of loading a second one.
    m_view = root;
    root->installEventFilter(this);
    // Outlets come before wiring, because setting a data source can reload at once and ask this
    // screen for its data.
    bindOutlets();
    wireView(root);
    viewDidLoad();
    return m_view;
}

NavigationController* ViewController::navigationController() const
{
    if (m_navigation)
        return m_navigation;
    // Child screens share the stack that holds their parent.
    return m_parent ? m_parent->navigationController() : nullptr;
}

void ViewController::setNavigationControllerInternal(NavigationController* nav)
{
    m_navigation = nav;
}

void ViewController::wireView(QWidget* root)
{
    for (QWidget* widget : selfAndDescendants(root)) {
        if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            const QString action = button->property("action").toString();
            if (!action.isEmpty()) {
                // The action is looked up by name at the click, so it may be registered after the
                // view is wired. With this screen as context, the connection ends when the screen
                // is destroyed, even if the button lives a little longer.
                connect(button, &QAbstractButton::clicked, this,
                        [this, action, button] { performAction(action, button); });
            }
        }
        if (!isOwner(widget))
            continue;
        // Remembers the interface pointers as they were handed over, so unwireView can compare
        // them without casting.
        Wiring wiring{widget, nullptr, nullptr};
        if (auto* table = qobject_cast<TableView*>(widget)) {
            if (auto* delegate = dynamic_cast<TableViewDelegate*>(this)) {
                table->setDelegate(delegate);
                wiring.delegate = delegate;
            }
            if (auto* source = dynamic_cast<TableViewDataSource*>(this)) {
                table->setDataSource(source);
                wiring.source = source;
            }
        } else if (auto* picker = qobject_cast<PickerView*>(widget)) {
            // The delegate first: setting the source reloads, and the titles come from the delegate.
            if (auto* delegate = dynamic_cast<PickerViewDelegate*>(this)) {
                picker->setDelegate(delegate);
                wiring.delegate = delegate;
            }
            if (auto* source = dynamic_cast<PickerViewDataSource*>(this)) {
                picker->setDataSource(source);
                wiring.source = source;
            }
        } else if (auto* scroll = qobject_cast<ScrollView*>(widget)) {
            if (auto* delegate = dynamic_cast<ScrollViewDelegate*>(this)) {
                scroll->setDelegate(delegate);
                wiring.delegate = delegate;
            }
        }
        if (wiring.source || wiring.delegate)
            m_wiring.push_back(wiring);
    }
}

void ViewController::unwireView()
{
    // The view outlives us until its deferred deletion; nothing in it may call back into us. (The
    // interfaces cannot be cast to here: the derived screen is gone already.)
    for (const Wiring& w : m_wiring) {
        if (auto* table = qobject_cast<TableView*>(w.widget)) {
            // Cleared when it is still ours; a delegate that someone else set in the meantime
            // stays.
            if (w.delegate && table->delegate() == w.delegate)
                table->setDelegate(nullptr);
            if (w.source && table->dataSource() == w.source)
                table->setDataSource(nullptr);
        } else if (auto* picker = qobject_cast<PickerView*>(w.widget)) {
            if (w.delegate)
                picker->setDelegate(nullptr);
            if (w.source)
                picker->setDataSource(nullptr);
        } else if (auto* scroll = qobject_cast<ScrollView*>(w.widget)) {
            if (w.delegate && scroll->delegate() == w.delegate)
                scroll->setDelegate(nullptr);
        }
    }
    m_wiring.clear();
}

bool ViewController::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_view) {
        switch (event->type()) {
        case QEvent::Resize:
        case QEvent::LayoutRequest:
        case QEvent::Show:
            // Qt's layout handles these before our filter sees them: child geometries are final here.
            runLayout();
            break;
        case QEvent::ParentChange:
            followViewParent();
            break;
        default:
            break;
        }
    }
    // The base class returns false, so the view still receives the event.
    return QObject::eventFilter(watched, event);
}

void ViewController::runLayout()
{
    // The callback may resize the root view, which sends Resize straight back here. The flag
    // breaks that loop; a nested request is dropped, not queued.
    if (m_inLayout)
        return;
    m_inLayout = true;
    viewDidLayoutSubviews();
    m_inLayout = false;
}

// Loads the view if need be and settles its geometry now instead of on a later event. The callback
// runs even when no layout work was waiting.
void ViewController::layoutIfNeeded()
{
    QWidget* root = view();
    if (QLayout* layout = root->layout())
        layout->activate();
    runLayout();
}

bool ViewController::performAction(const QString& name, QObject* sender)
{
    const auto it = m_actions.constFind(actionKey(name));
    // An unknown name and an action registered with an empty function are treated alike.
    if (it == m_actions.constEnd() || !it.value()) {
        Log::write(QStringLiteral("no action %1").arg(name));
        return false;
    }
    // A copy: the action may release this screen.
    const std::function<void(QObject*)> action = it.value();
    action(sender);
    return true;
}

void ViewController::addAction(const QString& name, std::function<void(QObject* sender)> action)
{
    m_actions.insert(actionKey(name), std::move(action));
}

void ViewController::addAction(const QString& name, std::function<void()> action)
{
    // The wrapper itself is not empty, so with an empty action performAction still returns true
    // and nothing happens.
    m_actions.insert(actionKey(name), [action = std::move(action)](QObject*) {
        if (action)
            action();
    });
}

// ---- appearance

std::vector<ViewController*> ViewController::visibleChildren() const
{
    // Collects the children whose loaded view lies somewhere inside this one; a child without a
    // view is skipped, not loaded. The result is a separate list, so a callback that adds a child
    // does not disturb the loop over it.
    std::vector<ViewController*> out;
    for (const auto& child : m_children) {
        if (m_view && child->m_view && m_view->isAncestorOf(child->m_view))
            out.push_back(child.get());
    }
    return out;
}

void ViewController::sendWillAppear(bool animated)
{
    if (m_appearance == Appearance::Appearing || m_appearance == Appearance::Appeared)
        return;
    // The state changes before the callback, so a repeated call from inside viewWillAppear returns
    // at once. A screen that was disappearing may turn back to appearing here.
    m_appearance = Appearance::Appearing;
    viewWillAppear(animated);
    for (ViewController* child : visibleChildren())
        child->sendWillAppear(animated);
}

void ViewController::sendDidAppear(bool animated)
{
    // Does not check that the matching sendWillAppear came first; keeping that order is up to the
    // caller.
    if (m_appearance == Appearance::Appeared)
        return;
    m_appearance = Appearance::Appeared;
    viewDidAppear(animated);
    for (ViewController* child : visibleChildren())
        child->sendDidAppear(animated);
}

void ViewController::sendWillDisappear(bool animated)
{
    if (m_appearance == Appearance::Disappearing || m_appearance == Appearance::Disappeared)
        return;
    m_appearance = Appearance::Disappearing;
    viewWillDisappear(animated);
    for (ViewController* child : visibleChildren())
        child->sendWillDisappear(animated);
}

void ViewController::sendDidDisappear(bool animated)
{
    if (m_appearance == Appearance::Disappeared)
        return;
    m_appearance = Appearance::Disappeared;
    viewDidDisappear(animated);
    for (ViewController* child : visibleChildren())
        child->sendDidDisappear(animated);
}

void ViewController::followViewParent()
{
    if (!m_parent)
        return;
    // A parent that is still appearing does not count: its own sendDidAppear will reach this
    // child. Acting here as well is for a view moved in or out while the parent is already
    // settled.
    const bool onScreen = m_parent->m_appearance == Appearance::Appeared && m_parent->m_view &&
                          m_parent->m_view->isAncestorOf(m_view);
    if (onScreen && m_appearance == Appearance::Disappeared) {
        sendWillAppear(false);
        sendDidAppear(false);
    } else if (!onScreen && m_appearance == Appearance::Appeared) {
        sendWillDisappear(false);
        sendDidDisappear(false);
    }
}

// ---- containment

void ViewController::addChildViewController(std::shared_ptr<ViewController> child)
{
    if (!child || child.get() == this || child->m_parent == this)
        return;
    // Leaves the old parent first, so a child has one parent at a time and gets its disappearance
    // callbacks from there. The argument keeps it alive in between.
    if (child->m_parent)
        child->removeFromParentViewController();
    child->m_parent = this;
    m_children.push_back(std::move(child));
}

void ViewController::removeFromParentViewController()
{
    if (!m_parent)
        return;
    const std::shared_ptr<ViewController> keep =
        weak_from_this().lock(); // the parent may hold the last reference
    // Sent while the parent link still stands, so the callbacks can reach the parent and its
    // navigation stack. The view itself is not taken out of its parent widget here.
    if (m_appearance == Appearance::Appeared) {
        sendWillDisappear(false);
        sendDidDisappear(false);
    }
    auto& siblings = m_parent->m_children;
    siblings.erase(
        std::remove_if(siblings.begin(), siblings.end(),
                       [this](const std::shared_ptr<ViewController>& c) { return c.get() == this; }),
        siblings.end());
    m_parent = nullptr;
}

// ---- modal presentation

void ViewController::presentViewController(std::shared_ptr<ViewController> controller, bool animated,
                                           std::function<void()> completion)
{
    if (!controller)
        return;
    // Finishing that slide also clears the screen's presenting link, without which the check
    // further down would refuse it as already presented.
    if (Animation::isRunning(controller->m_slide))
        Animation::finish(controller->m_slide); // still sliding out from an earlier dismissal
    ViewController* presenter = this;
    if (presenter->m_presented) {
        Log::write(QStringLiteral("Already presenting: presenting from the topmost screen"));
        // If A presents B and B presents C, a request to A to present D makes C the presenter.
        while (presenter->m_presented)
            presenter = presenter->m_presented.get();
    }
    // Returns before any link is changed, and the completion is not called.
    if (controller->m_presenting || controller.get() == presenter) {
        Log::write(QStringLiteral("Screen is already presented"));
        return;
    }
    presenter->m_presented = controller;
    controller->m_presenting = presenter;

    QWidget* host = Window::hostFor(presenter);
    QWidget* sheet = controller->view();
    const QRect full = host ? host->rect() : QRect(QPoint(0, 0), sheet->size());
    // Without a host there is nothing to slide in, but the appearance callbacks and the completion
    // still run, at once.
    const bool slide = animated && host && full.height() > 0;
    if (host) {
        sheet->setParent(host);
        sheet->setProperty(Window::kCoversWindowProperty, true);
        // A slide starts one host height lower: in a host of 400 by 800 the sheet goes from y 800
        // up to y 0.
        sheet->setGeometry(slide ? full.translated(0, full.height()) : full);
    }
    // A full-screen presentation covers the presenter: it disappears, as on the phone.
    QPointer<ViewController> covered;
    if (controller->m_presentationStyle == PresentationStyle::FullScreen)
        covered = presenter;
    if (covered)
        covered->sendWillDisappear(animated);
    // Comes before the sheet is shown, so the screen can fill in its contents before they are
    // first seen.
    controller->sendWillAppear(animated);
    if (host) {
        sheet->show();
        Window::raiseUnderSheets(sheet);
    }
    // Holds the controller by shared pointer, so it lives until the slide has ended. The presenter
    // is held weakly and may be gone by then.
    auto settle = [controller, covered, animated, completion](bool) {
        controller->sendDidAppear(animated);
        if (covered)
            covered->sendDidDisappear(animated);
        if (completion)
            completion();
    };
    if (slide) {
        // Nothing takes a touch while the sheet slides up.
        std::shared_ptr<QWidget> shield = View::shieldInput(host);
        controller->m_slide =
            Animation::frame(sheet, full, kPresentSeconds, [shield, settle](bool finished) mutable {
                // The shield goes first, so input is open again when the callbacks run and one of
                // them may present or dismiss in turn.
                shield.reset();
                settle(finished);
            });
    } else {
        settle(true);
    }
}

void ViewController::dismissViewControllerAnimated(bool animated, std::function<void()> completion)
{
    // A screen that presents another dismisses that one; otherwise it dismisses itself through its
    // presenter. With A presenting B, a call on either removes B.
    ViewController* presenter = m_presented ? this : m_presenting.data();
    if (!presenter || !presenter->m_presented) {
        Log::write(QStringLiteral("Nothing to dismiss"));
        return;
    }
    // Unlinked at once, so a presentation started meanwhile goes to the presenter.
    std::shared_ptr<ViewController> dismissed = std::move(presenter->m_presented);
    presenter->m_presented.reset();

    // A presentation still sliding up lands first, so the callbacks keep their order.
    if (Animation::isRunning(dismissed->m_slide))
        Animation::finish(dismissed->m_slide);
    // What the dismissed screen presents itself goes with it, at once.
    if (dismissed->m_presented)
        dismissed->dismissViewControllerAnimated(false);

    // Reads the member, not view(), so dismissing does not load a view that was never needed.
    QWidget* sheet = dismissed->m_view;
    QWidget* host = sheet ? sheet->parentWidget() : nullptr;
    // The presenter a full-screen presentation covered comes back.
    QPointer<ViewController> uncovered;
    if (dismissed->m_presentationStyle == PresentationStyle::FullScreen)
        uncovered = presenter;
    dismissed->sendWillDisappear(animated);
    if (uncovered)
        uncovered->sendWillAppear(animated);
    // Keeps the dismissed screen alive through the slide, as the presenter has already let go of
    // it.
    auto finish = [dismissed, uncovered, animated, completion](bool) {
        if (QWidget* v = dismissed->m_view) {
            v->hide();
            v->setProperty(Window::kCoversWindowProperty, QVariant());
        }
        dismissed->sendDidDisappear(animated);
        if (uncovered)
            uncovered->sendDidAppear(animated);
        // Cleared after the callbacks, so until then the screen still knows its presenter and
        // cannot be presented a second time.
        dismissed->m_presenting = nullptr;
        if (completion)
            completion();
    };
    // A sheet that is hidden or has no host skips the slide and ends at once, with the same
    // callbacks in the same order.
    if (animated && sheet && host && !sheet->isHidden()) {
        std::shared_ptr<QWidget> shield = View::shieldInput(host);
        dismissed->m_slide = Animation::frame(sheet, host->rect().translated(0, host->height()),
                                              kPresentSeconds, [shield, finish](bool finished) mutable {
                                                  shield.reset();
                                                  finish(finished);
                                              });
    } else {
        finish(true);
    }
}
