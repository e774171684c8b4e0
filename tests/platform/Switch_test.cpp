/*
 * Checks that a switch signals a flip made by a click but not one made by setOn, and that it is
 * drawn yellow while on.
 */
#include "platform/Switch.h"
#include "tests/support/TestEnvironment.h"

#include <QImage>
#include <QSignalSpy>
#include <QTest>

namespace {

using SwitchTest = TestEnvironment;

TEST_F(SwitchTest, ASwitchTellsOnlyTheUsersFlip)
{
    Switch toggle;
    toggle.resize(toggle.sizeHint());
    toggle.show();
    QSignalSpy changes(&toggle, &Switch::valueChanged);

    toggle.setOn(true);
    EXPECT_TRUE(toggle.isOn());
    EXPECT_EQ(changes.count(), 0);

    QTest::mouseClick(&toggle, Qt::LeftButton);
    advance(0.5);
    EXPECT_FALSE(toggle.isOn());
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(changes.at(0).at(0).toBool(), false);

    // On is drawn yellow, off is not.
    toggle.setOn(true, true);
    advance(0.5);
    // Samples near the left end at half height; the loose bounds accept shades of yellow, high in
    // red and green and low in blue.
    const QColor on = toggle.grab().toImage().pixelColor(8, toggle.height() / 2);
    EXPECT_GT(on.red(), 200);
    EXPECT_GT(on.green(), 150);
    EXPECT_LT(on.blue(), 80);
}

} // namespace
