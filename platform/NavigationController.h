#pragma once
#include "platform/ViewController.h"
#include <memory>
#include <vector>

// A stack of screens; the top one fills the navigation view. Push slides in from the right,
// pop slides out; appearance callbacks are sent to the screens that come and go.
class NavigationController : public ViewController
{
    Q_OBJECT
public:
    explicit NavigationController(std::shared_ptr<ViewController> root = nullptr);

    void setViewControllers(std::vector<std::shared_ptr<ViewController>> controllers);
    const std::vector<std::shared_ptr<ViewController>>& viewControllers() const { return m_stack; }
    ViewController* topViewController() const;
    ViewController* rootViewController() const;

    void pushViewController(std::shared_ptr<ViewController> controller, bool animated);
    std::shared_ptr<ViewController> popViewControllerAnimated(bool animated);
    void popToRootViewControllerAnimated(bool animated);
    void popToViewController(ViewController* controller, bool animated);

    void setNavigationBarHidden(bool hidden) { m_barHidden = hidden; }
    bool isNavigationBarHidden() const { return m_barHidden; }
    bool isAnimating() const { return m_animating; }

    static constexpr double kTransitionSeconds = 0.35;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    void viewDidLayoutSubviews() override;

private:
    void finishTransition();                // a running slide jumps to its end
    void place(ViewController* controller); // its view in ours, filling it
    void transition(ViewController* from, ViewController* to, bool push, bool animated,
                    std::vector<std::shared_ptr<ViewController>> released);
    std::vector<std::shared_ptr<ViewController>> m_stack;
    bool m_barHidden = false;
    bool m_animating = false;
    quint64 m_animation = 0;
};
