/*
 * Drives the two-pane settings menu under the Pad idiom: a table of rows next to a pane that shows
 * at most one child screen. The tests push a menu of a given type, tap its rows and then read the
 * menu's child list, the pane's view and the stored preferences. Type 1 lists settings screens and
 * type 3 information screens; types 2 and 0 have no rows. A child that is replaced, or that goes
 * with its menu, disappears, and the reminder screen saves at that moment, so the order of taps,
 * checks and `advance` matters.
 */
#include "data/ReminderSettings.h"
#include "menus/ReminderViewCtrler.h"
#include "menus/SplitterCellView.h"
#include "menus/SplitterViewController.h"
#include "platform/Button.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/PickerView.h"
#include "platform/Preferences.h"
#include "platform/Strings.h"
#include "platform/Switch.h"
#include "platform/View.h"
#include "tests/support/SettingsScreenTest.h"
#include "workout/DifficultyViewController.h"
#include "workout/GenderSelectViewController.h"
#include "workout/MusicViewController.h"
#include "workout/SessionSelectorViewController.h"

namespace {

class TwoPaneMenuTest : public SettingsScreenTest
{
protected:
    // The type is set before the push, because the rows depend on it and the push may build the
    // view. The shared pointer moves into the stack, so the returned pointer owns nothing and must
    // not be used once the menu has been popped.
    SplitterViewController* pushed(int type)
    {
        auto menu = std::make_shared<SplitterViewController>();
        menu->setM_iType(type);
        return push(std::move(menu));
    }

    // An empty pane gives nullptr, which a test can compare directly or pass through
    // `dynamic_cast` unharmed. Only the front child is looked at, so a test that needs exactly one
    // checks the size itself.
    static ViewController* child(SplitterViewController& menu)
    {
        return menu.childViewControllers().empty() ? nullptr : menu.childViewControllers().front().get();
    }

    // A key that holds no value comes back as a null string, and the `isNull` checks below rely on
    // that to tell "not saved" from any saved value.
    static QString stored(const char* key)
    {
        return Preferences::standard().stringForKey(QString::fromLatin1(key));
    }
};

TEST_F(TwoPaneMenuTest, RowsOfEachType)
{
    struct Case
    {
        int type;
        // Each pair is the key of the row's title, looked up through `L`, and the file name of its
        // picture, in table order.
        QList<QPair<const char*, const char*>> rows;
    };
    const Case cases[] = {
        {1,
         {{"Lang_Settings_Sessions", "sessions.png"},
          {"Lang_Settings_Reminder", "reminders.png"},
          {"Lang_Gender", "Gender.png"},
          {"Lang_Settings_Difficulty", "level.png"},
          {"Lang_Settings_Music", "music.png"}}},
        {3,
         {{"Lang_InfoList_GeneralInfo", "GeneralInfo.png"},
          {"Lang_InfoList_Exercise_List", "ExerciseList.png"},
          {"Lang_InfoList_Feedback", "Feedback.png"},
          {"Lang_InfoList_Misc", "Miscellaneous.png"}}},
        {2, {}},
        {0, {}},
    };
    // One launch serves all the cases: each round pushes its menu and pops it again, so the next
    // one starts from depth 1.
    launch(Device::Idiom::Pad);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        SplitterViewController* menu = pushed(c.type);
        EXPECT_EQ(menu->m_ctrlBackBtn->title(), L("RETURN"));
        // Must stop the test on a mismatch, since the loop below asks the table for every expected
        // row. For types 2 and 0 the count is 0 and the loop does not run.
        ASSERT_EQ(menu->m_ctrlTable->numberOfRowsInSection(0), c.rows.size());
        for (int row = 0; row < c.rows.size(); ++row) {
            auto* cell =
                qobject_cast<SplitterCellView*>(menu->m_ctrlTable->cellForRowAtIndexPath(IndexPath{0, row}));
            ASSERT_NE(cell, nullptr);
            EXPECT_EQ(cell->m_iType(), c.type);
            EXPECT_EQ(cell->m_ctrlTitle->text(), L(c.rows[row].first));
            EXPECT_EQ(cell->m_ctrlImage->imageName(), QString::fromLatin1(c.rows[row].second));
            EXPECT_EQ(cell->accessoryType(), TableViewCell::Accessory::None);
        }
        EXPECT_EQ(child(*menu), nullptr); // the pane starts empty
        menu->m_ctrlBackBtn->click();
        // The pop is given time to finish before the depth is read.
        advance(1);
        EXPECT_EQ(depth(), 1u);
    }
}

