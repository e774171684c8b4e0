#pragma once
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QTime>
#include <functional>

// Local notifications: requests that show at a calendar moment, grouped by categories that carry
// the actions a shown notification offers. The desktop has no permission dialog: the centre
// answers from what is really there.

struct NotificationAction
{
    QString identifier;
    QString title;
    bool foreground = false; // clicking it brings the app up
};

struct NotificationCategory
{
    QString identifier;
    QList<NotificationAction> actions;
};

// Year, month, day, hour, minute and second in the local calendar and time zone.
struct CalendarTrigger
{
    QDate date;
    QTime time;
    bool repeats = false;

    static CalendarTrigger matching(const QDateTime& moment);
    // The local moment the components name; a time in a daylight-saving gap moves to the gap's end.
    QDateTime nextMoment() const;
    bool operator==(const CalendarTrigger& other) const
    {
        return date == other.date && time == other.time && repeats == other.repeats;
    }
};

struct NotificationRequest
{
    QString identifier;
    QString title;
    QString body;
    int badge = 0;
    bool defaultSound = false;
    QString categoryIdentifier;
    CalendarTrigger trigger;
};

class UserNotificationCenter
{
public:
    enum class AuthorizationStatus { NotDetermined, Denied, Authorized };
    enum AuthorizationOption { Badge = 1, Sound = 2, Alert = 4 };

    virtual ~UserNotificationCenter() = default;

    // Every completion below runs on the main thread, on a later pass of the run loop.
    virtual void requestAuthorization(int options,
                                      std::function<void(bool granted, QString error)> completion) = 0;
    virtual void getAuthorizationStatus(std::function<void(AuthorizationStatus)> completion) = 0;
    // Replaces every registered category.
    virtual void setNotificationCategories(const QList<NotificationCategory>& categories) = 0;
    // completion(error): a null error when the request was added.
    virtual void addNotificationRequest(const NotificationRequest& request,
                                        std::function<void(QString error)> completion) = 0;
    virtual void
    getPendingNotificationRequests(std::function<void(QList<NotificationRequest>)> completion) = 0;
    virtual void removeAllPendingNotificationRequests() = 0;
};
