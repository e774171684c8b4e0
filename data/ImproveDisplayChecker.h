#pragma once
#include <QString>

// Counts launches per app version and answers whether the home menu offers the improve prompt:
// from the fourth launch of a version until the prompt has been answered for that version.
class ImproveDisplayChecker
{
public:
    ImproveDisplayChecker() = delete;

    // "<short version>_<build number>" from the bundle's information dictionary.
    static QString getCurrentVersion();
    // Counts this launch; called once per launch, before the home menu shows.
    static void doActionWhenAppOpened();
    static bool canDisplay();
};
