/*
 * Broadcasts the badge count as a Unity LauncherEntry "Update" signal on D-Bus, naming the app by
 * its desktop file.
 */
#include "platform/LauncherBadge.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QGuiApplication>
#include <QVariantMap>

void LauncherBadge::setBadgeNumber(int number)
{
    send(QDBusConnection::sessionBus(), number);
}

void LauncherBadge::send(const QDBusConnection& bus, int number)
{
    const QString desktopFile = QGuiApplication::desktopFileName();
    if (!bus.isConnected() || desktopFile.isEmpty())
        return; // no shell to show it, or no launcher entry to show it on: nothing to tell
    // D-Bus paths use slashes, so "org.example.App" becomes "/org/example/App".
    const QString objectPath =
        QLatin1Char('/') + QString(desktopFile).replace(QLatin1Char('.'), QLatin1Char('/'));
    QDBusMessage signal = QDBusMessage::createSignal(
        objectPath, QStringLiteral("com.canonical.Unity.LauncherEntry"), QStringLiteral("Update"));
    // Zero or a negative number sends count 0 and hides the badge; qint64 matches the 64-bit count
    // that docks expect.
    const QVariantMap properties{{QStringLiteral("count"), qint64(qMax(0, number))},
                                 {QStringLiteral("count-visible"), number > 0}};
    signal << QStringLiteral("application://%1.desktop").arg(desktopFile) << properties;
    bus.send(signal);
}
