/*
 * Draws columns of rows around a fixed central band and lets the user move them by drag, click,
 * wheel or keys. Three vectors run in parallel, one entry per column: the selected row, the pixel
 * shift it is drawn with and the id of a running slide; ensureComponents() must size them before
 * they are indexed. Selection changes go through moveSelection(), which turns the move into a
 * shift and lets it shrink to 0. userSelectRow() also tells the delegate, and painting works from
 * the selection and the shift alone.
 */
#include "platform/PickerView.h"

#include "platform/ThemeColors.h"
#include "platform/View.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOption>
#include <QWheelEvent>
#include <cmath>

namespace {
constexpr double kSlideSeconds = 0.2;
constexpr double kOverscroll = 0.4; // of a row, how far a drag may pull past either end
// Qt gives wheel angles in eighths of a degree; a usual notch of 15 degrees is therefore 120.
constexpr int kWheelNotch = 120;
} // namespace

PickerView::PickerView(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    QFont f = font();
    f.setPixelSize(21);
    setFont(f);
}

int PickerView::numberOfComponents() const
{
    // The data source takes a non-const picker, hence the cast. A negative count is treated as no
    // columns.
    return m_source ? std::max(0, m_source->numberOfComponentsInPickerView(const_cast<PickerView&>(*this)))
                    : 0;
}

int PickerView::numberOfRowsInComponent(int component) const
{
    if (!m_source || component < 0 || component >= numberOfComponents())
        return 0;
    return std::max(0, m_source->numberOfRowsInComponent(const_cast<PickerView&>(*this), component));
}

void PickerView::ensureComponents()
{
    const int count = numberOfComponents();
    if (m_selected.size() == count)
        return;
    // Slides of columns about to vanish are cancelled first, because the resize below drops their
    // ids. New columns start at row 0 with no shift and no slide.
    for (int c = count; c < m_slides.size(); ++c)
        stopSliding(c);
    m_selected.resize(count);
    m_dragShift.resize(count);
    m_slides.resize(count);
}

void PickerView::reloadAllComponents()
{
    ensureComponents();
    for (int c = 0; c < m_selected.size(); ++c) {
        stopSliding(c);
        m_dragShift[c] = 0;
        // A selection of 7 in a column that now has 3 rows becomes 2. An empty column keeps 0
        // here, while selectedRowInComponent() reports -1 for it.
        m_selected[c] = std::clamp(m_selected[c], 0, std::max(0, numberOfRowsInComponent(c) - 1));
    }
    update();
}

int PickerView::selectedRowInComponent(int component) const
{
    const int rows = numberOfRowsInComponent(component);
    if (rows <= 0)
        return -1;
    return std::clamp(m_selected.value(component, 0), 0, rows - 1);
}

// Leaves m_dragShift alone, so the column stays where the slide had brought it; moveSelection()
// and a mouse press both carry on from there.
void PickerView::stopSliding(int component)
{
    if (component < 0 || component >= m_slides.size() || !m_slides[component])
        return;
    const quint64 running = m_slides[component];
    m_slides[component] = 0;
    Animation::cancel(running);
}

// The caller must have sized the vectors and clamped row to a non-empty column: nothing is checked
// here.
void PickerView::moveSelection(int row, int component, bool animated)
{
    // The old row has to be read before m_selected is overwritten, as the shift is measured from
    // it.
    const int from = selectedRowInComponent(component);
    stopSliding(component);
    m_selected[component] = row;
    // Same picture as before the move: the rows keep their places, then glide to the new selection.
    const double shift = m_dragShift[component] + (row - from) * double(kRowHeight);
    // From row 2 to row 5 at rest the shift is 3 * 40 = 120, so row 5 is first drawn 120 pixels
    // below the band, exactly where it was, and then glides up. A hidden picker or a shift under
    // half a pixel goes straight to rest.
    if (!animated || !isVisible() || std::abs(shift) < 0.5) {
        m_dragShift[component] = 0;
        update();
        return;
    }
    m_dragShift[component] = shift;
    m_slides[component] = Animation::run(
        this, kSlideSeconds,
        [this, component, shift](double t) {
            if (component < m_dragShift.size())
                m_dragShift[component] = shift * (1.0 - t);
            update();
        },
        [this, component](bool finished) {
            // An unfinished slide must not reset the shift, since whatever stopped it continues
            // from the column's present place.
            if (!finished || component >= m_dragShift.size())
                return;
            m_slides[component] = 0;
            m_dragShift[component] = 0;
            update();
        });
    update();
}

void PickerView::selectRow(int row, int component, bool animated)
{
    ensureComponents();
    const int rows = numberOfRowsInComponent(component);
    if (rows <= 0)
        return;
    moveSelection(std::clamp(row, 0, rows - 1), component, animated);
}

void PickerView::userSelectRow(int row, int component)
{
    ensureComponents();
    const int rows = numberOfRowsInComponent(component);
    if (rows <= 0)
        return;
    row = std::clamp(row, 0, rows - 1);
    moveSelection(row, component, true);
    // Called after the move, so the delegate already reads the new row from
    // selectedRowInComponent(). Picking the row that is already selected is reported too.
    if (m_delegate)
        m_delegate->didSelectRow(*this, row, component);
}

