/*
 * Shows the rows of a data source as a scrolling list, with cell widgets only for the rows in
 * view. reloadData measures all rows into m_rows, then layoutVisibleCells fetches and places the
 * cells; scrolling and resizing normally need only that second step. Cells that leave go into
 * pools by reuse identifier, where the data source can take them again. Separators, headers, the
 * selection film and the focus ring are painted on m_overlay, a child above the cells. Mouse and
 * keys scroll through setContentOffsetY and select through selectRowAtIndexPath.
 */
#include "platform/TableView.h"

#include "platform/RunLoop.h"
#include "platform/ScrollIndicator.h"
#include "platform/TableViewCell.h"
#include "platform/ThemeColors.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOption>
#include <QWheelEvent>
#include <algorithm>

namespace {
constexpr int kWheelLine = 16;
const QColor kSelectedOverlay(255, 255, 255, 28);
} // namespace

TableView::TableView(QWidget* parent) : QWidget(parent), m_separatorColor(ThemeColors::separator)
{
    m_viewport = new QWidget(this);
    m_viewport->setObjectName(QStringLiteral("viewport"));
    // Made after the viewport and so above it. It lets mouse events through to what lies beneath,
    // and eventFilter does its painting.
    m_overlay = new QWidget(this);
    m_overlay->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_overlay->installEventFilter(this);
    setFocusPolicy(Qt::StrongFocus);
}

TableView::~TableView()
{
    // The cells go with the viewport; stop hearing about them first.
    for (TableViewCell* cell : std::as_const(m_watched))
        disconnect(cell, nullptr, this, nullptr);
    // Child widgets are deleted by the base class, when this object's own members are already
    // gone; a destroyed signal would then still write to m_footer.
    if (m_footer)
        disconnect(m_footer, nullptr, this, nullptr);
}

// ---- data

void TableView::reloadData()
{
    if (m_inLayout) {
        // Asked from inside a data-source call: finish this pass first.
        m_needsReload = true;
        return;
    }
    // Cleared before the layout, because a data-source call during it may ask for another reload.
    m_needsReload = false;
    m_loaded = true;
    rebuildGeometry();
    clampCurrentRow();
    // Every visible cell goes back to its pool; the data source takes them out again.
    const auto visible = m_visible;
    m_visible.clear();
    for (const auto& entry : visible)
        recycle(entry.second);
    m_selected = IndexPath{0, -1};
    // The content may have shrunk: with 500 pixels of content in a view of 200 the offset ends at
    // 300, and at 0 when everything fits.
    m_offsetY = std::clamp(m_offsetY, 0, std::max(0, contentHeight() - height()));
    layoutVisibleCells();
}

// Called before work that depends on row positions. During a layout it does nothing, as
// layoutVisibleCells catches up on the reload at its end.
void TableView::reloadIfNeeded()
{
    if (m_needsReload && !m_inLayout)
        reloadData();
}

// Lays the sections out from the top in content coordinates. Without headers, rows of 40, 60 and
// 40 get the tops 0, 40 and 100 and a total of 140. m_rows ends up ordered both by index path and
// by top, which the binary searches need. Without a source everything is empty.
void TableView::rebuildGeometry()
{
    m_rows.clear();
    m_headers.clear();
    m_sectionRows.clear();
    int top = 0;
    const int sections = m_source ? std::max(0, m_source->numberOfSectionsInTableView(*this)) : 0;
    for (int section = 0; section < sections; ++section) {
        const QString title = m_source->titleForHeaderInSection(*this, section);
        if (!title.isEmpty()) {
            m_headers.push_back({section, top, title});
            top += kHeaderHeight;
        }
        const int rows = std::max(0, m_source->numberOfRowsInSection(*this, section));
        m_sectionRows.push_back(rows);
        for (int row = 0; row < rows; ++row) {
            const IndexPath path{section, row};
            int height = m_delegate ? m_delegate->heightForRowAtIndexPath(*this, path) : -1;
            // A negative height stands for the table's default; 0 is kept, as a row without
            // height.
            if (height < 0)
                height = m_rowHeight;
            m_rows.push_back({path, top, height});
            top += height;
        }
    }
    m_totalHeight = top;
}

