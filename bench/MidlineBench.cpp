// Midline's data-path benchmarks; prints rows of the table that bench/run starts.
#include "app/ExercisesAppDelegate.h"
#include "app/ViewClasses.h"
#include "data/Globals.h"
#include "data/SessionSelectorUtility.h"
#include "data/UserDatabase.h"
#include "data/Utility.h"
#include "platform/Application.h"
#include "platform/Bundle.h"
#include "platform/FolderMusicLibrary.h"
#include "platform/MediaPicker.h"
#include "platform/RunLoop.h"
#include "platform/Services.h"
#include "platform/TagModule.h"
#include "platform/Window.h"
#include "tests/support/SongFiles.h"
#include "workout/SessionSelectorViewController.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QListView>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <sqlite3.h>
#include <vector>

namespace {

void row(const char* name, double value, const char* goal = "")
{
    std::printf("%-52s %12.3f %12s\n", name, value, goal);
}

// Times each call of f on its own, sorts the times and returns the middle one, so a few slow
// rounds don't shift the result. The runs must be at least 1, since an empty list has no middle;
// an odd count has one true middle, such as index 10 of 21. The round's index goes to f so that it
// can vary its input.
template <typename F> double medianMs(int runs, F&& f)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        f(i);
        times.push_back(t.nsecsElapsed() / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// 100,000 results spread over every exercise and a few years, as a long-time user would have.
void fillUserDatabase(const QString& path, int rows)
{
    // The table has to exist before the INSERT below can be prepared.
    UserDatabase::ensureSchema(path);
    sqlite3* db = nullptr;
    sqlite3_open(path.toUtf8().constData(), &db);
    // One transaction holds all the inserts; without it SQLite would commit every row by itself,
    // which is far slower.
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO Achievement VALUES (NULL, ?, ?, ?, ?)", -1, &st, nullptr);
    const QDate start(2020, 1, 1);
    for (int i = 0; i < rows; ++i) {
        // Sixty rows share a day, so 100,000 rows cover 1,667 days, from 2020-01-01 to 2024-07-24.
        const QByteArray date = start.addDays(i / 60).toString(QStringLiteral("yyyy-MM-dd")).toLatin1();
        // Hours stay within 6 to 19 and minutes within 0 to 59, so the time is valid for every
        // row. Row 15 gives 07:45.
        const QByteArray time =
            QTime(6 + (i % 14), (i * 7) % 60).toString(QStringLiteral("HH:mm")).toLatin1();
        sqlite3_bind_int(st, 1, i % 30);
        // The byte arrays die at the end of each round, so SQLite is told to take its own copy of
        // the text.
        sqlite3_bind_text(st, 2, date.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 3, time.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(st, 4, 1 + i % 40);
        sqlite3_step(st);
        // A stepped statement must be reset before new values can be bound to it for the next row.
        sqlite3_reset(st);
    }
    // The statement goes before the connection, because sqlite3_close refuses to close while one
    // is still open.
    sqlite3_finalize(st);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

// The ticks of an exercise of `seconds` on the real run loop: how far the last one lands from
// `seconds` after the start.
double timerDriftMs(int seconds)
{
    // The result has a sign: a tenth tick at 10.012 s gives 12, one at 9.995 s gives -5. Errors of
    // single ticks don't add up here unless the timer itself lets them, as only the last tick is
    // compared with the start.
    QElapsedTimer clock;
    int ticks = 0;
    qint64 last = 0;
    std::shared_ptr<Timer> timer;
    clock.start();
    // The callback captures locals by reference, the timer's own pointer among them. That holds
    // because exec() below returns only after the last tick has invalidated the timer and asked to
    // quit.
    timer = Timer::scheduledTimer(1.0, true, [&] {
        last = clock.nsecsElapsed();
        if (++ticks == seconds) {
            timer->invalidate();
            QCoreApplication::quit();
        }
    });
    QCoreApplication::exec();
    return (last - qint64(seconds) * 1000000000LL) / 1e6;
}

// Opening the session selector over the bundle's 30 sessions, from its creation to the first paint
// of its view in a shown window.
class ScreenFirstPaint : public QObject
{
public:
    bool painted = false;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            painted = true;
        // The base class returns false, so the event still reaches the view and is really painted.
        return QObject::eventFilter(watched, event);
    }
};

double sessionSelectorFirstPaintMs()
{
    // The window is shown and its first events are handled before any clock starts, so the rounds
    // measure the screen and not the creation of a window.
    QWidget window;
    window.resize(390, 844);
    window.show();
    QCoreApplication::processEvents();
    return medianMs(21, [&](int) {
        ScreenFirstPaint watch;
        auto screen = std::make_shared<SessionSelectorViewController>();
        QWidget* view = screen->view();
        // The filter is in place before the view is shown, so the first paint can't slip by and
        // leave the loop below waiting.
        view->installEventFilter(&watch);
        view->setParent(&window);
        view->setGeometry(window.rect());
        view->show();
        while (!watch.painted)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        view->removeEventFilter(&watch);
    });
}

// A Music folder as a collector keeps it: artists with albums of tagged songs.
void fillMusicFolder(const QString& folder, int songs)
{
    // Twenty songs make an artist and ten an album, so 2,000 songs give 100 artists with two
    // albums each. Song 37 becomes "Artist 1/Album 1/08 Track.mp3".
    for (int i = 0; i < songs; ++i) {
        const int artist = i / 20;
        const QString path = QStringLiteral("%1/Artist %2/Album %3/%4 Track.mp3")
                                 .arg(folder)
                                 .arg(artist)
                                 .arg(i / 10 % 2)
                                 .arg(i % 10 + 1, 2, 10, QLatin1Char('0'));
        SongFiles::write(path, QStringLiteral("Song number %1").arg(i),
                         QStringLiteral("Artist %1").arg(artist), 1000);
    }
}

// Wall time of one look through the folder, from the call to the hand-over on the main thread; also
// the longest the main thread went without a turn of its event loop meanwhile.
double scanMs(FolderMusicLibrary& library, double* longestStallMs = nullptr)
{
    // The stall is found with a 1 ms timer on the main thread: each beat measures the time since
    // the one before, and the longest gap is kept. A gap of 30 ms means that the loop didn't turn
    // for about that long. The beat runs only when the caller asks for the stall, so plain timings
    // are free of its wake-ups.
    QElapsedTimer clock;
    QElapsedTimer sinceTurn;
    double longest = 0;
    QTimer beat;
    beat.setTimerType(Qt::PreciseTimer);
    beat.setInterval(1);
    QObject::connect(&beat, &QTimer::timeout, &beat, [&] {
        longest = std::max(longest, sinceTurn.nsecsElapsed() / 1e6);
        sinceTurn.restart();
    });
    bool done = false;
    clock.start();
    sinceTurn.start();
    if (longestStallMs)
        beat.start();
    library.reload([&] { done = true; });
    // The loop must keep turning here, both for the beats and for the completion that sets the
    // flag.
    while (!done)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    const double ms = clock.nsecsElapsed() / 1e6;
    if (longestStallMs)
        *longestStallMs = longest;
    return ms;
}

// Notes the first paint of the picker's list, where the songs show.
class FirstPaint : public QObject
{
public:
    bool painted = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A scroll area paints through its viewport, a child widget, so the list's name is looked
        // for on the parent of the painted widget.
        if (event->type() == QEvent::Paint && watched->parent() &&
            watched->parent()->objectName() == QLatin1String("mediaPickerList"))
            painted = true;
        return false;
    }
};

void pickerRows(const std::shared_ptr<FolderMusicLibrary>& library, const std::shared_ptr<TagModule>& tags)
{
    // The picker is created without being handed a library, so the one to measure is put into
    // Services first.
    Services::get().musicLibrary = library;
    auto* window = new Window();
    window->makeKeyAndVisible();
    auto home = std::make_shared<ViewController>();
    window->setRootViewController(home);
    QCoreApplication::processEvents();
    FirstPaint paint;
    // The filter sits on the application because the picker's list doesn't exist yet when the wait
    // for its paint is set up.
    qApp->installEventFilter(&paint);
    std::shared_ptr<MediaPicker> picker;
    std::vector<double> opens;
    for (int i = 0; i < 11; ++i) {
        // The flag is cleared before the clock starts, otherwise a paint from the round before
        // would end this wait at once.
        paint.painted = false;
        QElapsedTimer clock;
        clock.start();
        picker = std::make_shared<MediaPicker>();
        picker->setAllowsPickingMultipleItems(true);
        home->presentViewController(picker, false);
        while (!paint.painted)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        opens.push_back(clock.nsecsElapsed() / 1e6);
        library->waitForReload(); // the look it started, outside the next round
        home->dismissViewControllerAnimated(false);
        picker.reset();
    }
    std::sort(opens.begin(), opens.end());
    row("song picker over 2,000 songs to first paint (ms)", opens[opens.size() / 2], "<= 50");

    picker = std::make_shared<MediaPicker>();
    picker->setAllowsPickingMultipleItems(true);
    home->presentViewController(picker, false);
    // The look that opening started is over before the keystrokes are timed, so that the two don't
    // mix.
    library->waitForReload();
    const QString words[] = {QStringLiteral("s"), QStringLiteral("so"), QStringLiteral("song 1"),
                             QStringLiteral("artist 7")};
    // Each round sets a different text from the round before, also when the list wraps from
    // "artist 7" to "s", so that there is a changed filter to repaint for.
    const double keystroke = medianMs(21, [&](int i) {
        paint.painted = false;
        picker->setFilterText(words[i % 4]);
        while (!paint.painted)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    });
    row("song picker filter keystroke over 2,000 songs (ms)", keystroke);
    home->dismissViewControllerAnimated(false);
    picker.reset();

    // Opened while the first look of all (no cache yet) is still reading tags.
    std::vector<double> busyOpens;
    for (int i = 0; i < 5; ++i) {
        // Without the cache file the new library below has to read the songs' tags again, which
        // keeps its look busy while the picker opens.
        QFile::remove(library->cacheFile());
        auto fresh = std::make_shared<FolderMusicLibrary>(library->folder(), library->cacheFile(), tags);
        Services::get().musicLibrary = fresh;
        fresh->reload();
        paint.painted = false;
        QElapsedTimer clock;
        clock.start();
        picker = std::make_shared<MediaPicker>();
        picker->setAllowsPickingMultipleItems(true);
        home->presentViewController(picker, false);
        while (!paint.painted)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        busyOpens.push_back(clock.nsecsElapsed() / 1e6);
        // Asked before the wait below, which would make the answer useless. If the look had
        // already ended, the round's time still counts but a line says that it didn't meet the
        // busy case.
        const bool stillLooking = fresh->isLoading();
        fresh->waitForReload();
        home->dismissViewControllerAnimated(false);
        picker.reset();
        if (!stillLooking)
            std::printf("(the first look ended before the picker painted)\n");
    }
    std::sort(busyOpens.begin(), busyOpens.end());
    row("song picker to first paint during a first scan (ms)", busyOpens[busyOpens.size() / 2], "<= 50");
    qApp->removeEventFilter(&paint);
    delete window;
    Services::get().musicLibrary.reset();
}

void musicRows(const QString& dir)
{
    // The order of the steps matters: the first scans start without a cache, the rescan and
    // restart rows use what the scans left behind, and the picker comes last because it deletes
    // the cache file.
    const QString music = dir + QStringLiteral("/Music");
    const QString cache = dir + QStringLiteral("/cache/music-library.cache");
    fillMusicFolder(music, 2000);
    auto tags = std::make_shared<TagModule>(QStringList{QStringLiteral(MIDLINE_BENCH_MODULE_DIR)});

    std::vector<double> firsts;
    double stall = 0;
    // Each round deletes the cache and uses a new library, so nothing carries over. The row shows
    // the middle time of the three, but the stall is the worst of them all.
    for (int i = 0; i < 3; ++i) {
        QFile::remove(cache);
        FolderMusicLibrary library(music, cache, tags);
        double thisStall = 0;
        firsts.push_back(scanMs(library, &thisStall));
        stall = std::max(stall, thisStall);
    }
    std::sort(firsts.begin(), firsts.end());
    row("music library first scan, 2,000 tagged files (ms)", firsts[1]);
    row("longest main-thread stall during those scans (ms)", stall);

    auto library = std::make_shared<FolderMusicLibrary>(music, cache, tags);
    // One scan outside the timing fills this library, so that the rescans below find nothing
    // changed.
    scanMs(*library);
    row("music library rescan, nothing changed (ms)", medianMs(11, [&](int) { scanMs(*library); }));
    // A new library is built each round and asked for its songs without a reload.
    row("music library after a restart, cached list (ms)", medianMs(11, [&](int) {
            FolderMusicLibrary restarted(music, cache, tags);
            restarted.songs();
        }));
    pickerRows(library, tags);
}

} // namespace

// Sets up the bundle, a filled user database and the delegate that holds the paths, then prints
// the rows from the data calls up to the screens. The timer row comes last and takes its seconds
// in real time; --quick shortens only that one, from 45 to 10.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const bool quick = argc > 1 && QByteArray(argv[1]) == "--quick";
    Bundle::main().setRoot(QStringLiteral(MIDLINE_BENCH_BUNDLE));
    QTemporaryDir dir;
    const QString userDb = dir.path() + QStringLiteral("/UserData.sql");
    fillUserDatabase(userDb, 100000);

