/*
 * Checks the table's layout, reuse of cells, selection, scrolling and keyboard against a data
 * source that records each question and report. The table asks ListSource for counts, titles,
 * heights and cells, and tells the same object about taps and scrolling, so a test sets the
 * source, acts on the table and compares the two. Only rows in view have cells, and cells that
 * leave it are handed out again through their identifier. TableKeys puts the table into a parent
 * window that catches the keys it does not use. Nearly all the numbers follow from a view of 320
 * by 300 px, rows of 44 and headers of 28.
 */
#include "platform/Label.h"
#include "platform/TableView.h"
#include "platform/TableViewCell.h"
#include "platform/ThemeColors.h"
#include "tests/support/TestEnvironment.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QWheelEvent>
#include <map>

namespace {

// A list whose shape each test sets; it records what the table asks and tells.
class ListSource : public TableViewDataSource, public TableViewDelegate
{
public:
    // One entry for each section, holding its number of rows; by default a single section of 100.
    std::vector<int> rows{100};
    std::vector<QString> titles;
    std::map<std::pair<int, int>, int> heights; // (section, row) -> height; others -1
    // An empty identifier makes cells that cannot be reused.
    QString identifier = QStringLiteral("Row");
    TableViewCell::Accessory accessory = TableViewCell::Accessory::None;

    // Counts cells that were newly built, not those handed out again, so it shows whether reuse
    // works.
    int created = 0;
    QList<IndexPath> asked;
    QList<IndexPath> selected;
    QList<IndexPath> accessoryTaps;
    QList<int> scrolledTo; // the content offset at each scroll report

    int numberOfSectionsInTableView(TableView&) override { return int(rows.size()); }
    int numberOfRowsInSection(TableView&, int section) override { return rows[size_t(section)]; }
    // The titles may be fewer than the sections; a section without one gets an empty title and so
    // no header.
    QString titleForHeaderInSection(TableView&, int section) override
    {
        return size_t(section) < titles.size() ? titles[size_t(section)] : QString();
    }
    // Asks the table for a used cell first and builds one only when it has none. The accessory and
    // the text are set in both cases, since a reused cell still shows those of its former row.
    TableViewCell* cellForRowAtIndexPath(TableView& table, const IndexPath& ip) override
    {
        asked.append(ip);
        TableViewCell* cell = table.dequeueReusableCellWithIdentifier(identifier);
        if (!cell) {
            cell = new TableViewCell();
            cell->setReuseIdentifier(identifier);
            auto* label = new Label(cell);
            label->setObjectName(QStringLiteral("title"));
            label->setGeometry(15, 0, 250, 44);
            ++created;
        }
        cell->setAccessoryType(accessory);
        cell->findChild<Label*>(QStringLiteral("title"))->setText(QStringLiteral("Row %1").arg(ip.row));
        return cell;
    }
    // The answer -1 leaves the height to the table, which then takes its own 44.
    int heightForRowAtIndexPath(TableView&, const IndexPath& ip) override
    {
        const auto it = heights.find({ip.section, ip.row});
        return it == heights.end() ? -1 : it->second;
    }
    void didSelectRowAtIndexPath(TableView&, const IndexPath& ip) override { selected.append(ip); }
    void accessoryButtonTappedForRowWithIndexPath(TableView&, const IndexPath& ip) override
    {
        accessoryTaps.append(ip);
    }
    // Reads the offset inside the callback, so a report sent before the move would record the old
    // value.
    void scrollViewDidScroll(TableView& table) override { scrolledTo.append(table.contentOffsetY()); }
};

class TableViewTest : public TestEnvironment
{
protected:
    // At 44 px a row, 300 px hold six whole rows and part of a seventh.
    void SetUp() override
    {
        TestEnvironment::SetUp();
        table = new TableView();
        table->resize(320, 300);
        table->setDataSource(&source);
        table->setDelegate(&source);
    }
    // The table goes first, while the source it points to, a member of the fixture, still exists.
    void TearDown() override
    {
        delete table;
        TestEnvironment::TearDown();
    }

