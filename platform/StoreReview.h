#pragma once

class ViewController;

// An in-app rating sheet (five stars, Submit, Not Now) over the key window, shown at most once
// per installation (remembered in the preferences store), as a store would ration it.
namespace StoreReview {
void requestReview();
bool isShowing();
int requestCount(); // requests since the last reset, shown or not
void resetForTesting();
} // namespace StoreReview