TEST_F(TwoPaneMenuTest, EachTapPutsAFreshScreenIntoThePane)
{
    launch(Device::Idiom::Pad);
    // Done before the push, so the sessions are there when row 0 opens its selector.
    useSessions(4);
    SplitterViewController* menu = pushed(1);
    // Indexed by row: entry 0 belongs to the first row of a type 1 menu, entry 4 to the last.
    const std::function<bool(ViewController*)> isScreen[] = {
        [](ViewController* v) { return dynamic_cast<SessionSelectorViewController*>(v) != nullptr; },
        [](ViewController* v) { return dynamic_cast<ReminderViewCtrler*>(v) != nullptr; },
        [](ViewController* v) { return dynamic_cast<GenderSelectViewController*>(v) != nullptr; },
        [](ViewController* v) { return dynamic_cast<DifficultyViewController*>(v) != nullptr; },
        [](ViewController* v) { return dynamic_cast<MusicViewController*>(v) != nullptr; },
    };
    // Row 4 comes twice to show that tapping the row already on show builds a new screen too.
    for (const int row : {0, 1, 2, 3, 4, 4}) {
        SCOPED_TRACE(row);
        // Weak on purpose: a shared pointer held here would keep the old child alive and
        // `expired()` below could not become true.
        std::weak_ptr<ViewController> before;
        if (!menu->childViewControllers().empty())
            before = menu->childViewControllers().front();
        // Taken before the tap, while the old child can still be asked for its view. The QPointer
        // turns null by itself if the widget is deleted.
        QPointer<QWidget> beforeView = before.expired() ? nullptr : before.lock()->view();
        tapRow(*menu->m_ctrlTable, row);
        ASSERT_EQ(menu->childViewControllers().size(), 1u);
        ViewController* shown = child(*menu);
        EXPECT_TRUE(isScreen[row](shown));
        EXPECT_EQ(shown->view()->parentWidget(), menu->m_ctrlRightView);
        // A frame is in the parent's coordinates, so equality with the pane's bounds means the
        // child fills it from its top left corner.
        EXPECT_EQ(View::frame(shown->view()), View::bounds(menu->m_ctrlRightView));
        EXPECT_TRUE(shown->view()->isVisible());
        EXPECT_EQ(shown->navigationController(), nav()); // the child shares the menu's stack
        EXPECT_TRUE(before.expired()); // the old child went, also when the same row was tapped again
        // The old view may still exist for a while after its controller has gone; then it must at
        // least have left the pane.
        if (beforeView) {
            EXPECT_NE(beforeView->parentWidget(), menu->m_ctrlRightView);
        }
        // Row -1 means that no row stays selected after the tap.
        EXPECT_EQ(menu->m_ctrlTable->indexPathForSelectedRow().row, -1);
        // The menu and the screen below it: the child went into the pane and not onto the stack.
        EXPECT_EQ(depth(), 2u);
    }
}

TEST_F(TwoPaneMenuTest, TheReminderScreenSavesWhenTheNextRowReplacesIt)
{
    launch(Device::Idiom::Pad);
    SplitterViewController* menu = pushed(1);
    tapRow(*menu->m_ctrlTable, 1);
    auto* reminder = dynamic_cast<ReminderViewCtrler*>(child(*menu));
    ASSERT_NE(reminder, nullptr);
    // Inside the pane the screen has no stack entry of its own to go back from, so its button is
    // hidden.
    EXPECT_TRUE(reminder->backButton->isHidden());
    reminder->m_ctrlIsNotify->click();
    advance(1);
    // The arguments are the row and then the wheel: row 2 on the only wheel used here, then rows
    // 18 and 6 on wheels 0 and 1 of the time picker.
    reminder->m_ctrlPickerNotifyEvery->userSelectRow(2, 0);
    reminder->m_ctrlPickerNotifyTime->userSelectRow(18, 0);
    reminder->m_ctrlPickerNotifyTime->userSelectRow(6, 1);
    EXPECT_TRUE(stored("IS_NOTIFY").isNull()); // nothing before it disappears
    EXPECT_TRUE(fakes.notifications->pending.isEmpty());

    tapRow(*menu->m_ctrlTable, 2); // gender
    EXPECT_NE(dynamic_cast<GenderSelectViewController*>(child(*menu)), nullptr);
    EXPECT_EQ(stored("IS_NOTIFY"), QStringLiteral("YES"));
    EXPECT_EQ(stored("NOTIFY_PART1"), QStringLiteral("2"));
    EXPECT_EQ(stored("NOTIFY_PART3"), QStringLiteral("18"));
    EXPECT_EQ(stored("NOTIFY_PART4"), QStringLiteral("6"));
    // The saved rows turn into dates and times: hour row 18 and minute row 6 give 18:30, so a
    // minute row is worth five minutes, and interval row 2 gives reminders three days apart.
    ASSERT_EQ(fakes.notifications->pending.size(), 10);
    EXPECT_EQ(fakes.notifications->pending[0].trigger.time, QTime(18, 30));
    EXPECT_EQ(
        fakes.notifications->pending[0].trigger.date.daysTo(fakes.notifications->pending[1].trigger.date), 3);
}

