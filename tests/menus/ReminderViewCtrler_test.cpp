/*
 * Tests the reminder screen, which has a switch, a picker for the interval in days and a picker
 * for hour and minute. The screen loads its choice from IS_NOTIFY and the NOTIFY_PART keys, and on
 * leaving it writes them back and replaces the pending notifications. Turning the switch on also
 * asks for permission, whose answer comes later, so tests look at the state both before and after
 * advance(). The notification fake holds the requests, the pending reminders and the number of
 * removals.
 */
#include "data/Utility.h"
#include "menus/ReminderViewCtrler.h"
#include "platform/Button.h"
#include "platform/Label.h"
#include "platform/Log.h"
#include "platform/PickerView.h"
#include "platform/Preferences.h"
#include "platform/Strings.h"
#include "platform/Switch.h"
#include "tests/support/SettingsScreenTest.h"

namespace {

using Status = UserNotificationCenter::AuthorizationStatus;

class ReminderScreenTest : public SettingsScreenTest
{
protected:
    ReminderViewCtrler* pushed() { return push(std::make_shared<ReminderViewCtrler>()); }
    // Saving happens when the screen disappears, so stored values and pending reminders are
    // checked after this call.
    void leave()
    {
        nav()->popViewControllerAnimated(true);
        advance(1);
    }

    // Takes a QVariant so that a test can also store values of the wrong kind.
    static void store(const char* key, const QVariant& value)
    {
        Preferences::standard().setValue(QString::fromLatin1(key), value);
    }
    static QString stored(const char* key)
    {
        // An absent key gives a null string, which isNull() tells apart from an empty one.
        return Preferences::standard().stringForKey(QString::fromLatin1(key));
    }

