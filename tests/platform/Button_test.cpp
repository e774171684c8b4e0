/*
 * Checks a button that keeps a title and a background image for each state and paints the pair
 * itself. The fixture writes two plain coloured images into a temporary bundle, makes that the
 * main bundle and shows one button of 120 by 60. Tests then set titles or images, change the state
 * with real mouse presses or by disabling the button, and read back either the text or single
 * pixels of a fresh rendering.
 */
#include "platform/Bundle.h"
#include "platform/Button.h"

#include "tests/support/TestEnvironment.h"
#include <QApplication>

#include <QDir>
#include <QImage>
#include <QTest>

namespace {

using State = Button::State;

class ButtonTest : public TestEnvironment
{
protected:
    void SetUp() override
    {
        TestEnvironment::SetUp();
        const QString root = home() + QStringLiteral("/bundle");
        QDir().mkpath(root + QStringLiteral("/images"));
        // Each image is one flat colour, so a single pixel tells which image was drawn. At 40 by
        // 40 they are smaller than the button, and colour in its corners proves that the image was
        // stretched.
        for (const auto& [name, color] : {std::pair{"Play", Qt::red}, std::pair{"Stop", Qt::blue}}) {
            QImage image(40, 40, QImage::Format_ARGB32);
            image.fill(color);
            image.save(root + QStringLiteral("/images/") + QLatin1String(name) + QStringLiteral(".png"));
        }
        // Images are looked up by name under this root, so it has to be set before a test names
        // one.
        Bundle::main().setRoot(root);
        button = std::make_unique<Button>();
        button->resize(120, 60);
        button->show();
    }
    void TearDown() override
    {
        // The widget goes before the base fixture takes down the environment it was made in.
        button.reset();
        TestEnvironment::TearDown();
    }
    // Each call renders the button anew, so the colour is that of its current state.
    QColor pixel(QPoint at) { return button->grab().toImage().pixelColor(at); }

