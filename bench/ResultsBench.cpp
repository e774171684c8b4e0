// Benchmarks of the results: the result detail's statistics and the chart's day sums against the
// same statements run by the sqlite3 shell on the same file. Prints rows of bench/run's table.
#include "app/ExercisesAppDelegate.h"
#include "data/ExerciseResultUtility.h"
#include "data/PlotData.h"
#include "data/UserDatabase.h"
#include "platform/Application.h"
#include "platform/Bundle.h"

#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTime>
#include <algorithm>
#include <cstdio>
#include <sqlite3.h>
#include <vector>

namespace {

constexpr int kRows = 100000;
constexpr int kExercises = 18;
constexpr int kMeasured = 1;

void row(const char* name, double value, const char* goal = "")
{
    std::printf("%-52s %12.3f %12s\n", name, value, goal);
}

void ratioRow(const char* name, double ours, double shell, const char* goal)
{
    char value[32];
    std::snprintf(value, sizeof value, "%.2fx", shell > 0 ? ours / shell : 0.0);
    std::printf("%-52s %12s %12s\n", name, value, goal);
}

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
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO Achievement VALUES (NULL, ?, ?, ?, ?)", -1, &st, nullptr);
    const QDate start(2019, 1, 1);
    for (int i = 0; i < kRows; ++i) {
        const QByteArray date = start.addDays(i / 60).toString(QStringLiteral("yyyy-MM-dd")).toLatin1();
        const QByteArray time = QTime(6 + (i % 14), (i * 7) % 60).toString(QStringLiteral("HH:mm")).toLatin1();
        sqlite3_bind_int(st, 1, i % kExercises);
        sqlite3_bind_text(st, 2, date.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 3, time.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(st, 4, 1 + (i * 13) % 99);
        sqlite3_step(st);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

// The shell's time for the statements on the file: one process, as a person would run them.
double shellMs(const QString& shell, const QString& path, const QByteArray& statements, int runs)
{
    return medianMs(runs, [&] {
        QProcess process;
        process.start(shell, {QStringLiteral("-batch"), path});
        process.write(statements);
        process.closeWriteChannel();
        process.waitForFinished(-1);
        process.readAllStandardOutput();
    });
}

// The app steps each statement once; LIMIT 1 lets the shell stop as early (and sort only the top).
QByteArray statisticsStatements(int id)
{
    const QByteArray n = QByteArray::number(id);
    return "SELECT ExerciseDate from Achievement where ExerciseId = " + n
        + "  order by ExerciseDate DESC, ExerciseTime DESC LIMIT 1;\n"
          "SELECT Achieved from Achievement where ExerciseId="
        + n + " order by ExerciseDate ASC, ExerciseTime ASC LIMIT 1;\n"
              "SELECT Achieved from Achievement where ExerciseId="
        + n + " order by Achieved ASC LIMIT 1;\n"
              "SELECT Achieved from Achievement where ExerciseId="
        + n + " order by Achieved DESC LIMIT 1;\n"
              "SELECT avg(Achieved) from Achievement where ExerciseId="
        + n + ";\nSELECT sum(Achieved) from Achievement where ExerciseId=" + n
        + ";\nSELECT Achieved from Achievement where ExerciseId=" + n
        + " order by ExerciseDate DESC, ExerciseTime DESC LIMIT 1;\n";
}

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

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const bool quick = argc > 1 && QByteArray(argv[1]) == "--quick";
    const int runs = quick ? 11 : 31;
    Bundle::main().setRoot(QStringLiteral(MIDLINE_BENCH_BUNDLE));
    QTemporaryDir dir;
    const QString userDb = dir.path() + QStringLiteral("/UserData.sql");
    fillUserDatabase(userDb);

    auto delegate = std::make_shared<ExercisesAppDelegate>();
    Application::shared().setDelegateForTesting(delegate);
    delegate->setUserDataDBPath(userDb);

    const QString shell = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    const double stats = medianMs(runs, [] { resultDetailStatistics(kMeasured); });
    const double chart = medianMs(runs, [] { PlotData::loadData(kMeasured); });
    row("result detail statistics, 100,000 rows (ms)", stats);
    row("chart loadData, 100,000 rows (ms)", chart);
    if (shell.isEmpty()) {
        std::printf("%-52s %12s %12s\n", "sqlite3 shell comparisons", "no sqlite3", "");
        return 0;
    }
    const double shellStats = shellMs(shell, userDb, statisticsStatements(kMeasured), runs);
    const QByteArray daySums = "SELECT ExerciseDate, sum(Achieved) from Achievement where ExerciseId="
        + QByteArray::number(kMeasured) + " group by ExerciseDate order by ExerciseDate;\n";
    const double shellChart = shellMs(shell, userDb, daySums, runs);
    row("  the same statements in the sqlite3 shell (ms)", shellStats);
    ratioRow("result detail statistics / sqlite3 shell", stats, shellStats, "<= 2.0x");
    row("  the same statement in the sqlite3 shell (ms)", shellChart);
    ratioRow("chart loadData / sqlite3 shell", chart, shellChart, "<= 2.0x");
    return 0;
}
