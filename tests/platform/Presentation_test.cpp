/*
 * Checks how view controllers are put over one another in a window and taken away again, mostly by
 * comparing the order of lifecycle callbacks in a journal. The fixture starts with a navigation
 * stack on a screen named Home; the tests present probe screens on it, step the clock with
 * advance(), then look at the journal, the presenter links and the window's child widgets.
 * Completion blocks write into the same journal, so their place among the callbacks is checked
 * too. The last test adds the review sheet and an alert, which share the window with the screens.
 */
#include "platform/Alert.h"
#include "platform/Log.h"
#include "platform/StoreReview.h"
#include "tests/platform/ProbeStackTest.h"

#include <QPointer>
#include <QPushButton>

#include <memory>

namespace {

// The clock time after which the tests expect an animated present or dismiss to be over; they
// advance by fractions of it to look at a slide under way.
constexpr double kSlide = 0.35;

class PresentationTest : public ProbeStackTest
{
protected:
    PresentationTest() : ProbeStackTest(QStringLiteral("Home")) {}

    // Returns a block that appends the text to the journal, so that a completion can be ordered
    // against the lifecycle callbacks. The text is copied into the block, but the block also holds
    // this and must not run after the fixture is gone.
    std::function<void()> note(const QString& what)
    {
        return [this, what] { journal.append(what); };
    }
};

TEST_F(PresentationTest, PresentSlidesUpOverTheWindowThenCompletes)
{
    auto modal = screen(QStringLiteral("M"));
    nav->presentViewController(modal, true, note(QStringLiteral("completion")));
    // Both links are in place as soon as the call returns, before the slide has moved, and the
    // presenter is the navigation controller, not the Home screen inside it.
    EXPECT_EQ(nav->presentedViewController(), modal.get());
    EXPECT_EQ(modal->presentingViewController(), nav.get());
    QWidget* view = modal->view();
    EXPECT_EQ(view->parentWidget(), window);
    // Full screen: the screen below disappears while the new one appears.
    EXPECT_EQ(journal, (QStringList{QStringLiteral("M.didLoad"), QStringLiteral("Home.willDisappear"),
                                    QStringLiteral("M.willAppear")}));
    advance(kSlide / 2);
    // Halfway, the top edge lies strictly between the window's bottom and its top: the view has
    // left its start below but has not arrived.
    EXPECT_GT(view->y(), 0);
    EXPECT_LT(view->y(), window->height());
    advance(kSlide / 2);
    // The new screen finishes appearing before the old one finishes disappearing, and the
    // completion comes after both.
    EXPECT_EQ(journal, (QStringList{QStringLiteral("M.didLoad"), QStringLiteral("Home.willDisappear"),
                                    QStringLiteral("M.willAppear"), QStringLiteral("M.didAppear"),
                                    QStringLiteral("Home.didDisappear"), QStringLiteral("completion")}));
    EXPECT_EQ(view->geometry(), window->rect());
    EXPECT_EQ(window->children().last(), view); // on top of the stack's view
    // Once the slide is over the view must keep following the window's size, not just hold the
    // rectangle it slid to.
    window->resize(600, 900);
    EXPECT_EQ(view->geometry(), window->rect());
}

TEST_F(PresentationTest, DismissSlidesDownThenReleasesAndCompletes)
{
    // Both ways must leave the same journal; the animated one is also looked at halfway. The first
    // round has to clean up fully, because the second presents from the same nav.
    for (bool animated : {true, false}) {
        SCOPED_TRACE(animated);
        auto modal = screen(QStringLiteral("M"));
        nav->presentViewController(modal, false);
        // The test gives up its own reference below, so this pointer shows when the presenting
        // side lets the screen go. The raw pointer is usable only until then.
        std::weak_ptr<ViewController> watched = modal;
        ScreenProbe* raw = modal.get();
        QPointer<QWidget> sheet = raw->view();
        modal.reset();
        journal.clear();

        raw->dismissViewControllerAnimated(animated,
                                           note(QStringLiteral("completion"))); // from the sheet itself
        // The presenter's link is cut at once, while in the animated case the screen lives on
        // until its slide ends.
        EXPECT_EQ(nav->presentedViewController(), nullptr);
        if (animated) {
            EXPECT_EQ(journal,
                      (QStringList{QStringLiteral("M.willDisappear"), QStringLiteral("Home.willAppear")}));
            advance(kSlide / 2);
            // Stops the test if the screen is already gone, because the next lines reach it
            // through the raw pointer.
            ASSERT_FALSE(watched.expired());
            EXPECT_GT(raw->view()->y(), 0);
            EXPECT_EQ(raw->presentingViewController(), nav.get());
            advance(kSlide / 2);
        }
        EXPECT_EQ(journal, (QStringList{QStringLiteral("M.willDisappear"), QStringLiteral("Home.willAppear"),
                                        QStringLiteral("M.didDisappear"), QStringLiteral("Home.didAppear"),
                                        QStringLiteral("completion")}));
        EXPECT_TRUE(watched.expired());
        // The view may outlast its controller until the loop's next pass; a step of zero runs that
        // pass without moving the clock.
        advance(0);
        EXPECT_TRUE(sheet.isNull());
    }
}

TEST_F(PresentationTest, ADismissedScreenKeptElsewhereLosesItsPresenter)
{
    auto modal = screen(QStringLiteral("M"));
    nav->presentViewController(modal, false);
    nav->dismissViewControllerAnimated(false);
    // The test still holds the screen, so it survives the dismissal; its back link must be cleared
    // and its view hidden.
    EXPECT_EQ(modal->presentingViewController(), nullptr);
    EXPECT_TRUE(modal->view()->isHidden());
    // It can be shown again.
    journal.clear();
    // Presented from the screen inside the stack this time. The expected journal has no second
    // M.didLoad, as the view loaded the first time is used again.
    root->presentViewController(modal, false);
    EXPECT_EQ(journal, (QStringList{QStringLiteral("Home.willDisappear"), QStringLiteral("M.willAppear"),
                                    QStringLiteral("M.didAppear"), QStringLiteral("Home.didDisappear")}));
}

TEST_F(PresentationTest, ASheetLeavesTheScreenBelowShown)
{
    auto sheet = screen(QStringLiteral("S"));
    // A page sheet does not cover Home, so the journal must hold only entries of S through the
    // whole present and dismiss.
    sheet->setModalPresentationStyle(ViewController::PresentationStyle::PageSheet);
    nav->presentViewController(sheet, true);
    advance(kSlide);
    nav->dismissViewControllerAnimated(true);
    advance(kSlide);
    EXPECT_EQ(journal, (QStringList{QStringLiteral("S.didLoad"), QStringLiteral("S.willAppear"),
                                    QStringLiteral("S.didAppear"), QStringLiteral("S.willDisappear"),
                                    QStringLiteral("S.didDisappear")}));
}

TEST_F(PresentationTest, PresentingOverAPresentedScreenGoesOnTopOfIt)
{
    auto first = screen(QStringLiteral("A"));
    auto second = screen(QStringLiteral("B"));
    nav->presentViewController(first, false);
    // Capturing starts after the first present, so the one expected line belongs to the second,
    // which is asked of a controller that already presents something.
    Log::Capture log;
    nav->presentViewController(second, false);
    EXPECT_EQ(log.lines().size(), 1);
    // The new screen is chained to the one on top, giving nav, A, B, instead of replacing A as the
    // screen nav presents.
    EXPECT_EQ(first->presentedViewController(), second.get());
    EXPECT_EQ(second->presentingViewController(), first.get());
    EXPECT_EQ(window->children().last(), second->view());

    // Dismissing the lower one takes the upper one with it.
    journal.clear();
    nav->dismissViewControllerAnimated(true);
    advance(kSlide);
    EXPECT_EQ(nav->presentedViewController(), nullptr);
    EXPECT_EQ(first->presentedViewController(), nullptr);
    // Only the presence of both entries is checked, which leaves the order in which the two
    // screens go open.
    EXPECT_TRUE(journal.contains(QStringLiteral("B.didDisappear")));
    EXPECT_TRUE(journal.contains(QStringLiteral("A.didDisappear")));
}

TEST_F(PresentationTest, ADismissDuringThePresentSlideSettlesBothInOrder)
{
    auto modal = screen(QStringLiteral("M"));
    nav->presentViewController(modal, true, note(QStringLiteral("presented")));
    // The dismiss arrives with a third of the slide done. The journal must still show the whole
    // present, completion included, before the first dismiss callback. One more slide length has
    // to be enough: waiting out the present and then sliding in full would take 2/3 + 1 lengths,
    // so the present is settled early.
    advance(kSlide / 3);
    nav->dismissViewControllerAnimated(true, note(QStringLiteral("dismissed")));
    advance(kSlide);
    EXPECT_EQ(journal, (QStringList{QStringLiteral("M.didLoad"), QStringLiteral("Home.willDisappear"),
                                    QStringLiteral("M.willAppear"), QStringLiteral("M.didAppear"),
                                    QStringLiteral("Home.didDisappear"), QStringLiteral("presented"),
                                    QStringLiteral("M.willDisappear"), QStringLiteral("Home.willAppear"),
                                    QStringLiteral("M.didDisappear"), QStringLiteral("Home.didAppear"),
                                    QStringLiteral("dismissed")}));
}

// The platform's own sheets (the review request, alerts) show above everything in the window at
// once, whatever screen is pushed or presented after them, and take the clicks.
TEST_F(PresentationTest, PlatformSheetsStayAboveScreensShownAfterThem)
{
    struct Step
    {
        const char* what;
        std::function<void()> run;
    };
    // The steps build on each other and cannot be reordered: the third presents from the screen
    // that the second one presented.
    const Step steps[] = {
        {"push", [this] { nav->pushViewController(screen(QStringLiteral("P")), true); }},
        {"present", [this] { nav->presentViewController(screen(QStringLiteral("M")), true); }},
        {"present over the presented",
         [this] {
             nav->presentedViewController()->presentViewController(screen(QStringLiteral("N")), false);
         }},
    };
    // childAt() gives the visible child under a point, the widget a click there would reach, so
    // one check covers both stacking and clicks.
    const auto topmostAtCentre = [this] { return window->childAt(window->rect().center()); };
    // The hit may be a label or button within the sheet, so descendants count as well; no widget
    // at the point counts as outside.
    const auto inside = [](QWidget* sheet, QWidget* widget) {
        return widget && (widget == sheet || sheet->isAncestorOf(widget));
    };

    StoreReview::requestReview();
    auto* review = window->findChild<QWidget*>(QStringLiteral("storeReview"));
    ASSERT_NE(review, nullptr);
    EXPECT_TRUE(inside(review, topmostAtCentre()));
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.run();
        // Lets an animated step finish, so that the check sees the screen at its final place over
        // the centre.
        advance(kSlide);
        EXPECT_TRUE(inside(review, topmostAtCentre()));
    }

    // An alert asked for later goes over the review sheet; both stay over a screen presented next.
    Alert* alert =
        Alert::show(root.get(), QStringLiteral("Title"), QStringLiteral("Message"), {QStringLiteral("OK")});
    ASSERT_NE(alert, nullptr);
    // After the steps the chain is nav, M, N, so two hops reach N, the topmost screen, and O is
    // presented over it.
    nav->presentedViewController()->presentedViewController()->presentViewController(
        screen(QStringLiteral("O")), true);
    advance(kSlide);
    auto* ok = alert->findChild<QPushButton*>();
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(window->childAt(ok->mapTo(window, ok->rect().center())), ok);
    const QObjectList stack = window->children();
    // Qt keeps a widget's children in stacking order with the topmost last, so the alert must be
    // last and the review sheet just before it, with O below both.
    EXPECT_EQ(stack.last(), alert);
    EXPECT_EQ(stack.at(stack.size() - 2), review);
    alert->clickButton(0);
    StoreReview::resetForTesting();
}

} // namespace
