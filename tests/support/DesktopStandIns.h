#pragma once
#include <QDBusConnection>
#include <QObject>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariantMap>
#include <functional>

// A session bus of the test's own: a dbus-daemon started for it and stopped with it.
class PrivateSessionBus
{
public:
    PrivateSessionBus();
    ~PrivateSessionBus();
    bool isRunning() const { return !m_address.isEmpty(); }
    QString address() const { return m_address; }
    // A connection of its own under that name (closed with the bus).
    QDBusConnection connect(const QString& name);

private:
    QProcess m_daemon;
    QString m_address;
    QStringList m_names;
};

// A notification server that records what it is asked to show and answers as the test says.
class StandInNotificationServer : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    struct Shown
    {
        QString appName;
        QString icon;
        QString summary;
        QString body;
        QStringList actions;
        QVariantMap hints;
        uint id = 0;
    };
    enum class Then { Nothing, Click, Close };

    // Takes the server's name on the bus; false from registered() when it could not.
    explicit StandInNotificationServer(QDBusConnection bus);
    ~StandInNotificationServer() override;
    bool registered() const { return m_registered; }

    void emitActionInvoked(uint id, const QString& key);
    void emitClosed(uint id, uint reason);

    QList<Shown> shown;
    Then then = Then::Nothing; // what follows each Notify, right after its answer
    QString clickKey = QStringLiteral("OPEN_ACTION");

public Q_SLOTS:
    uint Notify(const QString& appName, uint replacesId, const QString& icon, const QString& summary,
                const QString& body, const QStringList& actions, const QVariantMap& hints, int timeout);
    QStringList GetCapabilities();
    void CloseNotification(uint id);

private:
    QDBusConnection m_bus;
    bool m_registered = false;
    uint m_nextId = 41;
};

// A dock that hears the launcher count signals on a bus.
class StandInDock : public QObject
{
    Q_OBJECT
public:
    explicit StandInDock(QDBusConnection bus);
    QList<qint64> counts; // "count" of each update whose count is visible, -1 when hidden

public Q_SLOTS:
    void update(const QString& app, const QVariantMap& properties);
};

// Runs Qt's events and the run loop's due calls until done() holds or the deadline passes; for
// answers that come over a real bus or from a real process.
bool pumpUntil(const std::function<bool()>& done, int milliseconds = 10000);

// A "systemctl" first on PATH that writes each call's arguments to a log (one line a call) and
// exits with what the test sets for its subcommand. PATH comes back when it goes.
class FakeSystemctl
{
public:
    FakeSystemctl();
    ~FakeSystemctl();
    // The exit code and output line for calls whose subcommand is sub ("daemon-reload", "enable").
    void answer(const QString& sub, int exitCode, const QString& line = QString());
    QStringList calls() const;
    // PATH without any systemctl at all.
    void hide();

private:
    QTemporaryDir m_dir;
    QTemporaryDir m_empty;
    QByteArray m_oldPath;
};
