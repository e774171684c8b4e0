/*
 * Sends clicks, double clicks and short drags through the window of a session preview and checks
 * that none of them turns the page or reaches a widget more often than it should. ClipViewTest
 * opens the preview and turns a named spot into a window point; ScrollClipClicks runs one test
 * body over idioms, spots and gestures. The event counter is created after the preview has opened,
 * so what it holds comes from the gesture. The window's own counts are the yardstick for those of
 * the widgets.
 */
#include "tests/workout/WorkoutScreenTest.h"

#include "platform/ScrollView.h"
#include "platform/Window.h"
#include "workout/ScrollClipView.h"
#include "workout/StartPreviewDayView.h"
#include "workout/StartPreviewViewController.h"

#include <QApplication>
#include <QHash>
#include <QMouseEvent>
#include <QPointer>
#include <QTest>

namespace {

// Counts how often each widget, and the window they are in, is handed each kind of mouse event.
class DeliveryCounter : public QObject
{
public:
    // A filter on the application object sees an event before its receiver does, whichever widget
    // that is, so forwarded copies are counted too.
    DeliveryCounter() { qApp->installEventFilter(this); }
    ~DeliveryCounter() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
            // The window is recorded beside the widgets because the test compares each widget's
            // count with the window's count for the same event type.
            if (watched->isWidgetType() || watched->isWindowType())
                ++counts[{watched, event->type()}];
            break;
        default:
            break;
        }
        // False lets the event go on to its receiver; true would swallow the gesture under test.
        return false;
    }
    // The keys are raw pointers that the test dereferences later, so the counted widgets must
    // still exist when the counts are read.
    QHash<QPair<QObject*, QEvent::Type>, int> counts;
};

enum class Spot { TileInStrip, NeighbourTile, EmptyBelow };
enum class Gesture { Click, DoubleClick, NudgeBelowDragDistance, ShortDrag };

struct ClickCase
{
    const char* name;
    Spot spot;
    Gesture gesture;
};

void PrintTo(const ClickCase& c, std::ostream* os)
{
    *os << c.name;
}

// The session preview, whose strip sits in a clip view, opened on a session.
class ClipViewTest : public WorkoutScreenTest
{
protected:
    // The idiom has to be set before the layout name is chosen, and the session index before the
    // screen is built. A failed ASSERT here leaves this helper early, and as it runs inside SetUp,
    // GoogleTest then skips the test body.
    void openPreview(Device::Idiom idiom, int sessionIndex)
    {
        Device::setIdiom(idiom);
        launch();
        g_iSessionIndex = sessionIndex;
        preview = std::make_shared<StartPreviewViewController>(
            Device::isPad() ? QStringLiteral("StartPreviewViewController_iPad")
                            : QStringLiteral("StartPreviewViewController"));
        nav()->pushViewController(preview, false);
        advance(0.5);
        clip = preview->view()->findChild<ScrollClipView*>();
        ASSERT_NE(clip, nullptr);
        // Events sent to the QWindow take Qt's normal route to the widget under the point. Sending
        // them to a widget directly would bypass the forwarding being tested.
        window = preview->view()->window()->windowHandle();
        ASSERT_NE(window, nullptr);
    }

    QPoint inWindow(QWidget* widget, QPoint local) const { return widget->mapTo(widget->window(), local); }

    // The strip's geometry is used as clip view coordinates, then mapped to the window. For a
    // strip at x 40 and 240 wide, right() is 279, so the neighbour point lies at x 399, half a
    // page past the strip's edge.
    QPoint spotPoint(Spot spot) const
    {
        ScrollView* strip = preview->m_ctrlScrollView;
        const QRect onClip = strip->geometry();
        switch (spot) {
        case Spot::TileInStrip: {
            StartPreviewDayView* page = preview->m_arrSessionViews.at(2);
            return inWindow(page->m_viewContainer, page->m_viewContainer->rect().center());
        }
        case Spot::NeighbourTile: // the next page, drawn by the clip view to the right of the strip
            return inWindow(clip,
                            QPoint(onClip.right() + onClip.width() / 2, onClip.top() + onClip.height() / 3));
        case Spot::EmptyBelow:
            return inWindow(clip, QPoint(onClip.right() + 10, clip->height() - 3));
        }
        return {};
    }

    // Owns the screen; clip is a plain pointer into its view and is valid only while that view
    // lives.
    std::shared_ptr<StartPreviewViewController> preview;
    ScrollClipView* clip = nullptr;
    QPointer<QWindow> window;
};

class ScrollClipClicks : public ClipViewTest,
                         public ::testing::WithParamInterface<std::tuple<Device::Idiom, ClickCase>>
{
protected:
    void SetUp() override
    {
        ClipViewTest::SetUp();
        openPreview(std::get<0>(GetParam()), 2);
    }
};