void TableView::clampCurrentRow()
{
    if (m_current.row < 0 || rowFor(m_current))
        return;
    if (m_rows.empty()) {
        m_current = IndexPath{0, -1};
        return;
    }
    // The row is gone: the nearest one before it takes its place, or the first one.
    auto after =
        std::lower_bound(m_rows.begin(), m_rows.end(), m_current, [](const Row& r, const IndexPath& ip) {
            return r.path.section < ip.section || (r.path.section == ip.section && r.path.row < ip.row);
        });
    // If {0, 5} is gone and section 0 now has three rows, this picks {0, 2}.
    m_current = after == m_rows.begin() ? after->path : std::prev(after)->path;
}

// After the first load the answer comes from the stored counts, so it agrees with m_rows even if
// the source has changed since; before that the source is asked.
int TableView::numberOfSections() const
{
    if (m_loaded)
        return int(m_sectionRows.size());
    return m_source ? m_source->numberOfSectionsInTableView(const_cast<TableView&>(*this)) : 0;
}

int TableView::numberOfRowsInSection(int section) const
{
    if (m_loaded)
        return section >= 0 && section < int(m_sectionRows.size()) ? m_sectionRows[size_t(section)] : 0;
    return m_source ? m_source->numberOfRowsInSection(const_cast<TableView&>(*this), section) : 0;
}

int TableView::contentHeight() const
{
    return m_totalHeight + (m_footer ? m_footer->height() : 0);
}

// The pointer goes into m_rows and is valid only until the next rebuildGeometry. It is null for a
// row that does not exist.
const TableView::Row* TableView::rowFor(const IndexPath& indexPath) const
{
    // Rows are stored in order, so (section, row) finds its place by binary search.
    auto it =
        std::lower_bound(m_rows.begin(), m_rows.end(), indexPath, [](const Row& r, const IndexPath& ip) {
            return r.path.section < ip.section || (r.path.section == ip.section && r.path.row < ip.row);
        });
    return it != m_rows.end() && it->path == indexPath ? &*it : nullptr;
}

// In content coordinates: the scroll offset is not taken off. A missing row gives a null
// rectangle.
QRect TableView::rectForRowAtIndexPath(const IndexPath& indexPath) const
{
    const Row* row = rowFor(indexPath);
    return row ? QRect(0, row->top, width(), row->height) : QRect();
}

IndexPath TableView::indexPathForRowAtPoint(const QPoint& point) const
{
    const int y = point.y() + m_offsetY;
    // Finds the first row that starts below y; the one before it is the only candidate. With tops
    // 0, 40 and 100, y = 40 leads to the second row.
    auto it = std::upper_bound(m_rows.begin(), m_rows.end(), y,
                               [](int value, const Row& r) { return value < r.top; });
    if (it == m_rows.begin())
        return {0, -1};
    --it;
    // A point on a header or below the last row lies past the candidate's end and hits no row.
    return y < it->top + it->height ? it->path : IndexPath{0, -1};
}

// A half-open range of indexes into m_rows. With rows of 40, 60 and 40, an offset of 40 and a
// height of 60 give 1 to 2: the first row ends at 40 and the third starts at 100, so both are out.
std::pair<size_t, size_t> TableView::visibleRange() const
{
    const int top = m_offsetY;
    const int bottom = m_offsetY + height();
    auto first = std::upper_bound(m_rows.begin(), m_rows.end(), top,
                                  [](int value, const Row& r) { return value < r.top + r.height; });
    auto last = first;
    while (last != m_rows.end() && last->top < bottom)
        ++last;
    return {size_t(first - m_rows.begin()), size_t(last - m_rows.begin())};
}

QList<IndexPath> TableView::indexPathsForVisibleRows() const
{
    QList<IndexPath> paths;
    const auto [first, last] = visibleRange();
    for (size_t i = first; i < last; ++i)
        paths.append(m_rows[i].path);
    return paths;
}

TableViewCell* TableView::cellForRowAtIndexPath(const IndexPath& indexPath) const
{
    for (const auto& entry : m_visible) {
        if (entry.first == indexPath)
            return entry.second;
    }
    return nullptr;
}

// ---- cells

TableViewCell* TableView::dequeueReusableCellWithIdentifier(const QString& identifier)
{
    auto it = m_pool.find(identifier);
    if (it == m_pool.end() || it->isEmpty())
        return nullptr;
    return it->takeLast();
}

// A reused cell passes here each time it returns, and must be connected only once.
void TableView::watch(TableViewCell* cell)
{
    if (m_watched.contains(cell))
        return;
    m_watched.append(cell);
    connect(cell, &QObject::destroyed, this, &TableView::forget);
}

