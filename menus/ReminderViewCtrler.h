#pragma once
#include "platform/PickerView.h"
#include "platform/ViewController.h"

class Button;
class Label;
class Switch;

// Exercise reminders: on or off, every 1 to 7 days, at an hour and a 5-minute step. Turning them
// on asks to notify; a refusal turns them off again with a warning. What the controls show is
// stored, and the reminders scheduled anew, each time the screen disappears.
class ReminderViewCtrler : public ViewController, public PickerViewDataSource, public PickerViewDelegate
{
    Q_OBJECT
public:
    explicit ReminderViewCtrler(const QString& layoutName = QStringLiteral("ReminderViewCtrler"));

    void viewDidLoad() override;
    void viewDidDisappear(bool animated) override;

    // Actions.
    void SwitchChanged();
    void back();

    void checkAndShowNotoficationDisabledAlert();
    void Add_Notify_Dates();

    // Picker answers, told apart by the pickers' tags: 1 the repeat interval, 2 the time of day.
    int numberOfComponentsInPickerView(PickerView& picker) override;
    int numberOfRowsInComponent(PickerView& picker, int component) override;
    AttributedString attributedTitleForRow(PickerView& picker, int row, int component) override;

    // Outlets.
    Label* titleLabel = nullptr;
    Button* backButton = nullptr;
    PickerView* m_ctrlPickerNotifyEvery = nullptr;
    PickerView* m_ctrlPickerNotifyTime = nullptr;
    Label* m_ctrlLblEvery = nullptr;
    Label* m_ctrlLblAt = nullptr;
    Label* m_ctrlLblAlarm = nullptr;
    Switch* m_ctrlIsNotify = nullptr;

protected:
    void bindOutlets() override;

private:
    void setPickersInteractive(bool on);
};
