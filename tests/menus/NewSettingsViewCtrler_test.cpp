/*
 * Pushes the settings menu onto a navigation stack and drives its rows, accessories and back
 * button as a user would. The tests launch first, get the screen from pushed(), and read its
 * outlets and cells directly, with advance() letting each transition end before the stack is
 * inspected. One test starts from the home menu instead and compares what the phone and the pad
 * open. The last one makes pictures and is skipped unless they were asked for.
 */
#include "app/RootViewController.h"
#include "menus/NewSettingsCellView.h"
#include "menus/NewSettingsViewCtrler.h"
#include "menus/ReminderViewCtrler.h"
#include "menus/SplitterViewController.h"
#include "platform/ActivityIndicator.h"
#include "platform/Button.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/Log.h"
#include "platform/Strings.h"
#include "tests/support/SettingsScreenTest.h"
#include "workout/DifficultyViewController.h"
#include "workout/GenderSelectViewController.h"
#include "workout/MusicViewController.h"
#include "workout/SessionSelectorViewController.h"

namespace {

class SettingsHubTest : public SettingsScreenTest
{
protected:
    // The shared pointer made here goes to push() and the test keeps just the raw one, so the
    // result must not be used once the hub has been popped.
    NewSettingsViewCtrler* pushed() { return push(std::make_shared<NewSettingsViewCtrler>()); }

    static NewSettingsCellView* cell(NewSettingsViewCtrler& hub, int row)
    {
        // The cast gives null for a row without a cell or with a cell of another class, so tests
        // assert on the result before they read its outlets.
        return qobject_cast<NewSettingsCellView*>(hub.m_ctrlTable->cellForRowAtIndexPath(IndexPath{0, row}));
    }
};

TEST_F(SettingsHubTest, FiveRowsInThePhonesOrderWithDisclosure)
{
    launch();
    NewSettingsViewCtrler* hub = pushed();
    EXPECT_EQ(hub->m_ctrlLblTitle->text(), L("Lang_Settings"));
    EXPECT_EQ(hub->m_ctrlBackBtn->title(), L("RETURN"));
    EXPECT_TRUE(hub->m_ctrlActivity->isHidden());
    ASSERT_EQ(hub->m_ctrlTable->numberOfSections(), 1);
    ASSERT_EQ(hub->m_ctrlTable->numberOfRowsInSection(0), 5);
    // QString() equals any empty string, so a null and an empty header title both pass.
    EXPECT_EQ(hub->titleForHeaderInSection(*hub->m_ctrlTable, 0), QString());
    // Title key and image name of each row. The position in the list is the row number, so the
    // order is checked too.
    const QList<QPair<const char*, const char*>> rows{{"Lang_Gender", "Gender.png"},
                                                      {"Lang_Settings_Sessions", "sessions.png"},
                                                      {"Lang_Settings_Reminder", "reminders.png"},
                                                      {"Lang_Settings_Difficulty", "level.png"},
                                                      {"Lang_Settings_Music", "music.png"}};
    for (int row = 0; row < rows.size(); ++row) {
        SCOPED_TRACE(row);
        NewSettingsCellView* shown = cell(*hub, row);
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->m_iIndex(), row);
        EXPECT_EQ(shown->m_ctrlTitle->text(), L(rows[row].first));
        EXPECT_EQ(shown->m_ctrlImage->imageName(), QString::fromLatin1(rows[row].second));
        EXPECT_EQ(shown->accessoryType(), TableViewCell::Accessory::DisclosureIndicator);
        // A row is as high as the cell's layout.
        EXPECT_EQ(hub->m_ctrlTable->rectForRowAtIndexPath(IndexPath{0, row}).height(), shown->height());
    }
}

