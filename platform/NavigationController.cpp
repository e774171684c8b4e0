/*
 * Screens are held in m_stack with the visible one last. A push or pop first brings any running
 * slide to its end, then edits the stack, then hands the old and new top to transition. That
 * places the new view, sends the "will" callbacks and either slides or switches at once; its
 * settle step sends the "did" callbacks and lets go of the popped screens. The stack therefore
 * already shows the new state while a slide is still running.
 */
#include "platform/NavigationController.h"

#include "platform/Device.h"
#include "platform/Log.h"
#include "platform/ThemeColors.h"
#include "platform/View.h"

#include <QPointer>
#include <QWidget>
#include <algorithm>
#include <cmath>

NavigationController::NavigationController(std::shared_ptr<ViewController> root) : ViewController(QString())
{
    if (root) {
        // Has to come before the move, which leaves root empty.
        root->setNavigationControllerInternal(this);
        m_stack.push_back(std::move(root));
    }
}

ViewController* NavigationController::topViewController() const
{
    return m_stack.empty() ? nullptr : m_stack.back().get();
}

ViewController* NavigationController::rootViewController() const
{
    return m_stack.empty() ? nullptr : m_stack.front().get();
}

void NavigationController::viewDidLoad()
{
    QWidget* container = view();
    container->setObjectName(QStringLiteral("navigationView"));
    // Until a window sizes it, the stack is as big as the idiom's window.
    container->resize(Device::windowWidth(), Device::windowHeight());
    View::setBackgroundColor(container, ThemeColors::background);
    if (ViewController* top = topViewController()) {
        place(top);
        top->view()->show();
    }
}

// This and the three callbacks below reach the top screen alone, since the others on the stack are
// hidden.
void NavigationController::viewWillAppear(bool animated)
{
    if (ViewController* top = topViewController())
        top->sendWillAppear(animated);
}

void NavigationController::viewDidAppear(bool animated)
{
    if (ViewController* top = topViewController())
        top->sendDidAppear(animated);
}

void NavigationController::viewWillDisappear(bool animated)
{
    if (ViewController* top = topViewController())
        top->sendWillDisappear(animated);
}

void NavigationController::viewDidDisappear(bool animated)
{
    if (ViewController* top = topViewController())
        top->sendDidDisappear(animated);
}

void NavigationController::viewDidLayoutSubviews()
{
    ViewController* top = topViewController();
    if (!top || !top->isViewLoaded())
        return;
    QWidget* container = view();
    // During a slide the step function owns the position of the top view, and filling the
    // container now would make it jump. Only a real change of size ends the slide early.
    if (m_animating) {
        if (top->view()->size() == container->size())
            return;
        finishTransition(); // a resize mid-slide: settle first, then fill
    }
    top->view()->setGeometry(container->rect());
}

void NavigationController::place(ViewController* controller)
{
    QWidget* container = view();
    QWidget* v = controller->loadViewIn(container);
    // setParent hides a widget, so callers have to show the view after placing it.
    if (v->parentWidget() != container)
        v->setParent(container);
    v->setGeometry(container->rect());
}

void NavigationController::finishTransition()
{
    if (m_animating && m_animation)
        Animation::finish(m_animation);
}

void NavigationController::setViewControllers(std::vector<std::shared_ptr<ViewController>> controllers)
{
    view();
    finishTransition();
    controllers.erase(std::remove(controllers.begin(), controllers.end(), nullptr), controllers.end());
    ViewController* oldTop = topViewController();
    std::vector<std::shared_ptr<ViewController>> released;
    // Going from A, B, C to A, D collects B and C here. Holding them keeps C, the old top, alive
    // while transition still works with it through a plain pointer.
    for (const auto& c : m_stack) {
        if (std::find(controllers.begin(), controllers.end(), c) == controllers.end())
            released.push_back(c);
    }
    m_stack = std::move(controllers);
    for (const auto& c : m_stack)
        c->setNavigationControllerInternal(this);
    ViewController* newTop = topViewController();
    // The old top is left out because transition hides it after its callbacks. If the top stays
    // the same, no transition runs and no appearance callbacks are sent.
    for (const auto& c : m_stack) {
        if (c.get() != newTop && c.get() != oldTop && c->isViewLoaded())
            c->view()->hide();
    }
    if (newTop && newTop != oldTop) {
        transition(oldTop, newTop, true, false, std::move(released));
    } else if (!newTop && oldTop) {
        oldTop->sendWillDisappear(false);
        oldTop->view()->hide();
        oldTop->sendDidDisappear(false);
    }
}

void NavigationController::pushViewController(std::shared_ptr<ViewController> controller, bool animated)
{
    if (!controller)
        return;
    // A screen has one view, which could not stand at two places in the stack.
    if (std::find(m_stack.begin(), m_stack.end(), controller) != m_stack.end()) {
        Log::write(QStringLiteral("Screen is already on the navigation stack"));
        return;
    }
    view();
    finishTransition(); // never two screens half-way
    // Taken before the new screen is added, as afterwards the top would be the new one. It is null
    // on an empty stack, and the screen then appears without a slide.
    ViewController* from = topViewController();
    m_stack.push_back(controller);
    controller->setNavigationControllerInternal(this);
    transition(from, controller.get(), true, animated, {});
}

