#pragma once

#include "app/ExercisesAppDelegate.h"
#include "data/Globals.h"
#include "platform/Alert.h"
#include "platform/Bundle.h"
#include "platform/Device.h"
#include "platform/NavigationController.h"
#include "platform/TableView.h"
#include "tests/support/AppTest.h"
#include "tests/support/Shots.h"
#include "tests/support/SmallExerciseDb.h"

#include <QApplication>
#include <QDir>
#include <QStringList>
#include <QWidget>
#include <memory>

// The launched app on the real bundle for the settings screens: pushes screens as the menus do,
// taps table rows, and writes pictures when MIDLINE_SHOTS names a folder.
class SettingsScreenTest : public AppTest
{
protected:
    void launch(Device::Idiom idiom = Device::Idiom::Phone)
    {
        Device::setIdiom(idiom);
        AppTest::launch();
        g_iGender = 1;
        advance(1);
    }

    NavigationController* nav() const { return app->navigationController(); }
    ViewController* top() const { return nav()->topViewController(); }
    size_t depth() const { return nav()->viewControllers().size(); }

    template <typename T> T* push(std::shared_ptr<T> screen)
    {
        T* raw = screen.get();
        nav()->pushViewController(std::move(screen), true);
        advance(1);
        return raw;
    }

    // An exercise database of n male sessions (exercise ids cycling through 0..7).
    void useSessions(int n, const QStringList& extraRows = {})
    {
        SmallExerciseDb db;
        db.sessions.clear();
        for (int i = 1; i <= n; ++i) {
            db.sessions << QStringLiteral("(%1,%2,%3,%4,%5,%6,%7,0)")
                               .arg(i)
                               .arg(i % 8)
                               .arg((i + 1) % 8)
                               .arg((i + 2) % 8)
                               .arg((i + 3) % 8)
                               .arg((i + 4) % 8)
                               .arg((i + 5) % 8);
        }
        db.sessions << extraRows;
        const QString path = home() + QStringLiteral("/Exercise-%1.sql").arg(++m_dbCount);
        ASSERT_TRUE(db.write(path));
        app->setDatabasePath(path);
    }

    // As a tap on a row: the table selects it and tells its delegate.
    void tapRow(TableView& table, int row)
    {
        table.selectRowAtIndexPath(IndexPath{0, row});
        advance(1);
    }

    static void startShots() { qApp->setStyleSheet(Bundle::main().text(QStringLiteral("theme.qss"))); }
    static bool shotsWanted() { return !qEnvironmentVariableIsEmpty("MIDLINE_SHOTS"); }
    static void shoot(QWidget* anyWidgetOfTheWindow, const QString& name)
    {
        shots::saveSizes(anyWidgetOfTheWindow, name);
    }
    static QString idiomName(Device::Idiom idiom)
    {
        return idiom == Device::Idiom::Pad ? QStringLiteral("pad") : QStringLiteral("phone");
    }

private:
    int m_dbCount = 0;
};
