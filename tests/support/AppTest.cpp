/*
 * Runs a launched application inside a test and reports on its state from outside. launch() builds
 * the delegate and hands it to the shared Application, and TearDown() undoes that in reverse
 * before the base environment cleans up. The free functions need no fixture: wholeAppFault() reads
 * the result count through achievementRows() and names stray windows with describeWidget().
 */
#include "tests/support/AppTest.h"

#include "data/SqliteDatabase.h"
#include "platform/Application.h"
#include "platform/NavigationController.h"

#include <QApplication>

#include <sqlite3.h>

void AppTest::TearDown()
{
    // Reset while app still holds the delegate that launch() handed over, so the delegate is alive
    // during the reset.
    Application::shared().resetForTesting();
    app.reset();
    TestEnvironment::TearDown();
}

ExercisesAppDelegate& AppTest::launch()
{
    app = std::make_shared<ExercisesAppDelegate>();
    Application::shared().launchForTesting(app);
    return *app;
}

QStringList AppTest::screenStackNames() const
{
    QStringList names;
    // Without a launched app or a navigation controller the list stays empty.
    if (NavigationController* nav = app ? app->navigationController() : nullptr) {
        for (const auto& screen : nav->viewControllers())
            names << QString::fromLatin1(screen->metaObject()->className());
        // Follows the chain of presented screens up from the top of the stack: if A presents B and
        // B presents C, the list ends A, ^B, ^C.
        for (ViewController* shown = nav->topViewController(); shown && shown->presentedViewController();) {
            shown = shown->presentedViewController();
            names << QStringLiteral("^") + QString::fromLatin1(shown->metaObject()->className());
        }
    }
    return names;
}

int achievementRows(const QString& path)
{
    sqlite3* db = nullptr;
    int rows = -1;
    // Read-only, so a missing file is not created and the count stays -1.
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "select count(*) from Achievement", -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW)
            rows = sqlite3_column_int(st, 0);
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return rows;
}

QString describeWidget(const QWidget* widget)
{
    QString name = widget->objectName();
    if (name.isEmpty())
        name = QStringLiteral("-");
    return QStringLiteral("%1(%2)").arg(QString::fromLatin1(widget->metaObject()->className()), name);
}

QString wholeAppFault(const QWidget* window, const QString& userDataDBPath, int& rows)
{
    // Sheets, alerts and overlays live inside the window; a second window is a widget that lost its
    // parent.
    for (QWidget* other : QApplication::topLevelWidgets()) {
        if (other != window && other->isVisible())
            return QStringLiteral("a second window is open: %1").arg(describeWidget(other));
    }
    const int now = achievementRows(userDataDBPath);
    // A fall leaves rows as it was, so with 3 seen before and 2 now the next call reports the loss
    // again. A count of -1 after a real one is a fall too.
    if (now < rows)
        return QStringLiteral("results fell from %1 to %2 rows").arg(rows).arg(now);
    rows = now;
    if (SqliteDatabase::openConnections() != 0)
        return QStringLiteral("%1 database connections left open").arg(SqliteDatabase::openConnections());
    return QString();
}
