/*
 * Tests the list of exercises in its two roles, type 1 leading to the exercise page and type 2 to
 * the results page, with most of the weight on row icons that load in the background. Icons are
 * decoded on WorkQueue workers and reach the cells through the main loop, so tests call settle()
 * before they look for them. makeBundle() supplies numbered rows with recognisable icons, and Gate
 * stands in for the decoder where a load has to stay unfinished. Loads can outlive their screen,
 * so TearDown() finishes the queue first.
 */
#include "data/ExerciseListUtility.h"
#include "platform/ActivityIndicator.h"
#include "platform/Bundle.h"
#include "platform/Button.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/Log.h"
#include "platform/RunLoop.h"
#include "platform/Strings.h"
#include "platform/TableView.h"
#include "platform/WorkQueue.h"
#include "results/ExerciseDetailViewController.h"
#include "results/ExerciseListCellView.h"
#include "results/ExerciseListViewController.h"
#include "results/ExerciseResultDetailViewController.h"
#include "results/ImageCellInfo.h"
#include "results/ImagePreloader.h"
#include "tests/results/ResultsScreenTest.h"
#include "tests/support/SmallExerciseDb.h"

#include <QDir>
#include <QImage>
#include <QPointer>
#include <condition_variable>
#include <mutex>

namespace {

// Holds decoding workers until the test lets them go: loads that are still running whatever the
// main loop does meanwhile.
class Gate
{
public:
    // The flag changes under the mutex, so a worker that has just tested it and is about to sleep
    // cannot miss the wake-up. The gate then stays open, and later decode() calls pass straight
    // through.
    void open()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_open = true;
        }
        m_changed.notify_all();
    }
    // Blocks the calling worker until open(). The predicate covers both spurious wake-ups and an
    // open() that came first. The lock is still held while the image is read, so released workers
    // decode one after another.
    QImage decode(const QString& path)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_changed.wait(lock, [this] { return m_open; });
        return QImage(path);
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_open = false;
};

class ExerciseListViewControllerTest : public ResultsScreenTest
{
protected:
    void TearDown() override
    {
        // Workers have to end while the things the base fixture takes down still exist.
        WorkQueue::finishAll();
        ResultsScreenTest::TearDown();
    }

