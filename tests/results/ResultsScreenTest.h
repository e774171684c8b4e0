#pragma once

#include "app/ExercisesAppDelegate.h"
#include "data/Globals.h"
#include "platform/Device.h"
#include "platform/NavigationController.h"
#include "tests/support/AppTest.h"
#include "tests/support/Shots.h"

#include <QDir>
#include <QImage>
#include <QList>
#include <QRect>
#include <QWidget>
#include <memory>
#include <sqlite3.h>

// A launched app on the real bundle, for the catalogue and results screens: results stored in its
// user database, screens pushed on its navigation stack, pictures for a person to look at.
class ResultsScreenTest : public AppTest
{
protected:
    void launch()
    {
        AppTest::launch();
        advance(1);
    }

    NavigationController* nav() const { return app->navigationController(); }

    template <typename T> T* push(std::shared_ptr<T> screen)
    {
        nav()->pushViewController(screen, true);
        advance(1);
        return dynamic_cast<T*>(nav()->topViewController());
    }

    // "(id, 'yyyy-MM-dd', 'HH:mm', achieved)" rows as SQL values, so NULLs and odd texts can be stored.
    void store(const QString& values)
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(
            sqlite3_open_v2(app->userDataDBPath().toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr),
            SQLITE_OK);
        const QString sql =
            QStringLiteral(
                "INSERT INTO Achievement (ExerciseId, ExerciseDate, ExerciseTime, Achieved) VALUES ") +
            values;
        char* error = nullptr;
        EXPECT_EQ(sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &error), SQLITE_OK) << error;
        sqlite3_free(error);
        sqlite3_close(db);
    }

    void clearResults()
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(
            sqlite3_open_v2(app->userDataDBPath().toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr),
            SQLITE_OK);
        sqlite3_exec(db, "DELETE FROM Achievement", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }

    // Daily results from 2024-01-01 on, one per day with the given counts.
    void storeDays(int exerciseId, const QList<int>& counts)
    {
        QStringList rows;
        for (int i = 0; i < counts.size(); ++i)
            rows << QStringLiteral("(%1,'%2','08:00',%3)")
                        .arg(exerciseId)
                        .arg(QDate(2024, 1, 1).addDays(i).toString(QStringLiteral("yyyy-MM-dd")))
                        .arg(counts.at(i));
        if (!rows.isEmpty())
            store(rows.join(QLatin1Char(',')));
    }

    // In a large window a page's content keeps a column of capped width in the window's middle,
    // and every widget given (rows, panels) stays within its width; a row scrolled half out of the
    // table may reach below it.
    static void expectCentredColumn(QWidget* column, const QList<QWidget*>& inside)
    {
        ASSERT_NE(column, nullptr);
        QWidget* window = column->window();
        const QRect box(column->mapTo(window, QPoint(0, 0)), column->size());
        EXPECT_GT(box.width(), 300);
        EXPECT_LE(box.width(), kColumnCap);
        EXPECT_NEAR(box.left(), window->width() - 1 - box.right(), 1);
        for (QWidget* widget : inside) {
            ASSERT_NE(widget, nullptr);
            const QRect where(widget->mapTo(window, QPoint(0, 0)), widget->size());
            EXPECT_GE(where.left(), box.left()) << widget->objectName().toStdString();
            EXPECT_LE(where.right(), box.right()) << widget->objectName().toStdString();
        }
    }
    static constexpr int kColumnCap = 720;

    static QString idiomName() { return Device::isPad() ? QStringLiteral("pad") : QStringLiteral("phone"); }

    // Only when MIDLINE_SHOTS names a folder.
    static void shoot(ViewController& screen, const QString& name)
    {
        const QString folder = qEnvironmentVariable("MIDLINE_SHOTS");
        const QImage shot = screen.view()->window()->grab().toImage();
        EXPECT_FALSE(shot.isNull()) << name.toStdString();
        if (folder.isEmpty())
            return;
        shots::saveSizes(screen.view(), QStringLiteral("%1_%2").arg(name, idiomName()));
    }
};
