#pragma once
#include <QString>

// The stored reminder choice read the way the pickers show it: "NOTIFY_PART1" is the repeat row
// (0 to 6), "NOTIFY_PART3" the hour (0 to 23), "NOTIFY_PART4" the minute row (0 to 11). A value
// that is absent or not a number reads as 0; one outside its picker's range is clamped into it.
// Both the reminder screen and the schedule read through here, so they never disagree.
class ReminderSettings
{
public:
    // The row of a stored value of one of the three keys (0 for any other key).
    static int storedRow(const QString& key, const QString& stored);
    // Rows of the key's picker column: 7, 24 or 12 (0 for any other key).
    static int rowCount(const QString& key);
    // The leading decimal integer of a text ("12" and " 12abc" give 12, "abc" and "" give 0).
    static int integerValue(const QString& text, bool* isNumber = nullptr);
};
