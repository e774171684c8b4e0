/*
 * Shows alerts over a window and checks how they are answered, stacked, laid out and drawn. An
 * answer comes either from a button click or from `setNextAnswer`, which arms one answer that the
 * run loop delivers on a later pass. The handlers append to `answers`, so that list tells which
 * ones ran and in what order. The current alert, the number shown and the armed answer are static
 * state of `Alert`, and `resetForTesting` clears them.
 */
#include "platform/Alert.h"
#include "platform/Log.h"
#include "platform/RunLoop.h"
#include "platform/ThemeColors.h"
#include "platform/Window.h"
#include "tests/platform/ScreenProbe.h"
#include "tests/support/TestEnvironment.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <memory>

namespace {

class AlertTest : public TestEnvironment
{
protected:
    void SetUp() override
    {
        TestEnvironment::SetUp();
        screen = std::make_shared<ScreenProbe>(QStringLiteral("S"), nullptr);
        window = new Window();
        window->setRootViewController(screen);
        window->makeKeyAndVisible();
    }
    // Reverse order of SetUp: the fixture lets go of its screen before the base class clears up.
    void TearDown() override
    {
        screen.reset();
        TestEnvironment::TearDown();
    }
    // The handler records the index of the button, 0 for Male and 1 for Female. It captures the
    // fixture, so it must not run after the test has ended.
    Alert* showTwoButtons()
    {
        return Alert::show(screen.get(), QStringLiteral(""), QStringLiteral("Are you male or female?"),
                           {QStringLiteral("Male"), QStringLiteral("Female")},
                           [this](int i) { answers.append(i); });
    }
    // Buttons are found by object name, numbered from 0 in the order of their titles. An index
    // without a button gives nullptr.
    QPushButton* button(Alert* alert, int i)
    {
        return alert->findChild<QPushButton*>(QStringLiteral("alertButton%1").arg(i));
    }

