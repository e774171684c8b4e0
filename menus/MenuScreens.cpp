/*
 * Builds the screens that menu rows open, one function per screen, and returns them as
 * ViewController pointers so that a menu needs no knowledge of the concrete classes. Each call
 * makes or requests a screen anew and nothing is kept here, so the caller holds the result for as
 * long as it is needed. Most makers only pass the layout name; the information page and the
 * exercise list need more.
 */
#include "menus/MenuScreens.h"

#include "data/AppContext.h"
#include "menus/FeedbackViewController.h"
#include "menus/InfoViewController.h"
#include "menus/MiscellaneousViewController.h"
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

// The information page in its information mode.
std::shared_ptr<ViewController> makeInfo()
{
    auto page = std::make_shared<InfoViewController>(QStringLiteral("InfoViewController"));
    // States the mode outright, before the page loads its view, so the result does not hang on the
    // member's default.
    page->setM_bIsTipsPage(false);
    return page;
}

// The catalogue comes from the application object, which knows the results screens.
std::shared_ptr<ViewController> makeExerciseList()
{
    AppContext* app = AppContext::shared();
    // Passes the same argument as InfoListViewController::openExerciseList. Callers must be ready
    // for null, which is the result when there is no application object.
    return app ? app->newExerciseListViewController(1) : nullptr;
}

std::shared_ptr<ViewController> makeFeedback()
{
    return std::make_shared<FeedbackViewController>(QStringLiteral("FeedbackViewController"));
}

std::shared_ptr<ViewController> makeMisc()
{
    return std::make_shared<MiscellaneousViewController>(QStringLiteral("MiscellaneousViewController"));
}

} // namespace MenuScreens
