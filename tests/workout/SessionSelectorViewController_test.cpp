/*
 * Checks the screen on which the user picks the next session from a grid of numbered tiles.
 * Geometry tests load it without showing it and set the grid's width themselves; the others push
 * it, or open it in the two-pane menu, and tap real tiles. The shared session index links the
 * steps: it must be set before the screen loads, chooses the first selection and is changed again
 * by Select. Sessions are put in place after launch and before the screen is made, since the tiles
 * are built from them.
 */
#include "data/Globals.h"
#include "data/Utility.h"
#include "menus/SplitterViewController.h"
#include "platform/Button.h"
#include "platform/Format.h"
#include "platform/Label.h"
#include "platform/Preferences.h"
#include "platform/ScrollView.h"
#include "platform/Strings.h"
#include "platform/View.h"
#include "tests/support/SettingsScreenTest.h"
#include "workout/SessionItemView.h"
#include "workout/SessionSelectorViewController.h"

#include <QTest>

namespace {

class SessionSelectorTest : public SettingsScreenTest
{
protected:
    // A loaded screen that is not shown, so the test decides the grid's width.
    std::shared_ptr<SessionSelectorViewController> loaded()
    {
        auto screen = std::make_shared<SessionSelectorViewController>();
        // Asking for the view is what loads it; the returned pointer is not needed.
        screen->view();
        return screen;
    }

    SessionSelectorViewController* pushed()
    {
        // The caller gets a plain pointer that does not keep the screen alive. A test that looks
        // at the screen after it was popped has to hold its own shared pointer.
        return push(std::make_shared<SessionSelectorViewController>());
    }

    static void tap(SessionItemView* tile)
    {
        ASSERT_NE(tile, nullptr);
        // On the number, as a finger would: the label passes the press on to its tile.
        QTest::mouseClick(tile->m_ctrlText, Qt::LeftButton, {}, tile->m_ctrlText->rect().center());
    }

