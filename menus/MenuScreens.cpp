#include "menus/MenuScreens.h"

#include "menus/ReminderViewCtrler.h"
#include "workout/DifficultyViewController.h"
#include "workout/GenderSelectViewController.h"
#include "workout/MusicViewController.h"
#include "workout/SessionSelectorViewController.h"

namespace MenuScreens {

std::shared_ptr<ViewController> makeGenderSelect()
{
    return std::make_shared<GenderSelectViewController>(QStringLiteral("GenderSelectViewController"));
}

std::shared_ptr<ViewController> makeSessionSelector()
{
    return std::make_shared<SessionSelectorViewController>(QStringLiteral("SessionSelectorViewController"));
}

std::shared_ptr<ViewController> makeReminder()
{
    return std::make_shared<ReminderViewCtrler>(QStringLiteral("ReminderViewCtrler"));
}

std::shared_ptr<ViewController> makeDifficulty()
{
    return std::make_shared<DifficultyViewController>(QStringLiteral("DifficultyViewController"));
}

std::shared_ptr<ViewController> makeMusic()
{
    return std::make_shared<MusicViewController>(QStringLiteral("MusicViewController"));
}

// The information page in its information mode ("InfoViewController").
std::shared_ptr<ViewController> makeInfo()
{
    return nullptr;
}

// The catalogue: "ExerciseListViewController" with setM_iType(1).
std::shared_ptr<ViewController> makeExerciseList()
{
    return nullptr;
}

// "FeedbackViewController".
std::shared_ptr<ViewController> makeFeedback()
{
    return nullptr;
}

// "MiscellaneousViewController".
std::shared_ptr<ViewController> makeMisc()
{
    return nullptr;
}

} // namespace MenuScreens
