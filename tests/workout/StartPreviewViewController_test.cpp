/*
 * Exercises the session preview screen through a running app: its strip of session pages, the
 * exercise table under it, and the Start and Back buttons. A test launches the app, sets the
 * global session index and pushes the preview, then moves simulated time forward so that the
 * delayed load fills the pages and the table. From there it swipes, taps or resizes, and checks
 * the selected page, the global index and the navigation stack. Tests that need their own sessions
 * or saved completion flags set them up before the launch. The page index counts from 0, while
 * session ids and completion keys count from 1.
 */
#include "tests/workout/WorkoutScreenTest.h"

#include "data/SessionSelectorUtility.h"
#include "data/UserDatabase.h"
#include "data/Utility.h"
#include "platform/Bundle.h"
#include "platform/BusyOverlay.h"
#include "platform/Log.h"
#include "platform/ScrollView.h"
#include "platform/TableView.h"
#include "platform/TableViewCell.h"
#include "platform/View.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/SmallExerciseDb.h"
#include "workout/ScrollClipView.h"
#include "workout/StartPreviewDayView.h"
#include "workout/StartPreviewItemCellView.h"
#include "workout/StartPreviewTitleCellView.h"
#include "workout/StartPreviewViewController.h"

#include <QCoreApplication>
#include <QMouseEvent>

namespace {

// Adds to the workout fixture what the preview tests share: pushing the screen, swapping in a
// small exercise database, and measuring the strip. The returned shared pointer is a second owner
// beside the navigation controller, so a test that expects the preview to be destroyed has to drop
// its own copy too.
class StartPreviewTest : public WorkoutScreenTest
{
protected:
    // Pushed as the home menu's Start pushes it; loaded unless asked not to.
    std::shared_ptr<StartPreviewViewController> openPreview(int sessionIndex, bool load = true)
    {
        // Set before the preview exists, because the preview takes its opening page from this
        // global: 3 opens the fourth page, and an index without a page is reset to 0.
        g_iSessionIndex = sessionIndex;
        auto preview = std::make_shared<StartPreviewViewController>(
            Device::isPad() ? QStringLiteral("StartPreviewViewController_iPad")
                            : QStringLiteral("StartPreviewViewController"));
        nav()->pushViewController(preview, false);
        // Half a second is well past the delayed load, which happens between 0.09 and 0.11 seconds
        // after the push. Without it the strip is still empty and Start is disabled.
        if (load)
            advance(0.5);
        return preview;
    }

    // The bundle's exercise database replaced by a small one with these male sessions.
    void useSessions(const QStringList& sessions)
    {
        // Call this before launch(), which loads the exercise data. The file goes into the test's
        // private bundle, so the shared one stays as it is. The function returns void because the
        // ASSERT macros need that.
        const QString bundle = privateBundle();
        SmallExerciseDb db;
        db.sessions = sessions;
        ASSERT_TRUE(db.write(bundle + QStringLiteral("/Exercise.sql")));
    }

