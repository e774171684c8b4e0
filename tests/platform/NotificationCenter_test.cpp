/*
 * Exercises delivery of notifications by name: who hears a post, what a removal drops, and what
 * happens when a handler changes the observers while a post is under way. The handlers append to
 * heard, so that list shows both who was called and in which order.
 */
#include "platform/NotificationCenter.h"
#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

class NotificationCenterTest : public ::testing::Test
{
protected:
    NotificationCenter center; // a private one: the default centre is shared by the whole run
    const QString name = QStringLiteral("ShowPopup");
    int a = 0; // owners are just addresses
    int b = 0;
    QStringList heard;
};

TEST_F(NotificationCenterTest, DeliversTheObjectToEveryObserverOfTheName)
{
    center.addObserver(
        &a, name, [this](const Notification& n) { heard << QStringLiteral("a ") + n.object.toString(); });
    center.addObserver(&b, name, [this](const Notification& n) { heard << QStringLiteral("b ") + n.name; });
    center.addObserver(&b, QStringLiteral("Other"),
                       [this](const Notification&) { heard << QStringLiteral("other"); });
    center.post(name, QStringLiteral("3"));
    EXPECT_EQ(heard, (QStringList{QStringLiteral("a 3"), QStringLiteral("b ShowPopup")}));
    // Three registrations exist, but one of b's is under another name, so the count for this name
    // is 2.
    EXPECT_EQ(center.observerCount(name), 2);
}

TEST_F(NotificationCenterTest, RemoveObserverDropsEveryRegistrationOfTheOwner)
{
    center.addObserver(&a, name, [this](const Notification&) { heard << QStringLiteral("a"); });
    center.addObserver(&a, QStringLiteral("Other"),
                       [this](const Notification&) { heard << QStringLiteral("a other"); });
    center.addObserver(&b, name, [this](const Notification&) { heard << QStringLiteral("b"); });
    // One call without a name clears both of a's registrations, while b under the same name stays.
    center.removeObserver(&a);
    center.post(name);
    center.post(QStringLiteral("Other"));
    EXPECT_EQ(heard, QStringList{QStringLiteral("b")});
    EXPECT_EQ(center.observerCount(QStringLiteral("Other")), 0);
}

TEST_F(NotificationCenterTest, HandlersMayChangeTheObserversDuringAPost)
{
    // a removes b and itself and adds c; b is not called any more, c only from the next post.
    int c = 0;
    center.addObserver(&a, name, [&](const Notification&) {
        heard << QStringLiteral("a");
        center.removeObserver(&b);
        // The handler drops its own registration while it is still running and then goes on to use
        // its captures, so the post has to keep the callable alive until it returns.
        center.removeObserver(&a);
        center.addObserver(&c, name, [this](const Notification&) { heard << QStringLiteral("c"); });
    });
    center.addObserver(&b, name, [this](const Notification&) { heard << QStringLiteral("b"); });
    center.post(name);
    EXPECT_EQ(heard, QStringList{QStringLiteral("a")});
    // Both a and b are gone by now, so this post adds only c to the list.
    center.post(name);
    EXPECT_EQ(heard, (QStringList{QStringLiteral("a"), QStringLiteral("c")}));
}

} // namespace