    std::unique_ptr<Button> button;
};

TEST_F(ButtonTest, EachStateShowsItsTitleOrElseTheNormalOne)
{
    button->setTitle(QStringLiteral("Start"));
    button->setTitle(QStringLiteral("Go!"), State::Highlighted);

    struct Case
    {
        State state;
        const char* title;
    };
    // Only Normal and Highlighted have a title of their own here. Disabled and Selected therefore
    // fall back to "Start".
    for (const Case c : {Case{State::Normal, "Start"}, Case{State::Highlighted, "Go!"},
                         Case{State::Disabled, "Start"}, Case{State::Selected, "Start"}})
        EXPECT_EQ(button->title(c.state), QString::fromLatin1(c.title)) << int(c.state);

    EXPECT_EQ(button->text(), QStringLiteral("Start"));
    // A press without a release holds the button down, which is the Highlighted state.
    QTest::mousePress(button.get(), Qt::LeftButton);
    EXPECT_EQ(button->text(), QStringLiteral("Go!"));
    QTest::mouseRelease(button.get(), Qt::LeftButton);
    EXPECT_EQ(button->text(), QStringLiteral("Start"));

    button->setTitle(QStringLiteral("Saved"), State::Disabled);
    button->setEnabled(false);
    EXPECT_EQ(button->text(), QStringLiteral("Saved"));
    button->setEnabled(true);
    EXPECT_EQ(button->text(), QStringLiteral("Start"));
}

TEST_F(ButtonTest, ALayoutsTextOrTitlePropertyIsTheNormalTitle)
{
    button->setText(QStringLiteral("From the layout")); // QPushButton's own property
    EXPECT_EQ(button->title(), QStringLiteral("From the layout"));
    EXPECT_EQ(button->title(State::Disabled), QStringLiteral("From the layout"));

    // Set by name through Qt's property system, so these fail if the button stops declaring the
    // properties.
    button->setProperty("title", QStringLiteral("RETURN"));
    button->setProperty("backgroundImage", QStringLiteral("Play"));
    EXPECT_EQ(button->title(), QStringLiteral("RETURN"));
    EXPECT_EQ(button->text(), QStringLiteral("RETURN"));
    EXPECT_EQ(button->backgroundImageName(), QStringLiteral("Play"));
}

TEST_F(ButtonTest, TheBackgroundImageOfTheStateFillsTheButton)
{
    button->setBackgroundImage(QStringLiteral("Play"));
    button->setBackgroundImage(QStringLiteral("Stop"), State::Highlighted);

    // One pixel in from two opposite corners, and the centre: together they show that the image
    // covers the whole 120 by 60.
    for (const QPoint at : {QPoint(1, 1), QPoint(118, 58), QPoint(60, 30)})
        EXPECT_EQ(pixel(at), QColor(Qt::red)) << at.x() << "," << at.y();
    QTest::mousePress(button.get(), Qt::LeftButton);
    EXPECT_EQ(pixel(QPoint(1, 1)), QColor(Qt::blue));
    QTest::mouseRelease(button.get(), Qt::LeftButton);

    // Replacing the image of the current state has to show at once, with no change of state.
    button->setBackgroundImage(QStringLiteral("Stop"));
    EXPECT_EQ(button->backgroundImageName(), QStringLiteral("Stop"));
    EXPECT_EQ(pixel(QPoint(1, 1)), QColor(Qt::blue));
}

// Art buttons paint themselves, so the focus ring is theirs to draw: only after keyboard moves.
TEST_F(ButtonTest, KeyboardFocusShowsARingAroundTheArt)
{
    button->setBackgroundImage(QStringLiteral("Play"));
    QApplication::setActiveWindow(button.get());
    struct Case
    {
        bool byKeyboard;
        bool ring;
    };
    for (const Case c : {Case{false, false}, Case{true, true}}) {
        // Qt keeps this attribute on the window, and the button is its own window here. It is set
        // by hand because no real Tab key is pressed.
        button->setAttribute(Qt::WA_KeyboardFocusChange, c.byKeyboard);
        button->setFocus(c.byKeyboard ? Qt::TabFocusReason : Qt::MouseFocusReason);
        ASSERT_TRUE(button->hasFocus());
        // The left edge at mid height is where the ring passes. Without a ring the pixel is still
        // the red of the image.
        EXPECT_EQ(pixel(QPoint(1, 30)) != QColor(Qt::red), c.ring) << c.byKeyboard;
        EXPECT_EQ(pixel(QPoint(60, 30)), QColor(Qt::red)) << "the art inside the ring stays";
    }
}

TEST_F(ButtonTest, AMissingOrEmptyImageNameClearsTheImage)
{
    button->setBackgroundImage(QStringLiteral("Play"));
    // A name that isn't found doesn't leave the old image in place: the name reads back empty and
    // the red is gone.
    button->setBackgroundImage(QStringLiteral("No Such Image"));
    EXPECT_TRUE(button->backgroundImageName().isEmpty());
    EXPECT_NE(pixel(QPoint(1, 1)), QColor(Qt::red));

    button->setBackgroundImage(QStringLiteral("Play"));
    button->setBackgroundImage(QString());
    EXPECT_TRUE(button->backgroundImageName().isEmpty());
}

TEST_F(ButtonTest, TheTitleIsDrawnOverTheImageInTheStatesColour)
{
    button->setBackgroundImage(QStringLiteral("Play"));
    button->setTitleColor(Qt::white);
    button->setTitle(QStringLiteral("HHHH"));
    QFont f = button->font();
    f.setPixelSize(30);
    f.setBold(true);
    button->setFont(f);

    const QImage image = button->grab().toImage();
    // Counts pure white pixels along the middle row, which crosses the stems of all four letters.
    // Smoothed edges are not pure white, so the test asks for more than 10 and not for an exact
    // number.
    int white = 0;
    for (int x = 0; x < image.width(); ++x)
        white += image.pixelColor(x, 30) == QColor(Qt::white) ? 1 : 0;
    EXPECT_GT(white, 10);
    EXPECT_EQ(image.pixelColor(1, 30), QColor(Qt::red)); // centred: the edges stay the image's
}

TEST_F(ButtonTest, ButtonsAreTouchSized)
{
    // The button has no title or image here, so the 44 is a floor that doesn't depend on content.
    EXPECT_GE(button->sizeHint().height(), 44);
    EXPECT_GE(button->minimumSizeHint().height(), 44);
}

} // namespace
