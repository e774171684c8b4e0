/*
 * Lets the user switch reminders on, pick an interval and a time, and stores the choice when the
 * screen goes. viewDidLoad fills the controls from AppContext. SwitchChanged asks for permission,
 * and checkAndShowNotoficationDisabledAlert then reads the actual status and turns the switch off
 * again unless it is authorized. Picker changes are not handled as they happen: Add_Notify_Dates
 * reads the controls at the end, saves them and has the notifications set. The pickers are stored
 * as row numbers, not as days or minutes.
 */
#include "menus/ReminderViewCtrler.h"

#include "data/AppContext.h"
#include "data/ReminderSettings.h"
#include "data/Utility.h"
#include "platform/Bundle.h"
#include "platform/Button.h"
#include "platform/Device.h"
#include "platform/Format.h"
#include "platform/Label.h"
#include "platform/Log.h"
#include "platform/NavigationController.h"
#include "platform/RunLoop.h"
#include "platform/Services.h"
#include "platform/Strings.h"
#include "platform/Switch.h"
#include "platform/View.h"
#include "screens/ScreenUtility.h"

#include <memory>

namespace {
// The tag is a dynamic property. A picker without one yields 0, which matches no case below, so it
// gets one component without rows.
int tagOf(const PickerView& picker)
{
    return picker.property("tag").toInt();
}
} // namespace

ReminderViewCtrler::ReminderViewCtrler(const QString& layoutName) : ViewController(layoutName)
{
    addAction(QStringLiteral("SwitchChanged"), [this] { SwitchChanged(); });
    addAction(QStringLiteral("back"), [this] { back(); });
}

void ReminderViewCtrler::bindOutlets()
{
    OUTLET(titleLabel);
    OUTLET(backButton);
    OUTLET(m_ctrlPickerNotifyEvery);
    OUTLET(m_ctrlPickerNotifyTime);
    OUTLET(m_ctrlLblEvery);
    OUTLET(m_ctrlLblAt);
    OUTLET(m_ctrlLblAlarm);
    OUTLET(m_ctrlIsNotify);
}

void ReminderViewCtrler::viewDidLoad()
{
    if (backButton)
        backButton->setTitle(L("RETURN"));
    if (titleLabel)
        titleLabel->setText(L("Lang_Settings_Reminder"));
    if (m_ctrlLblAt)
        m_ctrlLblAt->setText(L("Lang_Notify_AtTime"));
    if (m_ctrlLblEvery)
        m_ctrlLblEvery->setText(L("Lang_Notify_Every"));
    if (m_ctrlLblAlarm)
        m_ctrlLblAlarm->setText(L("Lang_Notify_Alarm"));

    AppContext* app = AppContext::shared();
    // Any stored value that is not null means on, even an empty one; that is why switching off
    // saves a null string in Add_Notify_Dates.
    const bool on = app && !app->Get_NOTIFY_State_Value(QStringLiteral("IS_NOTIFY")).isNull();
    if (m_ctrlIsNotify)
        m_ctrlIsNotify->setOn(on, false);
    setPickersInteractive(on);
    // While off, the pickers keep their starting rows, although row numbers from an earlier time
    // may still be stored.
    if (on) {
        // Stored rows outside a picker's range (not written here) are shown clamped into it, as
        // the schedule reads them.
        const auto row = [app](const char* key) {
            const QString name = QString::fromLatin1(key);
            return ReminderSettings::storedRow(name, app->Get_NOTIFY_State_Value(name));
        };
        // The stored value is a row, so 2 selects the third row, which reads 3.
        if (m_ctrlPickerNotifyEvery)
            m_ctrlPickerNotifyEvery->selectRow(row("NOTIFY_PART1"), 0, false);
        if (m_ctrlPickerNotifyTime) {
            // Two components of one picker: stored values 8 and 6 select the rows that read 08 and
            // 30.
            m_ctrlPickerNotifyTime->selectRow(row("NOTIFY_PART3"), 0, false);
            m_ctrlPickerNotifyTime->selectRow(row("NOTIFY_PART4"), 1, false);
        }
    }

    if (Device::isPad() && backButton)
        backButton->setHidden(true);
}

void ReminderViewCtrler::setPickersInteractive(bool on)
{
    for (PickerView* picker : {m_ctrlPickerNotifyEvery, m_ctrlPickerNotifyTime}) {
        if (picker) {
            picker->setUserInteractionEnabled(on);
            View::setAlpha(picker, on ? 1.0 : 0.4); // dimmed while off, so the state shows
        }
    }
}

void ReminderViewCtrler::SwitchChanged()
{
    // A missing switch counts as off. Nothing is stored or cancelled here; that waits until the
    // screen disappears.
    if (!m_ctrlIsNotify || !m_ctrlIsNotify->isOn()) {
        setPickersInteractive(false);
        return;
    }
    // The answer keeps the screen alive until it has been handled, also after it has gone.
    auto self = std::static_pointer_cast<ReminderViewCtrler>(shared_from_this());
    if (const auto& center = Services::get().userNotifications) {
        center->requestAuthorization(
            UserNotificationCenter::Badge | UserNotificationCenter::Sound | UserNotificationCenter::Alert,
            [self](bool, const QString&) {
                // The answer may come on another thread, so storing it and touching the controls
                // moves to the main one. The bool in the answer is not used: the check asks for
                // the status itself.
                dispatchMain([self] {
                    // Saved before the check, which returns early without this mark.
                    Utility::saveInDefault(QStringLiteral("LOCAL_NOTIFY_PERMISSION_SHOWN"),
                                           QStringLiteral("YES"));
                    self->checkAndShowNotoficationDisabledAlert();
                });
            });
    } else {
        // Nothing can notify: answered at once, as a refusal.
        dispatchMain([self] {
            Utility::saveInDefault(QStringLiteral("LOCAL_NOTIFY_PERMISSION_SHOWN"), QStringLiteral("YES"));
            self->checkAndShowNotoficationDisabledAlert();
        });
    }
    // Unlocked at once, without waiting for the answer; a refusal locks the pickers again later.
    setPickersInteractive(true);
}