    std::shared_ptr<ScreenProbe> screen;
    Window* window = nullptr;
    QList<int> answers;
};

TEST_F(AlertTest, ShowsOverTheWindowUntilAButtonIsClicked)
{
    Alert* alert = showTwoButtons();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(Alert::current(), alert);
    EXPECT_EQ(Alert::shownCount(), 1);
    // The alert hangs on the window and not on the screen's view, and takes the window's whole
    // area, so it covers everything in it.
    EXPECT_EQ(alert->parentWidget(), window);
    EXPECT_EQ(alert->geometry(), window->rect());
    EXPECT_EQ(alert->message(), QStringLiteral("Are you male or female?"));
    EXPECT_EQ(alert->buttonTitles(), (QStringList{QStringLiteral("Male"), QStringLiteral("Female")}));
    EXPECT_TRUE(alert->isVisible());

    advance(5); // an alert waits for its answer
    EXPECT_TRUE(answers.isEmpty());
    QTest::mouseClick(button(alert, 1), Qt::LeftButton);
    EXPECT_EQ(answers, QList<int>{1});
    EXPECT_EQ(Alert::current(), nullptr);
    alert->clickButton(0); // closed: nothing more
    EXPECT_EQ(answers, QList<int>{1});
}

TEST_F(AlertTest, NextAnswerPicksItsButtonOnTheNextPassOnce)
{
    // Armed before the alert is shown; showing it is what uses the answer up.
    Alert::setNextAnswer(0);
    Alert* first = showTwoButtons();
    EXPECT_TRUE(answers.isEmpty()); // not inside show()
    RunLoop::main().runPending();
    EXPECT_EQ(answers, QList<int>{0});
    EXPECT_EQ(Alert::current(), nullptr);
    EXPECT_NE(first, nullptr);

    showTwoButtons(); // the seam was one-shot
    advance(1);
    EXPECT_EQ(answers, QList<int>{0});
    // The second alert is still open after a second, because no answer was armed for it.
    EXPECT_NE(Alert::current(), nullptr);
}

TEST_F(AlertTest, StackedAlertsAnswerNewestFirst)
{
    Alert* lower = showTwoButtons();
    // Its handler writes 9, which is no button index, so the list shows which of the two alerts
    // was answered.
    Alert* upper = Alert::show(screen.get(), QStringLiteral("Second"), QString(), {QStringLiteral("OK")},
                               [this](int) { answers.append(9); });
    EXPECT_EQ(Alert::current(), upper);
    upper->clickButton(0);
    EXPECT_EQ(Alert::current(), lower);
    EXPECT_EQ(answers, QList<int>{9});
    // This counts alerts shown so far, not open ones: the upper one is closed by now and still
    // counts.
    EXPECT_EQ(Alert::shownCount(), 2);
}

TEST_F(AlertTest, TwoButtonsSitInARowMoreStackUp)
{
    struct Case
    {
        QStringList buttons;
        bool row;
    };
    const Case cases[] = {
        {{QStringLiteral("OK")}, true},
        {{QStringLiteral("Yes"), QStringLiteral("No")}, true},
        {{QStringLiteral("One"), QStringLiteral("Two"), QStringLiteral("Three")}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.buttons.join(QLatin1Char(',')).toStdString());
        Alert* alert =
            Alert::show(screen.get(), QStringLiteral("Title"), QStringLiteral("Message"), c.buttons);
        ASSERT_NE(alert, nullptr);
        // Compares each button with the one before it. A lone button has no neighbour, so for that
        // case the test only shows that the alert opens.
        for (int i = 1; i < c.buttons.size(); ++i) {
            const QRect a = button(alert, i - 1)->geometry();
            const QRect b = button(alert, i)->geometry();
            if (c.row)
                EXPECT_EQ(a.y(), b.y());
            else
                EXPECT_GT(b.y(), a.y());
        }
        // Closed before the next case, so that the alerts do not pile up on each other.
        alert->clickButton(0);
    }
}

TEST_F(AlertTest, WithoutAnyWindowNothingShowsAndNothingRuns)
{
    delete window;
    window = nullptr;
    // A screen that was never put into a window, so there is nothing to show an alert over.
    auto lonely = std::make_shared<ScreenProbe>(QStringLiteral("L"), nullptr);
    // An armed answer must not reach the handler of an alert that never opened.
    Alert::setNextAnswer(0);
    Log::Capture log;
    EXPECT_EQ(Alert::show(lonely.get(), QStringLiteral("T"), QStringLiteral("M"), {QStringLiteral("OK")},
                          [this](int i) { answers.append(i); }),
              nullptr);
    advance(1);
    EXPECT_TRUE(answers.isEmpty());
    EXPECT_EQ(log.lines().size(), 1);
    EXPECT_EQ(Alert::current(), nullptr);
}

TEST_F(AlertTest, ResetClosesWithoutRunningHandlers)
{
    showTwoButtons();
    // Armed after the alert was shown, so the reset has both an open alert and a waiting answer to
    // drop.
    Alert::setNextAnswer(1);
    Alert::resetForTesting();
    EXPECT_EQ(Alert::current(), nullptr);
    EXPECT_EQ(Alert::shownCount(), 0);
    showTwoButtons();
    advance(1);
    EXPECT_TRUE(answers.isEmpty()); // the pending answer went with the reset
}

TEST_F(AlertTest, RendersAsAFinishedSheet)
{
    Alert* alert = Alert::show(
        screen.get(), QStringLiteral("Mail"),
        QStringLiteral("Your device is not set up to send mail. Set up a mail account and try again."),
        {QStringLiteral("OK")});
    ASSERT_NE(alert, nullptr);
    const QImage image = window->grab().toImage();
    // The picture is saved only when the folder is named; the checks below run either way.
    if (const QString shots = qEnvironmentVariable("MIDLINE_SHOTS"); !shots.isEmpty())
        image.save(shots + QStringLiteral("/alert.png"));
    auto* panel = alert->findChild<QWidget*>(QStringLiteral("alertPanel"));
    ASSERT_NE(panel, nullptr);
    // Its colours are the theme's named ones; a name the theme lacks would leave a rule unread.
    EXPECT_FALSE(alert->styleSheet().contains(QLatin1Char('@'))) << alert->styleSheet().toStdString();
    // Six pixels below the middle of the top edge, where the panel shows its plain colour above
    // the text.
    EXPECT_EQ(image.pixelColor(panel->mapTo(window, QPoint(panel->width() / 2, 6))), ThemeColors::panel);
    QPushButton* ok = button(alert, 0);
    // Twelve pixels in from the left at half height, beside the title, so the button's own colour
    // is read.
    EXPECT_EQ(image.pixelColor(ok->mapTo(window, QPoint(12, ok->height() / 2))), ThemeColors::yellow);
    // The corner lies outside the panel, where the screen behind is seen through the alert.
    EXPECT_LT(image.pixelColor(4, 4).lightness(), ThemeColors::background.lightness()); // the screen dims
}

// On the dark panel two yellow buttons look alike: the focused one, the one Return presses, has a ring.
TEST_F(AlertTest, TheFocusedButtonCarriesARing)
{
    Alert* alert = showTwoButtons();
    ASSERT_NE(alert, nullptr);
    // A widget has keyboard focus only in the active window; without this `hasFocus` below would
    // be false.
    QApplication::setActiveWindow(window);
    for (int focused : {0, 1}) {
        button(alert, focused)->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(button(alert, focused)->hasFocus());
        const QImage image = window->grab().toImage();
        // Both buttons are read in each round, so the ring must also leave the button that lost
        // the focus.
        for (int i : {0, 1}) {
            QPushButton* b = button(alert, i);
            const QColor edge = image.pixelColor(b->mapTo(window, QPoint(b->width() / 2, 0)));
            // With focus on 0, the top edge of button 0 must not be yellow and that of button 1
            // must be; with focus on 1 it is the other way round.
            EXPECT_EQ(edge == ThemeColors::yellow, i != focused)
                << "button " << i << ", focus on " << focused;
        }
    }
}

} // namespace
