/*
 * Checks how a read-only text view measures and shows wrapped text. The first test asks for the
 * height needed at a given width, without showing the view. The second styles, fills, resizes and
 * shows a view, then walks each line of its document and compares the line's place with the
 * viewport's height.
 */
#include "platform/TextView.h"
#include "tests/support/TestEnvironment.h"

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>

namespace {

using TextViewTest = TestEnvironment;

TEST_F(TextViewTest, TextViewMeasuresTheHeightItsTextNeeds)
{
    TextView view;
    view.setText(QStringLiteral("Lie on your back with your knees bent and your feet flat on the floor. "
                                "Lift your shoulders towards the ceiling, hold, and lower slowly."));
    EXPECT_TRUE(view.isReadOnly());
    EXPECT_EQ(view.text().left(3), QStringLiteral("Lie"));

    // Only the width matters to the question, so the height passed in is 0.
    const int wide = view.sizeThatFits(QSize(600, 0)).height();
    const int narrow = view.sizeThatFits(QSize(150, 0)).height();
    EXPECT_GT(wide, 0);
    // A quarter of the width takes roughly four times the lines; asking for just over twice the
    // height leaves room for uneven wrapping and for padding, which does not grow with the lines.
    EXPECT_GT(narrow, 2 * wide); // it wraps onto more lines
    EXPECT_EQ(view.sizeThatFits(QSize(150, 0)).width(), 150);
}

// A view laid out at any height shows no line cut through the middle: every line of the text
// is either wholly inside the visible part or wholly below it.
TEST_F(TextViewTest, TextViewEndsOnAWholeLineAtAnyHeight)
{
    struct Case
    {
        const char* style;
        int height;
    };
    const Case cases[] = {
        {"QTextEdit { font-size: 17px; padding: 6px; }", 96},
        {"QTextEdit { font-size: 17px; padding: 6px; }", 131},
        {"QTextEdit { font-size: 20px; padding: 8px; }", 140},
        {"QTextEdit { font-size: 20px; padding: 8px; }", 233},
        {"QTextEdit { font-size: 14px; }", 77},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        TextView view;
        view.setStyleSheet(QString::fromLatin1(c.style));
        view.setEndsOnWholeLine(true);
        view.setText(QStringLiteral("Lie on your back with your knees bent and your feet flat on the floor, "
                                    "hip-width apart. Curl your head and shoulder blades off the floor by "
                                    "tightening your abs, then lower back down with control. Breathe out as "
                                    "you curl up and in as you lower. Keep your chin off your chest."));
        view.resize(260, c.height);
        view.show();
        // Delivers the events that styling, resizing and showing have queued, so that the viewport
        // has its final height when it is read below.
        QCoreApplication::sendPostedEvents();
        view.document()->documentLayout()->documentSize(); // lays the text out

        // The view has not been scrolled, so document positions can be compared with the
        // viewport's height directly.
        const int visible = view.viewport()->height();
        int whole = 0;
        for (QTextBlock block = view.document()->begin(); block.isValid(); block = block.next()) {
            const QTextLayout* layout = block.layout();
            for (int i = 0; i < layout->lineCount(); ++i) {
                // A line's y counts from the top of its own block, so the block's position is
                // added to get its place in the document.
                const double top = layout->position().y() + layout->lineAt(i).y();
                const double bottom = top + layout->lineAt(i).height();
                // The margins absorb fractional line heights. With 80 visible, a line from 60 to
                // 80.4 counts as whole and one starting at 79.2 as below, but one from 70 to 90
                // fails.
                EXPECT_TRUE(bottom <= visible + 0.5 || top >= visible - 1.0)
                    << "line " << i << " spans " << top << ".." << bottom << " of " << visible;
                if (bottom <= visible + 0.5)
                    ++whole;
            }
        }
        // Without this a viewport of no height would pass, as every line would then lie below it.
        EXPECT_GE(whole, 2);
        EXPECT_EQ(view.verticalScrollBar()->singleStep(), view.lineHeight()) << "a scroll step is a line";
    }
}

} // namespace