    static int stripWidth(StartPreviewViewController& preview) { return preview.m_ctrlScrollView->width(); }
    static int dayViewsInStrip(StartPreviewViewController& preview)
    {
        // The strip may hold other widgets as well; qobject_cast gives null for those, so only day
        // views are counted.
        int count = 0;
        for (QWidget* view : preview.m_ctrlScrollView->subviews())
            count += qobject_cast<StartPreviewDayView*>(view) ? 1 : 0;
        return count;
    }
};

TEST_F(StartPreviewTest, OpensOnTheCurrentSessionWithItsExercises)
{
    launch();
    auto preview = openPreview(3);
    const int count = int(SessionSelectorUtility::getSessionInfos(1).size());
    // The test reads the page at index 3 directly, so it stops here if there are too few sessions.
    ASSERT_GT(count, 4);
    ASSERT_EQ(preview->m_arrSessionViews.size(), count);

    EXPECT_EQ(preview->m_iSelectedIndex, 3);
    // Exactly one page may be marked as selected, so the others are checked for the cleared flag
    // as well.
    for (int i = 0; i < count; ++i)
        EXPECT_EQ(preview->m_arrSessionViews.at(i)->m_bSelected(), i == 3) << i;
    StartPreviewDayView* fourth = preview->m_arrSessionViews.at(3);
    EXPECT_EQ(fourth->m_ctrlText->text(), format(L("Lang_Session_i"), 4));
    EXPECT_EQ(View::backgroundColor(fourth->m_viewContainer), Bundle::main().color(QStringLiteral("Yellow")));
    EXPECT_EQ(View::backgroundColor(preview->m_arrSessionViews.at(2)->m_viewContainer),
              Bundle::main().color(QStringLiteral("YellowLight")));
    // Pages lie side by side, each as wide as the strip: with a width of 300, page 3 starts at
    // offset 900 and the content is count * 300 wide.
    EXPECT_EQ(preview->m_ctrlScrollView->contentOffset().x(), 3 * stripWidth(*preview));
    EXPECT_EQ(preview->m_ctrlScrollView->contentSize().width(), count * stripWidth(*preview));

    // The tile's geometry follows the page width: a square tile with u = w / 10 on either side.
    const int w = fourth->width();
    // With w = 300 the tile starts at x = 30 and is 240 by 240, which leaves 30 free on the right
    // as well.
    EXPECT_EQ(fourth->m_viewContainer->geometry(), QRect(w / 10, 0, w - w / 5, w - w / 5));
    // QRect::right() is the last column covered, not the one after it, so a box that reaches the
    // page's edge ends at w - 1.
    EXPECT_EQ(fourth->m_viewRightBox->geometry().right(), w - 1);

    TableView* table = preview->m_ctrlTable;
    ASSERT_TRUE(table->isVisibleTo(preview->view()));
    // One title row plus the six exercises of the session.
    ASSERT_EQ(table->numberOfRowsInSection(0), 7);
    // The map is keyed by session id as text, counted from 1, so page index 3 reads the entry "4".
    // Its value is a comma-separated list of exercise ids.
    const QStringList ids =
        SessionSelectorUtility::getSessionInfos(1).value(QStringLiteral("4")).split(QLatin1Char(','));
    const QMap<QString, QString> targets =
        SessionSelectorUtility::getTargetInfos(SessionSelectorUtility::getExerciseInfos());
    auto* title = qobject_cast<StartPreviewTitleCellView*>(table->cellForRowAtIndexPath({0, 0}));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->height(), 50);
    EXPECT_EQ(title->m_ctrlLblExercise->text(), L("Lang_Exercises"));
    EXPECT_EQ(title->m_ctrlLblTarget->text(), L("Lang_Target"));
    // Row 0 is the title, so row 1 shows ids.at(0) and row 6 shows ids.at(5).
    for (int row = 1; row < 7; ++row) {
        SCOPED_TRACE(row);
        auto* item = qobject_cast<StartPreviewItemCellView*>(table->cellForRowAtIndexPath({0, row}));
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->height(), 44);
        EXPECT_EQ(item->m_ctrlLblItem->text(), app->getExerciseName(ids.at(row - 1).toInt()));
        EXPECT_EQ(item->m_ctrlLblValue->text(), targets.value(ids.at(row - 1)));
        EXPECT_FALSE(item->m_ctrlLblValue->text().isEmpty());
    }
}

TEST_F(StartPreviewTest, SessionIndexOutOfRangeStartsOnTheFirstPage)
{
    launch();
    const int count = int(SessionSelectorUtility::getSessionInfos(1).size());
    // Count is the first index past the end, since the last page is count - 1; the others lie
    // further out and below zero.
    for (int index : {count, count + 7, -1}) {
        SCOPED_TRACE(index);
        auto preview = openPreview(index);
        // The global itself is corrected, not just the page shown, so code that reads it later
        // gets an index that fits.
        EXPECT_EQ(g_iSessionIndex, 0);
        EXPECT_EQ(preview->m_iSelectedIndex, 0);
        EXPECT_TRUE(preview->m_arrSessionViews.at(0)->m_bSelected());
        EXPECT_EQ(preview->m_ctrlScrollView->contentOffset().x(), 0);
        // Takes the preview off again so that the next index is tried from the same navigation
        // stack.
        nav()->popViewControllerAnimated(false);
    }
}