void ReminderViewCtrler::checkAndShowNotoficationDisabledAlert()
{
    // The user may have switched off again while the question was open, and then there is nothing
    // to take back.
    if (!m_ctrlIsNotify || !m_ctrlIsNotify->isOn())
        return;
    // Before the question has been put once, a status that is still undecided would be taken for a
    // refusal below.
    if (Utility::getFromDefault(QStringLiteral("LOCAL_NOTIFY_PERMISSION_SHOWN")) != QLatin1String("YES"))
        return;
    auto self = std::static_pointer_cast<ReminderViewCtrler>(shared_from_this());
    // Holds self, so the screen stays alive until the status has arrived and the warning has been
    // shown.
    const auto refuse = [self] {
        dispatchMain([self] {
            // The switch goes off before SwitchChanged is called, so that method takes its off
            // branch and only locks the pickers. With the switch still on it would ask for
            // permission again and end up back here.
            if (self->m_ctrlIsNotify)
                self->m_ctrlIsNotify->setOn(false, false);
            self->SwitchChanged();
            ScreenUtility::displayAlertView(L("Lang_Notification_Disabled_Warning_Title"),
                                            L("Lang_Notification_Disabled_Warning_Body"), L("Lang_OK"),
                                            self.get());
        });
    };
    const auto& center = Services::get().userNotifications;
    if (!center) {
        refuse();
        return;
    }
    center->getAuthorizationStatus([refuse](UserNotificationCenter::AuthorizationStatus status) {
        // Only this one status lets the switch stay on; each other status is treated as a refusal.
        if (status == UserNotificationCenter::AuthorizationStatus::Authorized) {
            Log::write(QStringLiteral("Alert Permission Granted"));
            return;
        }
        refuse();
    });
}

void ReminderViewCtrler::viewDidDisappear(bool animated)
{
    Log::write(QStringLiteral("viewDidDisappear"));
    // There is no check for a change, so the notifications are set again even if the user touched
    // nothing.
    Add_Notify_Dates();
}

void ReminderViewCtrler::Add_Notify_Dates()
{
    AppContext* app = AppContext::shared();
    if (!app)
        return;
    if (m_ctrlIsNotify && m_ctrlIsNotify->isOn()) {
        // A missing picker or a negative row, meaning no selection, is stored as row 0: an
        // interval of 1, or 00 for hour or minute.
        const auto selected = [](PickerView* picker, int component) {
            return picker ? qMax(0, picker->selectedRowInComponent(component)) : 0;
        };
        // These keys and their order of components must match what viewDidLoad reads back: part 1
        // is the interval, part 3 the hour and part 4 the minute row.
        app->Save_NOTIFY_State(QStringLiteral("IS_NOTIFY"), QStringLiteral("YES"));
        app->Save_NOTIFY_State(QStringLiteral("NOTIFY_PART1"),
                               format(QStringLiteral("%d"), selected(m_ctrlPickerNotifyEvery, 0)));
        app->Save_NOTIFY_State(QStringLiteral("NOTIFY_PART3"),
                               format(QStringLiteral("%d"), selected(m_ctrlPickerNotifyTime, 0)));
        app->Save_NOTIFY_State(QStringLiteral("NOTIFY_PART4"),
                               format(QStringLiteral("%d"), selected(m_ctrlPickerNotifyTime, 1)));
    } else {
        // A null string and not an empty one, because viewDidLoad tests with isNull. The three row
        // numbers are left as they were.
        app->Save_NOTIFY_State(QStringLiteral("IS_NOTIFY"), QString());
    }
    // Comes last, when the new state has been saved, and runs in both cases so that switching off
    // reaches the notifications too.
    app->Set_Local_Notifications();
}

void ReminderViewCtrler::back()
{
    if (NavigationController* navigation = navigationController())
        navigation->popViewControllerAnimated(true);
}

int ReminderViewCtrler::numberOfComponentsInPickerView(PickerView& picker)
{
    // The time picker has an hour and a minute column, the other picker a single one.
    return tagOf(picker) == 2 ? 2 : 1;
}

int ReminderViewCtrler::numberOfRowsInComponent(PickerView& picker, int component)
{
    switch (tagOf(picker)) {
    case 1:
        return 7;
    case 2:
        // 24 hours, and 12 minute rows because 12 steps of 5 cover the 60 minutes. The 12 has to
        // change together with the factor 5 in attributedTitleForRow.
        return component == 0 ? 24 : component == 1 ? 12 : 0;
    default:
        return 0;
    }
}

AttributedString ReminderViewCtrler::attributedTitleForRow(PickerView& picker, int row, int component)
{
    QString title = QStringLiteral("");
    switch (tagOf(picker)) {
    case 1:
        // Rows count from 0 and days from 1, so rows 0 to 6 read 1 to 7.
        title = format(QStringLiteral("%d"), row + 1);
        break;
    case 2:
        // Both columns are padded to two digits: hour row 7 reads 07, minute row 1 reads 05 and
        // minute row 11 reads 55.
        if (component == 0)
            title = format(QStringLiteral("%02d"), row);
        else if (component == 1)
            title = format(QStringLiteral("%02d"), row * 5);
        break;
    default:
        break;
    }
    return AttributedString{title, Bundle::main().color(QStringLiteral("White"))};
}