    // A bundle of the test's own: the small exercise database with `rows` exercises in both lists,
    // row i named "Exercise NN" with the icon "icon_NN.png" (64 by 64, its colour telling the row).
    void makeBundle(int rows, const QHash<int, QString>& iconNames = {})
    {
        const QString root = privateBundle();
        SmallExerciseDb db;
        db.exercises.clear();
        QStringList list;
        for (int i = 0; i < rows; ++i) {
            // The padding makes text order agree with number order below 100: "02" sorts before
            // "10", where "2" would not.
            const QString n = QString::number(i).rightJustified(2, QLatin1Char('0'));
            db.exercises << QStringLiteral("(%1,'Exercise %2','About %2.','crunch_1','crunch_2','reps','')")
                                .arg(i)
                                .arg(n);
            // An entry in iconNames changes just the name stored in the database; the picture is
            // still saved as icon_NN.png. Quotes are doubled because the name ends up inside an
            // SQL string literal.
            QString icon = iconNames.value(i, QStringLiteral("icon_%1.png").arg(n));
            list << QStringLiteral("(%1,'0','%2')")
                        .arg(i)
                        .arg(icon.replace(QLatin1Char('\''), QStringLiteral("''")));
            QImage picture(64, 64, QImage::Format_RGB32);
            // Red is four times the row number, so a colour identifies its row up to row 63; row
            // 64 would wrap to 0 again.
            picture.fill(QColor(i * 4 % 256, 100, 200));
            picture.save(root + QStringLiteral("/images/icon_%1.png").arg(n));
        }
        const QString path = root + QStringLiteral("/Exercise.sql");
        ASSERT_TRUE(db.write(path));
        sqlite3* handle = nullptr;
        ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &handle), SQLITE_OK);
        // One arg() call fills both places of %1, so the two lists get identical rows and a test
        // need not care which of them the screen reads.
        const QString sql = QStringLiteral("INSERT INTO List VALUES %1; INSERT INTO ListF VALUES %1;")
                                .arg(list.join(QLatin1Char(',')));
        EXPECT_EQ(sqlite3_exec(handle, sql.toUtf8().constData(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(handle);
    }

    ExerciseListViewController* open(int type)
    {
        auto screen = std::make_shared<ExerciseListViewController>();
        // The type goes in before push(), so the role is known by the time the view loads.
        screen->setM_iType(type);
        return push(screen);
    }

    // Lets every running icon load end and hands it back, as the main loop would.
    static void settle()
    {
        // Workers finish first, then the main loop delivers their results. The second wait covers
        // loads that the delivery itself may have started.
        WorkQueue::waitUntilIdle();
        RunLoop::main().runPending();
        WorkQueue::waitUntilIdle();
    }

    static ExerciseListCellView* cell(ExerciseListViewController& screen, int row)
    {
        // Gives null when the table has no cell for the row, because qobject_cast passes null
        // through.
        return qobject_cast<ExerciseListCellView*>(screen.m_ctrlTable->cellForRowAtIndexPath({0, row}));
    }

    // The visible rows that show their icon (the others spin).
    static QList<int> rowsWithIcons(ExerciseListViewController& screen)
    {
        QList<int> rows;
        for (const IndexPath& path : screen.m_ctrlTable->indexPathsForVisibleRows()) {
            ExerciseListCellView* c = cell(screen, path.row);
            if (!c)
                continue;
            // Collecting the rows also checks them: a cell has either an icon and a hidden,
            // stopped spinner, or no icon and a visible, turning one. Any mixture fails the test
            // that called this.
            const bool icon = !c->m_ctrlImage->image().isNull();
            EXPECT_EQ(c->m_ctrlActivity->isHidden(), icon) << path.row;
            EXPECT_EQ(c->m_ctrlActivity->isAnimating(), !icon) << path.row;
            if (icon)
                rows << path.row;
        }
        return rows;
    }

    static QList<int> visibleRows(ExerciseListViewController& screen)
    {
        QList<int> rows;
        for (const IndexPath& path : screen.m_ctrlTable->indexPathsForVisibleRows())
            rows << path.row;
        return rows;
    }
};

TEST_F(ExerciseListViewControllerTest, BothRolesListTheGendersExercisesByName)
{
    launch();
    for (int gender : {0, 1, 2}) {
        g_iGender = gender;
        // Fetched after the global gender is set, since getExerciseList() takes no argument for
        // it. The screen is thus compared with the utility and not with names fixed in the test.
        const QList<ExerciseInfo> expected = ExerciseListUtility::getExerciseList();
        for (int type : {1, 2}) {
            // The capture has to exist before open(), because the message is logged while the view
            // loads.
            Log::Capture log;
            ExerciseListViewController* screen = open(type);
            ASSERT_NE(screen, nullptr);
            EXPECT_TRUE(log.contains(QStringLiteral("viewDidLoad")));
            EXPECT_EQ(screen->m_ctrlLblTitle->text(), L("Lang_InfoList_Exercise_List"));
            EXPECT_EQ(screen->backButton->title(), L("RETURN"));
            EXPECT_FALSE(screen->backButton->isHidden());
            ASSERT_EQ(screen->m_ctrlTable->numberOfRowsInSection(0), expected.size());
            for (int row : visibleRows(*screen)) {
                EXPECT_EQ(cell(*screen, row)->m_ctrlText->text(), expected.at(row).m_strName) << row;
                // The cell points at the record the screen owns, not at a copy, so the record must
                // live as long as the cell uses it.
                EXPECT_EQ(cell(*screen, row)->m_ImageCellInfo, screen->m_arrRecords[size_t(row)].get());
                EXPECT_EQ(cell(*screen, row)->accessoryType(), TableViewCell::Accessory::DisclosureIndicator);
                EXPECT_EQ(screen->m_ctrlTable->rectForRowAtIndexPath({0, row}).height(), 90);
            }
            settle();
            nav()->popViewControllerAnimated(false);
        }
    }
}

TEST_F(ExerciseListViewControllerTest, IconsLoadForAWindowAroundTheFirstVisibleRow)
{
    makeBundle(60);
    launch();
    // A tall window: more rows show than the window of icons reaches (row 10).
    app->window()->resize(Device::windowWidth(), 1600);
    ExerciseListViewController* screen = open(1);
    ASSERT_NE(screen, nullptr);
    settle();
    const QList<int> visible = visibleRows(*screen);
    // Guarantees that rows 11 and 12 at least are visible beyond the window of icons, so the
    // comparison below also proves that something was left unloaded.
    ASSERT_GT(visible.size(), 12);
    QList<int> window;
    for (int row = 0; row <= 10; ++row)
        window << row;
    EXPECT_EQ(rowsWithIcons(*screen), window); // the rows below keep spinning
    // Row 4 was painted with red 4 * 4 = 16, so this shows that an icon lands in the row it was
    // loaded for.
    EXPECT_EQ(cell(*screen, 4)->m_ctrlImage->image().toImage().pixelColor(5, 5), QColor(16, 100, 200));

    // Far down: the old rows leave the preloader; back up, they spin until their new load ends.
    screen->m_ctrlTable->setContentOffsetY(25 * 90);
    settle();
    // Rows are 90 high, so an offset of 25 * 90 = 2250 puts row 25 at the top. The window again
    // runs from the first visible row to ten rows further.
    EXPECT_EQ(visibleRows(*screen).first(), 25);
    EXPECT_EQ(rowsWithIcons(*screen).size(), 11); // 25..35
    EXPECT_TRUE(screen->m_ImagePreloader->getPreLoadedImage(3).isNull());
    screen->m_ctrlTable->setContentOffsetY(0);
    // Must stay ahead of settle(). A worker may already have decoded an icon, but its hand-back
    // needs the main loop, which has not run since the scroll, so the result does not depend on
    // timing.
    EXPECT_TRUE(rowsWithIcons(*screen).isEmpty()); // spinning until the hand-back
    settle();
    EXPECT_EQ(rowsWithIcons(*screen), window);
}

TEST_F(ExerciseListViewControllerTest, IconNamesAreTrimmedAndAMissingIconShowsTheErrorImage)
{
    // Rows 1 and 2 name real icons wrapped in blanks, tabs and line breaks. Row 3 names a file
    // that does not exist, and row 4 climbs two levels up from the images folder, which leads out
    // of the bundle.
    makeBundle(5, {{1, QStringLiteral("  icon_01.png \n")},
                   {2, QStringLiteral("\ticon_02.png\r\n")},
                   {3, QStringLiteral("no_such_icon.png")},
                   {4, QStringLiteral("../../Exercise.sql")}});
    // Comes after makeBundle(), which would otherwise write the real picture over it. Row 0 still
    // has a valid name and an existing file, so it is the decoding that fails and not the lookup.
    writeFile(QStringLiteral("bundle/images/icon_00.png"),
              QByteArray("this file is no picture at all, just words"));
    launch();
    ExerciseListViewController* screen = open(1);
    ASSERT_NE(screen, nullptr);
    const QString images = Bundle::main().root() + QStringLiteral("/images/");
    EXPECT_EQ(screen->fileForLoadingAtIndex(1), images + QStringLiteral("icon_01.png"));
    EXPECT_EQ(screen->fileForLoadingAtIndex(2), images + QStringLiteral("icon_02.png"));
    EXPECT_EQ(screen->fileForLoadingAtIndex(3), images + QStringLiteral("ImageError.png"));
    EXPECT_EQ(screen->fileForLoadingAtIndex(4),
              images + QStringLiteral("ImageError.png")); // stays in the bundle
    // The list has rows 0 to 4. An index past the end gives an empty path, not the error image.
    EXPECT_EQ(screen->fileForLoadingAtIndex(7), QString());
    settle();
    // The undecodable icon keeps its spinner; the others show, the error image included.
    EXPECT_EQ(rowsWithIcons(*screen), (QList<int>{1, 2, 3, 4}));
    const QImage error = cell(*screen, 3)->m_ctrlImage->image().toImage();
    EXPECT_EQ(error.size(), QImage(images + QStringLiteral("ImageError.png")).size());

    // Without the error image too, a row with a missing icon gets no load and spins.
    QFile::remove(images + QStringLiteral("ImageError.png"));
    // The same call returned the error image's path earlier in this test, so the lookup checks the
    // disk anew and does not remember its answer.
    EXPECT_EQ(screen->fileForLoadingAtIndex(3), QString());
}

TEST_F(ExerciseListViewControllerTest, RowsOpenTheExercisePageOrItsResults)
{
    launch();
    g_iGender = 1;
    ExerciseListViewController* catalogue = open(1);
    ASSERT_NE(catalogue, nullptr);
    catalogue->m_ctrlTable->selectRowAtIndexPath({0, 2});
    // Lets the animated push finish before the top controller is read.
    advance(1);
    auto* page = dynamic_cast<ExerciseDetailViewController*>(nav()->topViewController());
    ASSERT_NE(page, nullptr);
    // The page refers to the list's own record. The list stays below it on the navigation stack
    // and so keeps that record alive.
    EXPECT_EQ(page->m_ImageCellInfo, catalogue->m_arrRecords[2].get());
    EXPECT_EQ(page->m_ctrlLblName->text(), catalogue->m_arrRecords[2]->m_ExerciseInfo->m_strName);
    // A row of -1 stands for no selection: the list has cleared it by the time the page is open.
    EXPECT_EQ(catalogue->m_ctrlTable->indexPathForSelectedRow().row, -1);
    page->m_ctrlBtnBack->click();
    advance(1);

    catalogue->backButton->click();
    advance(1);
    ExerciseListViewController* results = open(2);
    results->m_ctrlTable->selectRowAtIndexPath({0, 3});
    advance(1);
    auto* detail = dynamic_cast<ExerciseResultDetailViewController*>(nav()->topViewController());
    ASSERT_NE(detail, nullptr);
    // The results page is handed the exercise's id, where the exercise page gets the whole record.
    EXPECT_EQ(detail->m_iExerciseId, results->m_arrRecords[3]->m_ExerciseInfo->m_iId);
    nav()->popViewControllerAnimated(false);

    // Any other type opens nothing.
    results->m_iType = 3;
    // The type was changed on a screen already built, so it is consulted when a row is selected
    // and not just when the view loads.
    results->m_ctrlTable->selectRowAtIndexPath({0, 0});
    advance(1);
    EXPECT_EQ(nav()->topViewController(), results);
    settle();
}

TEST_F(ExerciseListViewControllerTest, BackWhileIconsLoadLeavesAtOnceAndLateLoadsTouchNothing)
{
    makeBundle(30);
    launch();
    // There are two ways out: the screen's own button, and a pop from outside that does not pass
    // through the button's handler. Both have to release the screen and leave the late loads
    // without effect.
    for (const bool backButton : {true, false}) {
        ExerciseListViewController* screen = open(1);
        ASSERT_NE(screen, nullptr);
        Gate gate;
        // Loads started by the scroll below wait at the gate. The lambda refers to the local gate,
        // so they must end within this pass of the loop; gate.open() and settle() see to that.
        screen->m_ImagePreloader->setDecoder([&gate](const QString& path) { return gate.decode(path); });
        screen->m_ctrlTable->setContentOffsetY(18 * 90); // loads that stay running
        // Without a load in flight the checks on late ends would pass without testing anything.
        ASSERT_GT(WorkQueue::operationsInFlight(), 0);
        // Neither of these keeps its object alive. The weak pointer therefore shows whether anyone
        // else still owns the preloader.
        std::weak_ptr<ImagePreloader> preloader = screen->m_ImagePreloader;
        QPointer<TableView> table = screen->m_ctrlTable;
        if (backButton) {
            screen->backButton->click();
            EXPECT_EQ(table->numberOfSections(), 0); // no rows while it leaves
            // With no delegate, a load that ends has nobody to report to, even while the leaving
            // screen still exists.
            EXPECT_EQ(screen->m_ImagePreloader->delegate(), nullptr);
        } else {
            nav()->popViewControllerAnimated(true); // as the two-pane menu replacing its pane
        }
        // The pop releases the screen, so `screen` must not be used from here on; the rest goes
        // through the weak pointer and the queue.
        advance(1);
        EXPECT_EQ(nav()->viewControllers().size(), 1u); // gone at once, and released
        EXPECT_FALSE(preloader.expired());              // the running loads keep the preloader
        // Opening the gate comes after the check that the preloader is still alive. Once the loads
        // have ended, nothing holds it and it has to be gone.
        gate.open();
        settle(); // the late ends reach nobody
        EXPECT_TRUE(preloader.expired());
        EXPECT_EQ(WorkQueue::operationsInFlight(), 0);
    }
}

TEST_F(ExerciseListViewControllerTest, OnThePadOnlyTheResultsListKeepsItsBackButton)
{
    // Set before launch(), so that the screens are built for the pad.
    Device::setIdiom(Device::Idiom::Pad);
    launch();
    EXPECT_TRUE(open(1)->backButton->isHidden());
    EXPECT_FALSE(open(2)->backButton->isHidden());
    settle();
}

TEST_F(ExerciseListViewControllerTest, AnUnreadableExerciseDatabaseGivesAnEmptyList)
{
    privateBundle();
    writeFile(QStringLiteral("bundle/Exercise.sql"), QByteArray("not a database, these are words\n"));
    launch();
    ExerciseListViewController* screen = open(2);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->m_ctrlTable->numberOfRowsInSection(0), 0);
    // No rows means no icons to load, so the queue is expected to be idle here without a settle().
    EXPECT_TRUE(screen->m_ImagePreloader->loadedImages().empty());
    EXPECT_EQ(WorkQueue::operationsInFlight(), 0);
}

