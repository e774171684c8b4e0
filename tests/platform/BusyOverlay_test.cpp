/*
 * Puts the overlay up and takes it down, then looks for its widget in the window under the object
 * name "busyOverlay". A first show creates the widget, a second one reuses it with new text, and
 * dismissing hides it at once but frees it only when the event queue gets to it. The shown flag
 * and the status text are kept apart from the widget, so they work even when there is no window.
 */
#include "platform/ActivityIndicator.h"
#include "platform/BusyOverlay.h"
#include "platform/Window.h"
#include "tests/support/TestEnvironment.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>

namespace {

class BusyOverlayTest : public TestEnvironment
{
protected:
    QWidget* overlay() const
    {
        return window ? window->findChild<QWidget*>(QStringLiteral("busyOverlay")) : nullptr;
    }
    Window* window = nullptr;
};

TEST_F(BusyOverlayTest, CoversTheKeyWindowWithASpinnerAndTheStatus)
{
    window = new Window();
    window->makeKeyAndVisible();
    BusyOverlay::show(QStringLiteral("Loading sessions"));
    EXPECT_TRUE(BusyOverlay::isShown());
    // A QPointer turns null when its widget is deleted, so the test can ask later whether the
    // overlay is gone without touching freed memory.
    QPointer<QWidget> shown = overlay();
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->isVisible());
    EXPECT_EQ(shown->geometry(), window->rect());
    EXPECT_TRUE(shown->findChild<ActivityIndicator*>()->isAnimating());
    EXPECT_EQ(shown->findChild<QLabel*>(QStringLiteral("busyStatus"))->text(),
              QStringLiteral("Loading sessions"));

    BusyOverlay::show(QString()); // a second show replaces the text, not the overlay
    EXPECT_EQ(overlay(), shown.data());
    EXPECT_EQ(BusyOverlay::status(), QString());
    window->resize(500, 900);
    EXPECT_EQ(shown->geometry(), window->rect());

    BusyOverlay::dismiss();
    EXPECT_FALSE(BusyOverlay::isShown());
    EXPECT_TRUE(shown->isHidden());
    // Deferred deletes wait for an event loop, and none runs here, so they are sent by hand.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(shown.isNull());
    BusyOverlay::dismiss(); // twice is harmless
}

// Screens put the overlay up and take it down on every load: none may stay behind in the window.
TEST_F(BusyOverlayTest, EachDismissedOverlayIsFreed)
{
    window = new Window();
    window->makeKeyAndVisible();
    // Counted with the window already up, so that after five rounds any extra widget can only come
    // from the overlays.
    const int widgets = int(QApplication::allWidgets().size());
    for (int i = 0; i < 5; ++i) {
        BusyOverlay::show(QString());
        advance(0.5);
        BusyOverlay::dismiss();
    }
    advance(0);
    EXPECT_EQ(window->findChildren<QWidget*>(QStringLiteral("busyOverlay")).size(), 0);
    EXPECT_EQ(window->findChildren<ActivityIndicator*>().size(), 0);
    EXPECT_EQ(int(QApplication::allWidgets().size()), widgets);
}

TEST_F(BusyOverlayTest, WithoutAWindowItOnlyKeepsItsState)
{
    BusyOverlay::show(QStringLiteral("Wait"));
    EXPECT_TRUE(BusyOverlay::isShown());
    EXPECT_EQ(BusyOverlay::status(), QStringLiteral("Wait"));
    BusyOverlay::dismiss();
    EXPECT_FALSE(BusyOverlay::isShown());
}

} // namespace
