/*
 * Checks how image loads are kept in a window of rows around the list's current row. A Recorder
 * plays the list: it answers each request for a file and notes each report. A load has two stages,
 * work on WorkQueue and then a hand-back through RunLoop::main(), so tests run the two in that
 * order, with settle() or step by step to look in between. Entries are added and dropped before
 * preloadNeededImages returns, so entryRows() can be read straight after it.
 */
#include "platform/Log.h"
#include "platform/RunLoop.h"
#include "platform/WorkQueue.h"
#include "results/ImagePreloader.h"
#include "results/ImagePreloaderDelegate.h"
#include "tests/support/TestEnvironment.h"

#include <QHash>
#include <QImage>
#include <QSet>
#include <QThread>
#include <mutex>
#include <vector>

namespace {

// A snapshot taken inside the callback, because the preloader's entries can change afterwards.
// Whole lists of these are compared, so the order of reports counts too.
struct Report
{
    int row;
    bool ready;
    bool hasImage;
    bool foundByRow; // what the list would show if it asked by row now
    bool operator==(const Report& o) const
    {
        return row == o.row && ready == o.ready && hasImage == o.hasImage && foundByRow == o.foundByRow;
    }
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in Report's namespace.
// Without it a failed comparison would print raw bytes.
void PrintTo(const Report& r, std::ostream* os)
{
    *os << "{row " << r.row << (r.ready ? " ready" : " loading") << (r.hasImage ? " image" : " none")
        << (r.foundByRow ? " found" : " not found") << "}";
}

// The list: names a file per row (or none) and records every report.
class Recorder : public ImagePreloaderDelegate
{
public:
    QHash<int, QString> files;
    // Grows in the order of the requests and also takes rows that have no file. Tests clear it to
    // see what a single pass asks for.
    QList<int> asked;
    QList<Report> reports;
    // Not owned. make() points it at the newest preloader, and onImageLoadingComplete reads
    // through it without a null check.
    ImagePreloader* preloader = nullptr;

    QString fileForLoadingAtIndex(int row) override
    {
        asked << row;
        // A row missing from the hash gives a null QString, which stands for "no file".
        return files.value(row);
    }
    void onImageLoadingComplete(LoadedImage& record) override
    {
        // The lookup by row runs during the callback, so a record already dropped from the window
        // gives foundByRow false even though it carries its image.
        reports << Report{record.m_iParentIndex, record.m_bReady, !record.m_oImage.isNull(),
                          !preloader->getPreLoadedImage(record.m_iParentIndex).isNull()};
    }
};

// Both ends are included: range(4, 10) holds seven rows. A first above last gives an empty list.
QList<int> range(int first, int last)
{
    QList<int> rows;
    for (int i = first; i <= last; ++i)
        rows << i;
    return rows;
}

class ImagePreloaderTest : public TestEnvironment
{
protected:
    void SetUp() override
    {
        TestEnvironment::SetUp();
        QImage picture(24, 16, QImage::Format_RGB32);
        picture.fill(QColor(200, 120, 40));
        goodFile = home() + QStringLiteral("/icon.png");
        // A fatal failure here makes GoogleTest skip the test body, so no test runs without its
        // picture.
        ASSERT_TRUE(picture.save(goodFile));
        junkFile = writeFile(QStringLiteral("junk.png"),
                             QByteArray("this is no image at all, only text in a png's name"));
        // Rows 0 to 199 share one good file. Tests that need a failing row replace or remove only
        // that row.
        for (int row = 0; row < 200; ++row)
            list.files.insert(row, goodFile);
        preloader = make();
    }
    void TearDown() override
    {
        // Loads can hold their own reference to the preloader, so the queue is finished before
        // this one is released and the base class tears down.
        WorkQueue::finishAll();
        preloader.reset();
        TestEnvironment::TearDown();
    }

    // The defaults give a window of 17 rows: 6 before, the current one and 10 after.
    std::shared_ptr<ImagePreloader> make(int before = 6, int after = 10)
    {
        std::shared_ptr<ImagePreloader> p = ImagePreloader::create();
        p->initCtrl();
        p->setDelegate(&list);
        p->setM_iMaxLoadedImagesBefore(before);
        p->setM_iMaxLoadedImagesAfter(after);
        list.preloader = p.get();
        return p;
    }

    // Lets every load in flight end and hands it back, as the main loop would.
    static void settle()
    {
        // Worker first, then the hand-backs it has queued. The last wait covers work that ends
        // only once the hand-back has run.
        WorkQueue::waitUntilIdle();
        RunLoop::main().runPending();
        WorkQueue::waitUntilIdle();
    }

    // Rows come in the container's own order, so comparing them with an ascending range checks the
    // order as well.
    QList<int> entryRows() const
    {
        QList<int> rows;
        for (const auto& record : preloader->loadedImages())
            rows << record->m_iParentIndex;
        return rows;
    }