TEST_F(StartPreviewTest, ConnectorsJoinOnlyNeighbouringPages)
{
    launch();
    auto preview = openPreview(0);
    const auto& pages = preview->m_arrSessionViews;
    const int last = int(pages.size()) - 1;
    const struct
    {
        int page;
        bool left;
        bool right;
    } cases[] = {{0, false, true}, {1, true, true}, {last, true, false}};
    // The first page has nothing to its left and the last nothing to its right. isHidden() reads
    // the box's own flag, so the result does not depend on whether the page is scrolled into view.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        EXPECT_EQ(!pages.at(c.page)->m_viewLeftBox->isHidden(), c.left);
        EXPECT_EQ(!pages.at(c.page)->m_viewRightBox->isHidden(), c.right);
        EXPECT_EQ(pages.at(c.page)->m_bLastItem(), c.page == last);
    }
}

TEST_F(StartPreviewTest, SingleSessionHasNoConnectors)
{
    // With one session the page is first and last at once, so both connectors must be hidden.
    useSessions({QStringLiteral("(1,1,2,3,4,5,6,0)")});
    launch();
    auto preview = openPreview(0);
    ASSERT_EQ(preview->m_arrSessionViews.size(), 1);
    EXPECT_TRUE(preview->m_arrSessionViews.at(0)->m_viewLeftBox->isHidden());
    EXPECT_TRUE(preview->m_arrSessionViews.at(0)->m_viewRightBox->isHidden());
    EXPECT_TRUE(preview->m_ctrlBtnStart->isEnabled());
}

TEST_F(StartPreviewTest, WithoutSessionsOnlyTheTitleRowAndNoStart)
{
    useSessions({});
    launch();
    // Index 4 has no page here, so it also shows that the reset to 0 works with an empty list.
    auto preview = openPreview(4);
    EXPECT_EQ(g_iSessionIndex, 0);
    EXPECT_TRUE(preview->m_arrSessionViews.isEmpty());
    EXPECT_EQ(preview->m_ctrlTable->numberOfRowsInSection(0), 1);
    EXPECT_FALSE(preview->m_ctrlBtnStart->isEnabled());
    EXPECT_FALSE(BusyOverlay::isShown());
    preview->layoutIfNeeded(); // no page to select: nothing happens
    EXPECT_EQ(nav()->topViewController(), preview.get());
}

TEST_F(StartPreviewTest, CompletedSessionShowsTheDot)
{
    // The number in the key is the session id, so session 2 is page index 1. It is saved before
    // the launch so that the preview finds it when it builds its pages.
    Utility::saveInDefault(QStringLiteral("COMPLETED_SESSION_2"), QStringLiteral("YES"));
    launch();
    auto preview = openPreview(0);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        StartPreviewDayView* page = preview->m_arrSessionViews.at(i);
        EXPECT_EQ(page->m_bCompleted(), i == 1);
        EXPECT_EQ(!page->m_ctrlCircle->isHidden(), i == 1);
    }
    QWidget* dot = preview->m_arrSessionViews.at(1)->m_ctrlCircle;
    EXPECT_EQ(dot->width(), dot->height());
    // For a tile 240 wide the dot's last column is 234, which leaves columns 235 to 239 free.
    EXPECT_EQ(dot->geometry().right(), preview->m_arrSessionViews.at(1)->m_viewContainer->width() - 6);
}

TEST_F(StartPreviewTest, SwipeThenBackKeepsTheSessionAndStartTakesIt)
{
    // Both ways out start from the same swipe from page 3 to page 4. Only Start writes the swiped
    // page to the global index; Back leaves it at 3.
    for (bool start : {false, true}) {
        SCOPED_TRACE(start ? "Start" : "Back");
        launch();
        // A leftover result, so that the empty list checked after Start proves that Start clears
        // it.
        app->m_arrSessionResult().append({1, 12});
        auto preview = openPreview(3);
        preview->m_ctrlScrollView->swipeToPage(4);
        advance(1.0);
        ASSERT_EQ(preview->m_iSelectedIndex, 4);
        EXPECT_TRUE(preview->m_arrSessionViews.at(4)->m_bSelected());
        EXPECT_FALSE(preview->m_arrSessionViews.at(3)->m_bSelected());

        // Opened after the load and the swipe, so it holds only what the button press causes.
        Log::Capture log;
        if (start) {
            preview->m_ctrlBtnStart->click();
            advance(1.0);
            EXPECT_EQ(g_iSessionIndex, 4);
            EXPECT_TRUE(app->m_arrSessionResult().isEmpty());
            EXPECT_TRUE(log.contains(QStringLiteral("Session 4")));
            ASSERT_NE(app->ExerciseView(), nullptr);
            EXPECT_EQ(nav()->topViewController(), app->ExerciseView().get());
            EXPECT_EQ(nav()->viewControllers().size(), 3u); // the preview stays below the player
        } else {
            preview->m_ctrlBtnBack->click();
            // Checked before time moves on: Back empties the strip at once, not when the
            // controller is destroyed.
            EXPECT_EQ(dayViewsInStrip(*preview), 0);
            // Gives up the test's own reference. While it is held the controller stays alive after
            // the pop, and the dealloc message would not appear.
            preview.reset();
            advance(1.0);
            EXPECT_EQ(g_iSessionIndex, 3);
            EXPECT_EQ(nav()->viewControllers().size(), 1u);
            EXPECT_TRUE(log.contains(QStringLiteral("StartPreviewViewController dealloc")));
        }
    }
}

