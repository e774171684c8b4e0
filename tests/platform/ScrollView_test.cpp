/*
 * Checks paged and free scrolling from the outside: synthetic mouse, wheel and key events or
 * direct calls go in, advance() runs the slides, and the offset and the delegate's calls are
 * compared. The fixture's view is 320 by 100 over 1600 of content, so the pages sit at offsets 0,
 * 320, 640, 960 and 1280. The Recorder keeps the offset of each reported rest, which shows
 * whether, where and how often a movement was said to be over.
 */
#include "platform/ScrollView.h"
#include "tests/support/TestEnvironment.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QTest>
#include <QWheelEvent>

namespace {

class Recorder : public ScrollViewDelegate
{
public:
    void scrollViewDidScroll(ScrollView& view) override
    {
        ++scrolls;
        lastSeen = view.contentOffset();
    }
    // A list and not a flag, so that a rest reported twice for one movement shows up.
    void scrollViewDidEndDecelerating(ScrollView& view) override { restedAt.append(view.contentOffset()); }
    int scrolls = 0;
    QPoint lastSeen;
    QList<QPoint> restedAt;
};

// A strip of five 320-wide pages, as the session preview has.
class ScrollViewTest : public TestEnvironment
{
protected:
    void SetUp() override
    {
        TestEnvironment::SetUp();
        view = new ScrollView();
        view->resize(320, 100);
        view->setContentSize(QSize(320 * 5, 100));
        view->setPagingEnabled(true);
        view->setDelegate(&recorder);
        view->show();
    }
    void TearDown() override
    {
        // The view has no parent, so the fixture deletes it, and does so while the recorder it
        // uses as delegate still exists.
        delete view;
        TestEnvironment::TearDown();
    }