TEST_F(SettingsHubTest, EveryRowPushesItsScreenAndReturningReloads)
{
    launch();
    useSessions(4);
    NewSettingsViewCtrler* hub = pushed();
    // Measured rather than assumed, so that each tap can be checked to add exactly one screen.
    const size_t hubDepth = depth();
    // Indexed by row: entry 3 accepts the difficulty screen, which belongs to the row titled
    // Lang_Settings_Difficulty.
    const std::function<bool(ViewController*)> isScreen[] = {
        [](ViewController* v) { return dynamic_cast<GenderSelectViewController*>(v) != nullptr; },
        [](ViewController* v) { return dynamic_cast<SessionSelectorViewController*>(v) != nullptr; },
        [](ViewController* v) { return dynamic_cast<ReminderViewCtrler*>(v) != nullptr; },
        [](ViewController* v) { return dynamic_cast<DifficultyViewController*>(v) != nullptr; },
        [](ViewController* v) { return dynamic_cast<MusicViewController*>(v) != nullptr; },
    };
    // Each pass ends back on the hub, so hubDepth stays valid for the next row.
    for (int row = 0; row < 5; ++row) {
        SCOPED_TRACE(row);
        tapRow(*hub->m_ctrlTable, row);
        ASSERT_EQ(depth(), hubDepth + 1);
        EXPECT_TRUE(isScreen[row](top()));
        EXPECT_EQ(hub->m_ctrlTable->indexPathForSelectedRow().row, -1); // not left highlighted
        nav()->popViewControllerAnimated(true);
        advance(1);
        // Compares pointers: the very same hub must be on top, not a new one.
        ASSERT_EQ(top(), hub);
        // Reloaded on return: the rows are there again, in the same order.
        ASSERT_NE(cell(*hub, 4), nullptr);
        EXPECT_EQ(cell(*hub, 4)->m_ctrlTitle->text(), L("Lang_Settings_Music"));
    }
    // The accessory leads to the same screens.
    hub->accessoryButtonTappedForRowWithIndexPath(*hub->m_ctrlTable, IndexPath{0, 3});
    advance(1);
    EXPECT_TRUE(isScreen[3](top()));
    // Rows run from 0 to 4, so 5 is the first index past the end. The difficulty screen from the
    // accessory tap has to stay on top.
    hub->Row_Selected(IndexPath{0, 5}); // no such row: nothing
    advance(1);
    EXPECT_TRUE(isScreen[3](top()));
}

TEST_F(SettingsHubTest, BackPopsAndTheReleaseIsLogged)
{
    launch();
    // Capturing starts before the hub exists, so the line written at its release can't be missed.
    Log::Capture log;
    NewSettingsViewCtrler* hub = pushed();
    hub->m_ctrlBackBtn->click();
    advance(1);
    // Only the root is left. The log line then shows that the hub was destroyed and not just taken
    // off the stack, so the hub pointer is dead here.
    EXPECT_EQ(depth(), 1u);
    EXPECT_TRUE(log.contains(QStringLiteral("Settings dealloc")));
}

TEST_F(SettingsHubTest, HomeMenusSettingsButtonOpensTheMenuOfTheIdiom)
{
    for (const Device::Idiom idiom : {Device::Idiom::Phone, Device::Idiom::Pad}) {
        SCOPED_TRACE(idiomName(idiom).toStdString());
        launch(idiom);
        auto* home = dynamic_cast<RootViewController*>(nav()->rootViewController());
        ASSERT_NE(home, nullptr);
        // Despite its name, musicButton is the one that opens the settings.
        home->musicButton->click();
        advance(1);
        ASSERT_EQ(depth(), 2u);
        if (idiom == Device::Idiom::Pad) {
            auto* menu = dynamic_cast<SplitterViewController*>(top());
            ASSERT_NE(menu, nullptr);
            // The pad gets a splitter of type 1 where the phone gets the plain hub.
            EXPECT_EQ(menu->m_iType(), 1);
        } else {
            EXPECT_NE(dynamic_cast<NewSettingsViewCtrler*>(top()), nullptr);
        }
        Application::shared().resetForTesting();
    }
}

// ---- pictures for a person to look at (MIDLINE_SHOTS=<folder>)

TEST_F(SettingsHubTest, RendersToPng)
{
    // GTEST_SKIP returns from the test body, so nothing below runs without a folder.
    if (!shotsWanted())
        GTEST_SKIP() << "set MIDLINE_SHOTS to a folder to get the pictures";
    startShots();
    for (const Device::Idiom idiom : {Device::Idiom::Phone, Device::Idiom::Pad}) {
        launch(idiom);
        NewSettingsViewCtrler* hub = pushed();
        advance(1);
        shoot(hub->view(), QStringLiteral("NewSettingsViewCtrler_") + idiomName(idiom));
        Application::shared().resetForTesting();
    }
    // The application object outlives this test, and so would a style sheet left on it.
    qApp->setStyleSheet(QString());
}

} // namespace