    // Also counts cells waiting for reuse if they are still children of the table, so a pool that
    // keeps growing would show here.
    int liveCells() const { return int(table->findChildren<TableViewCell*>().size()); }

    void click(QPoint at) { QTest::mouseClick(table, Qt::LeftButton, {}, at); }

    ListSource source;
    TableView* table = nullptr;
};

// Within a section each row must be exactly one after the row before it, so gaps and repeats fail.
// On a change of section only the section number has to rise. A list of none or one is in order.
bool inOrder(const QList<IndexPath>& paths)
{
    for (int i = 1; i < paths.size(); ++i) {
        const IndexPath& a = paths[i - 1];
        const IndexPath& b = paths[i];
        if (!(a.section < b.section || (a.section == b.section && a.row + 1 == b.row)))
            return false;
    }
    return true;
}

TEST_F(TableViewTest, AHundredRowsMakeOnlyTheVisibleCellsAndReuseThemWhileScrolling)
{
    table->reloadData();

    // Seven rows are in view, which leaves room for one spare cell.
    EXPECT_LE(source.created, 8);
    EXPECT_EQ(table->indexPathsForVisibleRows().size(), 7); // 300 / 44 rounded up
    for (const IndexPath& ip : source.asked)
        EXPECT_LT(ip.row, 7);

    const int createdBefore = source.created;
    // The offset 44 * 50 + 20 = 2220 cuts through rows 50 and 57, so eight rows are partly in
    // view, one more than at the start. The last offset is far past the end.
    for (int y : {44 * 10, 44 * 50 + 20, 44 * 90, 100000}) {
        table->setContentOffsetY(y);
        EXPECT_LE(liveCells(), 8) << "offset " << y;
        const QList<IndexPath> visible = table->indexPathsForVisibleRows();
        EXPECT_TRUE(inOrder(visible));
        for (const IndexPath& ip : visible) {
            TableViewCell* cell = table->cellForRowAtIndexPath(ip);
            ASSERT_NE(cell, nullptr);
            EXPECT_FALSE(cell->isHidden());
            // Cells are placed relative to the view: at offset 2220 row 50 starts at 2200 - 2220 =
            // -20.
            EXPECT_EQ(cell->geometry(), QRect(0, ip.row * 44 - table->contentOffsetY(), 320, 44));
            EXPECT_EQ(cell->findChild<Label*>()->text(), QStringLiteral("Row %1").arg(ip.row));
        }
    }
    EXPECT_LE(source.created, createdBefore + 1);       // the pool served the rows that came into view
    EXPECT_EQ(table->contentOffsetY(), 100 * 44 - 300); // clamped at the end
    // At the clamped offset 4100 the view ends exactly with row 99.
    EXPECT_EQ(table->indexPathsForVisibleRows().last().row, 99);
    EXPECT_EQ(table->cellForRowAtIndexPath({0, 0}), nullptr); // off screen: no cell
}

TEST_F(TableViewTest, ReloadAsksOnlyForTheVisibleRowsAgain)
{
    table->reloadData();
    table->setContentOffsetY(44 * 20);
    source.asked.clear();
    const int created = source.created;

    table->reloadData();

    // Comparing the whole lists proves the order as well, and that no row is asked for twice.
    EXPECT_EQ(source.asked, table->indexPathsForVisibleRows());
    // A reload hands the existing cells out again instead of building new ones.
    EXPECT_EQ(source.created, created);
    EXPECT_EQ(table->contentOffsetY(), 44 * 20);
}

TEST_F(TableViewTest, CellsWithoutIdentifierAreDeletedWhenTheyLeave)
{
    source.identifier.clear();
    table->reloadData();
    // The QPointer becomes null when the cell is destroyed, so it can be tested afterwards without
    // touching freed memory.
    QPointer<TableViewCell> first = table->cellForRowAtIndexPath({0, 0});
    ASSERT_TRUE(first);

    table->setContentOffsetY(44 * 30);
    // deleteLater waits for an event loop, which does not run here, so the pending deletions are
    // carried out by hand.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    EXPECT_TRUE(first.isNull());
    EXPECT_LE(liveCells(), 8);
}

struct GeometryCase
{
    const char* name;
    std::vector<int> rows;
    std::vector<QString> titles;
    std::map<std::pair<int, int>, int> heights;
    int footerHeight; // -1: no footer
    // In content coordinates. They also hold for the cells themselves, because these cases never
    // scroll.
    std::vector<std::pair<IndexPath, QRect>> expected;
    int contentHeight;
};

class TableGeometry : public TableViewTest, public ::testing::WithParamInterface<GeometryCase>
{
};

TEST_P(TableGeometry, RowsSitBelowTheirHeadersWithTheDelegatesHeights)
{
    const GeometryCase& c = GetParam();
    source.rows = c.rows;
    source.titles = c.titles;
    source.heights = c.heights;
    // Zero is a real footer without height, unlike -1, which sets none.
    if (c.footerHeight >= 0) {
        auto* footer = new QWidget();
        // The width of 100 is a decoy: the table must stretch the footer to its own 320.
        footer->resize(100, c.footerHeight);
        table->setTableFooterView(footer);
    }
    table->reloadData();

    for (const auto& [ip, rect] : c.expected) {
        EXPECT_EQ(table->rectForRowAtIndexPath(ip), rect) << c.name << " row " << ip.section << "/" << ip.row;
        TableViewCell* cell = table->cellForRowAtIndexPath(ip);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->geometry(), rect);
    }
    EXPECT_EQ(table->contentHeight(), c.contentHeight);
    if (c.footerHeight >= 0) {
        EXPECT_EQ(table->tableFooterView()->geometry(),
                  QRect(0, c.contentHeight - c.footerHeight, 320, c.footerHeight));
    }
}

