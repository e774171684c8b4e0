#include "platform/TextView.h"
#include "tests/support/TestEnvironment.h"

namespace {

using TextViewTest = TestEnvironment;

TEST_F(TextViewTest, TextViewMeasuresTheHeightItsTextNeeds)
{
    TextView view;
    view.setText(QStringLiteral("Lie on your back with your knees bent and your feet flat on the floor. "
                                "Lift your shoulders towards the ceiling, hold, and lower slowly."));
    EXPECT_TRUE(view.isReadOnly());
    EXPECT_EQ(view.text().left(3), QStringLiteral("Lie"));

    const int wide = view.sizeThatFits(QSize(600, 0)).height();
    const int narrow = view.sizeThatFits(QSize(150, 0)).height();
    EXPECT_GT(wide, 0);
    EXPECT_GT(narrow, 2 * wide); // it wraps onto more lines
    EXPECT_EQ(view.sizeThatFits(QSize(150, 0)).width(), 150);
}

} // namespace
