/*
 * Checks the small widgets one by one through what a caller can observe: palette and font,
 * signals, measured sizes, drawn pixels and behaviour on deletion. The tests share no helpers
 * beyond the TestEnvironment fixture, whose advance() lets time pass without sleeping in the test
 * itself. Most build the widget on the stack, and the label test also sets the application-wide
 * style sheet, which it has to put back.
 */
#include "platform/ActivityIndicator.h"
#include "platform/Label.h"
#include "platform/Switch.h"
#include "platform/TextView.h"
#include "platform/WebView.h"
#include "tests/support/TestEnvironment.h"

#include <QApplication>
#include <QImage>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QTextDocument>

namespace {

using WidgetsTest = TestEnvironment;

TEST_F(WidgetsTest, ALabelsTextColourWinsOverTheAppStyleSheet)
{
    qApp->setStyleSheet(QStringLiteral("QLabel { color: red; background: black; }"));
    Label label;
    // Two rivals are set up before setTextColor(): red from the application and green from the
    // label's own sheet. The green must go, but the background must stay, so removing "color" may
    // not also hit "background-color".
    label.setStyleSheet(QStringLiteral("background-color: #222; color: green;"));
    label.setTextColor(QColor(0x12, 0x34, 0x56));
    // Style sheets reach the palette when a widget is polished, which normally happens on showing;
    // this label is never shown.
    label.ensurePolished();

    EXPECT_EQ(label.palette().color(QPalette::WindowText), QColor(0x12, 0x34, 0x56));
    EXPECT_EQ(label.textColor(), QColor(0x12, 0x34, 0x56));
    EXPECT_TRUE(label.styleSheet().contains(QStringLiteral("background-color: #222")));
    EXPECT_FALSE(label.styleSheet().contains(QStringLiteral("green")));
    // The application object outlives the test, so a sheet left here would colour the widgets of
    // later tests.
    qApp->setStyleSheet(QString());
}

TEST_F(WidgetsTest, FontNamesMapToTheSystemSansSerifWithTheirWeight)
{
    struct Case
    {
        const char* name;
        double size;
        QFont::Weight weight;
        int pixels;
    };
    // 15.6 must become 16: pixel sizes are rounded, where cutting off the fraction would give 15.
    // A name without a suffix gets the normal weight.
    const Case cases[] = {
        {"HelveticaNeue-Light", 18, QFont::Light, 18},
        {"HelveticaNeue-Bold", 24, QFont::Bold, 24},
        {"HelveticaNeue-Medium", 15.6, QFont::Medium, 16},
        {"Helvetica", 14, QFont::Normal, 14},
    };
    for (const Case& c : cases) {
        Label label;
        label.setFontName(QString::fromLatin1(c.name), c.size);
        EXPECT_EQ(label.font().weight(), c.weight) << c.name;
        EXPECT_EQ(label.font().pixelSize(), c.pixels) << c.name;
    }
}

TEST_F(WidgetsTest, ASwitchTellsOnlyTheUsersFlip)
{
    Switch toggle;
    toggle.resize(toggle.sizeHint());
    toggle.show();
    QSignalSpy changes(&toggle, &Switch::valueChanged);

    toggle.setOn(true);
    EXPECT_TRUE(toggle.isOn());
    // A change made by code stays silent, so a handler that calls setOn() itself is not called
    // again. The click below must then give exactly one signal, carrying the new value.
    EXPECT_EQ(changes.count(), 0);

    QTest::mouseClick(&toggle, Qt::LeftButton);
    advance(0.5);
    EXPECT_FALSE(toggle.isOn());
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(changes.at(0).at(0).toBool(), false);

    // On is drawn yellow, off is not.
    toggle.setOn(true, true);
    advance(0.5);
    // Samples the left end at mid-height, after half a second for any transition to finish. High
    // red and green with low blue is yellow.
    const QColor on = toggle.grab().toImage().pixelColor(8, toggle.height() / 2);
    EXPECT_GT(on.red(), 200);
    EXPECT_GT(on.green(), 150);
    EXPECT_LT(on.blue(), 80);
}

TEST_F(WidgetsTest, TextViewMeasuresTheHeightItsTextNeeds)
{
    TextView view;
    view.setText(QStringLiteral("Lie on your back with your knees bent and your feet flat on the floor. "
                                "Lift your shoulders towards the ceiling, hold, and lower slowly."));
    EXPECT_TRUE(view.isReadOnly());
    EXPECT_EQ(view.text().left(3), QStringLiteral("Lie"));

    const int wide = view.sizeThatFits(QSize(600, 0)).height();
    const int narrow = view.sizeThatFits(QSize(150, 0)).height();
    EXPECT_GT(wide, 0);
    // A quarter of the width needs roughly four times the lines; asking for more than double
    // leaves room for margins and uneven wrapping.
    EXPECT_GT(narrow, 2 * wide); // it wraps onto more lines
    EXPECT_EQ(view.sizeThatFits(QSize(150, 0)).width(), 150);
}

TEST_F(WidgetsTest, AWebViewFindsImagesBesideItsBaseAndOpensNoLinks)
{
    const QString folder = home() + QStringLiteral("/page");
    QDir().mkpath(folder);
    QImage picture(8, 8, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    picture.save(folder + QStringLiteral("/tip.png"));

    WebView web;
    web.loadHTMLString(
        QStringLiteral("<p>Tip</p><img src=\"tip.png\"><a href=\"https://example.org\">more</a>"),
        QUrl::fromLocalFile(folder));

    // Asks for the name exactly as the HTML writes it, so the lookup has to go through the base
    // folder to find the picture.
    const QVariant image =
        web.document()->resource(QTextDocument::ImageResource, QUrl(QStringLiteral("tip.png")));
    EXPECT_TRUE(image.isValid());
    EXPECT_FALSE(web.openLinks());
    EXPECT_FALSE(web.openExternalLinks());
    EXPECT_TRUE(web.toPlainText().contains(QStringLiteral("Tip")));
}

TEST_F(WidgetsTest, AnActivityIndicatorStopsItsTimerWhenDestroyed)
{
    QPointer<ActivityIndicator> spinner = new ActivityIndicator();
    spinner->startAnimating();
    EXPECT_TRUE(spinner->isAnimating());
    spinner->stopAnimating();
    EXPECT_FALSE(spinner->isAnimating());
    spinner->startAnimating();
    // Deleted while animating, after a stop and a restart. The second that follows would let a
    // timer left behind fire into the freed object; the QPointer turns null by itself.
    delete spinner;
    advance(1.0);
    EXPECT_TRUE(spinner.isNull());
}

} // namespace
