#include "platform/UserNotificationCenter.h"

CalendarTrigger CalendarTrigger::matching(const QDateTime& moment)
{
    const QDateTime local = moment.toLocalTime();
    CalendarTrigger trigger;
    trigger.date = local.date();
    trigger.time = QTime(local.time().hour(), local.time().minute(), local.time().second());
    return trigger;
}

QDateTime CalendarTrigger::nextMoment() const
{
    if (!date.isValid() || !time.isValid())
        return QDateTime();
    QDateTime moment(date, time);
    // A clock time that a daylight-saving change skips does not exist: the first minute after the
    // gap stands in for it. Gaps last an hour or so; a whole skipped day is the longest known.
    for (int minutes = 1; !moment.isValid() && minutes <= 26 * 60; ++minutes) {
        const QDateTime naive = QDateTime(date, time, Qt::UTC).addSecs(qint64(minutes) * 60);
        moment = QDateTime(naive.date(), naive.time());
    }
    return moment;
}