TEST_F(StartPreviewTest, OffsetSelectsThePageFillingMostOfTheStrip)
{
    launch();
    auto preview = openPreview(0);
    const int w = stripWidth(*preview);
    ASSERT_GT(w, 0);
    const struct
    {
        // Offsets in page widths. With a width of 300, 2.5 pages is 750 and goes to the higher
        // page, 3, while 2.49 is 747 and stays on 2. The final case selects page 0 when it is
        // already selected, which must still leave one page marked.
        double pages;
        int selected;
    } cases[] = {{2.5, 3}, {2.49, 2}, {0.4, 0}, {0.0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pages);
        preview->m_ctrlScrollView->setContentOffset(QPoint(int(c.pages * w), 0));
        // The selection is taken when scrolling comes to rest, so the test reports that itself
        // after placing the offset.
        preview->scrollViewDidEndDecelerating(*preview->m_ctrlScrollView);
        EXPECT_EQ(preview->m_iSelectedIndex, c.selected);
        int selectedPages = 0;
        for (StartPreviewDayView* page : preview->m_arrSessionViews)
            selectedPages += page->m_bSelected() ? 1 : 0;
        EXPECT_EQ(selectedPages, 1);
    }
}

TEST_F(StartPreviewTest, ALayoutPassReturnsTheStripToTheSelectedPage)
{
    launch();
    auto preview = openPreview(3);
    const int w = stripWidth(*preview);
    ASSERT_GT(w, 0);
    // Moved by 1.3 pages but not yet at rest.
    preview->m_ctrlScrollView->setContentOffset(QPoint(w * 13 / 10, 0));
    // With a width of 300 the strip stands at 390, nearest to page 1. Layout must follow the
    // selected index and go back to 900, not adopt the page that happens to be nearest.
    preview->layoutIfNeeded();
    EXPECT_EQ(preview->m_ctrlScrollView->contentOffset().x(), 3 * w);
    EXPECT_EQ(preview->m_iSelectedIndex, 3);
    EXPECT_TRUE(preview->m_arrSessionViews.at(3)->m_bSelected());
}

TEST_F(StartPreviewTest, TappingARowOnlyLogsIt)
{
    launch();
    auto preview = openPreview(1);
    Log::Capture log;
    preview->m_ctrlTable->selectRowAtIndexPath({0, 2});
    advance(1.0);
    EXPECT_TRUE(log.contains(QStringLiteral("didSelectRowAtIndexPath '2'")));
    // Row -1 means that no row is selected: the tap does not leave a highlight behind.
    EXPECT_EQ(preview->m_ctrlTable->indexPathForSelectedRow().row, -1);
    EXPECT_EQ(nav()->topViewController(), preview.get());
    EXPECT_EQ(preview->m_iSelectedIndex, 1);
}