std::shared_ptr<ViewController> NavigationController::popViewControllerAnimated(bool animated)
{
    view();
    finishTransition();
    // The root stays: with one screen or none there is nothing to go back to, and the caller gets
    // null.
    if (m_stack.size() < 2)
        return nullptr;
    std::shared_ptr<ViewController> popped = m_stack.back();
    m_stack.pop_back();
    transition(popped.get(), m_stack.back().get(), false, animated, {popped});
    return popped;
}

void NavigationController::popToRootViewControllerAnimated(bool animated)
{
    if (!m_stack.empty())
        popToViewController(m_stack.front().get(), animated);
}

void NavigationController::popToViewController(ViewController* controller, bool animated)
{
    view();
    finishTransition();
    auto it =
        std::find_if(m_stack.begin(), m_stack.end(), [controller](const std::shared_ptr<ViewController>& c) {
            return c.get() == controller;
        });
    if (it == m_stack.end()) {
        Log::write(QStringLiteral("Screen is not on the navigation stack"));
        return;
    }
    if (std::next(it) == m_stack.end())
        return;
    // The plain pointer stays valid after the erase because released shares ownership. Popping A,
    // B, C, D to B releases C and D; C is hidden at once and D slides out.
    ViewController* from = m_stack.back().get();
    std::vector<std::shared_ptr<ViewController>> released(std::next(it), m_stack.end());
    m_stack.erase(std::next(it), m_stack.end());
    // Only the top one slides; those between were hidden already.
    for (const auto& gone : released) {
        if (gone.get() != from && gone->isViewLoaded())
            gone->view()->hide();
    }
    transition(from, controller, false, animated, std::move(released));
}

void NavigationController::transition(ViewController* from, ViewController* to, bool push, bool animated,
                                      std::vector<std::shared_ptr<ViewController>> released)
{
    if (from == to)
        from = nullptr;
    place(to);
    QWidget* container = view();
    // QPointer turns null if a view is destroyed during the slide, which step and settle check
    // before moving anything.
    QPointer<QWidget> toView = to->view();
    QPointer<QWidget> fromView = from ? from->view() : nullptr;
    const int width = container->width();
    const bool slide = animated && fromView && width > 0;

    // Both ends stay alive until the slide is over, the popped ones included.
    const std::shared_ptr<ViewController> keepFrom = from ? from->weak_from_this().lock() : nullptr;
    const std::shared_ptr<ViewController> keepTo = to->weak_from_this().lock();

    if (from)
        from->sendWillDisappear(animated);
    to->sendWillAppear(animated);
    // In a container 300 wide, a pushed view starts at 300, just outside the right edge, while the
    // view a pop returns to starts at -100.
    if (slide)
        toView->move(push ? width : -width / 3, 0);
    toView->show();
    // A pushed view slides in over the old one; on a pop the returning view lies beneath and is
    // uncovered.
    if (push || !fromView)
        toView->raise();
    else
        toView->stackUnder(fromView);

    // Neither screen takes a touch until the slide is over.
    std::shared_ptr<QWidget> shield = slide ? View::shieldInput(container) : nullptr;
    // The input shield and the animation state are cleared before the callbacks, so a screen that
    // pushes or pops from within one does not find this slide still marked as running.
    auto settle = [this, keepFrom, keepTo, fromView, toView, animated, shield,
                   released = std::move(released)](bool) mutable {
        shield.reset();
        m_animating = false;
        m_animation = 0;
        if (fromView) {
            fromView->hide();
            fromView->move(0, 0);
        }
        if (toView)
            toView->move(0, 0);
        if (keepFrom)
            keepFrom->sendDidDisappear(animated);
        if (keepTo)
            keepTo->sendDidAppear(animated);
        // A callback may have given the screen to another navigation controller by now, and that
        // link must not be cleared.
        for (const auto& gone : released) {
            if (gone->navigationController() == this)
                gone->setNavigationControllerInternal(nullptr);
        }
        released.clear();
    };
    // Without a slide everything is settled before this returns, so both "did" callbacks have been
    // sent by then.
    if (!slide) {
        settle(true);
        return;
    }
    m_animating = true;
    // p runs from 0 to 1. At 0.5 and width 300, a push has the new view at 150 and the old one at
    // -50; a pop has the leaving view at 150 and the returning one at -50. The lower view travels
    // only a third of the way.
    auto step = [fromView, toView, push, width](double p) {
        const auto at = [](double x) { return int(std::lround(x)); };
        if (!fromView || !toView)
            return;
        if (push) {
            toView->move(at(width * (1 - p)), 0);
            fromView->move(at(-width / 3.0 * p), 0);
        } else {
            fromView->move(at(width * p), 0);
            toView->move(at(-width / 3.0 * (1 - p)), 0);
        }
    };
    m_animation = Animation::run(this, kTransitionSeconds, step, std::move(settle));
}
