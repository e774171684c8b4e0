// Midline's data-path benchmarks; prints rows of the table that bench/run starts.
#include "app/ExercisesAppDelegate.h"
#include "app/ViewClasses.h"
#include "data/Globals.h"
#include "data/SessionSelectorUtility.h"
#include "data/UserDatabase.h"
#include "data/Utility.h"
#include "platform/Application.h"
#include "platform/Bundle.h"
#include "platform/RunLoop.h"
#include "workout/SessionSelectorViewController.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <sqlite3.h>
#include <vector>

namespace {

void row(const char* name, double value, const char* goal = "")
{
    std::printf("%-52s %12.3f %12s\n", name, value, goal);
}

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
    UserDatabase::ensureSchema(path);
    sqlite3* db = nullptr;
    sqlite3_open(path.toUtf8().constData(), &db);
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO Achievement VALUES (NULL, ?, ?, ?, ?)", -1, &st, nullptr);
    const QDate start(2020, 1, 1);
    for (int i = 0; i < rows; ++i) {
        const QByteArray date = start.addDays(i / 60).toString(QStringLiteral("yyyy-MM-dd")).toLatin1();
        const QByteArray time = QTime(6 + (i % 14), (i * 7) % 60).toString(QStringLiteral("HH:mm")).toLatin1();
        sqlite3_bind_int(st, 1, i % 30);
        sqlite3_bind_text(st, 2, date.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 3, time.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(st, 4, 1 + i % 40);
        sqlite3_step(st);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

// The ticks of an exercise of `seconds` on the real run loop: how far the last one lands from
// `seconds` after the start.
double timerDriftMs(int seconds)
{
    QElapsedTimer clock;
    int ticks = 0;
    qint64 last = 0;
    std::shared_ptr<Timer> timer;
    clock.start();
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
class FirstPaint : public QObject
{
public:
    bool painted = false;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            painted = true;
        return QObject::eventFilter(watched, event);
    }
};

double sessionSelectorFirstPaintMs()
{
    QWidget window;
    window.resize(390, 844);
    window.show();
    QCoreApplication::processEvents();
    return medianMs(21, [&](int) {
        FirstPaint watch;
        auto screen = std::make_shared<SessionSelectorViewController>();
        QWidget* view = screen->view();
        view->installEventFilter(&watch);
        view->setParent(&window);
        view->setGeometry(window.rect());
        view->show();
        while (!watch.painted)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        view->removeEventFilter(&watch);
    });
}

} // namespace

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

    row("getExerciseTarget, 100,000 rows (ms)", medianMs(51, [&](int i) { delegate->getExerciseTarget(i % 30); }));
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
    registerViewClasses();
    app.setStyleSheet(Bundle::main().text(QStringLiteral("theme.qss"))); // as the app starts
    g_iGender = 1;
    row("session selector, 30 sessions, to first paint (ms)", sessionSelectorFirstPaintMs(), "<= 50");
    const int seconds = quick ? 10 : 45;
    const double drift = timerDriftMs(seconds);
    std::printf("%-52s %12.3f %12s\n", quick ? "exercise timer, last of 10 ticks vs 10 s (ms)"
                                             : "exercise timer, last of 45 ticks vs 45 s (ms)",
                drift, "<= 20");
    return 0;
}
