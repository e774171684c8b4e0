// Benchmarks of the results: the result detail's statistics and the chart's day sums against the
// same statements run by the sqlite3 shell on the same file. Prints rows of bench/run's table.
#include "app/ExercisesAppDelegate.h"
#include "app/ViewClasses.h"
#include "data/ExerciseResultUtility.h"
#include "data/Globals.h"
#include "data/PlotData.h"
#include "data/UserDatabase.h"
#include "platform/Application.h"
#include "platform/Bundle.h"
#include "platform/TableView.h"
#include "platform/WorkQueue.h"
#include "results/BackgroundImageLoad.h"
#include "results/ExerciseListViewController.h"
#include "results/ImagePreloader.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QTime>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <sqlite3.h>
#include <vector>

namespace {

// Rows go round the exercises in turn, so the measured one gets rows 1, 19, 37 and so on: 5,556 of
// the 100,000.
constexpr int kRows = 100000;
constexpr int kExercises = 18;
constexpr int kMeasured = 1;

void row(const char* name, double value, const char* goal = "")
{
    std::printf("%-52s %12.3f %12s\n", name, value, goal);
}

// Prints how many times the shell's time ours is: 3 ms against 2 ms gives 1.50x. A shell time of
// zero prints 0.00x instead of dividing by it.
void ratioRow(const char* name, double ours, double shell, const char* goal)
{
    char value[32];
    std::snprintf(value, sizeof value, "%.2fx", shell > 0 ? ours / shell : 0.0);
    std::printf("%-52s %12s %12s\n", name, value, goal);
}

// Returns the middle of the sorted times, index 5 of 11 or 15 of 31. At least one run is needed,
// as an empty list has no middle.
template <typename F> double medianMs(int runs, F&& f)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        f();
        times.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// Several years of daily sessions over the whole catalogue, a few results a day.
void fillUserDatabase(const QString& path)
{
    UserDatabase::ensureSchema(path);
    sqlite3* db = nullptr;
    sqlite3_open(path.toUtf8().constData(), &db);
    // All rows go into one transaction, which spares a commit for each.
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO Achievement VALUES (NULL, ?, ?, ?, ?)", -1, &st, nullptr);
    const QDate start(2019, 1, 1);
    for (int i = 0; i < kRows; ++i) {
        // Sixty rows a day spread the results over 1,667 days, from 2019-01-01 to 2023-07-25. With
        // 18 exercises, each has three or four results a day, so the day sums really have
        // something to add up.
        const QByteArray date = start.addDays(i / 60).toString(QStringLiteral("yyyy-MM-dd")).toLatin1();
        const QByteArray time =
            QTime(6 + (i % 14), (i * 7) % 60).toString(QStringLiteral("HH:mm")).toLatin1();
        sqlite3_bind_int(st, 1, i % kExercises);
        // SQLite copies the text, since the byte arrays are gone after this round.
        sqlite3_bind_text(st, 2, date.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 3, time.constData(), -1, SQLITE_TRANSIENT);
        // Values run from 1 to 99 and jump about instead of rising with the date: row 1 gives 14,
        // row 19 gives 50. The minimum and maximum are thus not simply the first and last rows.
        sqlite3_bind_int(st, 4, 1 + (i * 13) % 99);
        sqlite3_step(st);
        // Without the reset the next row's values could not be bound.
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

// The shell's time for the statements on the file: one process, as a person would run them.
double shellMs(const QString& shell, const QString& path, const QByteArray& statements, int runs)
{
    // The time covers the start of the process, the statements and its exit, so a shell figure is
    // never the bare query time.
    return medianMs(runs, [&] {
        QProcess process;
        process.start(shell, {QStringLiteral("-batch"), path});
        process.write(statements);
        // Closing the input tells the shell that no more statements come. Without it the shell
        // would keep reading and the wait below, which has no time limit, would not end.
        process.closeWriteChannel();
        process.waitForFinished(-1);
        process.readAllStandardOutput();
    });
}

// The app steps each statement once; LIMIT 1 lets the shell stop as early (and sort only the top).
QByteArray statisticsStatements(int id)
{
    // The seven statements stand in the same order as the reads in resultDetailStatistics: last
    // date, first result, minimum, maximum, average, total, last result. A read added or dropped
    // there needs the same change here, or the ratio compares unlike work.
    const QByteArray n = QByteArray::number(id);
    return "SELECT ExerciseDate from Achievement where ExerciseId = " + n +
           "  order by ExerciseDate DESC, ExerciseTime DESC LIMIT 1;\n"
           "SELECT Achieved from Achievement where ExerciseId=" +
           n +
           " order by ExerciseDate ASC, ExerciseTime ASC LIMIT 1;\n"
           "SELECT Achieved from Achievement where ExerciseId=" +
           n +
           " order by Achieved ASC LIMIT 1;\n"
           "SELECT Achieved from Achievement where ExerciseId=" +
           n +
           " order by Achieved DESC LIMIT 1;\n"
           "SELECT avg(Achieved) from Achievement where ExerciseId=" +
           n + ";\nSELECT sum(Achieved) from Achievement where ExerciseId=" + n +
           ";\nSELECT Achieved from Achievement where ExerciseId=" + n +
           " order by ExerciseDate DESC, ExerciseTime DESC LIMIT 1;\n";
}

// Makes the seven reads that the shell's statements mirror. The percentage needs no statement of
// its own: it is worked out from the first result, already read, and the last one.
void resultDetailStatistics(int id)
{
    const QString date = ExerciseResultUtility::getLastCompletedDate(id);
    const QString first = ExerciseResultUtility::getFirstCompletedReps(id);
    const QString min = ExerciseResultUtility::getMinimumReps(id);
    const QString max = ExerciseResultUtility::getMaximumReps(id);
    const QString avg = ExerciseResultUtility::getAverageReps(id);
    const QString total = ExerciseResultUtility::getTotalReps(id);
    const QString percent =
        ExerciseResultUtility::getPercentImprovement(first, ExerciseResultUtility::getLastCompletedReps(id));
    Q_UNUSED(date);
    Q_UNUSED(min);
    Q_UNUSED(max);
    Q_UNUSED(avg);
    Q_UNUSED(total);
    Q_UNUSED(percent);
}

// A bundle for the catalogue: the real one's layouts and strings, an exercise database listing
// `rows` exercises, and a 512 by 512 icon of its own for each.
QString makeCatalogueBundle(const QString& folder, int rows)
{
    const QString source = QStringLiteral(MIDLINE_BENCH_BUNDLE);
    QDirIterator it(source, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        // The path relative to the source keeps the folder tree, and the folders are made first
        // because QFile::copy doesn't create them.
        const QString target = folder + QLatin1Char('/') + QDir(source).relativeFilePath(file);
        QDir().mkpath(QFileInfo(target).path());
        QFile::copy(file, target);
    }
    const QString db = folder + QStringLiteral("/Exercise.sql");
    // The copied database goes away, so that the tables below are created in an empty file and
    // don't clash with existing ones.
    QFile::remove(db);
    sqlite3* handle = nullptr;
    sqlite3_open(db.toUtf8().constData(), &handle);
    // The batch ends with BEGIN, so the inserts of the loop share one transaction until the COMMIT
    // after it.
    sqlite3_exec(
        handle,
        "CREATE TABLE exercise (exercise_id INTEGER PRIMARY KEY, name TEXT, description TEXT, image1 TEXT, "
        "image2 TEXT, unit TEXT, image3 TEXT); CREATE TABLE List (id INTEGER PRIMARY KEY, Locked TEXT, Icon "
        "TEXT);"
        "CREATE TABLE ListF (id INTEGER PRIMARY KEY, Locked TEXT, Icon TEXT); BEGIN",
        nullptr, nullptr, nullptr);
    for (int i = 0; i < rows; ++i) {
        const QString icon = QStringLiteral("bench_icon_%1.png").arg(i, 4, 10, QLatin1Char('0'));
        QImage image(512, 512, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        // Hue, circle and line each repeat with their own period (360, 50 and 200), so the whole
        // picture repeats only after 1,800 rows. Every icon in a catalogue of up to 1,000 is
        // therefore different.
        painter.setBrush(QColor::fromHsv(i * 37 % 360, 180, 230));
        painter.drawEllipse(QRectF(40 + i % 50, 40, 430 - i % 50, 430));
        painter.setPen(QPen(Qt::white, 18));
        painter.drawLine(QPointF(100, 400 - i % 200), QPointF(420, 120 + i % 200));
        // The painter must let go of the image before it is saved.
        painter.end();
        image.save(folder + QStringLiteral("/images/") + icon, "PNG", 90);
        // Each arg() fills the lowest number left, wherever it occurs. Row 7 gets id 7 in all
        // three tables, the name "Exercise 0007" and the icon bench_icon_0007.png in both lists.
        const QByteArray sql =
            QStringLiteral("INSERT INTO exercise VALUES (%1, 'Exercise %2', 'About it.', 'crunch_1', "
                           "'crunch_2', 'reps', ''); INSERT INTO List VALUES (%1, '0', '%3'); "
                           "INSERT INTO ListF VALUES (%1, '0', '%3');")
                .arg(i)
                .arg(i, 4, 10, QLatin1Char('0'))
                .arg(icon)
                .toUtf8();
        sqlite3_exec(handle, sql.constData(), nullptr, nullptr, nullptr);
    }
    sqlite3_exec(handle, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(handle);
    return folder;
}

// Times every event the main thread handles (outermost only): the longest is the longest stretch
// in which the main thread could not answer anything else.
class BenchApplication : public QApplication
{
public:
    using QApplication::QApplication;
    // Static, so that scrollCatalogue can clear and read it without holding the application
    // object.
    static inline double longestEventMs = 0;
    bool notify(QObject* receiver, QEvent* event) override
    {
        // A handler may send further events, which come back through here before it returns. Their
        // time is already part of the outer event's, so only the outermost call is timed and the
        // inner ones just keep the depth right.
        if (m_depth++ > 0) {
            const bool handled = QApplication::notify(receiver, event);
            --m_depth;
            return handled;
        }
        QElapsedTimer t;
        t.start();
        const bool handled = QApplication::notify(receiver, event);
        longestEventMs = std::max(longestEventMs, double(t.nsecsElapsed()) / 1e6);
        --m_depth;
        return handled;
    }

private:
    int m_depth = 0;
};

// The stall is the longest single event of any kind, while the frame figures cover only the scroll
// step and repaint. A stall well above the longest frame thus points to work outside the
// scrolling.
struct ScrollResult
{
    double longestStallMs = 0;
    double longestFrameWorkMs = 0;
    double p99FrameWorkMs = 0;
    int frames = 0;
    int decodes = 0;
    int decodesOnMain = 0;
};

// Scrolls the catalogue from top to bottom at a fast swipe's speed on the real event loop, one
// step and one paint per frame, while the icons load.
ScrollResult scrollCatalogue(int rows)
{
    ScrollResult result;
    QWidget window;
    window.resize(390, 844);
    auto screen = std::make_shared<ExerciseListViewController>();
    screen->setM_iType(1);
    QWidget* view = screen->view();
    view->setParent(&window);
    view->setGeometry(window.rect());
    window.show();
    QCoreApplication::processEvents();

    // Atomic because the decoder may run on worker threads while the main thread scrolls.
    std::atomic<int> decodes{0};
    std::atomic<int> onMain{0};
    QThread* mainThread = QThread::currentThread();
    // Set before viewDidAppear, so that loads begun there are counted too. The lambda refers to
    // locals of this function, which is why the work queue is finished before they go out of
    // scope.
    screen->m_ImagePreloader->setDecoder([&](const QString& path) {
        ++decodes;
        if (QThread::currentThread() == mainThread)
            ++onMain;
        const QImage image = BackgroundImageLoad::loadInstantlyWithContentsOfFile(path);
        // An image that the app's loader returns as null is read by Qt instead, within the same
        // counted decode.
        return image.isNull() ? QImage(path) : image;
    });
    screen->viewDidAppear(false);

    std::vector<double> frameWork;
    // Cleared after the screen is built, so that its construction doesn't count as a stall.
    BenchApplication::longestEventMs = 0;

    TableView* table = screen->m_ctrlTable;
    // The offset at which the last row meets the table's lower edge, so the scroll ends there and
    // not a screen too far.
    const int end = rows * ExerciseListViewController::kRowHeight - table->height();
    // With a frame every 16 ms this makes about 7,500 points a second.
    constexpr int kStep = 120; // points per frame: a fast swipe
    QTimer frame;
    // Qt's default timers may be off by about 5 percent of the interval; the precise type keeps
    // the frames closer to 16 ms.
    frame.setTimerType(Qt::PreciseTimer);
    frame.setInterval(16);
    QObject::connect(&frame, &QTimer::timeout, &window, [&] {
        QElapsedTimer work;
        work.start();
        // The last step is cut to the end offset, so the test below is met exactly there: from 50
        // points before the end it moves 50, not 120.
        table->setContentOffsetY(std::min(end, table->contentOffsetY() + kStep));
        // repaint() paints before it returns, so the cost falls inside this frame's time; update()
        // would leave it to a later event.
        window.repaint();
        frameWork.push_back(double(work.nsecsElapsed()) / 1e6);
        ++result.frames;
        if (table->contentOffsetY() >= end) {
            frame.stop();
            // Let the last loads end before leaving.
            QTimer::singleShot(500, &window, [] { QCoreApplication::quit(); });
        }
    });
    frame.start();
    QCoreApplication::exec();
    // Read before the clean-up, whose work is no part of scrolling.
    result.longestStallMs = BenchApplication::longestEventMs;
    std::sort(frameWork.begin(), frameWork.end());
    if (!frameWork.empty()) {
        result.longestFrameWorkMs = frameWork.back();
        // Of 200 sorted frames this takes index 198, the second longest, so a single outlier shows
        // in the longest figure but not here. The min keeps the index inside the list.
        result.p99FrameWorkMs = frameWork[std::min(frameWork.size() - 1, frameWork.size() * 99 / 100)];
    }
    screen->cleanUp();
    // The counts are read only after the queue's work is finished, so that late decodes are
    // included.
    WorkQueue::finishAll();
    result.decodes = decodes;
    result.decodesOnMain = onMain;
    return result;
}

} // namespace

int main(int argc, char** argv)
{
    // This class has to be the application object, because the stall figures come from its
    // notify().
    BenchApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false")); // the app's debug log
    const bool quick = argc > 1 && QByteArray(argv[1]) == "--quick";
    const int runs = quick ? 11 : 31;
    Bundle::main().setRoot(QStringLiteral(MIDLINE_BENCH_BUNDLE));
    QTemporaryDir dir;
    const QString userDb = dir.path() + QStringLiteral("/UserData.sql");
    fillUserDatabase(userDb);

    auto delegate = std::make_shared<ExercisesAppDelegate>();
    Application::shared().setDelegateForTesting(delegate);
    delegate->setUserDataDBPath(userDb);

    // Empty when sqlite3 isn't on the search path; the comparisons are then replaced by one row
    // saying so, and our own times still print.
    const QString shell = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    const double stats = medianMs(runs, [] { resultDetailStatistics(kMeasured); });
    const double chart = medianMs(runs, [] { PlotData::loadData(kMeasured); });
    row("result detail statistics, 100,000 rows (ms)", stats);
    row("chart loadData, 100,000 rows (ms)", chart);
    if (shell.isEmpty()) {
        std::printf("%-52s %12s %12s\n", "sqlite3 shell comparisons", "no sqlite3", "");
    } else {
        const double shellStats = shellMs(shell, userDb, statisticsStatements(kMeasured), runs);
        // Gives one sum for each day in date order, the counterpart of the chart's loadData for
        // the same exercise.
        const QByteArray daySums = "SELECT ExerciseDate, sum(Achieved) from Achievement where ExerciseId=" +
                                   QByteArray::number(kMeasured) +
                                   " group by ExerciseDate order by ExerciseDate;\n";
        const double shellChart = shellMs(shell, userDb, daySums, runs);
        row("  the same statements in the sqlite3 shell (ms)", shellStats);
        ratioRow("result detail statistics / sqlite3 shell", stats, shellStats, "<= 2.0x");
        row("  the same statement in the sqlite3 shell (ms)", shellChart);
        ratioRow("chart loadData / sqlite3 shell", chart, shellChart, "<= 2.0x");
    }

    const int catalogueRows = quick ? 300 : 1000;
    QTemporaryDir bundleDir;
    // The bundle is switched only after the statistics rows are done. Its temporary folder belongs
    // to main, so it lasts through the whole scroll.
    Bundle::main().setRoot(makeCatalogueBundle(bundleDir.path(), catalogueRows));
    registerViewClasses(); // the compiled layouts the catalogue is built from
    g_iGender = 1;
    const ScrollResult scroll = scrollCatalogue(catalogueRows);
    char name[96];
    std::snprintf(name, sizeof name, "catalogue scroll, %d rows of 512x512 icons:", catalogueRows);
    std::printf("%-52s %12s %12s\n", name, "", "");
    row("  longest main-thread stall, any event (ms)", scroll.longestStallMs, "<= 16");
    row("  frame's scroll and paint, 99th percentile (ms)", scroll.p99FrameWorkMs, "<= 16");
    row("  frame's scroll and paint, longest (ms)", scroll.longestFrameWorkMs, "<= 16");
    // Counts go through the same row function as times, so 300 frames print as 300.000.
    row("  frames", scroll.frames);
    row("  icons decoded", scroll.decodes);
    row("  icons decoded on the main thread", scroll.decodesOnMain, "0");
    return 0;
}
