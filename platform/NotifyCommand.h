#pragma once
#include "platform/SystemdTimers.h"

#include <QDBusConnection>
#include <QString>
#include <QStringList>
#include <functional>

// "<program> --notify <key>", which a notification's timer runs: shows the stored request as a
// desktop notification, starts the app when its action is clicked, and exits once the
// notification is clicked or closed (or after a while, leaving it to the server).
class NotifyCommand
{
public:
    // The word after "--notify"; null when the arguments do not ask for it, "" when it is missing.
    static QString requestedKey(const QStringList& arguments);

    NotifyCommand(SystemdTimers::Config config, const QDBusConnection& bus, std::function<bool()> launch);
    void setTimeout(int milliseconds) { m_timeoutMs = milliseconds; }

    // Exit code: 0 when shown (or when nothing is left to show), 1 when it could not be shown,
    // 2 for a key that names no request file. Runs its own event loop.
    int exec(const QString& key);

    // The command as the program runs it: the session bus, and a detached start of this program.
    static int run(const QString& key);

private:
    SystemdTimers m_timers;
    QDBusConnection m_bus;
    std::function<bool()> m_launch;
    int m_timeoutMs = 10 * 60 * 1000;
};
