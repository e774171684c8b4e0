/*
 * Opens the menu screens one by one at the smallest window, on phone and pad, and expects no label
 * to be cut off. A table pairs each screen's name with a function that opens it from the home
 * menu. The loop launches the app afresh, runs that function, shrinks the window and asks for the
 * labels that do not fit. The entry for the apps of a group also checks the screens it passes
 * through, since the loop sees only the one left on top.
 */
#include "menus/MenuScreens.h"

#include "app/RootViewController.h"
#include "menus/FeedbackViewController.h"
#include "menus/ImproveViewController.h"
#include "menus/InfoListViewController.h"
#include "menus/InfoViewController.h"
#include "menus/MiscellaneousViewController.h"
#include "menus/NewSettingsViewCtrler.h"
#include "menus/NewsViewController.h"
#include "menus/OtherAppListViewCtrler.h"
#include "menus/ReminderViewCtrler.h"
#include "menus/SplitterViewController.h"
#include "platform/Application.h"
#include "platform/Button.h"
#include "platform/TableView.h"
#include "tests/menus/MenuScreenTest.h"

#include <functional>

namespace {

// Adds nothing to its base; it gives these tests a suite name of their own.
class MenuScreensTest : public MenuScreenTest
{
};

// Every menu screen at the smallest window of each idiom: no label is cut off, neither a line
// wider than its room nor a wrapped text taller than its label.
TEST_F(MenuScreensTest, EveryLabelFitsAtTheSmallestWindow)
{
    struct Case
    {
        const char* name;
        // Runs after launch(), so it may rely on nav and home being set and on the home menu being
        // on top.
        std::function<void()> open;
    };
    // Takes a function that makes the screen, not the screen itself, because each entry runs once
    // per idiom and needs a new controller each time.
    const auto pushed = [this](auto make) { return [this, make] { push(make()); }; };
    // Looks the button up when run, not when the table is built, as home is still null at that
    // point.
    const auto tapped = [this](const char* button) {
        return [this, button] {
            home->view()->findChild<Button*>(QString::fromLatin1(button))->click();
            advance(1);
        };
    };
    const Case cases[] = {
        {"home", [] {}},
        {"settings", pushed([] { return std::make_shared<NewSettingsViewCtrler>(); })},
        {"reminders", pushed([] { return std::make_shared<ReminderViewCtrler>(); })},
        {"information menu", pushed([] { return std::make_shared<InfoListViewController>(); })},
        {"information", pushed([] { return std::make_shared<InfoViewController>(); })},
        {"tips", tapped("tipsButton")},
        {"feedback", pushed([] { return std::make_shared<FeedbackViewController>(); })},
        {"about", pushed([] { return std::make_shared<MiscellaneousViewController>(); })},
        {"other apps", pushed([] { return std::make_shared<OtherAppListViewCtrler>(); })},
        {"apps of a group",
         [this] {
             push(std::make_shared<OtherAppListViewCtrler>());
             // Choosing a group pushes another list of the same class, so top() then gives that
             // group's apps. Each pass ends with the groups on top again, ready for the next row.
             for (int row = 0; row < 2; ++row) {
                 top<OtherAppListViewCtrler>()->m_ctrlTable->selectRowAtIndexPath({0, row});
                 advance(1);
                 // Has to be done here, because the main loop shrinks the window only after this
                 // function has returned.
                 QWidget* window = nav->view()->window();
                 shots::resizeWindow(window, window->minimumSize());
                 EXPECT_EQ(shots::cutOffLabels(window), QStringList()) << "group " << row;
                 // And the page of every app in it.
                 TableView* apps = top<OtherAppListViewCtrler>()->m_ctrlTable;
                 // The table stays valid while app pages come and go above it, since its own
                 // screen remains on the stack until the loop is over.
                 for (int app = 0; app < apps->numberOfRowsInSection(0); ++app) {
                     apps->selectRowAtIndexPath({0, app});
                     advance(1);
                     shots::resizeWindow(window, window->minimumSize());
                     EXPECT_EQ(shots::cutOffLabels(window), QStringList())
                         << "group " << row << " app " << app;
                     nav->popViewControllerAnimated(false);
                     advance(1);
                 }
                 nav->popViewControllerAnimated(false);
                 advance(1);
             }
         }},
        {"two-pane settings", pushed([] {
             // The type is set before the controller is pushed, so it is already there when the
             // view comes up.
             auto menu = std::make_shared<SplitterViewController>();
             menu->setM_iType(1);
             return menu;
         })},
        {"two-pane information", pushed([] {
             auto menu = std::make_shared<SplitterViewController>();
             menu->setM_iType(3);
             return menu;
         })},
        {"news", pushed([] { return std::make_shared<NewsViewController>(); })},
        {"improve", pushed([] { return std::make_shared<ImproveViewController>(); })},
    };
    for (const Device::Idiom idiom : {Device::Idiom::Phone, Device::Idiom::Pad}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            SCOPED_TRACE(idiomName(idiom).toStdString());
            launch(idiom);
            c.open();
            QWidget* window = nav->view()->window();
            // The minimum is read with the screen already open, so any change the screen makes to
            // it is taken into account.
            shots::resizeWindow(window, window->minimumSize());
            EXPECT_EQ(shots::cutOffLabels(window), QStringList());
            Application::shared().resetForTesting();
        }
    }
}

} // namespace
