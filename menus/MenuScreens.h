#pragma once
#include <memory>

class ViewController;

// The screens the settings and information menus open, one maker per row, so the hub and the
// two-pane menu build them the same way. A maker returns null for a screen the app does not have
// yet: its row then opens nothing.
namespace MenuScreens {
// Settings.
std::shared_ptr<ViewController> makeGenderSelect();
std::shared_ptr<ViewController> makeSessionSelector();
std::shared_ptr<ViewController> makeReminder();
std::shared_ptr<ViewController> makeDifficulty();
std::shared_ptr<ViewController> makeMusic();
// Information.
std::shared_ptr<ViewController> makeInfo();         // the information page, never the tips page
std::shared_ptr<ViewController> makeExerciseList(); // the catalogue
std::shared_ptr<ViewController> makeFeedback();
std::shared_ptr<ViewController> makeMisc();
} // namespace MenuScreens
