#pragma once
#include "app/ExercisesAppDelegate.h"
#include "platform/ViewController.h"
#include "tests/support/TestEnvironment.h"

#include <QString>
#include <QStringList>
#include <QWidget>
#include <memory>

// A test of the launched app: the application object goes, with its screens and window, before
// the environment's sweep.
class AppTest : public TestEnvironment
{
protected:
    void TearDown() override;

    // Launches the app on the real bundle: window, navigation stack, home menu.
    ExercisesAppDelegate& launch();

    template <typename T> static T* child(ViewController& controller, const char* name)
    {
        T* widget = controller.view()->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    // The class names of the navigation stack from the root, then "^" and each screen presented
    // over it.
    QStringList screenStackNames() const;

    std::shared_ptr<ExercisesAppDelegate> app;
};

// Rows of the results table, read through a connection of our own (so the app's own connections
// are seen as left open or not); -1 when the file has none.
int achievementRows(const QString& path);

// A widget as traces name it: its class and object name.
QString describeWidget(const QWidget* widget);

// What the gesture and monkey tests ask of the app after every step: one window, no results lost
// (rows holds the count seen last and is updated), no database connection left open. Empty when
// all holds.
QString wholeAppFault(const QWidget* window, const QString& userDataDBPath, int& rows);
