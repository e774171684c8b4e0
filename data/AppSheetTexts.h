#pragma once
#include "platform/SheetTexts.h"

// The words of the platform's sheets, from the app's string table.
class AppSheetTexts
{
public:
    static MediaPickerTexts mediaPicker();
    static MailComposerTexts mailComposer();
};