// When destroyed is sent the cell's own part is already gone, so the pointer is only compared,
// never used.
void TableView::forget(QObject* cell)
{
    // A cell someone else deleted must not be handed out or placed again.
    auto same = [cell](TableViewCell* c) { return static_cast<QObject*>(c) == cell; };
    m_watched.removeIf(same);
    m_discarded.removeIf(same);
    m_visible.removeIf([cell](const QPair<IndexPath, TableViewCell*>& e) {
        return static_cast<QObject*>(e.second) == cell;
    });
    for (auto& pool : m_pool)
        pool.removeIf(same);
}

// Hides the cell and keeps it for reuse. One without an identifier could not be asked for again,
// so it waits in m_discarded for a layout to delete it.
void TableView::recycle(TableViewCell* cell)
{
    if (!cell)
        return;
    cell->hide();
    cell->setSelectedLook(false);
    const QString identifier = cell->reuseIdentifier();
    if (identifier.isEmpty()) {
        m_discarded.append(cell);
        return;
    }
    QList<TableViewCell*>& pool = m_pool[identifier];
    if (!pool.contains(cell))
        pool.append(cell);
}

void TableView::layoutVisibleCells()
{
    // While this is set reloadData only notes the wish: a data-source call must not replace m_rows
    // or m_visible in the middle of the pass.
    m_inLayout = true;
    const auto [first, last] = visibleRange();
    QList<QPair<IndexPath, TableViewCell*>> kept;
    QList<QPair<IndexPath, TableViewCell*>> leaving;
    for (const auto& entry : std::as_const(m_visible)) {
        const Row* row = rowFor(entry.first);
        // A row that no longer exists gets an index past the range and so counts as leaving.
        const size_t index = row ? size_t(row - m_rows.data()) : m_rows.size();
        if (index >= first && index < last)
            kept.append(entry);
        else
            leaving.append(entry);
    }
    // Rows that left first, so the data source can reuse their cells for the rows that came.
    m_visible = kept;
    for (const auto& entry : std::as_const(leaving))
        recycle(entry.second);

    QList<QPair<IndexPath, TableViewCell*>> placed;
    for (size_t i = first; i < last; ++i) {
        const Row& row = m_rows[i];
        // Finds the cells that stayed, since m_visible now holds just those; for the other rows
        // the source is asked.
        TableViewCell* cell = cellForRowAtIndexPath(row.path);
        if (!cell && m_source) {
            cell = m_source->cellForRowAtIndexPath(*this, row.path);
            if (cell) {
                // The source may hand back a cell it kept itself instead of dequeuing it. Left in
                // a pool, the cell could be given out for a second row while it is shown.
                m_discarded.removeAll(cell);
                for (auto& pool : m_pool)
                    pool.removeAll(cell);
                watch(cell);
                if (cell->parentWidget() != m_viewport)
                    cell->setParent(m_viewport);
            }
        }
        if (!cell)
            continue; // a row without a cell shows nothing
        cell->setGeometry(0, row.top - m_offsetY, width(), row.height);
        cell->setSelectedLook(row.path == m_selected);
        cell->show();
        placed.append({row.path, cell});
    }
    m_visible = placed;

    const auto discarded = m_discarded;
    m_discarded.clear();
    // Deletion waits for the event loop, since this pass may run inside an event handler of the
    // cell itself.
    for (TableViewCell* cell : discarded) {
        if (std::none_of(placed.begin(), placed.end(), [cell](const auto& e) { return e.second == cell; }))
            cell->deleteLater();
    }

    if (m_footer) {
        m_footer->setGeometry(0, m_totalHeight - m_offsetY, width(), m_footer->height());
        m_footer->raise();
    }
    m_overlay->raise();
    m_overlay->update();
    // Must be cleared before the delayed reload, which would otherwise only put itself off again.
    m_inLayout = false;
    if (m_needsReload)
        reloadData();
}

void TableView::setTableFooterView(QWidget* footer)
{
    if (footer == m_footer)
        return;
    if (m_footer)
        m_footer->deleteLater();
    m_footer = footer;
    if (m_footer) {
        m_footer->setParent(m_viewport);
        connect(m_footer, &QObject::destroyed, this, [this] { m_footer = nullptr; });
        m_footer->show();
    }
    layoutVisibleCells();
}