QString PickerView::titleShown(int row, int component) const
{
    if (!m_delegate)
        return QString();
    auto& self = const_cast<PickerView&>(*this);
    const AttributedString attributed = m_delegate->attributedTitleForRow(self, row, component);
    if (!attributed.text.isNull())
        return attributed.text;
    return m_delegate->titleForRow(self, row, component);
}

QColor PickerView::colorShown(int row, int component) const
{
    if (m_delegate) {
        const AttributedString attributed =
            m_delegate->attributedTitleForRow(const_cast<PickerView&>(*this), row, component);
        if (!attributed.text.isNull() && attributed.foreground.isValid())
            return attributed.foreground;
    }
    return ThemeColors::text;
}

QRect PickerView::columnRect(int component) const
{
    const int count = std::max(1, numberOfComponents());
    // Both edges are computed by the same formula, so neighbours share an edge and rounding leaves
    // no gap: 200 pixels in 3 columns give edges 0, 66, 133 and 200.
    const int left = width() * component / count;
    const int right = width() * (component + 1) / count;
    return {left, 0, right - left, height()};
}

int PickerView::componentAt(int x) const
{
    const int count = numberOfComponents();
    if (count <= 0 || width() <= 0)
        return -1;
    // The clamp covers positions outside the widget: with 3 columns in 200 pixels, x = 200 would
    // give 3 and becomes 2.
    return std::clamp(x * count / width(), 0, count - 1);
}

// ---- input

void PickerView::mousePressEvent(QMouseEvent* event)
{
    const int component = componentAt(event->position().toPoint().x());
    if (!m_interactive || event->button() != Qt::LeftButton || component < 0) {
        event->ignore();
        return;
    }
    ensureComponents();
    stopSliding(component); // a column gliding into place stops where it is, under the pointer
    m_dragComponent = component;
    m_focusComponent = component;
    m_pressPos = event->position().toPoint();
    // A drag adds to the shift found at the press, so a column caught in mid-slide does not jump.
    m_pressShift = m_dragShift[component];
    m_moved = false;
}

void PickerView::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_interactive || m_dragComponent < 0 || m_dragComponent >= m_dragShift.size())
        return;
    const int dy = event->position().toPoint().y() - m_pressPos.y();
    // Shorter movements still count as a click. Once the distance has been passed, m_moved stays
    // set, so coming back to the start remains a drag.
    if (!m_moved && std::abs(dy) < QApplication::startDragDistance())
        return;
    m_moved = true;
    const int c = m_dragComponent;
    const int rows = numberOfRowsInComponent(c);
    const int selected = selectedRowInComponent(c);
    // A positive shift pulls the column down toward earlier rows. With row 2 of 10 selected the
    // range is -296 to 96 pixels: seven rows one way and two the other, plus 0.4 of a row each.
    const double most = (selected + kOverscroll) * kRowHeight;
    const double least = -(rows - 1 - selected + kOverscroll) * kRowHeight;
    m_dragShift[c] = std::clamp(m_pressShift + dy, least, most);
    update();
}

void PickerView::mouseReleaseEvent(QMouseEvent* event)
{
    const int c = m_dragComponent;
    m_dragComponent = -1;
    if (!m_interactive || c < 0 || c >= m_dragShift.size() || event->button() != Qt::LeftButton)
        return;
    const int rows = numberOfRowsInComponent(c);
    const int selected = selectedRowInComponent(c);
    if (rows <= 0)
        return;
    // With row 4 selected and a shift of -70, 4 + 1.75 rounds to row 6; moveSelection() then turns
    // the shift into -70 + 80 = 10 and slides the rest.
    if (m_moved) {
        // The row nearest the band is the choice.
        const int row = std::clamp(int(std::lround(selected - m_dragShift[c] / kRowHeight)), 0, rows - 1);
        // Falling back on the same row only glides the column into place, without telling the
        // delegate.
        if (row == selected)
            moveSelection(row, c, true);
        else
            userSelectRow(row, c);
        return;
    }
    // A click on a row above or below the band picks it.
    const double bandTop = height() / 2.0 - kRowHeight / 2.0 + m_dragShift[c];
    // At height 216 and no shift the band starts at 88: a click at y = 150 gives floor(1.55) = 1,
    // the next row. A click at y = 60 gives floor(-0.7) = -1; plain truncation would make it 0 and
    // miss the row above.
    const int step = int(std::floor((event->position().y() - bandTop) / kRowHeight));
    const int row = selected + step;
    // A click in the band or past either end still calls moveSelection(), because the press may
    // have stopped a slide halfway.
    if (step != 0 && row >= 0 && row < rows)
        userSelectRow(row, c);
    else
        moveSelection(selected, c, true);
}