TEST_F(TwoPaneMenuTest, LeavingTheMenuTakesTheChildWithIt)
{
    launch(Device::Idiom::Pad);
    // Stored before the row is tapped, so the switch starts on and the single click below turns it
    // off.
    Preferences::standard().setString(QStringLiteral("IS_NOTIFY"), QStringLiteral("YES"));
    SplitterViewController* menu = pushed(1);
    tapRow(*menu->m_ctrlTable, 1);
    std::weak_ptr<ViewController> reminder = menu->childViewControllers().front();
    // The temporary shared pointer ends with this line; the plain pointer stays good because the
    // menu still holds the child until it is popped.
    auto* screen = dynamic_cast<ReminderViewCtrler*>(reminder.lock().get());
    ASSERT_NE(screen, nullptr);
    screen->m_ctrlIsNotify->click(); // off
    menu->m_ctrlBackBtn->click();
    advance(1);
    EXPECT_EQ(depth(), 1u);
    EXPECT_TRUE(reminder.expired());
    // The key held YES before, so null here means that saving the off state removes the value
    // instead of writing another one.
    EXPECT_TRUE(stored("IS_NOTIFY").isNull()); // saved as it disappeared
    EXPECT_GT(fakes.notifications->removeAllCalls, 0);
    EXPECT_TRUE(fakes.notifications->pending.isEmpty());
}

TEST_F(TwoPaneMenuTest, InformationRowsOfScreensNotThereOpenNothing)
{
    launch(Device::Idiom::Pad);
    SplitterViewController* menu = pushed(3);
    for (int row = 0; row < 4; ++row) {
        tapRow(*menu->m_ctrlTable, row);
        // Holds both for a row that leaves the pane empty and for one that fills it; what matters
        // is that screens do not pile up.
        EXPECT_LE(menu->childViewControllers().size(), 1u);
        EXPECT_EQ(depth(), 2u);
    }
    // Row 7 lies past the four rows of this type. The handler is called directly and must leave
    // the stack as it was.
    menu->Row_Selected(IndexPath{0, 7});
    EXPECT_EQ(depth(), 2u);
}

// ---- pictures for a person to look at (MIDLINE_SHOTS=<folder>)

TEST_F(TwoPaneMenuTest, RendersToPng)
{
    if (!shotsWanted())
        GTEST_SKIP() << "set MIDLINE_SHOTS to a folder to get the pictures";
    startShots();
    launch(Device::Idiom::Pad);
    SplitterViewController* menu = pushed(1);
    shoot(menu->view(), QStringLiteral("SplitterViewController_empty_pad"));
    // Stored before the tap so that the new reminder screen can show them: hour row 7 and minute
    // row 6, which is 7:30.
    Preferences::standard().setString(QStringLiteral("IS_NOTIFY"), QStringLiteral("YES"));
    Preferences::standard().setString(QStringLiteral("NOTIFY_PART3"), QStringLiteral("7"));
    Preferences::standard().setString(QStringLiteral("NOTIFY_PART4"), QStringLiteral("6"));
    tapRow(*menu->m_ctrlTable, 1);
    shoot(menu->view(), QStringLiteral("SplitterViewController_reminder_pad"));
    SplitterViewController* info = pushed(3);
    shoot(info->view(), QStringLiteral("SplitterViewController_information_pad"));
    // The application object outlives this test, and a style sheet left on it would reach the
    // tests that follow.
    qApp->setStyleSheet(QString());
}

} // namespace