    // Interval, hour and minute, in that order. These are row numbers and not the values shown:
    // minute row 6 stands for 30.
    static QList<int> rows(const ReminderViewCtrler& s)
    {
        return {s.m_ctrlPickerNotifyEvery->selectedRowInComponent(0),
                s.m_ctrlPickerNotifyTime->selectedRowInComponent(0),
                s.m_ctrlPickerNotifyTime->selectedRowInComponent(1)};
    }
    // Expects both pickers to agree, so the one result speaks for the two.
    static bool pickersTakeTouches(const ReminderViewCtrler& s)
    {
        const bool every = s.m_ctrlPickerNotifyEvery->isUserInteractionEnabled();
        EXPECT_EQ(every, s.m_ctrlPickerNotifyTime->isUserInteractionEnabled());
        return every;
    }
};

TEST_F(ReminderScreenTest, TextsAndPickerRows)
{
    launch();
    ReminderViewCtrler* screen = pushed();
    EXPECT_EQ(screen->titleLabel->text(), L("Lang_Settings_Reminder"));
    EXPECT_EQ(screen->backButton->title(), L("RETURN"));
    EXPECT_EQ(screen->m_ctrlLblAt->text(), L("Lang_Notify_AtTime"));
    EXPECT_EQ(screen->m_ctrlLblEvery->text(), L("Lang_Notify_Every"));
    EXPECT_EQ(screen->m_ctrlLblAlarm->text(), L("Lang_Notify_Alarm"));
    EXPECT_FALSE(screen->backButton->isHidden());

    PickerView& every = *screen->m_ctrlPickerNotifyEvery;
    PickerView& time = *screen->m_ctrlPickerNotifyTime;
    ASSERT_EQ(every.numberOfComponents(), 1);
    ASSERT_EQ(every.numberOfRowsInComponent(0), 7);
    ASSERT_EQ(time.numberOfComponents(), 2);
    ASSERT_EQ(time.numberOfRowsInComponent(0), 24);
    // Minutes go in steps of five, so twelve rows run from 00 to 55.
    ASSERT_EQ(time.numberOfRowsInComponent(1), 12);
    const QColor white = Bundle::main().color(QStringLiteral("White"));
    struct Title
    {
        PickerView* picker;
        int row;
        int component;
        const char* text;
    };
    // Takes end rows and one-digit values: hours and minutes are padded to two digits, the
    // interval is not.
    for (const Title& t : {Title{&every, 0, 0, "1"}, Title{&every, 6, 0, "7"}, Title{&time, 0, 0, "00"},
                           Title{&time, 9, 0, "09"}, Title{&time, 23, 0, "23"}, Title{&time, 1, 1, "05"},
                           Title{&time, 11, 1, "55"}}) {
        EXPECT_EQ(t.picker->titleShown(t.row, t.component), QString::fromLatin1(t.text));
        EXPECT_EQ(t.picker->colorShown(t.row, t.component), white);
    }
    // Chosen by tag, not by outlet: an untagged picker has nothing.
    PickerView untagged;
    EXPECT_EQ(screen->numberOfComponentsInPickerView(untagged), 1);
    EXPECT_EQ(screen->numberOfRowsInComponent(untagged, 0), 0);
    EXPECT_EQ(screen->attributedTitleForRow(untagged, 0, 0).text, QString());
    // The time picker has components 0 and 1, so 2 is the first past the end and has no rows.
    EXPECT_EQ(screen->numberOfRowsInComponent(time, 2), 0);
}

TEST_F(ReminderScreenTest, LoadingShowsTheStoredChoiceClampedIntoThePickers)
{
    struct Case
    {
        const char* name;
        QVariant isNotify; // invalid: absent
        // Row numbers as they are kept in the preferences, normally as strings. An invalid value
        // means that the key is absent.
        QVariant every, hour, minute;
        bool on;
        QList<int> rows;
    };
    // Out of range values go to the nearest row: 99 becomes 6, the last of seven, -4 becomes 0,
    // and minute 12 becomes 11. Text without a leading number gives 0, but "5 past" gives 5. Among
    // the wrong kinds the integer 2 is still read as 2, while the list and the bool give 0. With
    // the switch off the stored parts are ignored and the first rows show.
    const Case cases[] = {
        {"on, no parts", QStringLiteral("YES"), {}, {}, {}, true, {0, 0, 0}},
        {"any value counts as on",
         QStringLiteral("1"),
         QStringLiteral("3"),
         QStringLiteral("7"),
         QStringLiteral("6"),
         true,
         {3, 7, 6}},
        {"out of range",
         QStringLiteral("YES"),
         QStringLiteral("99"),
         QStringLiteral("-4"),
         QStringLiteral("12"),
         true,
         {6, 0, 11}},
        {"not numbers",
         QStringLiteral("YES"),
         QStringLiteral("abc"),
         QStringLiteral(""),
         QStringLiteral("5 past"),
         true,
         {0, 0, 5}},
        {"wrong kinds",
         QStringLiteral("YES"),
         QVariant(2),
         QVariant(QStringList{QStringLiteral("x")}),
         QVariant(true),
         true,
         {2, 0, 0}},
        {"off shows the first rows",
         {},
         QStringLiteral("4"),
         QStringLiteral("20"),
         QStringLiteral("3"),
         false,
         {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& [key, value] :
             {std::pair{"IS_NOTIFY", c.isNotify}, std::pair{"NOTIFY_PART1", c.every},
              std::pair{"NOTIFY_PART3", c.hour}, std::pair{"NOTIFY_PART4", c.minute}}) {
            // The previous case saved its own values on leaving, so a key that should be absent
            // has to be removed.
            if (value.isValid())
                store(key, value);
            else
                Preferences::standard().remove(QString::fromLatin1(key));
        }
        launch();
        ReminderViewCtrler* screen = pushed();
        EXPECT_EQ(screen->m_ctrlIsNotify->isOn(), c.on);
        EXPECT_EQ(pickersTakeTouches(*screen), c.on);
        EXPECT_EQ(rows(*screen), c.rows);
        leave(); // saves, before the next case writes its values
        Application::shared().resetForTesting();
    }
}

TEST_F(ReminderScreenTest, LeavingSavesAndReschedulesEachTime)
{
    launch();
    // Stored while the switch is off, so the screen opens on the first rows. Leaving must then
    // overwrite this 5 with 0.
    store("NOTIFY_PART1", QStringLiteral("5"));
    ReminderViewCtrler* screen = pushed();
    screen->m_ctrlIsNotify->click();          // on: the first rows unless changed
    EXPECT_TRUE(pickersTakeTouches(*screen)); // at once, not from the answer
    advance(1);
    leave();
    EXPECT_EQ(stored("IS_NOTIFY"), QStringLiteral("YES"));
    EXPECT_EQ(stored("NOTIFY_PART1"), QStringLiteral("0"));
    EXPECT_EQ(stored("NOTIFY_PART3"), QStringLiteral("0"));
    EXPECT_EQ(stored("NOTIFY_PART4"), QStringLiteral("0"));
    EXPECT_EQ(fakes.notifications->pending.size(), 10);

    // Opened and left untouched: every pending reminder is replaced.
    screen = pushed();
    screen->m_ctrlPickerNotifyTime->userSelectRow(7, 0);
    screen->m_ctrlPickerNotifyTime->userSelectRow(6, 1);
    screen->m_ctrlPickerNotifyEvery->userSelectRow(1, 0);
    // Read after the picker changes, so the one removal expected next can come only from leaving.
    const int removals = fakes.notifications->removeAllCalls;
    leave();
    EXPECT_EQ(fakes.notifications->removeAllCalls, removals + 1);
    ASSERT_EQ(fakes.notifications->pending.size(), 10);
    // Hour row 7 is 07, and minute row 6 is six steps of five, 30.
    EXPECT_EQ(fakes.notifications->pending[0].trigger.time, QTime(7, 30));
    // Interval row 1 shows 2, so reminders are two days apart. From the first to the tenth there
    // are nine gaps, and 9 times 2 is 18.
    EXPECT_EQ(
        fakes.notifications->pending[0].trigger.date.daysTo(fakes.notifications->pending[9].trigger.date),
        18);
    pushed();
    leave();
    EXPECT_EQ(fakes.notifications->removeAllCalls, removals + 2);
    EXPECT_EQ(fakes.notifications->pending.size(), 10);

    // Off: the flag goes, the parts stay, nothing is pending.
    screen = pushed();
    // The screen opened with the switch on, from the stored YES, so this click turns it off.
    screen->m_ctrlIsNotify->click();
    EXPECT_FALSE(pickersTakeTouches(*screen));
    leave();
    EXPECT_TRUE(stored("IS_NOTIFY").isNull());
    EXPECT_EQ(stored("NOTIFY_PART1"), QStringLiteral("1"));
    EXPECT_EQ(stored("NOTIFY_PART3"), QStringLiteral("7"));
    EXPECT_EQ(stored("NOTIFY_PART4"), QStringLiteral("6"));
    EXPECT_TRUE(fakes.notifications->pending.isEmpty());
}

TEST_F(ReminderScreenTest, ThePermissionAnswerDecides)
{
    // NotDetermined has to end like Denied: switch off, pickers locked and an alert shown.
    for (const Status status : {Status::Authorized, Status::Denied, Status::NotDetermined}) {
        SCOPED_TRACE(int(status));
        launch();
        fakes.notifications->status = status;
        // With both keys gone the switch starts off, and the YES found later under the permission
        // key must come from this case.
        Preferences::standard().remove(QStringLiteral("IS_NOTIFY"));
        Preferences::standard().remove(QStringLiteral("LOCAL_NOTIFY_PERMISSION_SHOWN"));
        Log::Capture log;
        ReminderViewCtrler* screen = pushed();
        screen->m_ctrlIsNotify->click();
        EXPECT_EQ(fakes.notifications->authorizationRequests.last(), UserNotificationCenter::Badge |
                                                                         UserNotificationCenter::Sound |
                                                                         UserNotificationCenter::Alert);
        // Time passes so that the permission answer arrives. Until then the switch is merely on by
        // the click.
        advance(1);
        EXPECT_EQ(stored("LOCAL_NOTIFY_PERMISSION_SHOWN"), QStringLiteral("YES"));
        const bool allowed = status == Status::Authorized;
        EXPECT_EQ(screen->m_ctrlIsNotify->isOn(), allowed);
        EXPECT_EQ(pickersTakeTouches(*screen), allowed);
        EXPECT_EQ(log.contains(QStringLiteral("Alert Permission Granted")), allowed);
        if (allowed) {
            EXPECT_EQ(Alert::current(), nullptr);
        } else {
            ASSERT_NE(Alert::current(), nullptr);
            EXPECT_EQ(Alert::current()->title(), L("Lang_Notification_Disabled_Warning_Title"));
            EXPECT_EQ(Alert::current()->message(), L("Lang_Notification_Disabled_Warning_Body"));
            // Closes the alert, so that it isn't still up when the screen is left and the next
            // case begins.
            Alert::current()->clickButton(0);
        }
        leave();
        // The next disappearance stores what the answer left.
        EXPECT_EQ(stored("IS_NOTIFY").isNull(), !allowed);
        Application::shared().resetForTesting();
    }
}

TEST_F(ReminderScreenTest, AnAnswerAfterLeavingSavesNothingMore)
{
    launch();
    fakes.notifications->status = Status::Denied;
    auto screen = std::make_shared<ReminderViewCtrler>();
    // The weak pointer watches the screen without keeping it alive. The shared one is moved into
    // push(), so the test itself owns nothing that would delay the release.
    std::weak_ptr<ReminderViewCtrler> watch = screen;
    push(std::move(screen));
    watch.lock()->m_ctrlIsNotify->click();
    nav()->popViewControllerAnimated(false); // gone before the answer
    // The pop without animation saves at once, while the switch is still on.
    EXPECT_EQ(stored("IS_NOTIFY"), QStringLiteral("YES"));
    advance(1);
    EXPECT_EQ(stored("IS_NOTIFY"),
              QStringLiteral("YES")); // the answer turned the switch off, but saved nothing
    // The reminders scheduled on leaving also stay, though the answer was a denial.
    EXPECT_EQ(fakes.notifications->pending.size(), 10);
    // The test accepts an alert or none here, but closes one that is up before it checks that the
    // screen is gone.
    if (Alert* alert = Alert::current())
        alert->clickButton(0);
    advance(1);
    EXPECT_TRUE(watch.expired()); // held only until the answers were handled
}

TEST_F(ReminderScreenTest, OnThePadTheBackButtonHides)
{
    launch(Device::Idiom::Pad);
    EXPECT_TRUE(pushed()->backButton->isHidden());
}

// ---- pictures for a person to look at (MIDLINE_SHOTS=<folder>)

TEST_F(ReminderScreenTest, RendersToPng)
{
    if (!shotsWanted())
        GTEST_SKIP() << "set MIDLINE_SHOTS to a folder to get the pictures";
    startShots();
    // Rows 1, 18 and 6 show every 2 days at 18:30. They are stored once, ahead of the loop, for
    // both idioms.
    store("IS_NOTIFY", QStringLiteral("YES"));
    store("NOTIFY_PART1", QStringLiteral("1"));
    store("NOTIFY_PART3", QStringLiteral("18"));
    store("NOTIFY_PART4", QStringLiteral("6"));
    for (const Device::Idiom idiom : {Device::Idiom::Phone, Device::Idiom::Pad}) {
        launch(idiom);
        ReminderViewCtrler* screen = pushed();
        shoot(screen->view(), QStringLiteral("ReminderViewCtrler_") + idiomName(idiom));
        Application::shared().resetForTesting();
    }
    // Clears the style sheet on the application object, which the following tests share.
    qApp->setStyleSheet(QString());
}

} // namespace
