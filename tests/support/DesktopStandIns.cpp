#include "tests/support/DesktopStandIns.h"

#include "platform/RunLoop.h"

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QFile>
#include <QTimer>

PrivateSessionBus::PrivateSessionBus()
{
    m_daemon.setProgram(QStringLiteral("dbus-daemon"));
    // With --nofork the started process is the bus itself, so the destructor's terminate() reaches
    // it. The address goes to descriptor 1, the output that QProcess reads.
    m_daemon.setArguments(
        {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
    m_daemon.start();
    if (!m_daemon.waitForStarted(5000))
        return;
    // The address is the daemon's first line, printed once it listens.
    while (!m_daemon.canReadLine() && m_daemon.waitForReadyRead(5000)) {
    }
    m_address = QString::fromLocal8Bit(m_daemon.readLine()).trimmed();
}

PrivateSessionBus::~PrivateSessionBus()
{
    // The connections close while the daemon still runs; only then is it asked to stop, and killed
    // if it has not gone after five seconds.
    for (const QString& name : m_names)
        QDBusConnection::disconnectFromBus(name);
    if (m_daemon.state() != QProcess::NotRunning) {
        m_daemon.terminate();
        if (!m_daemon.waitForFinished(5000)) {
            m_daemon.kill();
            m_daemon.waitForFinished(5000);
        }
    }
}

QDBusConnection PrivateSessionBus::connect(const QString& name)
{
    // Remembered for the destructor. Qt keeps connections by name for the whole process, and a
    // name already in use gives back the existing connection.
    m_names.append(name);
    return QDBusConnection::connectToBus(m_address, name);
}

StandInNotificationServer::StandInNotificationServer(QDBusConnection bus) : m_bus(bus)
{
    // The object is registered before the name is claimed, so a client that sees the name finds
    // something to call. If the object fails, the name is not requested.
    m_registered = m_bus.registerObject(QStringLiteral("/org/freedesktop/Notifications"), this,
                                        QDBusConnection::ExportAllSlots) &&
                   m_bus.registerService(QStringLiteral("org.freedesktop.Notifications"));
}

StandInNotificationServer::~StandInNotificationServer()
{
    m_bus.unregisterService(QStringLiteral("org.freedesktop.Notifications"));
    m_bus.unregisterObject(QStringLiteral("/org/freedesktop/Notifications"));
}

void StandInNotificationServer::emitActionInvoked(uint id, const QString& key)
{
    // Built by hand because the class declares no Qt signals that the bus could relay.
    QDBusMessage signal = QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/Notifications"),
                                                     QStringLiteral("org.freedesktop.Notifications"),
                                                     QStringLiteral("ActionInvoked"));
    signal << id << key;
    m_bus.send(signal);
}

void StandInNotificationServer::emitClosed(uint id, uint reason)
{
    QDBusMessage signal = QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/Notifications"),
                                                     QStringLiteral("org.freedesktop.Notifications"),
                                                     QStringLiteral("NotificationClosed"));
    signal << id << reason;
    m_bus.send(signal);
}

uint StandInNotificationServer::Notify(const QString& appName, uint, const QString& icon,
                                       const QString& summary, const QString& body,
                                       const QStringList& actions, const QVariantMap& hints, int)
{
    // Counts up from 41, so the first notification gets 42. The replaced id is ignored: each call
    // gets a new id and its own entry in shown.
    const uint id = ++m_nextId;
    shown.append(Shown{appName, icon, summary, body, actions, hints, id});
    // After the answer, as a real server clicks or closes only a notification it has shown.
    QTimer::singleShot(0, this, [this, id, mode = then, key = clickKey] {
        if (mode == Then::Click)
            emitActionInvoked(id, key);
        else if (mode == Then::Close)
            emitClosed(id, 2);
    });
    return id;
}

QStringList StandInNotificationServer::GetCapabilities()
{
    return {QStringLiteral("actions"), QStringLiteral("body"), QStringLiteral("sound")};
}

void StandInNotificationServer::CloseNotification(uint id)
{
    // Sent for whatever id is asked, shown or not.
    emitClosed(id, 3);
}

StandInDock::StandInDock(QDBusConnection bus)
{
    // Empty service and path match any sender and any object, so the dock hears each Update signal
    // of this interface on its bus.
    bus.connect(QString(), QString(), QStringLiteral("com.canonical.Unity.LauncherEntry"),
                QStringLiteral("Update"), this, SLOT(update(QString, QVariantMap)));
}

void StandInDock::update(const QString&, const QVariantMap& properties)
{
    // A count of 3 with count-visible true appends 3; with count-visible false or absent it
    // appends -1, whatever the count.
    counts.append(properties.value(QStringLiteral("count-visible")).toBool()
                      ? properties.value(QStringLiteral("count")).toLongLong()
                      : -1);
}

bool pumpUntil(const std::function<bool()>& done, int milliseconds)
{
    QDeadlineTimer deadline(milliseconds);
    QTimer wake; // WaitForMoreEvents returns at least this often
    wake.start(10);
    // The condition is tested before the deadline, so one that already holds succeeds even with no
    // time left.
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        // On a virtual run loop the due calls are run here by hand, once for each round of Qt
        // events.
        if (RunLoop::isVirtual())
            RunLoop::main().runPending();
    }
    return true;
}

FakeSystemctl::FakeSystemctl() : m_oldPath(qgetenv("PATH"))
{
    const QString script = m_dir.path() + QStringLiteral("/systemctl");
    QFile file(script);
    if (file.open(QIODevice::WriteOnly)) {
        // The script logs its arguments, then takes the first one not starting with -- as the
        // subcommand: "--user enable x" gives enable. It prints the .say-enable file if there is
        // one and exits with the code in .exit-enable, or 0 without it.
        file.write("#!/bin/sh\n"
                   "printf '%s\\n' \"$*\" >> \"$0.log\"\n"
                   "sub=\n"
                   "for a in \"$@\"; do case \"$a\" in --*) ;; *) sub=\"$a\"; break;; esac; done\n"
                   "[ -f \"$0.say-$sub\" ] && cat \"$0.say-$sub\"\n"
                   "code=0\n"
                   "[ -f \"$0.exit-$sub\" ] && code=$(cat \"$0.exit-$sub\")\n"
                   "exit $code\n");
        file.close();
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    // The script's directory goes in front, so other programs are still found on the old PATH.
    qputenv("PATH", m_dir.path().toLocal8Bit() + ':' + m_oldPath);
}

FakeSystemctl::~FakeSystemctl()
{
    qputenv("PATH", m_oldPath);
}

void FakeSystemctl::answer(const QString& sub, int exitCode, const QString& line)
{
    // The base must match the script's own path, since the script finds these files through $0. An
    // empty line writes no output file.
    const QString base = m_dir.path() + QStringLiteral("/systemctl");
    QFile code(base + QStringLiteral(".exit-") + sub);
    if (code.open(QIODevice::WriteOnly))
        code.write(QByteArray::number(exitCode));
    QFile say(base + QStringLiteral(".say-") + sub);
    if (!line.isEmpty() && say.open(QIODevice::WriteOnly))
        say.write(line.toLocal8Bit() + '\n');
}

QStringList FakeSystemctl::calls() const
{
    QFile log(m_dir.path() + QStringLiteral("/systemctl.log"));
    // No log exists until the first call, which reads as no calls.
    if (!log.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLocal8Bit(log.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

void FakeSystemctl::hide()
{
    // The whole PATH becomes one empty directory, so other programs are not found by name either
    // until the destructor restores it.
    qputenv("PATH", m_empty.path().toLocal8Bit());
}