TEST_F(ExerciseListViewControllerTest, InALargeWindowTheRowsKeepACentredColumn)
{
    for (const Device::Idiom idiom : {Device::Idiom::Phone, Device::Idiom::Pad}) {
        for (const int type : {1, 2}) {
            Device::setIdiom(idiom);
            // Four combinations run in one test; the trace tells which of them a failure belongs
            // to.
            SCOPED_TRACE(idiomName().toStdString() + " list " + std::to_string(type));
            launch();
            ExerciseListViewController* screen = open(type);
            ASSERT_NE(screen, nullptr);
            // Comes before the visible rows are collected, because a larger window can show more
            // of them and their cells have to be measured in the new layout.
            shots::resizeWindow(screen->view()->window(), shots::kLargeWindow);
            QList<QWidget*> inside{screen->m_ctrlLblTitle, screen->m_ctrlTable};
            const QList<IndexPath> visible = screen->m_ctrlTable->indexPathsForVisibleRows();
            ASSERT_FALSE(visible.isEmpty());
            for (const IndexPath& path : visible)
                inside << screen->m_ctrlTable->cellForRowAtIndexPath(path);
            expectCentredColumn(screen->view()->findChild<QWidget*>(QStringLiteral("column")), inside);
            settle();
            // The application is shared, so it is reset before the next pass launches it with
            // another idiom or type.
            Application::shared().resetForTesting();
        }
    }
}