TEST_F(StartPreviewTest, TargetsShowTheAverageOrTheFallbackWithTheUnit)
{
    useSessions({QStringLiteral("(1,1,2,0,3,4,5,0)")});
    launch();
    // Needs the launched app for the database path, and must come before the preview opens, since
    // the targets are worked out during its load. One achievement of 18 for exercise 1 averages to
    // 18; the exercises without one show the fallback of 10, in reps or seconds.
    ASSERT_TRUE(UserDatabase::insertAchievement(app->userDataDBPath(), 1,
                                                QDateTime(QDate(2024, 3, 1), QTime(8, 0)), 18));
    auto preview = openPreview(0);
    const struct
    {
        int row;
        const char* name;
        const char* target;
    } cases[] = {{1, "Crunch", "18 reps"}, {2, "Leg Raise", "10 reps"}, {3, "Plank", "10 seconds"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        auto* item =
            qobject_cast<StartPreviewItemCellView*>(preview->m_ctrlTable->cellForRowAtIndexPath({0, c.row}));
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->m_ctrlLblItem->text(), QString::fromLatin1(c.name));
        EXPECT_EQ(item->m_ctrlLblValue->text(), QString::fromLatin1(c.target));
    }
}

TEST_F(StartPreviewTest, BusyUntilTheDelayedLoad)
{
    launch();
    // Leaves time standing, so the state between the push and the delayed load can be seen.
    auto preview = openPreview(2, false);
    EXPECT_TRUE(BusyOverlay::isShown());
    EXPECT_EQ(BusyOverlay::status(), QStringLiteral(""));
    EXPECT_FALSE(preview->m_ctrlBtnStart->isEnabled());
    EXPECT_TRUE(preview->m_ctrlTable->isHidden());
    EXPECT_TRUE(preview->m_arrSessionViews.isEmpty());

    // Together the two steps close in on the delay: nothing is loaded at 0.09 seconds, and
    // everything is ready by 0.11.
    advance(0.09);
    EXPECT_TRUE(BusyOverlay::isShown());
    EXPECT_TRUE(preview->m_arrSessionViews.isEmpty());
    EXPECT_EQ(fakes.sounds->prepared, 0);

    advance(0.02);
    EXPECT_FALSE(BusyOverlay::isShown());
    EXPECT_TRUE(preview->m_ctrlBtnStart->isEnabled());
    EXPECT_FALSE(preview->m_ctrlTable->isHidden());
    EXPECT_FALSE(preview->m_arrSessionViews.isEmpty());
    EXPECT_EQ(preview->m_iSelectedIndex, 2);
    // The sounds of the workout that may follow are readied with the data, once.
    EXPECT_EQ(fakes.sounds->prepared, 1);
}

TEST_F(StartPreviewTest, ReleasedBeforeTheLoadCancelsItAndTakesTheOverlayDown)
{
    launch();
    Log::Capture log;
    {
        // Not pushed, so this pointer is the only owner and the end of the block destroys the
        // controller with its load still pending.
        auto preview =
            std::make_shared<StartPreviewViewController>(QStringLiteral("StartPreviewViewController"));
        // Asking for the view is what builds it, shows the overlay and schedules the load.
        preview->view();
        EXPECT_TRUE(BusyOverlay::isShown());
    }
    EXPECT_TRUE(log.contains(QStringLiteral("StartPreviewViewController dealloc")));
    EXPECT_FALSE(BusyOverlay::isShown());
    // Goes past the moment the load was due. A call that was still scheduled would now reach a
    // destroyed controller.
    advance(0.5);
    EXPECT_EQ(log.count(QStringLiteral("StartPreviewViewController dealloc")), 1);
}

