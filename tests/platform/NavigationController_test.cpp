/*
 * Pushes, pops, replaces and presents screens and checks what is visible, who is told and when a
 * screen is freed. The tests move slides along with advance(), so they can look at one halfway
 * through and again at its end. The probe screens write their callbacks into a shared journal,
 * which is compared as a whole, so a missing, extra or misplaced callback fails the test.
 */
#include "tests/platform/ProbeStackTest.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <memory>

namespace {

constexpr double kSlide = NavigationController::kTransitionSeconds;

class NavigationTest : public ProbeStackTest
{
protected:
    NavigationTest() : ProbeStackTest(QStringLiteral("Root")) {}

    QStringList entries(std::initializer_list<const char*> list)
    {
        QStringList out;
        for (const char* e : list)
            out << QString::fromLatin1(e);
        return out;
    }
};

TEST_F(NavigationTest, TheTopScreenFillsTheStackAndTheWindow)
{
    EXPECT_EQ(window->size(), QSize(390, 844));
    EXPECT_EQ(nav->view()->geometry(), window->rect());
    EXPECT_EQ(root->view()->geometry(), nav->view()->rect());
    // Only the window is resized here; the stack and its top screen have to follow on their own.
    window->resize(500, 700);
    EXPECT_EQ(nav->view()->size(), QSize(500, 700));
    EXPECT_EQ(root->view()->geometry(), QRect(0, 0, 500, 700));
    EXPECT_EQ(root->navigationController(), nav.get());
}

TEST_F(NavigationTest, PushSlidesInAndTellsBothScreensInOrder)
{
    // Each pass ends with a pop to the root, so both start from the same stack. Clearing the
    // journal at the top drops the callbacks of that pop.
    for (bool animated : {true, false}) {
        SCOPED_TRACE(animated);
        journal.clear();
        auto next = screen(QStringLiteral("B"));
        ScreenProbe* from = static_cast<ScreenProbe*>(nav->topViewController());
        const QString f = from->name();
        nav->pushViewController(next, animated);
        EXPECT_EQ(next->navigationController(), nav.get());
        EXPECT_EQ(nav->topViewController(), next.get());
        const int width = nav->view()->width();
        if (animated) {
            EXPECT_TRUE(nav->isAnimating());
            // The new view has loaded and both screens know that the change has begun, while
            // didDisappear and didAppear wait for the end of the slide.
            EXPECT_EQ(journal, (QStringList{QStringLiteral("B.didLoad"), f + QStringLiteral(".willDisappear"),
                                            QStringLiteral("B.willAppear")}));
            advance(kSlide / 2);
            EXPECT_GT(next->view()->x(), 0);
            EXPECT_LT(next->view()->x(), width);
            EXPECT_LT(from->view()->x(), 0);
            // The old screen moves left by no more than a third of the width while the new one
            // comes in over it: at a width of 390 its x may not fall below -130.
            EXPECT_GE(from->view()->x(), -width / 3);
            advance(kSlide / 2);
        }
        EXPECT_FALSE(nav->isAnimating());
        // Without animation the same five callbacks come in the same order, all before
        // pushViewController returns.
        EXPECT_EQ(journal, (QStringList{QStringLiteral("B.didLoad"), f + QStringLiteral(".willDisappear"),
                                        QStringLiteral("B.willAppear"), f + QStringLiteral(".didDisappear"),
                                        QStringLiteral("B.didAppear")}));
        EXPECT_EQ(next->view()->geometry(), nav->view()->rect());
        EXPECT_TRUE(from->view()->isHidden()); // kept, but out of sight
        EXPECT_EQ(from->view()->parentWidget(), nav->view());
        nav->popToRootViewControllerAnimated(false);
    }
}

TEST_F(NavigationTest, PopReleasesTheScreenOnlyAfterItsSlide)
{
    for (bool animated : {true, false}) {
        SCOPED_TRACE(animated);
        nav->pushViewController(screen(QStringLiteral("B")), false);
        // The test keeps only weak references from here on. A shared_ptr of its own would keep the
        // screen alive and hide a failure to release it.
        std::weak_ptr<ViewController> popped = nav->viewControllers().back();
        QPointer<QWidget> poppedView = popped.lock()->view();
        journal.clear();
        nav->popViewControllerAnimated(animated); // the caller drops what it gets back
        if (animated) {
            EXPECT_EQ(journal, entries({"B.willDisappear", "Root.willAppear"}));
            advance(kSlide / 2);
            // The returned pointer is already dropped, so the running slide has to keep the popped
            // screen alive until it ends.
            ASSERT_FALSE(popped.expired());
            EXPECT_GT(popped.lock()->view()->x(), 0); // sliding out to the right
            EXPECT_LT(root->view()->x(), 0);
            advance(kSlide / 2);
        }
        EXPECT_TRUE(popped.expired());
        // The controller is already gone, but its widget may be deleted a little later; this gives
        // a pending deletion its turn without moving the slide time on.
        advance(0);
        EXPECT_TRUE(poppedView.isNull()); // its view goes with it
        EXPECT_EQ(journal,
                  entries({"B.willDisappear", "Root.willAppear", "B.didDisappear", "Root.didAppear"}));
        EXPECT_EQ(root->view()->geometry(), nav->view()->rect());
        EXPECT_FALSE(root->view()->isHidden());
    }
    EXPECT_EQ(nav->popViewControllerAnimated(true), nullptr); // the root stays
}

TEST_F(NavigationTest, PopToRootSlidesOnlyTheTopAndReleasesAllAbove)
{
    nav->pushViewController(screen(QStringLiteral("B")), false);
    nav->pushViewController(screen(QStringLiteral("C")), false);
    std::weak_ptr<ViewController> b = nav->viewControllers()[1];
    std::weak_ptr<ViewController> c = nav->viewControllers()[2];
    // Counted over the whole application, so a view left behind without a parent would show up
    // too. The count is taken before the pop, so whatever the slide creates must also be gone by
    // the end.
    const int widgets = int(QApplication::allWidgets().size());
    journal.clear();
    nav->popToRootViewControllerAnimated(true);
    EXPECT_EQ(nav->viewControllers().size(), 1u);
    advance(kSlide / 2);
    EXPECT_FALSE(c.expired());
    // B takes no part in the slide and stays hidden, but it still lives, as the dereference here
    // requires. It is released together with C at the end.
    EXPECT_TRUE(b.lock()->view()->isHidden());
    advance(kSlide / 2);
    EXPECT_TRUE(b.expired());
    EXPECT_TRUE(c.expired());
    advance(0);
    EXPECT_EQ(int(QApplication::allWidgets().size()), widgets - 2); // both views
    // B was already out of sight, so it gets no callbacks; only C and the root are told.
    EXPECT_EQ(journal, entries({"C.willDisappear", "Root.willAppear", "C.didDisappear", "Root.didAppear"}));
}

TEST_F(NavigationTest, APushDuringASlideFinishesTheRunningOneFirst)
{
    auto b = screen(QStringLiteral("B"));
    auto c = screen(QStringLiteral("C"));
    nav->pushViewController(b, true);
    advance(kSlide / 3);
    // B is a third of the way in when C arrives. The first slide is brought to its end, with
    // Root.didDisappear and B.didAppear, before C even loads, so the callbacks of the two
    // transitions don't mix.
    nav->pushViewController(c, true);
    EXPECT_EQ(journal, entries({"B.didLoad", "Root.willDisappear", "B.willAppear", "Root.didDisappear",
                                "B.didAppear", "C.didLoad", "B.willDisappear", "C.willAppear"}));
    EXPECT_TRUE(root->view()->isHidden());
    advance(kSlide);
    EXPECT_TRUE(b->view()->isHidden());
    EXPECT_EQ(c->view()->geometry(), nav->view()->rect());
    EXPECT_EQ(nav->viewControllers().size(), 3u);
}

TEST_F(NavigationTest, ReplacingTheStackKeepsOnlyTheNewScreens)
{
    auto b = screen(QStringLiteral("B"));
    auto c = screen(QStringLiteral("C"));
    nav->pushViewController(b, false);
    // The test gives up its own pointer right after this, which leaves the stack as the owner
    // whose release is being checked.
    std::weak_ptr<ViewController> gone = nav->viewControllers()[1];
    b.reset();
    journal.clear();
    // Root is in both the old and the new stack and hears nothing; the top changes from B to C, so
    // those two are told. There is no slide, and B is freed by the time the call returns.
    nav->setViewControllers({root, c});
    EXPECT_TRUE(gone.expired());
    EXPECT_EQ(nav->topViewController(), c.get());
    EXPECT_EQ(nav->rootViewController(), root.get());
    EXPECT_EQ(journal,
              entries({"C.didLoad", "B.willDisappear", "C.willAppear", "B.didDisappear", "C.didAppear"}));
}

// A person clicking or pressing keys while screens slide reaches neither of them (else a second
// screen could open beneath the new one); once settled, input goes through again.
TEST_F(NavigationTest, NoInputReachesTheScreensWhileTheySlide)
{
    struct Case
    {
        const char* name;
        std::function<void()> start;
    };
    // Lives outside the table because the present case sets it and the dismiss case uses it. The
    // cases build on each other, pop undoing push and dismiss undoing present, so their order
    // matters.
    std::shared_ptr<ScreenProbe> modal;
    const Case cases[] = {
        {"push", [&] { nav->pushViewController(screen(QStringLiteral("B")), true); }},
        {"pop", [&] { nav->popViewControllerAnimated(true); }},
        {"present",
         [&] {
             modal = screen(QStringLiteral("M"));
             nav->presentViewController(modal, true);
         }},
        {"dismiss", [&] { modal->dismissViewControllerAnimated(true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.start();
        advance(kSlide / 2);
        const QPoint corner(window->width() - 5, window->height() - 5);
        // Two opposite corners and the centre are tried because the shield has to cover the whole
        // window, not just the part a screen is sliding over.
        for (const QPoint p : {QPoint(5, 5), window->rect().center(), corner}) {
            QWidget* hit = window->childAt(p);
            ASSERT_NE(hit, nullptr);
            EXPECT_EQ(hit->objectName(), QStringLiteral("inputShield"));
        }
        // Key presses go to the focus widget, so the shield must hold the focus as well, or a
        // control beneath it could still be worked from the keyboard.
        ASSERT_NE(window->focusWidget(), nullptr);
        EXPECT_EQ(window->focusWidget()->objectName(), QStringLiteral("inputShield"));
        advance(kSlide / 2);
        advance(0);
        // A shield left behind would also swallow the click tested below.
        EXPECT_EQ(window->findChild<QWidget*>(QStringLiteral("inputShield")), nullptr);
    }
    // A screen's button takes a real click again once the slides are over.
    auto* button = new QPushButton(root->view());
    button->setGeometry(10, 10, 80, 40);
    button->show();
    int clicks = 0;
    QObject::connect(button, &QPushButton::clicked, button, [&clicks] { ++clicks; });
    // The click goes to the native window, not straight to the button, so Qt has to find the
    // widget under the point as it does for a real mouse. The button's centre (40, 20) becomes
    // (50, 30) in the window.
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, button->mapTo(window, QPoint(40, 20)));
    EXPECT_EQ(clicks, 1);
}

} // namespace
