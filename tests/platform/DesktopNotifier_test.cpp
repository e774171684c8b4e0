#include "platform/DesktopNotifier.h"
#include "tests/support/DesktopStandIns.h"
#include "tests/support/TestEnvironment.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>

namespace {

class DesktopNotifierTest : public TestEnvironment
{
protected:
    void SetUp() override
    {
        TestEnvironment::SetUp();
        ASSERT_TRUE(bus.isRunning());
        server = std::make_unique<StandInNotificationServer>(bus.connect(QStringLiteral("server")));
        ASSERT_TRUE(server->registered());
        notifier =
            std::make_unique<DesktopNotifier>(bus.connect(QStringLiteral("app")), QStringLiteral("Midline"),
                                              QStringLiteral("org.midline.Midline"));
        // The notifier is the context object too, so the connection ends with it in TearDown,
        // while heard still exists.
        QObject::connect(
            notifier.get(), &DesktopNotifier::actionInvoked, notifier.get(),
            [this](uint id, const QString& key) { heard.append(QStringLiteral("%1 %2").arg(id).arg(key)); });
        QObject::connect(notifier.get(), &DesktopNotifier::closed, notifier.get(),
                         [this](uint id, uint) { heard.append(QStringLiteral("%1 closed").arg(id)); });
    }
    void TearDown() override
    {
        notifier.reset();
        server.reset();
        TestEnvironment::TearDown();
    }

    // Returns the id given to the completion, or 0 when none came. The check is an EXPECT because
    // ASSERT macros cannot be used in a function that returns a value.
    uint post(bool sound = true, const QList<NotificationAction>& actions = {})
    {
        uint shownId = 0;
        bool answered = false;
        notifier->post(QStringLiteral("Title"), QStringLiteral("Body"), actions, sound,
                       [&](uint id, const QString&) {
                           shownId = id;
                           answered = true;
                       });
        EXPECT_TRUE(pumpUntil([&] { return answered; }));
        return shownId;
    }

    // A signal on the server's path and interface from a connection that is not the server.
    void forge(QDBusConnection from, const QString& member, const QVariantList& args)
    {
        QDBusMessage signal =
            QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/Notifications"),
                                       QStringLiteral("org.freedesktop.Notifications"), member);
        signal.setArguments(args);
        from.send(signal);
        // A round trip to the bus makes sure the forged signal went out before what follows.
        from.interface()->isServiceRegistered(QStringLiteral("org.freedesktop.DBus"));
    }

    // Declared first and so destroyed last, after the server and the notifier that hold
    // connections to it.
    PrivateSessionBus bus;
    std::unique_ptr<StandInNotificationServer> server;
    std::unique_ptr<DesktopNotifier> notifier;
    QStringList heard;
};

TEST_F(DesktopNotifierTest, SoundHintFollowsTheRequest)
{
    post(true);
    post(false);
    ASSERT_EQ(server->shown.size(), 2);
    EXPECT_EQ(server->shown[0].hints.value(QStringLiteral("sound-name")).toString(),
              QStringLiteral("message-new-instant"));
    EXPECT_FALSE(server->shown[0].hints.contains(QStringLiteral("suppress-sound")));
    EXPECT_TRUE(server->shown[1].hints.value(QStringLiteral("suppress-sound")).toBool());
    EXPECT_EQ(server->shown[0].appName, QStringLiteral("Midline"));
    // Without a foreground action a click on the body means nothing.
    EXPECT_TRUE(server->shown[0].actions.isEmpty());
}

TEST_F(DesktopNotifierTest, HearsOnlyTheServerAndOnlyAboutItsOwnNotifications)
{
    const uint id =
        post(true, {NotificationAction{QStringLiteral("OPEN_ACTION"), QStringLiteral("Open"), true}});
    ASSERT_NE(id, 0u);
    QDBusConnection rogue = bus.connect(QStringLiteral("rogue"));
    // The forged signals carry the real id and a real key, so only the sender can give them away.
    forge(rogue, QStringLiteral("ActionInvoked"), {id, QStringLiteral("OPEN_ACTION")});
    forge(rogue, QStringLiteral("NotificationClosed"), {id, 2u});
    server->emitActionInvoked(id + 100, QStringLiteral("OPEN_ACTION")); // another program's
    // "default" is the key the notification specification gives to a click on the body. The action
    // was posted with its last field true, so the click has to be heard as OPEN_ACTION.
    server->emitActionInvoked(id, QStringLiteral("default"));
    server->emitClosed(id, 2);
    // The genuine signals go out last, so a forged or foreign one that got through would stand
    // before them and break the comparison of the whole list.
    ASSERT_TRUE(pumpUntil([&] { return heard.size() >= 2; }));
    EXPECT_EQ(heard,
              (QStringList{QStringLiteral("%1 OPEN_ACTION").arg(id), QStringLiteral("%1 closed").arg(id)}));
}

TEST_F(DesktopNotifierTest, NoServerIsAnErrorNotAnId)
{
    server.reset();
    // Starts at 1 so that the 0 expected below can only come from the completion.
    uint shownId = 1;
    QString error;
    bool answered = false;
    notifier->post(QStringLiteral("Title"), QStringLiteral("Body"), {}, true, [&](uint id, const QString& e) {
        shownId = id;
        error = e;
        answered = true;
    });
    ASSERT_TRUE(pumpUntil([&] { return answered; }));
    EXPECT_EQ(shownId, 0u);
    EXPECT_FALSE(error.isEmpty());
}

} // namespace
