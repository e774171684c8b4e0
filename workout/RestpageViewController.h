#pragma once
#include "platform/PickerView.h"
#include "platform/ViewController.h"

#include <memory>

class Button;
class Label;
class Timer;

// The page between two exercises: the rest countdown, the next exercise's name and the achieved
// count, stored on Save; Next goes back to the player or on to the session end.
class RestpageViewController : public ViewController, public PickerViewDataSource, public PickerViewDelegate
{
    Q_OBJECT
public:
    explicit RestpageViewController(const QString& layoutName);
    ~RestpageViewController() override;

    void setM_iPopupTag(int tag) { m_iPopupTag = tag; }

    void viewDidLoad() override;

    // Button actions.
    void save_a();
    void nextexe_a();

    // Stores the count; true only when the row was stored.
    bool archieved(int count);

    // Picker answers.
    int numberOfComponentsInPickerView(PickerView& picker) override;
    int numberOfRowsInComponent(PickerView& picker, int component) override;
    AttributedString attributedTitleForRow(PickerView& picker, int row, int component) override;

protected:
    void bindOutlets() override;

private:
    void timeractive();
    void alertshow();
    void stopTimer();

    Label* m_ctrlLblTitle = nullptr;
    Label* next_ex = nullptr;
    Label* enterhowmany_o = nullptr;
    Label* m_ctrlLblTimeRemain = nullptr;
    Label* remtime_o = nullptr;
    PickerView* singlePicker = nullptr;
    Button* save_o = nullptr;
    Button* nextexe_o = nullptr;

    int m_iPopupTag = 0;
    int sec = 0;
    std::shared_ptr<Timer> timer;
};
