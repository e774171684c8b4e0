/*
 * Checks how a stored reminder text becomes a picker row, and how many rows each picker key has.
 * Numbers outside a picker are clamped to its nearest end, and texts that are no number give row
 * 0; both are logged once.
 */
#include "data/ReminderSettings.h"
#include "platform/Log.h"

#include <gtest/gtest.h>

namespace {

// What the reminder screen shows and the schedule uses for each stored text.
TEST(ReminderSettings, StoredTextsBecomeRowsInsideThePickers)
{
    struct Case
    {
        const char* key;
        const char* stored; // nullptr: absent
        int row;
        bool logged;
    };
    // The last row is the row count minus one, so 24 becomes 23 for NOTIFY_PART3. 4294967303 is
    // 2^32 + 7: cut to 32 bits it would pass as row 7, so the expected 23 shows that the full
    // value is judged.
    const Case cases[] = {
        {"NOTIFY_PART1", nullptr, 0, false}, {"NOTIFY_PART1", "6", 6, false},
        {"NOTIFY_PART1", "7", 6, true},      {"NOTIFY_PART3", "23", 23, false},
        {"NOTIFY_PART3", "24", 23, true},    {"NOTIFY_PART3", "-1", 0, true},
        {"NOTIFY_PART4", "11", 11, false},   {"NOTIFY_PART4", "12", 11, true},
        {"NOTIFY_PART4", " +5 ", 5, false},  {"NOTIFY_PART4", "abc", 0, true},
        {"NOTIFY_PART4", "", 0, true},       {"NOTIFY_PART3", "4294967303", 23, true},
        {"OTHER_KEY", "5", 0, false},
    };
    for (const Case& c : cases) {
        // An absent setting is a null string and gives row 0 silently, whereas an empty stored
        // text gives row 0 with a log line.
        const QString stored = c.stored ? QString::fromUtf8(c.stored) : QString();
        SCOPED_TRACE(std::string(c.key) + " '" + (c.stored ? c.stored : "(absent)") + "'");
        Log::Capture log;
        EXPECT_EQ(ReminderSettings::storedRow(QString::fromLatin1(c.key), stored), c.row);
        EXPECT_EQ(log.lines().size(), c.logged ? 1 : 0);
    }
}

TEST(ReminderSettings, RowCountsAreThoseOfThePickers)
{
    EXPECT_EQ(ReminderSettings::rowCount(QStringLiteral("NOTIFY_PART1")), 7);
    EXPECT_EQ(ReminderSettings::rowCount(QStringLiteral("NOTIFY_PART3")), 24);
    EXPECT_EQ(ReminderSettings::rowCount(QStringLiteral("NOTIFY_PART4")), 12);
    // A key that belongs to no picker has no rows.
    EXPECT_EQ(ReminderSettings::rowCount(QStringLiteral("IS_NOTIFY")), 0);
}

} // namespace