    auto delegate = std::make_shared<ExercisesAppDelegate>();
    Application::shared().setDelegateForTesting(delegate);
    delegate->setDatabasePath(Utility::getResourseDatabasePath());
    delegate->setUserDataDBPath(userDb);

    row("getExerciseTarget, 100,000 rows (ms)",
        medianMs(51, [&](int i) { delegate->getExerciseTarget(i % 30); }));
    // These 51 inserts stay in the file, so the preview row after it runs over 100,051 results.
    row("one Save INSERT, 100,000 rows (ms)", medianMs(51, [&](int i) {
            UserDatabase::insertAchievement(userDb, i % 30, QDateTime::currentDateTime(), 12);
        }));
    row("preview data load, 100,000 rows (ms)", medianMs(11, [&](int) {
            const auto sessions = SessionSelectorUtility::getSessionInfos(1);
            const auto names = SessionSelectorUtility::getExerciseInfos();
            const auto targets = SessionSelectorUtility::getTargetInfos(names);
            Q_UNUSED(sessions);
            Q_UNUSED(targets);
        }));
    musicRows(dir.path());
    // Both the layouts and the style sheet must be in place before the selector's view is built,
    // so that it is measured as the app shows it.
    registerViewClasses();
    app.setStyleSheet(Bundle::main().text(QStringLiteral("theme.qss"))); // as the app starts
    g_iGender = 1;
    row("session selector, 30 sessions, to first paint (ms)", sessionSelectorFirstPaintMs(), "<= 50");
    const int seconds = quick ? 10 : 45;
    const double drift = timerDriftMs(seconds);
    std::printf("%-52s %12.3f %12s\n",
                quick ? "exercise timer, last of 10 ticks vs 10 s (ms)"
                      : "exercise timer, last of 45 ticks vs 45 s (ms)",
                drift, "<= 20");
    return 0;
}