void PickerView::wheelEvent(QWheelEvent* event)
{
    const int c = componentAt(int(event->position().x()));
    if (!m_interactive || c < 0) {
        event->ignore();
        return;
    }
    // Small deltas add up until they make a whole notch, and the rest is kept: 90 + 90 = 180 moves
    // one row and leaves 60. A positive delta goes to earlier rows.
    m_wheelAccumulator += event->angleDelta().y();
    if (std::abs(m_wheelAccumulator) < kWheelNotch)
        return;
    const int steps = m_wheelAccumulator / kWheelNotch;
    m_wheelAccumulator -= steps * kWheelNotch;
    const int selected = selectedRowInComponent(c);
    const int row = std::clamp(selected - steps, 0, std::max(0, numberOfRowsInComponent(c) - 1));
    // An empty column has selected at -1 and is skipped; at either end the clamp gives the same
    // row back, so the delegate is not called again.
    if (selected >= 0 && row != selected)
        userSelectRow(row, c);
}

void PickerView::keyPressEvent(QKeyEvent* event)
{
    const int count = numberOfComponents();
    if (!m_interactive || count <= 0) {
        QWidget::keyPressEvent(event);
        return;
    }
    // The focused column may lie beyond the end after the data source has dropped columns, so it
    // is clamped at each use.
    const int c = std::clamp(m_focusComponent, 0, count - 1);
    const int selected = selectedRowInComponent(c);
    const int rows = numberOfRowsInComponent(c);
    switch (event->key()) {
    case Qt::Key_Up:
        if (selected > 0)
            userSelectRow(selected - 1, c);
        break;
    case Qt::Key_Down:
        if (selected >= 0 && selected + 1 < rows)
            userSelectRow(selected + 1, c);
        break;
    case Qt::Key_Left:
        m_focusComponent = std::max(0, c - 1);
        update();
        break;
    case Qt::Key_Right:
        m_focusComponent = std::min(count - 1, c + 1);
        update();
        break;
    default:
        QWidget::keyPressEvent(event);
    }
}

// ---- painting

void PickerView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    QStyleOption option;
    option.initFrom(this);
    // A QWidget subclass with its own paintEvent must draw this primitive itself for a style
    // sheet's background and border to appear.
    style()->drawPrimitive(QStyle::PE_Widget, &option, &p, this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    const double centre = height() / 2.0;
    const QRectF band(0, centre - kRowHeight / 2.0, width(), kRowHeight);
    QColor bandFill = ThemeColors::yellow;
    bandFill.setAlphaF(0.2f);
    p.fillRect(band, bandFill);
    QColor line = ThemeColors::yellowLight;
    line.setAlphaF(0.55f);
    p.setPen(QPen(line, 1.0));
    // The half pixel puts the centre of a one-pixel line inside a pixel row, so antialiasing does
    // not smear it over two when the band edge is a whole number.
    p.drawLine(band.topLeft() + QPointF(0, 0.5), band.topRight() + QPointF(0, 0.5));
    p.drawLine(band.bottomLeft() - QPointF(0, 0.5), band.bottomRight() - QPointF(0, 0.5));

    const int count = numberOfComponents();
    p.setFont(font());
    for (int c = 0; c < count; ++c) {
        const QRect column = columnRect(c);
        const int rows = numberOfRowsInComponent(c);
        const int selected = selectedRowInComponent(c);
        if (rows <= 0)
            continue;
        // A paint can come before the vectors have been sized for a changed column count; such a
        // column is drawn without a shift.
        const double shift = c < m_dragShift.size() ? m_dragShift[c] : 0.0;
        // Only the rows that can be seen: from the selected one outwards, half a height each way.
        const int reach = int(std::ceil((centre + std::abs(shift)) / kRowHeight)) + 1;
        p.save();
        p.setClipRect(column);
        // At height 216 and no shift, reach is ceil(108 / 40) + 1 = 4, so at most nine rows are
        // visited however long the column is.
        for (int row = std::max(0, selected - reach); row <= std::min(rows - 1, selected + reach); ++row) {
            const double rowCentre = centre + (row - selected) * double(kRowHeight) + shift;
            // 0 in the middle and 1 at the top or bottom edge. The neighbouring row at height 216
            // gets 40 / 108 = 0.37, hence an opacity of about 0.70. The lower bound of 1.0 avoids
            // dividing by zero in a widget without height.
            const double distance = std::abs(rowCentre - centre) / std::max(1.0, centre);
            if (distance > 1.2)
                continue;
            QColor color = colorShown(row, c);
            // Rows fade toward the edges, as on a wheel seen from the front.
            color.setAlphaF(float(std::clamp(1.0 - 0.8 * distance, 0.12, 1.0) * color.alphaF()));
            p.setPen(color);
            const QRectF cell(column.left() + 4, rowCentre - kRowHeight / 2.0, column.width() - 8,
                              kRowHeight);
            p.drawText(cell, Qt::AlignCenter, titleShown(row, c));
        }
        p.restore();
    }

    if (hasFocus() && count > 1) {
        const QRect column = columnRect(std::clamp(m_focusComponent, 0, count - 1));
        p.setPen(QPen(ThemeColors::yellow, 2.0));
        p.drawLine(QPointF(column.left() + 8, band.bottom() - 1),
                   QPointF(column.right() - 8, band.bottom() - 1));
    }
}