void TableView::setSeparatorColor(const QColor& color)
{
    m_separatorColor = color;
    m_overlay->update();
}

void TableView::setSeparatorInset(const QMargins& inset)
{
    m_separatorInset = inset;
    m_overlay->update();
}

// ---- selection

void TableView::selectRowAtIndexPath(const IndexPath& indexPath)
{
    reloadIfNeeded();
    if (!rowFor(indexPath))
        return;
    m_selected = indexPath;
    for (const auto& entry : std::as_const(m_visible))
        entry.second->setSelectedLook(entry.first == indexPath);
    m_overlay->update();
    // The delegate comes last, when cells and overlay already know the selection. It is told again
    // even if the row was selected before.
    if (m_delegate)
        m_delegate->didSelectRowAtIndexPath(*this, indexPath);
}

void TableView::deselectRowAtIndexPath(const IndexPath& indexPath, bool animated)
{
    Q_UNUSED(animated)
    if (m_selected != indexPath)
        return;
    m_selected = IndexPath{0, -1};
    if (TableViewCell* cell = cellForRowAtIndexPath(indexPath))
        cell->setSelectedLook(false);
    m_overlay->update();
}

IndexPath TableView::indexPathForSelectedRow() const
{
    return m_selected;
}

// ---- scrolling

void TableView::setContentOffsetY(int y)
{
    reloadIfNeeded();
    const int clamped = std::clamp(y, 0, std::max(0, contentHeight() - height()));
    // An unchanged offset stops here, with no layout, no flash and no delegate call.
    if (clamped == m_offsetY)
        return;
    m_offsetY = clamped;
    layoutVisibleCells();
    flashIndicator();
    if (m_delegate)
        m_delegate->scrollViewDidScroll(*this);
}

// Scrolls the least distance that brings the row into view. At offset 0 and height 200, a row at
// 180 with height 40 needs offset 20.
void TableView::scrollToRowAtIndexPath(const IndexPath& indexPath)
{
    reloadIfNeeded();
    const Row* row = rowFor(indexPath);
    if (!row)
        return;
    if (row->top < m_offsetY)
        setContentOffsetY(row->top);
    else if (row->top + row->height > m_offsetY + height())
        setContentOffsetY(row->top + row->height - height());
}

// Content that fits gets no indicator. Otherwise the flag is lit for paintOverlay, and a delayed
// call puts it out.
void TableView::flashIndicator()
{
    if (contentHeight() <= height())
        return;
    m_indicatorLit = true;
    m_overlay->update();
    cancelPerforms(this);
    performAfterDelay(this, ScrollIndicator::kFlashSeconds, [this] {
        m_indicatorLit = false;
        m_overlay->update();
    });
}

// ---- events

void TableView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    reloadIfNeeded();
}

void TableView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_viewport->setGeometry(rect());
    m_overlay->setGeometry(rect());
    if (m_needsReload) {
        reloadIfNeeded();
        return;
    }
    // A taller view lowers the largest offset: with 500 pixels of content, growing from 200 to 260
    // brings it from 300 to 240.
    m_offsetY = std::clamp(m_offsetY, 0, std::max(0, contentHeight() - height()));
    layoutVisibleCells();
}

void TableView::wheelEvent(QWheelEvent* event)
{
    // Touchpads give pixels. A wheel gives 120 units a notch: at 3 lines that is 120 * 3 * 16 /
    // 120 = 48 pixels. A positive step scrolls up and so lowers the offset.
    const int step = !event->pixelDelta().isNull()
                         ? event->pixelDelta().y()
                         : event->angleDelta().y() * QApplication::wheelScrollLines() * kWheelLine / 120;
    const int before = m_offsetY;
    setContentOffsetY(m_offsetY - step);
    if (m_offsetY == before)
        event->ignore(); // at an end: an enclosing view may scroll
    else
        event->accept();
}

void TableView::keyPressEvent(QKeyEvent* event)
{
    // Keys with a modifier are the window's shortcuts; the keypad's flag is not one.
    if (event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) {
        event->ignore();
        return;
    }
    reloadIfNeeded();
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        if (!rowFor(m_current))
            break;
        event->accept();
        // A held key must not push one screen after another.
        if (!event->isAutoRepeat())
            selectRowAtIndexPath(m_current); // the delegate may take the table away: nothing after this
        return;
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        if (moveCurrentRow(event->key())) {
            event->accept();
            return;
        }
        break;
    default:
        break;
    }
    event->ignore(); // an enclosing view or the window may use it
}

