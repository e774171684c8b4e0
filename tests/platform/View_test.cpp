/*
 * Tests the View helpers that give plain widgets frames, subviews, backgrounds, rounded corners,
 * shadows and alpha. Looks are mostly judged by rendering the host widget and reading single
 * pixels, under an application style sheet that paints everything green, so a look that loses to
 * the sheet shows up at once. The sheet belongs to the whole application, so the fixture saves it
 * and puts it back after each test.
 */
#include "platform/Label.h"
#include "platform/View.h"
#include "tests/support/TestEnvironment.h"

#include <QApplication>
#include <QGraphicsDropShadowEffect>
#include <QGraphicsOpacityEffect>
#include <QImage>
#include <QLabel>
#include <QWidget>

namespace {

const QColor kRed(255, 0, 0);
const QColor kBlue(0, 0, 255);
const QColor kGreen(0, 255, 0);

class ViewTest : public TestEnvironment
{
protected:
    void SetUp() override
    {
        TestEnvironment::SetUp();
        m_sheet = qApp->styleSheet();
        // The app's sheet styles by class, as the real one does.
        qApp->setStyleSheet(
            QStringLiteral("QWidget { background-color: #00ff00; } QLabel { color: #00ff00; }"));
        host = new QWidget(); // a top-level: the environment deletes it
        host->resize(200, 200);
        // Gives the host a white ground that differs from the sheet's green, so pixels outside a
        // test's own widgets have a known colour.
        View::setBackgroundColor(host, Qt::white);
    }
    void TearDown() override
    {
        qApp->setStyleSheet(m_sheet);
        TestEnvironment::TearDown();
    }
    // Renders the host with its children; x and y count from the host's top left corner.
    QColor pixel(int x, int y) { return host->grab().toImage().pixelColor(x, y); }

    QWidget* host = nullptr;

private:
    QString m_sheet;
};

TEST_F(ViewTest, FramesAndSubviews)
{
    auto* child = new QWidget();
    View::addSubview(host, child);
    View::setFrame(child, QRect(10, 20, 30, 40));
    EXPECT_EQ(child->parentWidget(), host);
    EXPECT_EQ(View::frame(child), QRect(10, 20, 30, 40));
    EXPECT_EQ(View::bounds(child), QRect(0, 0, 30, 40));
    // The host itself is never shown here, so isVisible() would be false whatever addSubview did.
    EXPECT_FALSE(child->isHidden());

    auto* other = new QWidget(host);
    View::addSubview(host, child); // again: raised above the newer sibling
    // Qt keeps the topmost sibling last in the list of children.
    EXPECT_EQ(host->children().last(), child);

    View::removeFromSuperview(other);
    EXPECT_EQ(other->parentWidget(), nullptr);
    // Once removed it has no parent to delete it, so the test must.
    delete other;
}

TEST_F(ViewTest, BackgroundWinsOverTheAppSheetAndStaysOnItsView)
{
    auto* box = new QWidget(host);
    box->setGeometry(20, 20, 100, 100);
    View::setBackgroundColor(box, kRed);
    // A subview with a look of its own keeps it.
    auto* inner = new QLabel(box);
    inner->setGeometry(50, 50, 40, 40);
    View::setBackgroundColor(inner, kBlue);
    host->show();
    EXPECT_EQ(View::backgroundColor(box), kRed);
    // The box covers 20 to 119 in the host and the inner label 70 to 109. So 30 hits the box
    // alone, 80 the label and 5 the bare host.
    EXPECT_EQ(pixel(30, 30), kRed);
    EXPECT_EQ(pixel(80, 80), kBlue);
    EXPECT_EQ(pixel(5, 5), QColor(Qt::white));

    // An invalid colour takes the background away again.
    View::setBackgroundColor(box, QColor());
    EXPECT_FALSE(View::backgroundColor(box).isValid());
}

TEST_F(ViewTest, CornerRadiusRoundsTheBackground)
{
    auto* box = new QWidget(host);
    box->setGeometry(20, 20, 100, 100);
    View::setBackgroundColor(box, kRed);
    View::setCornerRadius(box, 20);
    host->show();
    EXPECT_EQ(box->property("cornerRadius").toDouble(), 20.0);
    // The corner's arc is centred on (40, 40) with radius 20. The point (21, 21) lies about 27
    // away, so the host shows through.
    EXPECT_EQ(pixel(21, 21), QColor(Qt::white)); // the corner is cut away
    EXPECT_EQ(pixel(70, 70), kRed);
}

TEST_F(ViewTest, LooksMergeWithASheetTheLayoutOrWidgetSet)
{
    // A container whose layout file gave it a plain declaration list.
    auto* box = new QWidget(host);
    box->setGeometry(0, 0, 100, 100);
    // Declarations without a selector cannot be mixed with rules in one Qt sheet, so a background
    // set later has to be merged with them.
    box->setStyleSheet(QStringLiteral("border: none;"));
    View::setBackgroundColor(box, kRed);
    // A label that gets colours both ways, in either order.
    auto* label = new Label(host);
    label->setGeometry(100, 100, 100, 100);
    View::setBackgroundColor(label, kBlue);
    // Set between two View looks: neither side may wipe out what the other wrote.
    label->setTextColor(kRed);
    View::setCornerRadius(label, 4);
    host->show();
    EXPECT_EQ(pixel(50, 50), kRed);
    EXPECT_EQ(pixel(150, 150), kBlue);
    EXPECT_EQ(label->textColor(), kRed);
    // The label has no text to show its colour in a pixel, so the sheet itself is searched.
    EXPECT_TRUE(label->styleSheet().contains(QStringLiteral("rgba(255, 0, 0, 255)")));
}

TEST_F(ViewTest, AlphaAndShadowShareTheEffectSlot)
{
    auto* box = new QWidget(host);
    // A widget holds one graphics effect at a time, and Qt deletes the old one when another is
    // set. The shadow pointer is therefore not used after the alpha changes; the effect is fetched
    // anew.
    View::setShadow(box, Qt::black, 0.5, 8, QPointF(0, 2));
    auto* shadow = qobject_cast<QGraphicsDropShadowEffect*>(box->graphicsEffect());
    ASSERT_NE(shadow, nullptr);
    EXPECT_EQ(shadow->blurRadius(), 8);
    EXPECT_NEAR(shadow->color().alphaF(), 0.5, 0.01);

    View::setAlpha(box, 0.4);
    EXPECT_NEAR(View::alpha(box), 0.4, 1e-6);
    EXPECT_NE(qobject_cast<QGraphicsOpacityEffect*>(box->graphicsEffect()), nullptr);

    View::setAlpha(box, 1.0); // fully opaque: the fade goes, the shadow comes back
    EXPECT_EQ(View::alpha(box), 1.0);
    EXPECT_NE(qobject_cast<QGraphicsDropShadowEffect*>(box->graphicsEffect()), nullptr);

    // An invalid colour removes the shadow, and at full alpha there is no fade to take its place,
    // so the slot ends up empty.
    View::setShadow(box, QColor(), 0, 0, QPointF());
    EXPECT_EQ(box->graphicsEffect(), nullptr);
}

} // namespace