TEST_P(ScrollClipClicks, LeaveTheStripOnItsPageAndReachEachWidgetOnce)
{
    const ClickCase& c = std::get<1>(GetParam());
    const QPoint at = spotPoint(c.spot);
    // Makes sure the point tests what its name says: childAt returns the deepest child there,
    // which is something inside the page for the tile and the clip view itself for the other two
    // spots.
    QWidget* hit = preview->view()->window()->childAt(at);
    if (c.spot == Spot::TileInStrip)
        ASSERT_TRUE(preview->m_arrSessionViews.at(2)->isAncestorOf(hit));
    else
        ASSERT_EQ(hit, clip);
    const int width = preview->m_ctrlScrollView->width();

    DeliveryCounter counter;
    switch (c.gesture) {
    case Gesture::Click:
        QTest::mouseClick(window, Qt::LeftButton, {}, at);
        break;
    case Gesture::DoubleClick:
        QTest::mouseDClick(window, Qt::LeftButton, {}, at);
        break;
    case Gesture::NudgeBelowDragDistance:
    case Gesture::ShortDrag: {
        // Slowly (the delays are the events' time stamps): a quick flick of a few pixels turns the page.
        const int step = c.gesture == Gesture::ShortDrag ? QApplication::startDragDistance() + 4 : 3;
        QTest::mousePress(window, Qt::LeftButton, {}, at);
        // With a drag distance of 10, step is 14: the pointer goes 7 left, then 14 left and 1
        // down. The nudge has step 3 and goes 1, then 3.
        QTest::mouseMove(window, at - QPoint(step / 2, 0), 150);
        QTest::mouseMove(window, at - QPoint(step, 1), 150);
        QTest::mouseRelease(window, Qt::LeftButton, {}, at - QPoint(step, 1), 150);
        break;
    }
    }
    // Gives a page animation, had one started, time to end, so the offset below is a settled one.
    advance(1.0);

    EXPECT_EQ(preview->m_iSelectedIndex, 2);
    EXPECT_EQ(preview->m_ctrlScrollView->contentOffset(), QPoint(2 * width, 0));
    EXPECT_EQ(g_iSessionIndex, 2);
    // Each event the window got reaches each widget at most once; the clip view also sees the copy
    // of a forwarded event that the strip did not take, once.
    for (auto it = counter.counts.cbegin(); it != counter.counts.cend(); ++it) {
        if (!it.key().first->isWidgetType())
            continue;
        // A type the window never got counts as 0, so a widget receiving it fails. One press at
        // the window allows one at an ordinary widget and two at the clip view.
        const int sent = counter.counts.value({window.data(), it.key().second});
        const int allowed = it.key().first == clip ? 2 * sent : sent;
        EXPECT_LE(it.value(), allowed)
            << it.key().first->metaObject()->className() << " " << it.key().first->objectName().toStdString()
            << " event " << int(it.key().second);
    }
    // Without this the loop would also pass when no event had arrived at all.
    EXPECT_GT(counter.counts.value({window.data(), QEvent::MouseButtonRelease}), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Idioms, ScrollClipClicks,
    ::testing::Combine(
        ::testing::Values(Device::Idiom::Phone, Device::Idiom::Pad),
        ::testing::Values(ClickCase{"ClickOnTile", Spot::TileInStrip, Gesture::Click},
                          ClickCase{"DoubleClickOnTile", Spot::TileInStrip, Gesture::DoubleClick},
                          ClickCase{"NudgeOnTile", Spot::TileInStrip, Gesture::NudgeBelowDragDistance},
                          ClickCase{"ShortDragOnTile", Spot::TileInStrip, Gesture::ShortDrag},
                          ClickCase{"ClickOnNeighbour", Spot::NeighbourTile, Gesture::Click},
                          ClickCase{"DoubleClickOnNeighbour", Spot::NeighbourTile, Gesture::DoubleClick},
                          ClickCase{"NudgeOnNeighbour", Spot::NeighbourTile, Gesture::NudgeBelowDragDistance},
                          ClickCase{"ClickOnEmptyArea", Spot::EmptyBelow, Gesture::Click},
                          ClickCase{"DoubleClickOnEmptyArea", Spot::EmptyBelow, Gesture::DoubleClick},
                          ClickCase{"ShortDragOnEmptyArea", Spot::EmptyBelow, Gesture::ShortDrag})),
    [](const auto& info) {
        // Gives names such as Phone_ClickOnTile. GoogleTest needs them unique, and the same ten
        // cases run under both idioms.
        return std::string(std::get<0>(info.param) == Device::Idiom::Pad ? "Pad_" : "Phone_") +
               std::get<1>(info.param).name;
    });

} // namespace
