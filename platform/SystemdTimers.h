#pragma once
#include "platform/UserNotificationCenter.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// Pending notification requests kept as systemd user timers, so that they show when the app is not
// running: per request a timer unit (OnCalendar= at its local moment, Persistent=false, so a
// moment already past never fires) and a service unit that runs "<program> --notify <key>", and
// a small file with the request's texts for that command to read. Blocking: callers run it off
// the main thread. systemctl is always run with an argument list, never through a shell.
class SystemdTimers
{
public:
    struct Config
    {
        QString unitFolder;    // $XDG_CONFIG_HOME/systemd/user
        QString requestFolder; // the request files
        QString unitPrefix;    // every unit of ours starts with it ("midline-notify-")
        QString program;       // absolute path of the program the services run
        QString description;   // Description= of the units
        QString dataHome;      // handed to the service as XDG_DATA_HOME ("" for none)
    };
    // Who shows a stored request when its moment comes.
    enum class Delivery { Timer, App, Never };
    struct Stored
    {
        NotificationRequest request;
        Delivery delivery = Delivery::Timer;
        QString key;
    };
    enum class Outcome { Started, NoManager, Failed };

    explicit SystemdTimers(Config config);
    // Folders from the XDG variables, the application's name and the bundle's identifier.
    static Config defaultConfig();
    const Config& config() const { return m_config; }

    // A unit-name-safe, reversible form of an identifier: letters, digits and '-' stay, every other
    // UTF-8 byte becomes "_xx". Overlong ones become "h" and a hash.
    static QString keyFor(const QString& identifier);
    static bool isValidKey(const QString& key);
    QString timerName(const QString& key) const; // "<prefix><key>.timer"
    QString serviceName(const QString& key) const;

    // Quoting for a unit file value: inside double quotes, with '\', '"', '%' (and '$' in a command
    // line) escaped. Control characters cannot appear in a unit file and are dropped.
    static QString quoted(const QString& value, bool commandLine);
    static QString onCalendar(const CalendarTrigger& trigger); // "2024-03-03 07:30:00"

    // Writes the request file and, for a moment still to come, the unit pair, then loads and
    // starts the timers with one daemon-reload and one enable --now. Without a user manager (or
    // systemctl) the units are taken away again and the requests marked for the app to deliver;
    // one log line says why. now: the present, local.
    Outcome schedule(const QList<NotificationRequest>& requests, const QDateTime& now,
                     QStringList* failedWrites = nullptr);
    // Stops, disables and deletes every unit of ours and every request file.
    void removeAll();

    QList<Stored> storedRequests() const;
    std::optional<Stored> storedRequest(const QString& key) const;
    bool removeRequest(const QString& key);
    bool writeCategories(const QList<NotificationCategory>& categories);
    QList<NotificationCategory> categories() const;

private:
    struct Run
    {
        bool started = false;
        int exitCode = -1;
        QString error; // first line of what it said, or why it did not run
    };
    Run systemctl(const QStringList& arguments) const;
    bool writeRequestFile(const QString& key, const NotificationRequest& request, Delivery delivery);
    bool writeUnits(const QString& key, const CalendarTrigger& trigger);
    void removeUnitFiles(const QStringList& keys);
    QString requestPath(const QString& key) const;

    Config m_config;
};
