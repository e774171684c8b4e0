/*
 * Declares a screen that can act as both data source and delegate of its picker, so the row
 * titles, the stored choice and the detail text are handled by one object.
 */
#pragma once
#include "platform/PickerView.h"
#include "platform/ViewController.h"

class Button;
class Label;

// Picks one of three difficulty levels; the choice is stored at once under "Difficulty".
class DifficultyViewController : public ViewController, public PickerViewDataSource, public PickerViewDelegate
{
    Q_OBJECT
public:
    explicit DifficultyViewController(const QString& layoutName = QStringLiteral("DifficultyViewController"));

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    void back();

    int numberOfComponentsInPickerView(PickerView& picker) override;
    int numberOfRowsInComponent(PickerView& picker, int component) override;
    AttributedString attributedTitleForRow(PickerView& picker, int row, int component) override;
    void didSelectRow(PickerView& picker, int row, int component) override;

    // Filled through bindOutlets; the methods test each outlet before use, so they cope with one
    // that stays null.
    Label* titleLabel = nullptr;
    Label* levelLabel = nullptr;
    void showLevelDetail(int level);
    Label* levelDetailLabel = nullptr; // what the chosen level means, in seconds
    Button* backButton = nullptr;
    PickerView* difficultyPicker = nullptr;

protected:
    void bindOutlets() override;

private:
    // True only with this screen on top of the stack and the root screen directly below it.
    bool isPushedFromHomeMenu() const;
};
