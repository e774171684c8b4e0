/*
 * Checks a label's text colour and font as they come out after style sheets and font names have
 * been applied. The colour test sets competing rules on the application and on the label, and the
 * font test runs a table of names and sizes.
 */
#include "platform/Label.h"
#include "tests/support/TestEnvironment.h"

#include <QApplication>

namespace {

using LabelTest = TestEnvironment;

TEST_F(LabelTest, ALabelsTextColourWinsOverTheAppStyleSheet)
{
    qApp->setStyleSheet(QStringLiteral("QLabel { color: red; background: black; }"));
    Label label;
    // This sheet has a colour of its own. Setting the text colour must take out that rule and keep
    // the background rule beside it.
    label.setStyleSheet(QStringLiteral("background-color: #222; color: green;"));
    label.setTextColor(QColor(0x12, 0x34, 0x56));
    label.ensurePolished();

    EXPECT_EQ(label.palette().color(QPalette::WindowText), QColor(0x12, 0x34, 0x56));
    EXPECT_EQ(label.textColor(), QColor(0x12, 0x34, 0x56));
    EXPECT_TRUE(label.styleSheet().contains(QStringLiteral("background-color: #222")));
    EXPECT_FALSE(label.styleSheet().contains(QStringLiteral("green")));
    // The application object outlives the test, so its sheet is emptied for the tests that follow.
    qApp->setStyleSheet(QString());
}

TEST_F(LabelTest, FontNamesMapToTheSystemSansSerifWithTheirWeight)
{
    struct Case
    {
        const char* name;
        double size;
        QFont::Weight weight;
        int pixels;
    };
    // Pixel sizes are whole numbers, so 15.6 is rounded to 16.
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

} // namespace