// Moves the current row, not the selection, and returns false if it would stay where it is, so
// that keyPressEvent can pass the key on.
bool TableView::moveCurrentRow(int key)
{
    if (m_rows.empty())
        return false;
    const size_t last = m_rows.size() - 1;
    const Row* current = rowFor(m_current);
    size_t to = 0;
    if (key == Qt::Key_Home) {
        to = 0;
    } else if (key == Qt::Key_End) {
        to = last;
    } else if (!current) {
        // Without a current row the arrow and page keys start at the first row in view. If the
        // footer fills the view the range is empty at the end, and the last row is used.
        to = std::min(visibleRange().first, last);
    } else {
        const size_t at = size_t(current - m_rows.data());
        // Also keeps the at - 1 below from wrapping around, as the index is unsigned.
        if ((at == 0 && (key == Qt::Key_Up || key == Qt::Key_PageUp)) ||
            (at == last && (key == Qt::Key_Down || key == Qt::Key_PageDown)))
            return false;
        if (key == Qt::Key_Up) {
            to = at - 1;
        } else if (key == Qt::Key_Down) {
            to = at + 1;
        } else if (key == Qt::Key_PageUp) {
            // The first row at most a view's height above, and always at least one row.
            const int y = current->top - height();
            // With rows of 40, a view of 100 and the current row 10 at 400, y is 300; the first
            // top not below that is 320, row 8.
            auto it = std::lower_bound(m_rows.begin(), m_rows.end(), y,
                                       [](const Row& r, int value) { return r.top < value; });
            to = std::min(at - 1, size_t(it - m_rows.begin()));
        } else {
            const int y = current->top + height();
            // Takes the last row that starts at most a view's height below. From row 10 at 400, y
            // is 500; row 13 at 520 is the first beyond it, so row 12 is chosen. Past the end it
            // is the last row.
            auto it = std::upper_bound(m_rows.begin(), m_rows.end(), y,
                                       [](int value, const Row& r) { return value < r.top; });
            to = std::max(at + 1, size_t(it - m_rows.begin()) - 1);
        }
    }
    if (current && &m_rows[to] == current)
        return false; // Home on the first row, End on the last
    m_current = m_rows[to].path;
    // Moving through the list is keyboard use, as a Tab is: the ring shows where it went.
    window()->setAttribute(Qt::WA_KeyboardFocusChange);
    if (to == 0)
        setContentOffsetY(0); // with the first section's header
    else
        scrollToRowAtIndexPath(m_current);
    m_overlay->update();
    return true;
}

void TableView::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    m_overlay->update();
}

void TableView::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    m_overlay->update();
}

void TableView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    // Nothing is selected yet: the press may still become a drag, so position and offset are kept
    // for either outcome.
    m_pressPos = event->position().toPoint();
    m_pressOffset = m_offsetY;
    m_dragging = false;
    event->accept();
}

void TableView::mouseMoveEvent(QMouseEvent* event)
{
    if (!(event->buttons() & Qt::LeftButton))
        return;
    const QPoint pos = event->position().toPoint();
    // Small movements still count as a tap; once past the limit, going back near the start does
    // not end the drag.
    if (!m_dragging && (pos - m_pressPos).manhattanLength() < QApplication::startDragDistance())
        return;
    m_dragging = true;
    // Reckoned from the press, not from the last move, so the steps cannot drift. Pressed at 150
    // with offset 100, moving to 120 gives 130.
    setContentOffsetY(m_pressOffset - (pos.y() - m_pressPos.y()));
}

void TableView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const bool wasDrag = m_dragging;
    m_dragging = false;
    if (!wasDrag)
        tap(m_pressPos);
}

void TableView::tap(const QPoint& point)
{
    const IndexPath path = indexPathForRowAtPoint(point);
    if (path.row < 0)
        return;
    m_current = path; // the keys go on from the row last tapped
    m_overlay->update();
    TableViewCell* cell = cellForRowAtIndexPath(path);
    // mapFrom gives the point in the cell's own coordinates. A tap on the button goes to the
    // delegate and does not select the row.
    if (cell && cell->accessoryType() == TableViewCell::Accessory::DetailDisclosureButton &&
        cell->accessoryRect().contains(cell->mapFrom(this, point))) {
        if (m_delegate)
            m_delegate->accessoryButtonTappedForRowWithIndexPath(*this, path);
        return;
    }
    selectRowAtIndexPath(path);
}