    // Declared before the preloader and therefore destroyed after it, since the preloader is given
    // a pointer to this object.
    Recorder list;
    std::shared_ptr<ImagePreloader> preloader;
    QString goodFile;
    QString junkFile;
};

// The window is current - before to current + after, cut to 0 and count - 1. Row 95 of 100 gives
// 89 to 105, cut to 89 to 99.
TEST_F(ImagePreloaderTest, TheWindowRunsFromBeforeToAfterTheCurrentRowWithinTheList)
{
    struct Case
    {
        int before, after, current, count;
        QList<int> rows;
    };
    const QList<Case> cases{
        {6, 10, 20, 100, range(14, 30)},
        {6, 10, 2, 100, range(0, 12)},   // starts at row 0
        {6, 10, 95, 100, range(89, 99)}, // ends at the last row
        {6, 0, 10, 100, range(4, 10)},   // an after-count of 0 ends at the current row
        {1, 1, 0, 1, {0}},
        {6, 10, 0, 0, {}}, // no rows: nothing is loaded
        {6, 10, 3, 5, range(0, 4)},
    };
    for (const Case& c : cases) {
        // A new preloader for each case, so no entry of the previous case can hide a missing
        // request.
        preloader = make(c.before, c.after);
        list.asked.clear();
        preloader->preloadNeededImages(c.current, c.count);
        // As std::vector: QList's == hands memcmp a null pointer for two empty lists.
        const std::vector<int> want(c.rows.begin(), c.rows.end());
        EXPECT_EQ(std::vector<int>(list.asked.begin(), list.asked.end()), want)
            << c.current << " of " << c.count;
        const QList<int> entries = entryRows();
        EXPECT_EQ(std::vector<int>(entries.begin(), entries.end()), want) << c.current << " of " << c.count;
        // The loads end while list.preloader still points at this case's preloader; the next
        // make() redirects it.
        settle();
    }
}

TEST_F(ImagePreloaderTest, ABeforeCountBelowOneLogsAndDoesNothing)
{
    // Fills rows 14 to 30 first, so that an unchanged entry list below proves something.
    preloader->preloadNeededImages(20, 100);
    settle();
    const QList<int> loaded = entryRows();
    // Zero is refused here, while an after-count of 0 is valid and ends the window at the current
    // row.
    for (int before : {0, -3}) {
        preloader->setM_iMaxLoadedImagesBefore(before);
        list.asked.clear();
        Log::Capture log;
        preloader->preloadNeededImages(60, 100); // would drop every entry and start others
        EXPECT_EQ(log.count(QStringLiteral("m_iMaxLoadedImagesBefore Not set")), 1);
        EXPECT_TRUE(list.asked.isEmpty());
        EXPECT_EQ(entryRows(), loaded);
    }
    EXPECT_EQ(WorkQueue::operationsInFlight(), 0);
}

TEST_F(ImagePreloaderTest, LoadsEndReadyOnTheMainThreadWithAFinishedBitmap)
{
    preloader->preloadNeededImages(0, 3);
    // Decoded or not on the worker, nothing is ready before the hand-back.
    WorkQueue::waitUntilIdle();
    for (int row : range(0, 2))
        EXPECT_TRUE(preloader->getPreLoadedImage(row).isNull()) << row;
    EXPECT_TRUE(list.reports.isEmpty());

    RunLoop::main().runPending();
    EXPECT_EQ(list.reports,
              (QList<Report>{{0, true, true, true}, {1, true, true, true}, {2, true, true, true}}));
    // The picture was saved as Format_RGB32, so this format shows that the bitmap was converted on
    // the way. PNG is lossless, which allows an exact colour check.
    const QImage image = preloader->getPreLoadedImage(1);
    EXPECT_EQ(image.format(), QImage::Format_ARGB32_Premultiplied);
    EXPECT_EQ(image.size(), QSize(24, 16));
    EXPECT_EQ(image.pixelColor(3, 3), QColor(200, 120, 40));
    // The count was 3, so row 3 lies past the end, although the list could name a file for it.
    EXPECT_TRUE(preloader->getPreLoadedImage(3).isNull());
}

TEST_F(ImagePreloaderTest, ASecondPassStartsNothingForRowsWithAnEntry)
{
    preloader->preloadNeededImages(20, 100);
    // A copy of the entries. Comparing it later compares record pointers, so new records for the
    // same rows would fail.
    const auto first = preloader->loadedImages();
    list.asked.clear();
    preloader->preloadNeededImages(20, 100); // still loading
    settle();
    preloader->preloadNeededImages(20, 100); // loaded
    EXPECT_TRUE(list.asked.isEmpty());
    EXPECT_EQ(preloader->loadedImages(), first);
    EXPECT_EQ(list.reports.size(), 17);

    // Moving by one row starts one load at the far end and drops one at the near end.
    preloader->preloadNeededImages(21, 100);
    // The window moves from 14..30 to 15..31, so only row 31 is asked for and row 14 goes.
    EXPECT_EQ(list.asked, QList<int>{31});
    EXPECT_EQ(entryRows(), range(15, 31));
}

TEST_F(ImagePreloaderTest, ARowThatLeavesWhileLoadingIsDroppedButStillReported)
{
    preloader->preloadNeededImages(0, 100);  // rows 0..10 start
    preloader->preloadNeededImages(40, 100); // before they end, the list has moved on
    EXPECT_EQ(entryRows(), range(34, 50));
    settle();
    // The windows 0..10 and 34..50 do not overlap, so the row number alone tells which pass a
    // report belongs to.
    QList<Report> dropped;
    for (const Report& r : list.reports) {
        if (r.row <= 10)
            dropped << r;
    }
    QList<Report> want;
    for (int row : range(0, 10))
        want << Report{row, true, true, false}; // ready, with its image, but no longer found by row
    EXPECT_EQ(dropped, want);
    // Every started load reports once, dropped or not: 11 from the first window and 17 from the
    // second.
    EXPECT_EQ(list.reports.size(), 11 + 17);
    EXPECT_TRUE(preloader->getPreLoadedImage(3).isNull());

    // Back in the window: a new record and a new load.
    list.asked.clear();
    list.reports.clear();
    preloader->preloadNeededImages(4, 100);
    EXPECT_EQ(list.asked, range(0, 14));
    EXPECT_EQ(entryRows(), range(0, 14));
    settle();
    EXPECT_FALSE(preloader->getPreLoadedImage(3).isNull());
}

TEST_F(ImagePreloaderTest, FilesThatGiveNoImageEndReadyWithoutOneAndAreNotRetried)
{
    // Three ways to have no image: a file that cannot be decoded, a path with no file, and no
    // path. The first two get an entry that ends ready but empty; the third gets no entry and no
    // report.
    list.files[1] = junkFile;
    list.files[2] = home() + QStringLiteral("/missing.png");
    list.files.remove(3); // the list has no file for this row
    preloader->preloadNeededImages(0, 5);
    settle();
    EXPECT_EQ(
        list.reports,
        (QList<Report>{
            {0, true, true, true}, {1, true, false, false}, {2, true, false, false}, {4, true, true, true}}));
    list.asked.clear();
    preloader->preloadNeededImages(0, 5);
    // An entry blocks a new request even when its load gave nothing. Row 3 has none, so each pass
    // asks again and picks up the file once the list names one.
    EXPECT_EQ(list.asked, QList<int>{3}); // only the row without an entry is asked again
    list.files[3] = goodFile;
    preloader->preloadNeededImages(0, 5);
    settle();
    EXPECT_FALSE(preloader->getPreLoadedImage(3).isNull());
    EXPECT_TRUE(preloader->getPreLoadedImage(1).isNull());
}

TEST_F(ImagePreloaderTest, WithoutADelegateNothingStartsAndNobodyIsTold)
{
    preloader->setDelegate(nullptr);
    preloader->preloadNeededImages(0, 5);
    EXPECT_TRUE(preloader->loadedImages().empty());

    preloader->setDelegate(&list);
    preloader->preloadNeededImages(0, 5);
    preloader->setDelegate(nullptr); // the list leaves while its loads run
    settle();
    EXPECT_TRUE(list.reports.isEmpty());
    // Checked first, because the loop below would pass on an empty list.
    ASSERT_EQ(preloader->loadedImages().size(), 5u);
    for (const auto& record : preloader->loadedImages())
        EXPECT_TRUE(record->m_bReady) << record->m_iParentIndex;
}

TEST_F(ImagePreloaderTest, ALoadKeepsThePreloaderAliveAfterItsOwnerLetGo)
{
    preloader->preloadNeededImages(0, 3);
    preloader->setDelegate(nullptr);
    // A weak pointer watches the object without keeping it alive.
    std::weak_ptr<ImagePreloader> watch = preloader;
    preloader.reset();
    WorkQueue::waitUntilIdle();
    // The worker is done, yet the hand-back waiting for the main loop still holds a reference.
    EXPECT_FALSE(watch.expired());
    RunLoop::main().runPending();
    WorkQueue::waitUntilIdle();
    EXPECT_TRUE(watch.expired());
    EXPECT_TRUE(list.reports.isEmpty());
}

TEST_F(ImagePreloaderTest, DecodingNeverRunsOnTheMainThread)
{
    std::mutex mutex;
    QSet<QThread*> threads;
    QStringList decoded;
    preloader->setDecoder([&](const QString& path) {
        // Decoders may run on several threads at once, so the shared set and list are guarded.
        // They are locals captured by reference, so settle() must come before the test returns.
        std::lock_guard<std::mutex> lock(mutex);
        threads.insert(QThread::currentThread());
        decoded << path;
        return QImage(8, 8, QImage::Format_ARGB32_Premultiplied);
    });
    list.files[5] = QStringLiteral("/five.png");
    preloader->preloadNeededImages(5, 8);
    settle();
    // Row 5 of 8 asks for 0..15, cut to 0..7: eight files.
    EXPECT_EQ(decoded.size(), 8);
    EXPECT_TRUE(decoded.contains(QStringLiteral("/five.png")));
    EXPECT_FALSE(threads.contains(QThread::currentThread()));
    EXPECT_EQ(list.reports.size(), 8);
}

} // namespace
