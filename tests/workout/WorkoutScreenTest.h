#pragma once

#include "app/ExercisesAppDelegate.h"
#include "data/Globals.h"
#include "data/SqliteDatabase.h"
#include "platform/Alert.h"
#include "platform/Button.h"
#include "platform/Device.h"
#include "platform/Format.h"
#include "platform/Label.h"
#include "platform/NavigationController.h"
#include "platform/Strings.h"
#include "tests/support/AppTest.h"
#include "tests/support/Shots.h"
#include "workout/ExerciseViewController.h"
#include "workout/RestpageViewController.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QImage>
#include <QWidget>
#include <memory>

// A launched app on the real bundle, with the gender chosen and the exercise data loaded as the
// home menu's Start leaves them; opens players the way the session preview does.
class WorkoutScreenTest : public AppTest
{
protected:
    void launch()
    {
        AppTest::launch();
        g_iGender = 1;
        app->loadData();
    }

    NavigationController* nav() const { return app->navigationController(); }

    std::shared_ptr<ExerciseViewController> openPlayer(int sessionIndex)
    {
        g_iSessionIndex = sessionIndex;
        auto player = std::make_shared<ExerciseViewController>(
            Device::isPad() ? QStringLiteral("ExerciseViewController_iPad")
                            : QStringLiteral("ExerciseViewController"));
        app->setExerciseView(player);
        nav()->pushViewController(player, true);
        advance(1.0);
        if (Alert* hint = Alert::current())
            hint->clickButton(0);
        return player;
    }

    static QString timeLeft(int seconds) { return format(L("Lang_TimeLeft_i_Sec"), seconds); }

    int sessionCount() const
    {
        SqliteDatabase db(app->databasePath(), SqliteDatabase::Mode::ReadOnly);
        SqliteStatement st(db, QStringLiteral("select count(*) from session"));
        return st.step() ? st.columnInt(0) : 0;
    }

    // The popup number of the male session at that position (column 7 of its row).
    int popupOf(int sessionIndex) const
    {
        SqliteDatabase db(app->databasePath(), SqliteDatabase::Mode::ReadOnly);
        SqliteStatement st(db, QStringLiteral("select * from session where session_id=?"));
        st.bindInt(1, sessionIndex + 1);
        return st.step() ? st.columnInt(7) : -1;
    }

    RestpageViewController* topRestpage() const
    {
        return dynamic_cast<RestpageViewController*>(nav()->topViewController());
    }

    // Start, the three-second countdown, then the whole exercise time.
    void runExercise(ExerciseViewController& player, int exerciseSeconds = 35)
    {
        child<Button>(player, "startT_o")->click();
        advance(3.0 + exerciseSeconds);
        advance(1.0); // the rest page's push
    }

    // Pictures for a person to look at; only when MIDLINE_SHOTS names a folder.
    static void shoot(ViewController& controller, const QString& name)
    {
        shots::save(controller.view()->window(), name);
    }

    static void resizeWindow(ViewController& controller, const QSize& size)
    {
        shots::resizeWindow(controller.view()->window(), size);
    }

    // The picture at the window's size, then at its smallest and at a large desktop size.
    static void shootSizes(ViewController& controller, const QString& name)
    {
        shots::saveSizes(controller.view(), name);
    }

    static constexpr QSize kLargeWindow = shots::kLargeWindow;
};