// In the second case the header takes 28, row 0 ends at 72, row 1 with its own 60 at 132 and the
// untitled section's row at 176; the footer adds 30, giving 206. In the third each section has a
// header, so the second row starts at 28 + 44 + 28 = 100. Tests are named by index, since gtest
// allows no spaces or commas in names.
INSTANTIATE_TEST_SUITE_P(
    Cases, TableGeometry,
    ::testing::Values(GeometryCase{"title row 50, others the row height",
                                   {3},
                                   {QString()},
                                   {{{0, 0}, 50}},
                                   0,
                                   {{{0, 0}, QRect(0, 0, 320, 50)},
                                    {{0, 1}, QRect(0, 50, 320, 44)},
                                    {{0, 2}, QRect(0, 94, 320, 44)}},
                                   138},
                      GeometryCase{"a titled section gets a header strip, an empty title none",
                                   {2, 1},
                                   {QStringLiteral("Week 1"), QString()},
                                   {{{0, 1}, 60}},
                                   30,
                                   {{{0, 0}, QRect(0, 28, 320, 44)},
                                    {{0, 1}, QRect(0, 72, 320, 60)},
                                    {{1, 0}, QRect(0, 132, 320, 44)}},
                                   176 + 30},
                      GeometryCase{"two headers",
                                   {1, 1},
                                   {QStringLiteral("A"), QStringLiteral("B")},
                                   {},
                                   -1,
                                   {{{0, 0}, QRect(0, 28, 320, 44)}, {{1, 0}, QRect(0, 100, 320, 44)}},
                                   144}),
    [](const auto& info) { return std::to_string(info.index); });

TEST_F(TableViewTest, AClickSelectsTheRowAndTellsTheDelegateADragDoesNot)
{
    source.rows = {20};
    table->show();

    // y = 98 falls into row 2, which covers 88 to 131.
    click(QPoint(100, 44 * 2 + 10));

    ASSERT_EQ(source.selected.size(), 1);
    EXPECT_EQ(source.selected[0], (IndexPath{0, 2}));
    EXPECT_EQ(table->indexPathForSelectedRow(), (IndexPath{0, 2}));
    EXPECT_TRUE(table->cellForRowAtIndexPath({0, 2})->isSelectedLook());

    table->deselectRowAtIndexPath({0, 2}, true);
    EXPECT_EQ(table->indexPathForSelectedRow().row, -1);
    EXPECT_FALSE(table->cellForRowAtIndexPath({0, 2})->isSelectedLook());

    // The finger goes up by 60 px, from 200 to 140, and the content follows by the full 60. The
    // release lands on a row, but after such a move it no longer counts as a tap.
    QTest::mousePress(table, Qt::LeftButton, {}, QPoint(100, 200));
    QTest::mouseMove(table, QPoint(100, 170));
    QTest::mouseMove(table, QPoint(100, 140));
    QTest::mouseRelease(table, Qt::LeftButton, {}, QPoint(100, 140));
    EXPECT_EQ(source.selected.size(), 1);
    EXPECT_EQ(table->contentOffsetY(), 60);
}