TEST_F(StartPreviewTest, DragOnTheClipViewsEmptyAreaTurnsTheStrip)
{
    launch();
    auto preview = openPreview(2);
    auto* clip = preview->view()->findChild<ScrollClipView*>();
    ASSERT_NE(clip, nullptr);
    ScrollView* strip = preview->m_ctrlScrollView;
    // A point inside the clip view but 20 pixels to the right of the strip, where a neighbouring
    // page shows.
    const QPoint empty(strip->geometry().right() + 20, clip->height() / 2);
    // The clip view hands touches beside the strip to the strip, leaves those on the strip to the
    // usual child lookup, and claims nothing outside its own bounds.
    ASSERT_EQ(clip->hitTest(empty), strip);
    ASSERT_EQ(clip->hitTest(strip->geometry().center()), clip->childAt(strip->geometry().center()));
    EXPECT_EQ(clip->hitTest(QPoint(-5, 5)), nullptr);

    // Sends straight to the clip view with chosen timestamps, so the drag's speed does not depend
    // on how fast the test runs. Qt expects NoButton as the button of a move; the held buttons are
    // passed separately.
    auto send = [clip](QEvent::Type type, QPoint at, Qt::MouseButtons buttons, quint64 time) {
        QMouseEvent event(type, QPointF(at), QPointF(clip->mapToGlobal(at)),
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, Qt::NoModifier);
        event.setTimestamp(time);
        QCoreApplication::sendEvent(clip, &event);
    };
    // A slow drag leftwards by most of a page.
    const int distance = stripWidth(*preview) * 3 / 4;
    // With a strip 300 wide the drag covers 225 in steps of 45, one every 200 ms, and is released
    // 400 ms after the last move. From page 2 at 600 that reaches 825, or 2.75 pages, so it
    // settles on page 3.
    send(QEvent::MouseButtonPress, empty, Qt::LeftButton, 1000);
    for (int step = 1; step <= 5; ++step)
        send(QEvent::MouseMove, empty - QPoint(distance * step / 5, 0), Qt::LeftButton, 1000 + step * 200);
    send(QEvent::MouseButtonRelease, empty - QPoint(distance, 0), Qt::NoButton, 2400);
    advance(1.0);
    EXPECT_EQ(strip->contentOffset().x(), 3 * stripWidth(*preview));
    EXPECT_EQ(preview->m_iSelectedIndex, 3);
}

// From the smallest window to a large one: every text readable, the table above the Start button,
// and in a wide window the table and the button keep a centred column.
TEST_F(StartPreviewTest, FitsTheSmallestAndALargeWindow)
{
    // Converts to window coordinates, so that widgets with different parents can be compared.
    const auto inWindow = [](QWidget* widget) {
        return QRect(widget->mapTo(widget->window(), QPoint(0, 0)), widget->size());
    };
    for (Device::Idiom idiom : {Device::Idiom::Phone, Device::Idiom::Pad}) {
        // Set before the launch and the push, because openPreview() picks the layout name by
        // device kind.
        Device::setIdiom(idiom);
        SCOPED_TRACE(Device::isPad() ? "pad" : "phone");
        launch();
        auto preview = openPreview(2);
        QWidget* window = preview->view()->window();
        for (const QSize size : {window->minimumSize(), shots::kLargeWindow}) {
            SCOPED_TRACE(std::to_string(size.width()) + "x" + std::to_string(size.height()));
            resizeWindow(*preview, size);
            EXPECT_EQ(shots::clippedLabels(window), QStringList());
            const QRect table = inWindow(preview->m_ctrlTable);
            const QRect start = inWindow(preview->m_ctrlBtnStart);
            EXPECT_LT(table.bottom(), start.top());
            EXPECT_LE(start.bottom(), window->height());
            for (const QRect& box : {table, start}) {
                EXPECT_LE(box.width(), 720);
                // Equal margins on both sides: in a window 1000 wide, a box from 140 to 859 leaves
                // 140 left and 1000 - 1 - 859 = 140 right. The tolerance of 1 covers an odd
                // remainder.
                EXPECT_NEAR(box.left(), window->width() - 1 - box.right(), 1);
            }
        }
        Application::shared().resetForTesting();
    }
}

// Pictures for a person to look at: MIDLINE_SHOTS=/tmp/shots test_workout --gtest_filter=*Png*
TEST_F(StartPreviewTest, RendersToPng)
{
    // Sessions 1 and 2 are the pages before the selected index 2, so the pictures can show the
    // completed dot beside the selected page.
    Utility::saveInDefault(QStringLiteral("COMPLETED_SESSION_1"), QStringLiteral("YES"));
    Utility::saveInDefault(QStringLiteral("COMPLETED_SESSION_2"), QStringLiteral("YES"));
    for (Device::Idiom idiom : {Device::Idiom::Phone, Device::Idiom::Pad}) {
        Device::setIdiom(idiom);
        launch();
        auto preview = openPreview(2);
        // Checks that the screen can be drawn even when no picture folder is set and nothing is
        // saved.
        EXPECT_FALSE(preview->view()->grab().isNull());
        shootSizes(*preview, idiom == Device::Idiom::Pad ? QStringLiteral("StartPreview_pad")
                                                         : QStringLiteral("StartPreview_phone"));
    }
}

} // namespace