    static QStringList exerciseLines(const SessionSelectorViewController& s)
    {
        QStringList lines;
        for (const Label* label : {s.m_ctrlLblExer1, s.m_ctrlLblExer2, s.m_ctrlLblExer3, s.m_ctrlLblExer4,
                                   s.m_ctrlLblExer5, s.m_ctrlLblExer6})
            lines << label->text();
        return lines;
    }
};

TEST_F(SessionSelectorTest, GridFillsTheUsableWidthWithSquareCells)
{
    launch();
    useSessions(30);
    struct Case
    {
        // As many 70-point tiles as fit in u set the columns, and the cells then stretch to fill
        // it. For 358, u is 354: five tiles fit, and each cell becomes 70.8 wide.
        int scrollWidth;
        double cell; // u / columns, u = width - 4
        int columns;
    };
    // The 300-point example (4 columns of 75), widths that do not divide evenly, and the narrowest
    // the layout allows (one designed tile of 70 and the margins).
    for (const Case& c :
         {Case{304, 75.0, 4}, Case{358, 354.0 / 5, 5}, Case{600, 74.5, 8}, Case{78, 74.0, 1}}) {
        SCOPED_TRACE(c.scrollWidth);
        auto screen = loaded();
        View::setFrame(screen->m_ctrlScrollView, QRect(0, 0, c.scrollWidth, 400));
        // The screen is not shown, so the test starts the arranging itself once the frame has its
        // width.
        screen->arrangeSessions();
        ASSERT_EQ(screen->m_arrSessionViews.size(), 30);
        for (int i = 0; i < 30; ++i) {
            // The tile's place when not selected, kept in fractions. Comparing it unrounded shows
            // that no rounding error adds up along a row.
            const QRectF normal = screen->m_arrSessionViews[i]->m_RectNormal();
            // With 4 columns of 75, tile 5 is in column 1 and row 1, so both x and y are 2 + 75 =
            // 77.
            EXPECT_DOUBLE_EQ(normal.x(), 2 + (i % c.columns) * c.cell) << i;
            EXPECT_DOUBLE_EQ(normal.y(), 2 + (i / c.columns) * c.cell) << i;
            EXPECT_DOUBLE_EQ(normal.width(), c.cell);
            EXPECT_DOUBLE_EQ(normal.height(), c.cell);
        }
        // Rounds up so that a part-filled row counts: 30 tiles in 4 columns give 33 / 4 = 8 rows
        // and a height of 2 + 525 + 75 + 2 = 604. With cells of 70.8 the six rows need 428.8, and
        // rounding up to 429 keeps the last row whole.
        const int rows = (30 + c.columns - 1) / c.columns;
        EXPECT_EQ(screen->m_ctrlScrollView->contentSize(),
                  QSize(c.scrollWidth, qCeil(2 + (rows - 1) * c.cell + c.cell + 2)));
    }
}

TEST_F(SessionSelectorTest, ThreeHundredPointExampleTilesAndSelection)
{
    launch();
    useSessions(30);
    // Set before loading, so that the first tile starts out selected.
    g_iSessionIndex = 0;
    auto screen = loaded();
    View::setFrame(screen->m_ctrlScrollView, QRect(0, 0, 304, 400));
    screen->arrangeSessions();
    const auto& tiles = screen->m_arrSessionViews;
    EXPECT_EQ(View::frame(tiles[4]), QRect(2, 77, 75, 75)); // the second row starts
    EXPECT_EQ(screen->m_ctrlScrollView->contentSize(), QSize(304, 604));
    // The selected first tile grows 4 points each way, out past the content's top left corner.
    EXPECT_EQ(View::frame(tiles[0]), QRect(-2, -2, 83, 83));
    EXPECT_TRUE(tiles[0]->m_bSelected());
    EXPECT_FALSE(tiles[1]->m_bSelected());
    // Inside a normal tile: the square 2 points in, the dot in its top right corner.
    EXPECT_EQ(View::frame(tiles[1]->m_ctrlContainer), QRect(2, 2, 71, 71));
    const QSize dot = tiles[1]->m_ctrlCircle->size();
    EXPECT_EQ(View::frame(tiles[1]->m_ctrlCircle), QRect(71 - dot.width() - 2, 2, dot.width(), dot.height()));
    EXPECT_EQ(View::frame(tiles[1]->m_ctrlText), QRect(0, 0, 71, 71));
    EXPECT_EQ(tiles[1]->m_ctrlText->text(), QStringLiteral("2"));
    EXPECT_EQ(View::backgroundColor(tiles[0]->m_ctrlContainer),
              Bundle::main().color(QStringLiteral("Yellow")));
    EXPECT_EQ(View::backgroundColor(tiles[1]->m_ctrlContainer),
              Bundle::main().color(QStringLiteral("YellowLight")));
    EXPECT_TRUE(tiles[0]->m_ctrlText->font().bold());
    EXPECT_EQ(tiles[0]->m_ctrlText->font().pixelSize(), 18);
    EXPECT_FALSE(tiles[1]->m_ctrlText->font().bold());
    EXPECT_EQ(tiles[1]->m_ctrlText->font().pixelSize(), 17);
    // The selected tile lies above its neighbours.
    EXPECT_EQ(screen->m_ctrlScrollView->subviews().last(), tiles[0].data());
}

TEST_F(SessionSelectorTest, LoadingBringsAnIndexOutOfRangeBackToTheFirstSession)
{
    launch();
    useSessions(30);
    // With 30 sessions the valid indexes are 0 to 29, so 30 is the first one past the end. The
    // shared index is put right on loading, not only when a session is selected.
    for (const int stored : {40, 30, -3}) {
        SCOPED_TRACE(stored);
        g_iSessionIndex = stored;
        SessionSelectorViewController* screen = pushed();
        EXPECT_EQ(g_iSessionIndex, 0);
        EXPECT_EQ(screen->m_iSelectedIndex, 0);
        EXPECT_TRUE(screen->m_arrSessionViews[0]->m_bSelected());
        screen->backButton->click();
        advance(1);
        EXPECT_EQ(g_iSessionIndex, 0); // also when the user leaves by Back
    }
}

TEST_F(SessionSelectorTest, TappingATileMovesTheSelectionAndSelectMakesItCurrent)
{
    launch();
    useSessions(30);
    g_iSessionIndex = 2;
    // Taken before the push, so that the check at the end shows Select removed just this screen.
    const size_t below = depth();
    SessionSelectorViewController* screen = pushed();
    EXPECT_EQ(screen->m_ctrlLblTitle->text(), L("Lang_Next_Session"));
    EXPECT_EQ(screen->m_ctrlBtnSelect->title(), L("Lang_Select_Session"));
    EXPECT_EQ(screen->backButton->title(), L("RETURN"));
    EXPECT_FALSE(screen->backButton->isHidden());
    EXPECT_TRUE(screen->m_bLoaded);
    // The text shows the session's number, which is the index plus one.
    EXPECT_EQ(screen->m_ctrlLblSessionNo->text(), format(L("Lang_Session_Number"), 3));

    SessionItemView* fifth = screen->m_arrSessionViews[5];
    tap(fifth);
    // Texts change at once; frames and colours move over half a second.
    EXPECT_EQ(screen->m_ctrlLblSessionNo->text(), format(L("Lang_Session_Number"), 6));
    EXPECT_EQ(screen->m_iSelectedIndex, 5);
    // Halfway through the half-second animation the frame must not have arrived yet; at 0.75
    // seconds it must be there.
    advance(0.25);
    EXPECT_NE(View::frame(fifth), fifth->m_RectNormal().adjusted(-4, -4, 4, 4).toRect());
    advance(0.5);
    EXPECT_EQ(View::frame(fifth), fifth->m_RectNormal().adjusted(-4, -4, 4, 4).toRect());
    EXPECT_EQ(View::backgroundColor(fifth->m_ctrlContainer), Bundle::main().color(QStringLiteral("Yellow")));
    // The tile selected before has to shrink back to its normal place, since only one tile is
    // enlarged at a time.
    SessionItemView* third = screen->m_arrSessionViews[2];
    EXPECT_FALSE(third->m_bSelected());
    EXPECT_EQ(View::frame(third), third->m_RectNormal().toRect());
    // Session 6 holds exercises 6, 7, 0, 1, 2, 3.
    EXPECT_EQ(exerciseLines(*screen),
              (QStringList{QStringLiteral("1) Russian Twist"), QStringLiteral("2) V-up"),
                           QStringLiteral("3) Plank"), QStringLiteral("4) Crunch"),
                           QStringLiteral("5) Leg Raise"), QStringLiteral("6) Bicycle")}));

    tap(fifth); // the selected tile again: it stays selected
    advance(1);
    EXPECT_TRUE(fifth->m_bSelected());
    EXPECT_EQ(screen->m_iSelectedIndex, 5);

    EXPECT_EQ(g_iSessionIndex, 2); // nothing is current before Select
    // Copies the selected index into the shared one and leaves the screen.
    screen->m_ctrlBtnSelect->click();
    advance(1);
    EXPECT_EQ(g_iSessionIndex, 5);
    EXPECT_EQ(depth(), below);
    EXPECT_FALSE(
        Preferences::standard().contains(QStringLiteral("StartSession"))); // stored on leaving the foreground
}

TEST_F(SessionSelectorTest, BackKeepsTheCurrentSessionAndTakesTheTilesOff)
{
    launch();
    useSessions(12);
    g_iSessionIndex = 4;
    // Held here because the tiles are examined after Back has popped the screen.
    auto screen = std::make_shared<SessionSelectorViewController>();
    push(screen);
    tap(screen->m_arrSessionViews[9]);
    screen->backButton->click();
    advance(1);
    // Tile 9 was tapped but never confirmed with Select, so the tap leaves no trace in the shared
    // index.
    EXPECT_EQ(g_iSessionIndex, 4);
    for (const auto& tile : screen->m_arrSessionViews)
        EXPECT_EQ(tile->parentWidget(), nullptr);
    EXPECT_EQ(screen->m_arrSessionViews.size(), 12); // the list keeps them until the screen goes
}

TEST_F(SessionSelectorTest, CompletedSessionsShowTheirDot)
{
    launch();
    useSessions(6);
    // The keys use session numbers from 1, so COMPLETED_SESSION_2 belongs to the tile at index 1.
    // A stored NO counts the same as no entry.
    Utility::saveInDefault(QStringLiteral("COMPLETED_SESSION_2"), QStringLiteral("YES"));
    Utility::saveInDefault(QStringLiteral("COMPLETED_SESSION_5"), QStringLiteral("YES"));
    Utility::saveInDefault(QStringLiteral("COMPLETED_SESSION_3"), QStringLiteral("NO"));
    SessionSelectorViewController* screen = pushed();
    QList<bool> dots;
    for (const auto& tile : screen->m_arrSessionViews)
        dots << !tile->m_ctrlCircle->isHidden();
    EXPECT_EQ(dots, (QList<bool>{false, true, false, false, true, false}));
}

TEST_F(SessionSelectorTest, ExerciseLinesForShortAndUnknownSessions)
{
    launch();
    // Adds a third session whose second exercise id, 99, is not in the exercise table. Index 2
    // selects that row.
    useSessions(2, {QStringLiteral("(3,1,99,2,3,4,5,0)")});
    g_iSessionIndex = 2;
    SessionSelectorViewController* screen = pushed();
    // An id the exercise table lacks still gets its line.
    EXPECT_EQ(exerciseLines(*screen)[1], QStringLiteral("2) \u2014"));
    // A session of fewer than six ids leaves the remaining lines empty.
    screen->m_DictSessionInfos.insert(QStringLiteral("1"), QStringLiteral("4,5"));
    screen->makeSessionFrameBigger(0);
    EXPECT_EQ(exerciseLines(*screen),
              (QStringList{QStringLiteral("1) Sit-up"), QStringLiteral("2) Flutter Kicks"), QString(),
                           QString(), QString(), QString()}));
}

TEST_F(SessionSelectorTest, NoSessionsMeansNoTilesAndSessionZero)
{
    launch();
    // An empty session table and a database file that does not exist must lead to the same result.
    for (const bool missingFile : {false, true}) {
        SCOPED_TRACE(missingFile);
        if (missingFile)
            app->setDatabasePath(home() + QStringLiteral("/missing.sql"));
        else
            useSessions(0);
        g_iSessionIndex = 7;
        SessionSelectorViewController* screen = pushed();
        EXPECT_TRUE(screen->m_arrSessionViews.isEmpty());
        EXPECT_EQ(g_iSessionIndex, 0);
        const int width = View::frame(screen->m_ctrlScrollView).width();
        // Even without a row the content stays higher than the two 2-point margins together.
        EXPECT_GT(screen->m_ctrlScrollView->contentSize().height(), 4);
        EXPECT_EQ(screen->m_ctrlScrollView->contentSize().width(), width);
        // Select has no tile to take an index from here, and the old value 7 must not come back.
        screen->m_ctrlBtnSelect->click();
        advance(1);
        EXPECT_EQ(g_iSessionIndex, 0);
    }
}

TEST_F(SessionSelectorTest, ResizingAfterTheFirstLayoutKeepsTheGrid)
{
    launch();
    useSessions(30);
    SessionSelectorViewController* screen = pushed();
    // Tile 7 stands in for the whole grid: if the column count or the cell size changed, its place
    // would very likely move.
    const QRectF before = screen->m_arrSessionViews[7]->m_RectNormal();
    const QSize content = screen->m_ctrlScrollView->contentSize();
    QWidget* window = screen->view()->window();
    window->resize(window->width() + 200, window->height());
    advance(1);
    // Carries out a layout pass that is still due, so the comparison is not made too early.
    screen->layoutIfNeeded();
    EXPECT_EQ(screen->m_arrSessionViews[7]->m_RectNormal(), before);
    EXPECT_EQ(screen->m_ctrlScrollView->contentSize(), content);
}

// The counterpart of the test above: extra width leaves the tiles alone, but a window too narrow
// for the grid has them placed anew.
TEST_F(SessionSelectorTest, ShrinkingTheWindowPlacesTheTilesAgainWithinTheGrid)
{
    for (const Device::Idiom idiom : {Device::Idiom::Phone, Device::Idiom::Pad}) {
        SCOPED_TRACE(idiom == Device::Idiom::Pad ? "pad" : "phone");
        launch(idiom);
        useSessions(30);
        g_iSessionIndex = 2;
        SessionSelectorViewController* screen = nullptr;
        if (idiom == Device::Idiom::Pad) {
            // On the pad the screen is not pushed itself but appears as the child of the two-pane
            // menu after a tap on its first row.
            auto menu = std::make_shared<SplitterViewController>();
            menu->setM_iType(1);
            push(menu);
            tapRow(*menu->m_ctrlTable, 0);
            ASSERT_EQ(menu->childViewControllers().size(), 1u);
            screen = dynamic_cast<SessionSelectorViewController*>(menu->childViewControllers().front().get());
        } else {
            screen = pushed();
        }
        ASSERT_NE(screen, nullptr);
        QWidget* window = screen->view()->window();
        // The smallest size the window allows is the hardest case for fitting the columns.
        shots::resizeWindow(window, window->minimumSize());
        advance(1);
        screen->layoutIfNeeded();
        const int width = View::frame(screen->m_ctrlScrollView).width();
        EXPECT_EQ(screen->m_ctrlScrollView->contentSize().width(), width);
        // The normal rectangles are checked, not the frames, because the selected tile may reach 4
        // points beyond its cell.
        for (SessionItemView* item : screen->m_arrSessionViews)
            EXPECT_LE(item->m_RectNormal().right(), width) << item->m_iIndex();
        // The selected tile keeps its larger frame around its new place.
        EXPECT_EQ(View::frame(screen->m_arrSessionViews[2]).center(),
                  screen->m_arrSessionViews[2]->m_RectNormal().toRect().center());
        // Each idiom launches the application anew, so the state of this round must be cleared
        // first.
        Application::shared().resetForTesting();
    }
}

TEST_F(SessionSelectorTest, OnThePadTheBackButtonHidesAndSelectLeavesTheTwoPaneMenu)
{
    launch(Device::Idiom::Pad);
    useSessions(30);
    auto menu = std::make_shared<SplitterViewController>();
    menu->setM_iType(1);
    push(menu);
    tapRow(*menu->m_ctrlTable, 0);
    ASSERT_EQ(menu->childViewControllers().size(), 1u);
    auto* screen = dynamic_cast<SessionSelectorViewController*>(menu->childViewControllers().front().get());
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->backButton->isHidden());
    EXPECT_TRUE(screen->m_bLoaded);
    ASSERT_FALSE(screen->m_arrSessionViews.isEmpty());
    tap(screen->m_arrSessionViews[3]);
    advance(1);
    screen->m_ctrlBtnSelect->click();
    advance(1);
    EXPECT_EQ(g_iSessionIndex, 3);
    // The screen is a child of the menu, so popping the menu removes both and leaves the root
    // alone.
    EXPECT_EQ(depth(), 1u); // back on the home menu
}

