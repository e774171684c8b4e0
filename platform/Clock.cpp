/*
 * Gives the app its wall-clock time, either the system's or a fixed moment that advances with the
 * run loop's time, and turns dates into text and back, with the C locale for stored texts and the
 * default locale for shown ones.
 */
#include "platform/Clock.h"

#include "platform/RunLoop.h"

#include <QLocale>
#include <cmath>

namespace {
struct Fixed
{
    bool on = false;
    QDateTime moment;
    double loopStart = 0; // RunLoop time when the clock was fixed
};

Fixed& fixed()
{
    static Fixed f;
    return f;
}

const QString kDatePattern = QStringLiteral("yyyy-MM-dd");
} // namespace

namespace Clock {

QDateTime now()
{
    const Fixed& f = fixed();
    if (!f.on)
        return QDateTime::currentDateTime();
    const double elapsed = RunLoop::main().now() - f.loopStart;
    // Rounded to whole milliseconds rather than cut: fixed at loop time 10.0 and asked at 12.5,
    // this gives moment plus 2500 ms.
    return f.moment.addMSecs(std::llround(elapsed * 1000.0));
}

void setFixed(const QDateTime& moment)
{
    Fixed& f = fixed();
    f.on = true;
    f.moment = moment;
    f.loopStart = RunLoop::main().now();
}

void reset()
{
    fixed() = Fixed();
}

} // namespace Clock

namespace DateFormat {

// QLocale::c() gives Latin digits and the Gregorian calendar whatever the user's locale.
QString stored(const QDateTime& moment, const QString& pattern)
{
    return QLocale::c().toString(moment, pattern);
}

QDateTime parseStored(const QString& text, const QString& pattern)
{
    return QLocale::c().toDateTime(text, pattern);
}

QString shown(const QDate& date, const QString& pattern)
{
    return QLocale().toString(date, pattern);
}

QDate parseStoredDate(const QString& text)
{
    return QLocale::c().toDate(text, kDatePattern);
}

} // namespace DateFormat