TEST_F(TableViewTest, SelectRowActsAsATapAndIgnoresRowsThatDoNotExist)
{
    source.rows = {3, 2};
    table->reloadData();

    // Only the first of these exists: {1, 2} is one past the end of its section, and section 2 is
    // one past the last. Neither may reach the delegate or disturb the selection.
    table->selectRowAtIndexPath({1, 1});
    table->selectRowAtIndexPath({1, 2});
    table->selectRowAtIndexPath({2, 0});

    EXPECT_EQ(source.selected, (QList<IndexPath>{{1, 1}}));
    EXPECT_EQ(table->indexPathForSelectedRow(), (IndexPath{1, 1}));
}

TEST_F(TableViewTest, TheDetailButtonsAreaTellsTheDelegateTheRestOfTheRowSelects)
{
    source.rows = {5};
    source.accessory = TableViewCell::Accessory::DetailDisclosureButton;
    table->show();

    // 15 px from the right edge in row 1, on the detail button. The second click hits the same row
    // further left. Each must cause exactly one of the two reports.
    click(QPoint(320 - 15, 44 + 20));
    click(QPoint(60, 44 + 20));

    EXPECT_EQ(source.accessoryTaps, (QList<IndexPath>{{0, 1}}));
    EXPECT_EQ(source.selected, (QList<IndexPath>{{0, 1}}));
}

