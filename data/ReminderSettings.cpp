/*
 * Turns the stored text of a reminder choice into a row that its picker has. storedRow takes the
 * row count for the key, parses the text with integerValue and clamps the number, logging a value
 * it had to replace.
 */
#include "data/ReminderSettings.h"

#include "platform/Log.h"

#include <QtGlobal>
#include <climits>

int ReminderSettings::rowCount(const QString& key)
{
    if (key == QLatin1String("NOTIFY_PART1"))
        return 7;
    if (key == QLatin1String("NOTIFY_PART3"))
        return 24;
    if (key == QLatin1String("NOTIFY_PART4"))
        return 12;
    return 0;
}

int ReminderSettings::integerValue(const QString& text, bool* isNumber)
{
    int i = 0;
    while (i < text.size() && text.at(i).isSpace())
        ++i;
    bool negative = false;
    if (i < text.size() && (text.at(i) == QLatin1Char('-') || text.at(i) == QLatin1Char('+'))) {
        negative = text.at(i) == QLatin1Char('-');
        ++i;
    }
    qint64 value = 0;
    bool digits = false;
    for (; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            break;
        digits = true;
        // The cap of 2^40 is far beyond int, so a very long run of digits still ends at INT_MAX or
        // INT_MIN below.
        value = qMin<qint64>(value * 10 + (c.unicode() - '0'), qint64(1) << 40); // no overflow
    }
    if (isNumber)
        *isNumber = digits;
    if (!digits)
        return 0;
    value = negative ? -value : value;
    return int(qBound(qint64(INT_MIN), value, qint64(INT_MAX)));
}

int ReminderSettings::storedRow(const QString& key, const QString& stored)
{
    const int rows = rowCount(key);
    // A null text is a choice never stored and gives 0 without a log line; an empty text goes on
    // and is logged as not a number.
    if (rows == 0 || stored.isNull())
        return 0;
    bool isNumber = false;
    const int value = integerValue(stored, &isNumber);
    if (!isNumber) {
        Log::write(
            QStringLiteral("Reminder setting '%1' holds '%2', not a number: using 0").arg(key, stored));
        return 0;
    }
    // For "NOTIFY_PART4" with its 12 rows, "15" gives row 11 and "-2" gives row 0.
    const int row = qBound(0, value, rows - 1);
    if (row != value)
        Log::write(QStringLiteral("Reminder setting '%1' holds '%2', out of range: using %3")
                       .arg(key, stored)
                       .arg(row));
    return row;
}