// Pictures for a person to look at: MIDLINE_SHOTS=/tmp/shots test_results --gtest_filter=*Png*
TEST_F(ExerciseListViewControllerTest, RendersToPng)
{
    for (const Device::Idiom idiom : {Device::Idiom::Phone, Device::Idiom::Pad}) {
        Device::setIdiom(idiom);
        launch();
        g_iGender = 1;
        ExerciseListViewController* catalogue = open(1);
        settle();
        shoot(*catalogue, QStringLiteral("ExerciseListViewController_catalogue"));
        // Rows still loading: scrolled on, before the new loads end.
        catalogue->m_ctrlTable->setContentOffsetY(11 * 90);
        // Row 11 lies just past the opening window of rows 0 to 10, so its icon has not been
        // handed back yet. The shot has to be taken before settle(), or the spinners would be
        // gone.
        shoot(*catalogue, QStringLiteral("ExerciseListViewController_catalogue_loading"));
        settle();
        nav()->popViewControllerAnimated(false);
        ExerciseListViewController* screen = open(2);
        settle();
        shoot(*screen, QStringLiteral("ExerciseListViewController_results"));
        screen->m_ctrlTable->selectRowAtIndexPath({0, 1});
        advance(1);
        if (auto* detail = dynamic_cast<ExerciseResultDetailViewController*>(nav()->topViewController()))
            shoot(*detail, QStringLiteral("ExerciseResultDetailViewController_empty"));
        // The first pop leaves the results page, the second the list beneath it.
        nav()->popViewControllerAnimated(false);
        nav()->popViewControllerAnimated(false);
        screen = open(1);
        settle();
        screen->m_ctrlTable->selectRowAtIndexPath({0, 0});
        advance(1);
        shoot(*nav()->topViewController(), QStringLiteral("ExerciseDetailViewController"));
        Application::shared().resetForTesting();
    }
}

} // namespace