    // Mouse events with their own clock, so a drag's speed is what the test says.
    void mouse(QEvent::Type type, QPoint at, quint64 ms)
    {
        // In Qt, button() names the button that caused the event and buttons() those held after
        // it. A move therefore has no cause but the left button held, and a release has the left
        // button as cause and none held.
        const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, at, view->mapToGlobal(at), button, buttons, Qt::NoModifier);
        event.setTimestamp(ms);
        QApplication::sendEvent(view, &event);
    }
    // Drags by dx over `ms` milliseconds in four moves, then rests `pause` ms before letting go.
    void drag(int dx, quint64 ms, quint64 pause)
    {
        // Starts in the middle of the view. With dx -80 over 400 ms the moves land at x 140, 120,
        // 100 and 80, 100 ms apart; the release repeats the last position, so only the pause
        // separates the two.
        const QPoint from(160, 50);
        quint64 t = 1000;
        mouse(QEvent::MouseButtonPress, from, t);
        for (int step = 1; step <= 4; ++step)
            mouse(QEvent::MouseMove, from + QPoint(dx * step / 4, 0), t + ms * step / 4);
        mouse(QEvent::MouseButtonRelease, from + QPoint(dx, 0), t + ms + pause);
    }
    void wheel(int delta)
    {
        // The pixel delta is left empty and only the angle delta is set, as for a wheel with
        // notches; in Qt 120 makes one notch.
        QWheelEvent event(QPointF(100, 50), view->mapToGlobal(QPointF(100, 50)), QPoint(), QPoint(0, delta),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(view, &event);
    }

    Recorder recorder;
    ScrollView* view = nullptr;
};

TEST_F(ScrollViewTest, TheOffsetStaysWithinTheContentAndMovesTheContentView)
{
    struct Case
    {
        QSize content;
        QPoint asked;
        QPoint expected;
    };
    // On each axis the offset ends at content size minus view size, and not below 0: 1600 - 320 =
    // 1280 and 400 - 100 = 300.
    const Case cases[] = {
        {{1600, 100}, {640, 0}, {640, 0}},
        {{1600, 100}, {5000, 30}, {1280, 0}},
        {{1600, 100}, {-20, -5}, {0, 0}},
        {{200, 50}, {100, 100}, {0, 0}}, // smaller than the view: nowhere to go
        {{320, 400}, {10, 250}, {0, 250}},
        {{320, 400}, {0, 1000}, {0, 300}},
    };
    for (const Case& c : cases) {
        // Goes back to the origin first, so no case inherits an offset from the one before.
        view->setContentOffset(QPoint());
        view->setContentSize(c.content);
        view->setContentOffset(c.asked);
        EXPECT_EQ(view->contentOffset(), c.expected) << c.content.width() << "x" << c.content.height();
        EXPECT_EQ(view->contentView()->pos(), -c.expected);
    }
    EXPECT_GT(recorder.scrolls, 0);
    EXPECT_TRUE(recorder.restedAt.isEmpty()); // setting an offset is not a user's scroll
}

TEST_F(ScrollViewTest, ASwipeToAPageTellsTheDelegateOnceTheAnimationIsOver)
{
    view->swipeToPage(2);
    advance(0.1);
    EXPECT_TRUE(recorder.restedAt.isEmpty());
    EXPECT_GT(view->contentOffset().x(), 0);
    EXPECT_LT(view->contentOffset().x(), 640);

    advance(0.2);
    EXPECT_EQ(view->contentOffset(), QPoint(640, 0));
    EXPECT_EQ(recorder.restedAt, (QList<QPoint>{{640, 0}}));
    // More than two calls show that the delegate also hears of positions on the way, not just the
    // start and the end.
    EXPECT_GT(recorder.scrolls, 2);

    // There is no such page, so the request is limited to page 4, at 4 * 320 = 1280.
    view->swipeToPage(9);
    advance(0.3);
    EXPECT_EQ(view->contentOffset(), QPoint(1280, 0)); // the last page
}

struct DragCase
{
    const char* name;
    int dx;        // pointer movement; left is negative and shows later pages
    quint64 ms;    // how long the drag took
    quint64 pause; // rest before letting go
    int page;      // where it settles, starting from page 1
};

class PagedDrag : public ScrollViewTest, public ::testing::WithParamInterface<DragCase>
{
};

TEST_P(PagedDrag, ReleaseSnapsToAPageThenTheDelegateHearsItRested)
{
    const DragCase& c = GetParam();
    view->setContentOffset(QPoint(320, 0));

    drag(c.dx, c.ms, c.pause);
    // A release that already lies on its page needs no slide and may have reported its rest, so
    // the list must be empty only while the view is off the page.
    if (view->contentOffset().x() != 320 * c.page) {
        EXPECT_TRUE(recorder.restedAt.isEmpty()) << c.name; // still sliding to the page
    }
    advance(0.3);

    EXPECT_EQ(view->contentOffset(), QPoint(320 * c.page, 0)) << c.name;
    EXPECT_EQ(recorder.restedAt, (QList<QPoint>{{320 * c.page, 0}})) << c.name;
}

// All cases start at offset 320. A fifth of a page is 64 pixels, so 40 stays and 80 turns. Speed
// can turn a page too: 40 pixels in 20 ms is 2 per ms against 0.1 in the slow case, but a 300 ms
// rest before the release cancels that. Dragging by -520 leaves offset 840, or 2.625 pages, and
// the nearest page is 3.
INSTANTIATE_TEST_SUITE_P(Cases, PagedDrag,
                         ::testing::Values(DragCase{"short and slow stays", -40, 400, 0, 1},
                                           DragCase{"short and slow back stays", 40, 400, 0, 1},
                                           DragCase{"past a fifth turns", -80, 400, 0, 2},
                                           DragCase{"past a fifth back turns", 80, 400, 0, 0},
                                           DragCase{"short but fast turns", -40, 20, 0, 2},
                                           DragCase{"fast then held still stays", -40, 20, 300, 1},
                                           DragCase{"over two pages goes to the nearest", -520, 800, 0, 3},
                                           DragCase{"not before the first page", 700, 400, 0, 0}),
                         [](const auto& info) { return std::to_string(info.index); });

TEST_F(ScrollViewTest, WithoutPagingADragStopsWhereItIsLeft)
{
    view->setPagingEnabled(false);
    drag(-130, 400, 0);
    // The offset moves against the pointer, and 130 lies between two pages. The rest is reported
    // on release, without any advance().
    EXPECT_EQ(view->contentOffset(), QPoint(130, 0));
    EXPECT_EQ(recorder.restedAt, (QList<QPoint>{{130, 0}}));
}

TEST_F(ScrollViewTest, AWheelNotchTurnsOnePageWhateverComesDuringTheSlide)
{
    wheel(-120);
    wheel(-120); // during the slide: part of the same turn
    advance(0.3);
    EXPECT_EQ(view->contentOffset(), QPoint(320, 0));
    EXPECT_EQ(recorder.restedAt.size(), 1);

    wheel(-60);
    EXPECT_EQ(view->contentOffset(), QPoint(320, 0)); // half a notch waits for the rest
    // The halves add up to one full notch, which starts the turn from 320 to 640.
    wheel(-60);
    advance(0.3);
    wheel(120);
    advance(0.3);
    EXPECT_EQ(view->contentOffset(), QPoint(320, 0));
    EXPECT_EQ(recorder.restedAt, (QList<QPoint>{{320, 0}, {640, 0}, {320, 0}}));
}

TEST_F(ScrollViewTest, ArrowKeysMoveAPageOrFortyPixels)
{
    view->setFocus();
    // With paging on, a key starts a slide and needs clock time; with it off, as below, the offset
    // changes at once.
    QTest::keyClick(view, Qt::Key_Right);
    advance(0.3);
    EXPECT_EQ(view->contentOffset(), QPoint(320, 0));
    QTest::keyClick(view, Qt::Key_Left);
    advance(0.3);
    EXPECT_EQ(view->contentOffset(), QPoint(0, 0));

    view->setPagingEnabled(false);
    view->setContentSize(QSize(320, 500));
    QTest::keyClick(view, Qt::Key_Down);
    QTest::keyClick(view, Qt::Key_Down);
    EXPECT_EQ(view->contentOffset(), QPoint(0, 80));
    // Two page turns and two presses of Down, each with a rest of its own.
    EXPECT_EQ(recorder.restedAt.size(), 4);
}

TEST_F(ScrollViewTest, ScrollRectToVisibleMovesNoMoreThanItMust)
{
    view->setPagingEnabled(false);
    view->setContentSize(QSize(320, 1000));
    view->setContentOffset(QPoint(0, 200));
    struct Case
    {
        QRect rect;
        int y;
    };
    // Each case starts where the last one ended. The view is 100 high, so a rectangle from 350 to
    // 390 needs offset 390 - 100 = 290, and the last case stops at 1000 - 100 = 900.
    const Case cases[] = {
        {{0, 220, 320, 40}, 200},  // already in view
        {{0, 350, 320, 40}, 290},  // below: its bottom comes to the bottom edge
        {{0, 100, 320, 40}, 100},  // above: its top comes to the top edge
        {{0, 500, 320, 300}, 500}, // taller than the view: its top
        {{0, 990, 320, 40}, 900},  // past the end: as far as the content goes
    };
    for (const Case& c : cases) {
        view->scrollRectToVisible(c.rect, false);
        EXPECT_EQ(view->contentOffset().y(), c.y) << c.rect.y();
    }
}

TEST_F(ScrollViewTest, ChildrenALayoutPutOnTheViewMoveIntoTheContent)
{
    auto* page = new QLabel(QStringLiteral("Day 2"), view); // as a layout file creates them
    page->setGeometry(320, 0, 320, 100);
    auto* hidden = new QLabel(view);
    hidden->hide();
    // Set before the children are moved, so their new positions must make up for it: a page seen
    // at x 320 with offset 320 belongs at 640 in the content.
    view->setContentOffset(QPoint(320, 0));
    advance(0);

    EXPECT_EQ(page->parentWidget(), view->contentView());
    EXPECT_EQ(page->geometry(), QRect(640, 0, 320, 100));
    EXPECT_EQ(page->mapTo(view, QPoint()), QPoint(320, 0)); // still where it was seen
    // Giving a QWidget a new parent hides it, so a child that was showing must be shown again,
    // while one hidden on purpose must stay hidden.
    EXPECT_TRUE(page->isVisible());
    EXPECT_EQ(hidden->parentWidget(), view->contentView());
    EXPECT_TRUE(hidden->isHidden());
    EXPECT_EQ(view->subviews().size(), 2);
}

} // namespace
