/*
 * Drives a shown PickerView with simulated mouse, wheel and key input and checks which row it
 * holds and what its delegate was told. One Numbers object is both data source and delegate: a
 * test shapes the columns through rows, overrides titles through attributed and reads the reports
 * back from picked. A change to rows needs reloadAllComponents to take effect. Selection by code
 * must leave picked empty, while a user's choice adds to it.
 */
#include "platform/PickerView.h"
#include "tests/support/TestEnvironment.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <QWheelEvent>
#include <map>

namespace {

// Rows titled by number; some rows carry an attributed title, as the rest page's counts do.
class Numbers : public PickerViewDataSource, public PickerViewDelegate
{
public:
    // One entry for each column, holding its row count: by default a single column with rows 0 to
    // 98.
    QVector<int> rows{99};
    std::map<int, AttributedString> attributed;
    QList<std::pair<int, int>> picked; // (row, component)

    int numberOfComponentsInPickerView(PickerView&) override { return int(rows.size()); }
    int numberOfRowsInComponent(PickerView&, int component) override { return rows[component]; }
    // A row missing from the map gives a default AttributedString, whose null text makes the
    // picker fall back to titleForRow. The column is ignored, so an entry applies to that row in
    // every column.
    AttributedString attributedTitleForRow(PickerView&, int row, int) override
    {
        const auto it = attributed.find(row);
        return it == attributed.end() ? AttributedString{} : it->second;
    }
    QString titleForRow(PickerView&, int row, int) override { return QString::number(row + 1); }
    void didSelectRow(PickerView&, int row, int component) override { picked.append({row, component}); }
};

class PickerViewTest : public TestEnvironment
{
protected:
    void SetUp() override
    {
        TestEnvironment::SetUp();
        picker = new PickerView();
        picker->resize(300, 216);
        picker->setDataSource(&numbers);
        picker->setDelegate(&numbers);
        picker->show();
    }
    void TearDown() override
    {
        // The picker goes before the base class tears down and before numbers, the fixture member
        // it was given a pointer to.
        delete picker;
        TestEnvironment::TearDown();
    }