// ---- painting

void TableView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // Lets a style sheet draw the background; a QWidget subclass with its own paintEvent has to
    // ask the style for this.
    QStyleOption option;
    option.initFrom(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &p, this);
}

bool TableView::eventFilter(QObject* watched, QEvent* event)
{
    // Qt allows painting on the overlay only during its own paint event; returning true keeps its
    // default handler from running.
    if (watched == m_overlay && event->type() == QEvent::Paint) {
        paintOverlay(m_overlay);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// Everything is drawn in view coordinates, so m_offsetY is taken off each content position. Later
// steps cover earlier ones: selection, separators, headers, ring and indicator.
void TableView::paintOverlay(QWidget* on)
{
    QPainter p(on);
    const int w = width();
    const auto [first, last] = visibleRange();

    // Selection: a lighter film over the whole row, above whatever the cell draws.
    for (const auto& entry : std::as_const(m_visible)) {
        if (entry.second->isSelectedLook())
            p.fillRect(entry.second->geometry(), kSelectedOverlay);
    }

    // Separators between rows, each inset as its cell (or the table) says; none above a header strip
    // or above the footer view.
    auto hasHeader = [this](int section) {
        return std::any_of(m_headers.begin(), m_headers.end(),
                           [section](const Header& h) { return h.section == section; });
    };
    for (size_t i = first; i < last; ++i) {
        const Row& row = m_rows[i];
        const bool lastRow = i + 1 >= m_rows.size();
        if (lastRow && m_footer)
            continue;
        if (!lastRow && m_rows[i + 1].path.section != row.path.section &&
            hasHeader(m_rows[i + 1].path.section))
            continue;
        QMargins inset = m_separatorInset;
        if (TableViewCell* cell = cellForRowAtIndexPath(row.path); cell && cell->hasOwnSeparatorInset())
            inset = cell->separatorInset();
        // The lowest pixel line of the row: top 40, height 60 and offset 40 give 59.
        const int y = row.top + row.height - 1 - m_offsetY;
        p.fillRect(QRect(inset.left(), y, w - inset.left() - inset.right(), 1), m_separatorColor);
    }

    // Without a footer view the list goes on with empty rows down to the bottom.
    if (!m_footer && m_rowHeight > 0) {
        // With a total of 140, rows of 40 and no offset, the lines come at 179, 219 and so on. A
        // row height of 0 would never end the loop, hence the test before it.
        for (int y = m_totalHeight + m_rowHeight - 1 - m_offsetY; y < height(); y += m_rowHeight) {
            if (y >= 0)
                p.fillRect(QRect(m_separatorInset.left(), y,
                                 w - m_separatorInset.left() - m_separatorInset.right(), 1),
                           m_separatorColor);
        }
    }

    // Section headers: a panel strip with the title.
    QFont headerFont = font();
    headerFont.setPixelSize(13);
    headerFont.setBold(true);
    p.setFont(headerFont);
    for (const Header& header : m_headers) {
        const QRect strip(0, header.top - m_offsetY, w, kHeaderHeight);
        if (strip.bottom() < 0 || strip.top() > height())
            continue;
        p.fillRect(strip, ThemeColors::panel);
        p.setPen(ThemeColors::yellow);
        p.drawText(strip.adjusted(m_separatorInset.left(), 0, -8, 0), Qt::AlignLeft | Qt::AlignVCenter,
                   header.title);
    }

    // The keyboard's row, with the ring a focused button has; a mouse click shows none.
    const Row* current = rowFor(m_current);
    if (current && hasFocus() && window()->testAttribute(Qt::WA_KeyboardFocusChange)) {
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(ThemeColors::text, 2));
        p.setBrush(Qt::NoBrush);
        // Drawn 1 pixel inside the row, so that the 2-pixel line is not cut off at the edges.
        p.drawRoundedRect(QRectF(0, current->top - m_offsetY, w, current->height).adjusted(1, 1, -1, -1), 6,
                          6);
        p.restore();
    }

    if (m_indicatorLit)
        ScrollIndicator::paintVertical(p, QSize(w, height()), contentHeight(), m_offsetY);
}
