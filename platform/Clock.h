#pragma once
#include <QDateTime>
#include <QString>

// The wall clock. Tests fix it; under virtual time it moves on with RunLoop::advance.
namespace Clock {
QDateTime now();
void setFixed(const QDateTime& moment); // tests: now() = moment + virtual seconds since this call
void reset();                           // back to the system clock
} // namespace Clock

// Date texts. Stored, compared or parsed texts ("yyyy-MM-dd", "HH:mm", "dd-MM-yyyy HH:mm:ss") use
// fixed Latin digits and the Gregorian calendar whatever the user's locale; shown dates
// ("dd MMM yyyy") use the user's language.
namespace DateFormat {
QString stored(const QDateTime& moment, const QString& pattern);
QDateTime parseStored(const QString& text, const QString& pattern); // invalid when it does not parse
QString shown(const QDate& date, const QString& pattern);
QDate parseStoredDate(const QString& text); // "yyyy-MM-dd"
} // namespace DateFormat
