/*
 * Shows one stored notification when the program is started with its key, waits for the user's
 * answer and turns the outcome into an exit code. run() wires the command to the session bus and
 * to a detached start of the program; exec() checks the key, takes the request out of the store,
 * posts it and waits in a local event loop. The signal handlers and the post callback share
 * exec()'s locals, and a matching click or close, a failed post or the timeout ends the wait.
 */
#include "platform/NotifyCommand.h"

#include "platform/Bundle.h"
#include "platform/DesktopNotifier.h"
#include "platform/LauncherBadge.h"
#include "platform/Log.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QProcess>
#include <QTimer>
#include <cstdio>

namespace {
// The command runs under the user's service manager: its lines belong in the journal too.
void report(const QString& line)
{
    Log::write(line);
    std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
}
} // namespace

QString NotifyCommand::requestedKey(const QStringList& arguments)
{
    const qsizetype at = arguments.indexOf(QStringLiteral("--notify"));
    if (at < 0)
        return QString();
    // For {"app", "--notify"} the index is 1 and the size 2, so no word follows; the empty but
    // non-null result still tells the caller that the option was given.
    return at + 1 < arguments.size() ? arguments.at(at + 1) : QString(QLatin1String(""));
}

NotifyCommand::NotifyCommand(SystemdTimers::Config config, const QDBusConnection& bus,
                             std::function<bool()> launch)
    : m_timers(std::move(config)), m_bus(bus), m_launch(std::move(launch))
{
}

int NotifyCommand::exec(const QString& key)
{
    if (!SystemdTimers::isValidKey(key)) {
        report(QStringLiteral("--notify: '%1' names no notification").arg(key));
        return 2;
    }
    const std::optional<SystemdTimers::Stored> stored = m_timers.storedRequest(key);
    if (!stored) {
        report(QStringLiteral("No notification '%1' to show: it was removed").arg(key));
        return 0;
    }
    // Its moment has come: from now on it is no longer pending, whether it shows or not.
    m_timers.removeRequest(key);
    // Refers into the local stored, not into the store, so it stays usable after the removal
    // above.
    const NotificationRequest& request = stored->request;
    if (!m_bus.isConnected()) {
        report(
            QStringLiteral("No session bus: the notification '%1' cannot be shown").arg(request.identifier));
        return 1;
    }
    QList<NotificationAction> actions;
    for (const NotificationCategory& category : m_timers.categories()) {
        // Without a matching category the list stays empty and the notification is posted without
        // actions.
        if (category.identifier == request.categoryIdentifier)
            actions = category.actions;
    }

    DesktopNotifier notifier(m_bus, QCoreApplication::applicationName(), Bundle::main().bundleIdentifier());
    QEventLoop loop;
    int code = 0;
    uint shown = 0;
    bool failed = false; // an answer before the loop runs would be lost
    QObject::connect(
        &notifier, &DesktopNotifier::actionInvoked, &loop, [&](uint id, const QString& actionKey) {
            // shown stays 0 until the post callback below stores the id; answers for other ids
            // leave the loop running.
            if (id != shown)
                return;
            for (const NotificationAction& action : actions) {
                // Only foreground actions start the app; a failed start is reported but does not
                // change the exit code.
                if (action.identifier == actionKey && action.foreground && m_launch && !m_launch())
                    report(QStringLiteral("The app could not be started from the notification"));
            }
            loop.quit();
        });
    QObject::connect(&notifier, &DesktopNotifier::closed, &loop, [&](uint id, uint) {
        if (id == shown)
            loop.quit();
    });
    notifier.post(request.title, request.body, actions, request.defaultSound,
                  [&](uint id, const QString& error) {
                      if (id == 0) {
                          report(QStringLiteral("The notification '%1' could not be shown: %2")
                                     .arg(request.identifier, error));
                          code = 1;
                          failed = true;
                          loop.quit();
                          return;
                      }
                      shown = id;
                      if (request.badge > 0)
                          LauncherBadge::send(m_bus, request.badge);
                  });
    if (failed)
        return code;
    // Running out of time is no failure: the loop ends and code is still 0.
    QTimer::singleShot(m_timeoutMs, &loop, [&loop] { loop.quit(); });
    loop.exec();
    return code;
}

int NotifyCommand::run(const QString& key)
{
    NotifyCommand command(SystemdTimers::defaultConfig(), QDBusConnection::sessionBus(), [] {
        return QProcess::startDetached(QCoreApplication::applicationFilePath(), {});
    });
    return command.exec(key);
}