    // Centre of the selection band, in a column.
    QPoint band(int component = 0) const
    {
        const int columns = picker->numberOfComponents();
        // With one column on the 300 pixel picker x is 150; with two it is 75 and 225. The y is
        // half of 216, so 108.
        return {picker->width() * (2 * component + 1) / (2 * columns), picker->height() / 2};
    }
    void drag(QPoint from, int dy)
    {
        QTest::mousePress(picker, Qt::LeftButton, {}, from);
        // Multiplying before dividing makes the fourth move land exactly on the release point: a
        // dy of -50 goes through -12, -25, -37 and -50.
        for (int step = 1; step <= 4; ++step)
            QTest::mouseMove(picker, from + QPoint(0, dy * step / 4));
        QTest::mouseRelease(picker, Qt::LeftButton, {}, from + QPoint(0, dy));
        advance(0.5);
    }
    void wheel(QPoint at, int delta)
    {
        // The pixel delta stays empty, so the angle delta alone carries the movement; 120 is one
        // notch of an ordinary wheel.
        QWheelEvent event(at, picker->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(picker, &event);
    }

    Numbers numbers;
    PickerView* picker = nullptr;
};

constexpr int H = PickerView::kRowHeight;

TEST_F(PickerViewTest, SelectRowIsSilentAUsersChoiceTellsTheDelegate)
{
    picker->selectRow(9, 0, false);
    EXPECT_EQ(picker->selectedRowInComponent(0), 9);
    EXPECT_TRUE(numbers.picked.isEmpty());

    picker->userSelectRow(14, 0);
    picker->userSelectRow(14, 0); // picking the row already chosen still counts as a choice
    EXPECT_EQ(picker->selectedRowInComponent(0), 14);
    EXPECT_EQ(numbers.picked, (QList<std::pair<int, int>>{{14, 0}, {14, 0}}));

    picker->selectRow(500, 0, true);
    EXPECT_EQ(picker->selectedRowInComponent(0), 98);
}

TEST_F(PickerViewTest, TheAttributedTitleWinsWhenItsTextIsNotNull)
{
    numbers.attributed[0] = {QStringLiteral("one"), QColor(Qt::red)};
    numbers.attributed[1] = {QStringLiteral("two"), QColor()};
    numbers.attributed[2] = {QString(QLatin1String("")), QColor(Qt::green)};
    struct Case
    {
        int row;
        QString title;
        QColor color;
    };
    // QString() compares equal to an empty string, so the case for row 2 shows that the plain
    // title 3 was not used, not that the text is null. The green colour confirms where the title
    // came from.
    const Case cases[] = {
        {0, QStringLiteral("one"), QColor(Qt::red)},
        {1, QStringLiteral("two"), QColor(Qt::white)}, // no colour: the picker's default
        {2, QString(), QColor(Qt::green)},             // empty but not null: still the attributed one
        {3, QStringLiteral("4"), QColor(Qt::white)},   // null text: the plain title
    };
    for (const Case& c : cases) {
        EXPECT_EQ(picker->titleShown(c.row, 0), c.title) << c.row;
        EXPECT_EQ(picker->colorShown(c.row, 0), c.color) << c.row;
    }
}

TEST_F(PickerViewTest, ReloadKeepsTheSelectionWithinTheNewRows)
{
    struct Step
    {
        int rows;
        int expected;
    };
    picker->selectRow(50, 0, false);
    // The steps build on each other: 50 fits in 99 rows, is cut to 9 by 10 rows and to -1 by none,
    // and the first row is chosen once 5 rows exist.
    for (const Step s : {Step{99, 50}, Step{10, 9}, Step{0, -1}, Step{5, 0}}) {
        numbers.rows = {s.rows};
        picker->reloadAllComponents();
        EXPECT_EQ(picker->selectedRowInComponent(0), s.expected) << s.rows << " rows";
    }
    EXPECT_TRUE(numbers.picked.isEmpty());
}

TEST_F(PickerViewTest, ADragSnapsToTheNearestRowAndTellsTheDelegate)
{
    picker->selectRow(10, 0, false);
    // Each drag starts from the row the last one left: 10 becomes 12, then 11, stays 11 after a
    // third of a row, and finally would reach 111 but stops at 98.
    struct Case
    {
        int dy;
        int expected;
    };
    // Up moves later rows into the band.
    for (const Case c : {Case{-2 * H - 10, 12}, Case{H + 15, 11}, Case{-H / 3, 11}, Case{-100 * H, 98}}) {
        numbers.picked.clear();
        const int before = picker->selectedRowInComponent(0);
        drag(band(), c.dy);
        EXPECT_EQ(picker->selectedRowInComponent(0), c.expected) << c.dy;
        // A drag that snaps back to its starting row must report nothing.
        const QList<std::pair<int, int>> told =
            c.expected == before ? QList<std::pair<int, int>>{} : QList<std::pair<int, int>>{{c.expected, 0}};
        EXPECT_EQ(numbers.picked, told) << c.dy;
    }
}

TEST_F(PickerViewTest, ClickingARowAboveOrBelowTheBandPicksIt)
{
    picker->selectRow(10, 0, false);
    QTest::mouseClick(picker, Qt::LeftButton, {}, band() + QPoint(0, H));
    EXPECT_EQ(picker->selectedRowInComponent(0), 11);
    advance(0.5);
    QTest::mouseClick(picker, Qt::LeftButton, {}, band() - QPoint(0, 2 * H));
    EXPECT_EQ(picker->selectedRowInComponent(0), 9);
    advance(0.5);
    // Row 9 is already in the band, and clicking it adds no report, unlike userSelectRow with the
    // row already chosen.
    QTest::mouseClick(picker, Qt::LeftButton, {}, band());
    EXPECT_EQ(numbers.picked, (QList<std::pair<int, int>>{{11, 0}, {9, 0}}));
}

TEST_F(PickerViewTest, TheWheelAndTheArrowKeysStepOneRow)
{
    picker->selectRow(10, 0, false);
    wheel(band(), -120);
    EXPECT_EQ(picker->selectedRowInComponent(0), 11);
    wheel(band(), 60);
    wheel(band(), 60); // half notches add up
    EXPECT_EQ(picker->selectedRowInComponent(0), 10);

    picker->setFocus();
    QTest::keyClick(picker, Qt::Key_Down);
    QTest::keyClick(picker, Qt::Key_Down);
    QTest::keyClick(picker, Qt::Key_Up);
    EXPECT_EQ(picker->selectedRowInComponent(0), 11);
    // One full notch, two halves that make one, and three keys.
    EXPECT_EQ(numbers.picked.size(), 5);
}

TEST_F(PickerViewTest, InputDoesNothingWhileInteractionIsOff)
{
    picker->selectRow(10, 0, false);
    picker->setUserInteractionEnabled(false);

    drag(band(), -3 * H);
    QTest::mouseClick(picker, Qt::LeftButton, {}, band() + QPoint(0, H));
    wheel(band(), -120);
    picker->setFocus();
    QTest::keyClick(picker, Qt::Key_Down);

    EXPECT_EQ(picker->selectedRowInComponent(0), 10);
    EXPECT_TRUE(numbers.picked.isEmpty());
}

TEST_F(PickerViewTest, EachColumnScrollsOnItsOwn)
{
    // The reload must come before band(1), which divides the width by the picker's own column
    // count.
    numbers.rows = {24, 60};
    picker->reloadAllComponents();

    drag(band(1), -2 * H);
    QTest::mouseClick(picker, Qt::LeftButton, {}, band(0) + QPoint(0, H));

    EXPECT_EQ(picker->selectedRowInComponent(0), 1);
    EXPECT_EQ(picker->selectedRowInComponent(1), 2);
    EXPECT_EQ(numbers.picked, (QList<std::pair<int, int>>{{2, 1}, {1, 0}}));
}

} // namespace
