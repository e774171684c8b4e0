#include "platform/LauncherBadge.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QVariantMap>

void LauncherBadge::setBadgeNumber(int number)
{
    send(QDBusConnection::sessionBus(), number);
}

void LauncherBadge::send(const QDBusConnection& bus, int number)
{
    if (!bus.isConnected())
        return; // no shell to show it: nothing to tell
    QDBusMessage signal = QDBusMessage::createSignal(QStringLiteral("/org/midline/Midline"),
                                                     QStringLiteral("com.canonical.Unity.LauncherEntry"),
                                                     QStringLiteral("Update"));
    const QVariantMap properties{{QStringLiteral("count"), qint64(qMax(0, number))},
                                 {QStringLiteral("count-visible"), number > 0}};
    signal << QStringLiteral("application://org.midline.Midline.desktop") << properties;
    bus.send(signal);
}
