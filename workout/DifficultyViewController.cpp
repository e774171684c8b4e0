/*
 * Lets the user pick a level and shows what it means in seconds. One number serves as picker row,
 * stored "Difficulty" value and argument to the seconds lookup, so reordering the rows would
 * change what saved choices mean. Loading selects the current level and fills the detail text; a
 * later selection stores the new row and refreshes that text.
 */
#include "workout/DifficultyViewController.h"

#include "data/AppContext.h"
#include "data/ExerciseLookups.h"
#include "platform/Bundle.h"
#include "platform/Button.h"
#include "platform/Device.h"
#include "platform/Format.h"
#include "platform/Label.h"
#include "platform/NavigationController.h"
#include "platform/Preferences.h"
#include "platform/Strings.h"

DifficultyViewController::DifficultyViewController(const QString& layoutName) : ViewController(layoutName)
{
    addAction(QStringLiteral("back"), [this] { back(); });
}

void DifficultyViewController::bindOutlets()
{
    OUTLET(titleLabel);
    OUTLET(levelLabel);
    OUTLET(levelDetailLabel);
    OUTLET(backButton);
    OUTLET(difficultyPicker);
}

void DifficultyViewController::viewDidLoad()
{
    if (backButton)
        backButton->setTitle(L("RETURN"));
    if (titleLabel)
        titleLabel->setText(L("Difficulty"));
    if (levelLabel)
        levelLabel->setText(L("LevelLabel"));

    AppContext* app = AppContext::shared();
    // Both out-pointers are null because only the level is wanted; without an AppContext row 1,
    // Medium, is used.
    const int level = app ? app->getDifficulty(nullptr, nullptr) : 1;
    if (difficultyPicker)
        difficultyPicker->selectRow(level, 0, false);
    showLevelDetail(level);

    if (Device::isPad() && backButton)
        backButton->setHidden(true);
}

void DifficultyViewController::viewWillAppear(bool animated)
{
    // The pad hides the back button because the two-pane menu shows this screen in its pane; pushed
    // straight from the home menu, it would otherwise leave no way back.
    if (Device::isPad() && backButton)
        backButton->setHidden(!isPushedFromHomeMenu());
}

bool DifficultyViewController::isPushedFromHomeMenu() const
{
    const NavigationController* navigation = navigationController();
    if (!navigation)
        return false;
    const auto& stack = navigation->viewControllers();
    // The size test comes first because size() - 2 is only an index once two screens exist: with
    // two, entry 0 is checked. inherits compares the class name as text, so renaming
    // RootViewController means changing this string.
    return stack.size() >= 2 && stack.back().get() == this &&
           stack[stack.size() - 2]->inherits("RootViewController");
}

void DifficultyViewController::back()
{
    if (NavigationController* navigation = navigationController())
        navigation->popViewControllerAnimated(true);
}

int DifficultyViewController::numberOfComponentsInPickerView(PickerView& picker)
{
    return 1;
}

int DifficultyViewController::numberOfRowsInComponent(PickerView& picker, int component)
{
    // Must agree with the three keys in attributedTitleForRow, whose range check turns any other
    // row into an empty title.
    return 3;
}

AttributedString DifficultyViewController::attributedTitleForRow(PickerView& picker, int row, int component)
{
    static const char* const keys[] = {"Easy", "Medium", "Hard"};
    const QString title = row >= 0 && row < 3 ? L(keys[row]) : QStringLiteral("");
    return AttributedString{title, Bundle::main().color(QStringLiteral("White"))};
}

void DifficultyViewController::didSelectRow(PickerView& picker, int row, int component)
{
    Preferences& preferences = Preferences::standard();
    // The row is read back from the picker for both the stored value and the text, so the two
    // agree.
    preferences.setInteger(QStringLiteral("Difficulty"), picker.selectedRowInComponent(0));
    preferences.synchronize();
    showLevelDetail(picker.selectedRowInComponent(0));
}

void DifficultyViewController::showLevelDetail(int level)
{
    if (!levelDetailLabel)
        return;
    int exerciseSeconds = 0;
    int restSeconds = 0;
    ExerciseLookups::secondsForLevel(level, &exerciseSeconds, &restSeconds);
    // The translated text must take the exercise seconds first, then the rest seconds.
    levelDetailLabel->setText(format(L("Lang_LevelSeconds_i_i"), exerciseSeconds, restSeconds));
}