TEST_F(TableViewTest, TheWheelScrollsWithinTheContent)
{
    source.rows = {10}; // 440 px in 300
    table->show();
    // Twenty notches of -120, far more than needed, so the offset has to stop at 440 - 300 = 140.
    for (int i = 0; i < 20; ++i) {
        QWheelEvent wheel(QPointF(100, 100), table->mapToGlobal(QPointF(100, 100)), QPoint(), QPoint(0, -120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(table, &wheel);
    }
    EXPECT_EQ(table->contentOffsetY(), 140);
    EXPECT_EQ(table->indexPathsForVisibleRows().last().row, 9);
}

// Five calls but three moves: setting 88 again changes nothing, and neither does 0 once -40 has
// been clamped to it.
TEST_F(TableViewTest, EveryMoveOfTheContentIsReportedAndOnlyThose)
{
    table->reloadData();
    table->setContentOffsetY(88);
    table->setContentOffsetY(88); // no move
    table->scrollToRowAtIndexPath({0, 50});
    table->setContentOffsetY(-40); // clamps to the top
    table->setContentOffsetY(0);
    ASSERT_EQ(source.scrolledTo.size(), 3);
    EXPECT_EQ(source.scrolledTo.at(0), 88);
    // Row 50 lies below the view, so the table scrolls just far enough for its bottom edge to meet
    // the bottom of the view: 2244 - 300 = 1944.
    EXPECT_EQ(source.scrolledTo.at(1), 51 * 44 - 300);
    EXPECT_EQ(source.scrolledTo.at(2), 0);
    // The reported move has happened: the visible rows follow the offset.
    EXPECT_EQ(table->indexPathsForVisibleRows().first().row, 0);
}

TEST_F(TableViewTest, AShownTableAsksANewDataSourceOnItsOwn)
{
    source.rows = {4};
    // There is no reloadData here: showing the table has to be enough for it to ask.
    table->show();
    EXPECT_EQ(table->indexPathsForVisibleRows().size(), 4);
    EXPECT_EQ(liveCells(), 4);
}

// The separators lie on the last pixel line of each row, at y = 43, 87 and 131. Sampling at x = 5
// and x = 20 tests both sides of the table's inset of 15.
TEST_F(TableViewTest, ACellsOwnSeparatorInsetWinsOverTheTables)
{
    source.rows = {3};
    table->setTableFooterView(new QWidget());
    table->reloadData();
    // Set on the live cell after the reload, as before it there is no cell to set it on.
    table->cellForRowAtIndexPath({0, 1})->setSeparatorInset(QMargins());
    const QImage image = table->grab().toImage();

    const QColor separator = table->separatorColor();
    EXPECT_NE(image.pixelColor(5, 43), separator); // table's inset of 15 leaves the left edge clear
    EXPECT_EQ(image.pixelColor(20, 43), separator);
    EXPECT_EQ(image.pixelColor(5, 87), separator);   // the cell's own inset of 0
    EXPECT_NE(image.pixelColor(20, 131), separator); // none after the last row above a footer
}

// ---- keyboard

// The window around the table: it hears the keys the table leaves.
class KeyCatcher : public QWidget
{
public:
    QList<int> heard;

protected:
    // Qt passes a key event that a widget ignores on to its parent, so what arrives here is what
    // the table did not accept.
    void keyPressEvent(QKeyEvent* event) override { heard.append(event->key()); }
};

class TableKeys : public TableViewTest
{
protected:
    // The table gets its parent before the window is shown, because showing a window also shows
    // the children it has by then. Active window and focus come last, so that keys go to the
    // table.
    void SetUp() override
    {
        TableViewTest::SetUp();
        catcher = new KeyCatcher();
        catcher->resize(320, 300);
        table->setParent(catcher);
        catcher->show();
        QApplication::setActiveWindow(catcher);
        table->setFocus(Qt::TabFocusReason);
    }
    // The window owns the table and deletes it. The pointer is cleared because the base TearDown
    // deletes it too, which does nothing on null but would otherwise free the table twice.
    void TearDown() override
    {
        delete catcher; // with the table
        table = nullptr;
        TableViewTest::TearDown();
    }

    // True when the table used the key, false when it went on to the window.
    bool press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        const qsizetype before = catcher->heard.size();
        QKeyEvent event(QEvent::KeyPress, key, modifiers);
        // Sent to whichever widget has the focus, so a table that lost it would be noticed.
        // sendEvent returns after the event has been handled, so the count can be compared at
        // once.
        QApplication::sendEvent(QApplication::focusWidget(), &event);
        return catcher->heard.size() == before;
    }

    // y is a height in the view, such as 22 for the middle of the first row. The ring is a line at
    // the edge, so x = 1 must have the text colour while the middle of the row must not; a row
    // filled with that colour does not pass.
    bool ringOnRow(int y) const
    {
        const QImage image = table->grab().toImage();
        return image.pixelColor(1, y) == ThemeColors::text && image.pixelColor(160, y) != ThemeColors::text;
    }

    KeyCatcher* catcher = nullptr;
};

struct KeyCase
{
    const char* name;
    std::vector<int> rows;
    int offset; // the table is scrolled there first
    std::vector<Qt::Key> keys;
    IndexPath current;
    bool lastUsed; // false: the last key went on to the window
};

// gtest finds this by its name and argument type and prints the case's name in place of its raw
// bytes.
void PrintTo(const KeyCase& c, std::ostream* os)
{
    *os << c.name;
}

class TableKeyMoves : public TableKeys, public ::testing::WithParamInterface<KeyCase>
{
};

TEST_P(TableKeyMoves, KeysMoveTheCurrentRowIntoViewAndLeaveTheEndsToTheWindow)
{
    const KeyCase& c = GetParam();
    source.rows = c.rows;
    if (c.rows.size() > 1) // the lists of one section have no header
        source.titles = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")};
    table->reloadData();
    table->setContentOffsetY(c.offset);

    bool used = true;
    // Overwritten by each key, so it ends up telling about the last one only.
    for (Qt::Key key : c.keys)
        used = press(key);

    EXPECT_EQ(table->indexPathForCurrentRow(), c.current) << c.name;
    EXPECT_EQ(used, c.lastUsed) << c.name;
    // The row has to be in view as a whole, not just in part. bottom() is the last pixel line
    // inside the row, hence the - 1 on the other side.
    const QRect row = table->rectForRowAtIndexPath(c.current);
    EXPECT_GE(row.top(), table->contentOffsetY()) << c.name;
    EXPECT_LE(row.bottom(), table->contentOffsetY() + table->height() - 1) << c.name;
    EXPECT_TRUE(source.selected.isEmpty()) << c.name << ": moving selects nothing";
}

using K = Qt::Key;
// With 304 px in 300 even the short list has to scroll by 4 for End. Offset 1780 cuts row 40,
// which starts at 1760, yet it counts as the first visible row and is then scrolled fully into
// view. A page is six rows: Down, Page Down twice and Page Up go 0, 6, 12, 6, while End, Page Up
// and Page Down go 99, 93, 99. A key that cannot move the row any further is left to the window.
INSTANTIATE_TEST_SUITE_P(
    Cases, TableKeyMoves,
    ::testing::Values(
        // Three titled sections, the middle one empty: 28 + 3*44 + 28 + 28 + 2*44 = 304 px in 300.
        KeyCase{"the first Down picks the first row", {3, 0, 2}, 0, {K::Key_Down}, {0, 0}, true},
        KeyCase{"the first Up does too", {3, 0, 2}, 0, {K::Key_Up}, {0, 0}, true},
        KeyCase{"Down goes across the sections",
                {3, 0, 2},
                0,
                {K::Key_Down, K::Key_Down, K::Key_Down, K::Key_Down},
                {2, 0},
                true},
        KeyCase{"Up comes back across them", {3, 0, 2}, 0, {K::Key_End, K::Key_Up, K::Key_Up}, {0, 2}, true},
        KeyCase{"Down on the last row is left", {3, 0, 2}, 0, {K::Key_End, K::Key_Down}, {2, 1}, false},
        KeyCase{"Up on the first row is left", {3, 0, 2}, 0, {K::Key_Down, K::Key_Up}, {0, 0}, false},
        KeyCase{"Home on the first row is left", {3, 0, 2}, 0, {K::Key_Down, K::Key_Home}, {0, 0}, false},
        KeyCase{"End then Home", {3, 0, 2}, 0, {K::Key_End, K::Key_Home}, {0, 0}, true},
        KeyCase{"the first Down in a scrolled list picks the first visible row",
                {100},
                44 * 40 + 20,
                {K::Key_Down},
                {0, 40},
                true},
        KeyCase{"End scrolls to the last row", {100}, 0, {K::Key_End}, {0, 99}, true},
        KeyCase{"Home scrolls back to the first", {100}, 0, {K::Key_End, K::Key_Home}, {0, 0}, true},
        // 300 px hold six whole rows of 44.
        KeyCase{"Page Down moves a page", {100}, 0, {K::Key_Down, K::Key_PageDown}, {0, 6}, true},
        KeyCase{"Page Up moves the same page back",
                {100},
                0,
                {K::Key_Down, K::Key_PageDown, K::Key_PageDown, K::Key_PageUp},
                {0, 6},
                true},
        KeyCase{"Page Down stops at the last row",
                {100},
                0,
                {K::Key_End, K::Key_PageUp, K::Key_PageDown},
                {0, 99},
                true},
        KeyCase{"Page Down on the last row is left", {100}, 0, {K::Key_End, K::Key_PageDown}, {0, 99}, false},
        KeyCase{"Page Up stops at the first row",
                {100},
                0,
                {K::Key_Down, K::Key_Down, K::Key_PageUp},
                {0, 0},
                true},
        KeyCase{"Page Up on the first row is left", {100}, 0, {K::Key_Down, K::Key_PageUp}, {0, 0}, false},
        KeyCase{"Left, Right and Escape are the window's",
                {5},
                0,
                {K::Key_Down, K::Key_Down, K::Key_Left, K::Key_Right, K::Key_Escape},
                {0, 1},
                false}),
    [](const auto& info) { return std::to_string(info.index); });

TEST_F(TableKeys, ReturnEnterAndSpaceSelectTheCurrentRowAsATapDoes)
{
    // The three Downs below reach {0, 0}, {0, 1} and {1, 0}, so the last of them crosses into the
    // second section.
    source.rows = {2, 3};
    source.accessory = TableViewCell::Accessory::DetailDisclosureButton;
    table->reloadData();

    EXPECT_FALSE(press(Qt::Key_Return)) << "no current row: the window's Return";
    EXPECT_TRUE(source.selected.isEmpty());

    struct Case
    {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    };
    // Enter on the number pad carries KeypadModifier, which must not make it count as a shortcut.
    for (const Case c : {Case{Qt::Key_Return, Qt::NoModifier}, Case{Qt::Key_Enter, Qt::KeypadModifier},
                         Case{Qt::Key_Space, Qt::NoModifier}}) {
        press(Qt::Key_Down);
        EXPECT_TRUE(press(c.key, c.modifiers)) << c.key;
        EXPECT_EQ(source.selected.last(), table->indexPathForCurrentRow()) << c.key;
        EXPECT_EQ(table->indexPathForSelectedRow(), table->indexPathForCurrentRow()) << c.key;
        EXPECT_TRUE(table->cellForRowAtIndexPath(table->indexPathForCurrentRow())->isSelectedLook()) << c.key;
    }
    EXPECT_EQ(source.selected, (QList<IndexPath>{{0, 0}, {0, 1}, {1, 0}}));
    // Keys select the row even where it has a detail button; they do not press that button.
    EXPECT_TRUE(source.accessoryTaps.isEmpty());

    // The last argument marks a repeat from a held key. The table accepts it without selecting
    // again, so that the repeats do not go on to the window either.
    QKeyEvent held(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(table, &held);
    EXPECT_TRUE(held.isAccepted());
    EXPECT_EQ(source.selected.size(), 3) << "a held Return selects once";

    EXPECT_FALSE(press(Qt::Key_Return, Qt::ControlModifier)) << "a shortcut is the window's";
    EXPECT_FALSE(press(Qt::Key_Down, Qt::ShiftModifier));
    EXPECT_EQ(source.selected.size(), 3);
}

TEST_F(TableKeys, AnEmptyTableLeavesEveryKeyToTheWindow)
{
    // No sections at all and two sections without rows are different ways to be empty, and both
    // must be handled by the search for a first or last row.
    for (const std::vector<int>& rows : {std::vector<int>{}, std::vector<int>{0, 0}}) {
        source.rows = rows;
        table->reloadData();
        for (Qt::Key key : {Qt::Key_Down, Qt::Key_Up, Qt::Key_Home, Qt::Key_End, Qt::Key_PageDown,
                            Qt::Key_PageUp, Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space, Qt::Key_Escape,
                            Qt::Key_Left, Qt::Key_Right, Qt::Key_A}) {
            EXPECT_FALSE(press(key)) << rows.size() << " sections, key " << key;
            EXPECT_EQ(table->indexPathForCurrentRow().row, -1);
        }
        EXPECT_TRUE(table->hasFocus());
    }
    EXPECT_TRUE(source.selected.isEmpty());
    // The height of a first row, if there were one: an empty table draws no ring there.
    EXPECT_FALSE(ringOnRow(22));
}

TEST_F(TableKeys, AReloadWithFewerRowsClampsOrClearsTheCurrentRow)
{
    struct Case
    {
        const char* name;
        std::vector<int> before;
        int downs;
        std::vector<int> after;
        IndexPath current;
    };
    // The current row stays if it still exists. Otherwise row 9 of a section cut to 4 becomes 3,
    // {1, 2} of a section that is gone becomes the last row left, {0, 1}, and {1, 2} of a section
    // now empty moves on to the next row there is, {2, 0}. With no rows left the row is -1.
    for (const Case& c :
         {Case{"still there", {5}, 2, {5, 1}, {0, 2}}, Case{"the section is shorter", {10}, 9, {4}, {0, 3}},
          Case{"its section is gone", {2, 3}, 4, {2}, {0, 1}},
          Case{"its section is empty, the next one has rows", {0, 3, 2}, 2, {0, 0, 2}, {2, 0}},
          Case{"no rows left", {3}, 2, {0}, {0, -1}}}) {
        source.rows = c.before;
        table->reloadData();
        // The current row survives from one case to the next, so Home gives the Downs a known
        // start. In the fourth case that is {1, 0}, as section 0 is empty.
        press(Qt::Key_Home);
        for (int i = 0; i < c.downs; ++i)
            press(Qt::Key_Down);

        source.rows = c.after;
        table->reloadData();

        EXPECT_EQ(table->indexPathForCurrentRow(), c.current) << c.name;
        // Return acts on a row that exists, or goes on to the window when none is left.
        source.selected.clear();
        EXPECT_EQ(press(Qt::Key_Return), c.current.row >= 0) << c.name;
        EXPECT_EQ(source.selected, c.current.row >= 0 ? QList<IndexPath>{c.current} : QList<IndexPath>{})
            << c.name;
        // Leaves no selection for the next case.
        table->deselectRowAtIndexPath(c.current, false);
    }
}

TEST_F(TableKeys, ANewDataSourceIsAskedBeforeAKeyUsesTheOldRows)
{
    source.rows = {8};
    table->reloadData();
    press(Qt::Key_End);
    ListSource shorter;
    shorter.rows = {2};
    table->setDataSource(&shorter);
    table->setDelegate(&shorter);

    // No reload comes between the new source and the key. The old current row 7 is first clamped
    // to row 1, the last of the two, and Up then gives row 0; counting from the old rows would
    // give 6.
    EXPECT_TRUE(press(Qt::Key_Up));
    EXPECT_EQ(table->indexPathForCurrentRow(), (IndexPath{0, 0}));
    EXPECT_TRUE(press(Qt::Key_Space));
    EXPECT_EQ(shorter.selected, (QList<IndexPath>{{0, 0}}));
}

TEST_F(TableKeys, TabLandsOnTheTableAndTheRingShowsOnlyWhileTheKeyboardHasIt)
{
    source.rows = {5};
    auto* before = new QPushButton(catcher);
    before->setFocusPolicy(Qt::StrongFocus);
    before->show();
    QWidget::setTabOrder(before, table);
    table->reloadData();
    before->setFocus(Qt::MouseFocusReason);
    // Qt sets this attribute on a window when the focus moves by keyboard. Clearing it makes the
    // state that of mouse use, so the Tab below is what turns it on.
    catcher->setAttribute(Qt::WA_KeyboardFocusChange, false);
    ASSERT_TRUE(before->hasFocus());

    QTest::keyClick(before, Qt::Key_Tab);
    ASSERT_TRUE(table->hasFocus());
    EXPECT_FALSE(ringOnRow(22)) << "no current row yet";
    press(Qt::Key_Down);
    press(Qt::Key_Down);
    // 44 + 22 is the middle of row 1, reached by the second Down; the ring must have left row 0.
    EXPECT_TRUE(ringOnRow(44 + 22));
    EXPECT_FALSE(ringOnRow(22));

    before->setFocus(Qt::MouseFocusReason);
    EXPECT_FALSE(ringOnRow(44 + 22)) << "focus went elsewhere";

    // Focus given back by a click, before any key moved it: no ring.
    catcher->setAttribute(Qt::WA_KeyboardFocusChange, false);
    // The click lands in row 3, which covers 132 to 175. It moves the current row there, so both
    // the old and the new one are checked for a ring.
    click(QPoint(100, 44 * 3 + 10));
    ASSERT_TRUE(table->hasFocus());
    EXPECT_FALSE(ringOnRow(44 + 22));
    EXPECT_FALSE(ringOnRow(44 * 3 + 22));
    EXPECT_EQ(source.selected, (QList<IndexPath>{{0, 3}}));

    // A key after the click is keyboard use again, and goes on from the row clicked.
    press(Qt::Key_Down);
    // Row 4 follows the clicked row 3; going on from the row the keys had reached before would
    // give 2.
    EXPECT_EQ(table->indexPathForCurrentRow(), (IndexPath{0, 4}));
    EXPECT_TRUE(ringOnRow(44 * 4 + 22));
}

} // namespace