// ---- pictures for a person to look at (MIDLINE_SHOTS=<folder>)

class ScreensSessionSelector : public SessionSelectorTest, public ::testing::WithParamInterface<Device::Idiom>
{
};

TEST_P(ScreensSessionSelector, RendersToPng)
{
    if (!shotsWanted())
        GTEST_SKIP() << "set MIDLINE_SHOTS to a folder to get the pictures";
    startShots();
    launch(GetParam());
    Utility::saveInDefault(QStringLiteral("COMPLETED_SESSION_1"), QStringLiteral("YES"));
    Utility::saveInDefault(QStringLiteral("COMPLETED_SESSION_2"), QStringLiteral("YES"));
    // Sessions 1 and 2 are completed and the third is selected, so one picture shows dots, plain
    // tiles and the enlarged tile.
    g_iSessionIndex = 2;
    SessionSelectorViewController* screen = nullptr;
    if (GetParam() == Device::Idiom::Pad) {
        auto menu = std::make_shared<SplitterViewController>();
        menu->setM_iType(1);
        push(menu);
        tapRow(*menu->m_ctrlTable, 0);
        screen = dynamic_cast<SessionSelectorViewController*>(menu->childViewControllers().front().get());
    } else {
        screen = pushed();
    }
    ASSERT_NE(screen, nullptr);
    advance(1);
    shoot(screen->view(), QStringLiteral("SessionSelectorViewController_") + idiomName(GetParam()));
    // The style sheet belongs to the whole application, so one left set would also change the
    // screens of later tests.
    qApp->setStyleSheet(QString());
}

INSTANTIATE_TEST_SUITE_P(Idioms, ScreensSessionSelector,
                         ::testing::Values(Device::Idiom::Phone, Device::Idiom::Pad), [](const auto& info) {
                             return std::string(info.param == Device::Idiom::Pad ? "Pad" : "Phone");
                         });

TEST_F(SessionSelectorTest, InALargeWindowTheGridAndDetailsKeepACentredColumn)
{
    launch();
    useSessions(30);
    SessionSelectorViewController* screen = pushed();
    ASSERT_NE(screen, nullptr);
    shots::resizeWindow(screen->view()->window(), shots::kLargeWindow);
    // An empty list means that none of the named views is off the centred column.
    EXPECT_EQ(shots::offCentredColumn(screen->view(), {screen->m_ctrlLblTitle, screen->m_ctrlScrollView,
                                                       screen->m_ctrlLblSessionNo, screen->m_ctrlBtnSelect}),
              QStringList());
}

} // namespace
