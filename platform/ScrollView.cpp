/*
 * Scrolls a child widget by placing it at the negative of the current offset. Mouse, wheel, keys,
 * resizing and the setters work out a target, clamp it and end in moveTo(), the one place that
 * changes the offset, moves the content, lights the indicators and tells the delegate. With paging
 * on, input picks a page and slides to it through animateTo(), which calls moveTo() at each step
 * and reports the end once. At most one slide is tracked at a time, and other movement stops it
 * first so that the two do not compete.
 */
#include "platform/ScrollView.h"

#include "platform/RunLoop.h"
#include "platform/ScrollIndicator.h"
#include "platform/View.h"

#include <QApplication>
#include <QChildEvent>
#include <QKeyEvent>
#include <QLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOption>
#include <QWheelEvent>
#include <cmath>

namespace {
constexpr double kPageSeconds = 0.25;
constexpr double kAnimatedOffsetSeconds = 0.3;
constexpr double kPageThreshold = 0.2;  // of the page, a drag this long turns the page
constexpr double kFlickSpeed = 0.5;     // pixels per millisecond
constexpr quint64 kFlickWindowMs = 100; // a pause longer than this before release is no flick
constexpr int kKeyStep = 40;
constexpr int kWheelNotch = 120;

int roundDiv(int value, int by)
{
    // Halves round away from zero, so 150 by 100 gives 2. A view with no size yet gives 0 instead
    // of dividing by zero.
    return by > 0 ? int(std::lround(double(value) / by)) : 0;
}
} // namespace

ScrollView::ScrollView(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    m_content = new QWidget(this);
    m_content->setObjectName(QStringLiteral("scrollContent"));
    m_indicators = new QWidget(this);
    m_indicators->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The bars are painted on this overlay through eventFilter(). It is a sibling above the
    // content because children cover whatever their parent paints, and it lets the mouse through
    // to what lies below.
    m_indicators->installEventFilter(this);
    m_indicators->hide();
    updateContentGeometry();
}

void ScrollView::addSubview(QWidget* view)
{
    if (!view)
        return;
    view->setParent(m_content);
    // Changing the parent hides a widget, so it has to be shown again.
    view->show();
    view->raise();
}

QList<QWidget*> ScrollView::subviews() const
{
    return m_content->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
}

void ScrollView::setContentSize(const QSize& size)
{
    m_contentSize = size.expandedTo(QSize(0, 0));
    updateContentGeometry();
    moveTo(clamp(m_offset));
}

QPoint ScrollView::clamp(QPoint offset) const
{
    // Content smaller than the view gives a range of 0, which pins the offset at the top left and
    // keeps the bounds of std::clamp in order.
    const int maxX = std::max(0, m_contentSize.width() - width());
    const int maxY = std::max(0, m_contentSize.height() - height());
    return {std::clamp(offset.x(), 0, maxX), std::clamp(offset.y(), 0, maxY)};
}

void ScrollView::applyOffset()
{
    m_content->move(-m_offset);
}

void ScrollView::updateContentGeometry()
{
    // Nothing can be seen beyond the larger of the content and the view, so that is all it needs.
    const QSize size = m_contentSize.expandedTo(this->size());
    m_content->setGeometry(QRect(-m_offset, size));
    m_indicators->setGeometry(rect());
}

void ScrollView::moveTo(QPoint offset)
{
    if (offset == m_offset)
        return;
    m_offset = offset;
    applyOffset();
    flashIndicators();
    if (m_delegate)
        m_delegate->scrollViewDidScroll(*this);
}

void ScrollView::setContentOffset(const QPoint& offset, bool animated)
{
    stopAnimation();
    if (animated)
        animateTo(clamp(offset), kAnimatedOffsetSeconds, false);
    else
        moveTo(clamp(offset));
}

void ScrollView::scrollRectToVisible(const QRect& rect, bool animated)
{
    // The smallest move that shows the rectangle; one larger than the view shows its top left.
    auto axis = [](int offset, int start, int length, int view) {
        if (length >= view || start < offset)
            return start;
        // With a view of 100 at offset 0, a rectangle from 150 to 170 gives 70, which just brings
        // in its far edge.
        if (start + length > offset + view)
            return start + length - view;
        return offset;
    };
    const QPoint target(axis(m_offset.x(), rect.x(), rect.width(), width()),
                        axis(m_offset.y(), rect.y(), rect.height(), height()));
    setContentOffset(target, animated);
}

void ScrollView::stopAnimation()
{
    if (!m_animation)
        return;
    const quint64 running = m_animation;
    // Cleared before the cancel, so that anything the cancel calls back into already finds no
    // slide running.
    m_animation = 0;
    Animation::cancel(running);
}

void ScrollView::animateTo(QPoint target, double seconds, bool endsDeceleration)
{
    stopAnimation();
    // Already there: no animation will run to report the end, so it is reported here if the caller
    // wants it.
    if (target == m_offset) {
        if (endsDeceleration)
            tellEndDecelerating();
        return;
    }
    const QPoint from = m_offset;
    m_animation = Animation::run(
        this, seconds,
        [this, from, target](double t) {
            moveTo(QPoint(int(std::lround(from.x() + (target.x() - from.x()) * t)),
                          int(std::lround(from.y() + (target.y() - from.y()) * t))));
        },
        [this, target, endsDeceleration](bool finished) {
            // A cancelled slide leaves m_animation alone, since it may already belong to a newer
            // slide, and does not report an end.
            if (!finished)
                return;
            // Cleared before the delegate is called: a delegate that starts another slide from its
            // callback would otherwise have the new handle wiped.
            m_animation = 0;
            moveTo(target);
            if (endsDeceleration)
                tellEndDecelerating();
        });
}

void ScrollView::tellEndDecelerating()
{
    if (m_delegate)
        m_delegate->scrollViewDidEndDecelerating(*this);
}

void ScrollView::endScrolling(QPoint target)
{
    animateTo(clamp(target), kPageSeconds, true);
}

bool ScrollView::pagesHorizontally() const
{
    // Vertical paging applies only when the content is taller but not wider than the view. Content
    // that overflows both ways, or fits entirely, pages sideways.
    return m_contentSize.width() > width() || m_contentSize.height() <= height();
}

int ScrollView::pageCount() const
{
    const int page = pagesHorizontally() ? width() : height();
    const int content = pagesHorizontally() ? m_contentSize.width() : m_contentSize.height();
    if (page <= 0)
        return 1;
    // Rounds up so that a partial last page counts: content 250 in pages of 100 makes 3.
    // pageOffset() then clamps the last one from 200 to 150, so no blank space shows after the
    // content.
    return std::max(1, (content + page - 1) / page);
}

QPoint ScrollView::pageOffset(int page) const
{
    page = std::clamp(page, 0, pageCount() - 1);
    if (pagesHorizontally())
        return clamp(QPoint(page * width(), m_offset.y()));
    return clamp(QPoint(m_offset.x(), page * height()));
}

int ScrollView::currentPage() const
{
    return pagesHorizontally() ? roundDiv(m_offset.x(), width()) : roundDiv(m_offset.y(), height());
}

void ScrollView::swipeToPage(int page)
{
    endScrolling(pageOffset(page));
}

QPoint ScrollView::snapTarget() const
{
    const bool horizontal = pagesHorizontally();
    const int pageSize = horizontal ? width() : height();
    const int start = horizontal ? m_pressOffset.x() : m_pressOffset.y();
    const int now = horizontal ? m_offset.x() : m_offset.y();
    const double speed = horizontal ? m_velocity.x() : m_velocity.y();
    const int startPage = roundDiv(start, pageSize);
    int page = roundDiv(now, pageSize);
    const int moved = now - start;
    const bool far = std::abs(moved) > kPageThreshold * pageSize;
    const bool flick = std::abs(speed) > kFlickSpeed && (moved == 0 || (speed > 0) == (moved > 0));
    // Only a drag that still rounds to its starting page needs help. With pages of 100 pressed at
    // 100, stopping at 125 moved 25, over the threshold of 20, so page 2 is chosen; stopping at
    // 160 rounds to page 2 by itself. A flick counts only if it goes the way of the drag, or if
    // the offset has not changed, as when held at an edge.
    if (page == startPage && (far || flick)) {
        const int direction = moved != 0 ? (moved > 0 ? 1 : -1) : (speed > 0 ? 1 : -1);
        page = startPage + direction;
    }
    // The page may be one before the first or after the last here; pageOffset() brings it back
    // into range.
    return pageOffset(page);
}

void ScrollView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    // Pressing catches content that is still sliding, so the drag starts from where it is seen.
    stopAnimation();
    m_pressPos = event->position().toPoint();
    m_pressOffset = m_offset;
    m_lastMovePos = m_pressPos;
    m_lastMoveTime = event->timestamp();
    m_velocity = QPointF();
    m_dragging = false;
    event->accept();
}

void ScrollView::mouseMoveEvent(QMouseEvent* event)
{
    if (!(event->buttons() & Qt::LeftButton)) {
        event->ignore();
        return;
    }
    const QPoint pos = event->position().toPoint();
    // Small movements leave the last position and time as they were, so the first speed of a drag
    // is measured from the press.
    if (!m_dragging && (pos - m_pressPos).manhattanLength() < QApplication::startDragDistance())
        return;
    m_dragging = true;
    const quint64 elapsed = event->timestamp() - m_lastMoveTime;
    // The times are unsigned, so an earlier timestamp would make elapsed huge; such an event, or
    // one with the same time, keeps the previous speed. Moving the pointer 10 pixels left in 5 ms
    // gives +2, positive because the offset grows.
    if (event->timestamp() > m_lastMoveTime && elapsed > 0)
        m_velocity = QPointF(m_lastMovePos - pos) / double(elapsed);
    m_lastMovePos = pos;
    m_lastMoveTime = event->timestamp();
    // Measured from the press and not from the last move, so movement lost to clamping at an edge
    // does not shift the content against the pointer.
    moveTo(clamp(m_pressOffset - (pos - m_pressPos)));
}

void ScrollView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !m_dragging) {
        event->ignore();
        return;
    }
    m_dragging = false;
    if (event->timestamp() > m_lastMoveTime + kFlickWindowMs)
        m_velocity = QPointF(); // the pointer rested before letting go
    if (m_paging)
        endScrolling(snapTarget());
    else
        tellEndDecelerating();
}

void ScrollView::wheelEvent(QWheelEvent* event)
{
    const bool horizontalOnly = m_contentSize.width() > width() && m_contentSize.height() <= height();
    QPoint angle = event->angleDelta();
    QPoint pixels = event->pixelDelta();
    if (horizontalOnly && angle.x() == 0) {
        // A plain wheel turns a sideways strip.
        angle = QPoint(angle.y(), 0);
        pixels = QPoint(pixels.y(), 0);
    }

    if (m_paging) {
        // One page per group of notches: the turn of the wheel while the page slides is part of it,
        // and so is a touchpad's momentum.
        if (m_animation || event->phase() == Qt::ScrollMomentum) {
            // Swallowed without adding to the accumulator, so the rest of a spin cannot turn a
            // second page.
            event->accept();
            return;
        }
        m_wheelAccumulator += pagesHorizontally() ? (angle.x() ? angle.x() : angle.y()) : angle.y();
        // Fine wheels send fractions of a notch: eight events of 15 make one page. Negative turns
        // go forward, and any surplus is dropped, so -130 is still one page.
        if (std::abs(m_wheelAccumulator) >= kWheelNotch) {
            const int direction = m_wheelAccumulator < 0 ? 1 : -1;
            m_wheelAccumulator = 0;
            const QPoint target = pageOffset(currentPage() + direction);
            if (target == m_offset) {
                event->ignore();
                return;
            }
            endScrolling(target);
        }
        event->accept();
        return;
    }

    // Exact pixel deltas win when the device gives them. Otherwise one notch of 120 moves 40
    // pixels, and an event of 15 moves 5.
    const QPoint step = !pixels.isNull() ? pixels : angle * kKeyStep / kWheelNotch;
    const QPoint target = clamp(m_offset - step);
    if (target == m_offset) {
        event->ignore(); // at the edge: let an enclosing view scroll
        return;
    }
    stopAnimation();
    moveTo(target);
    // Nothing coasts after a wheel step, so each one is reported as a finished scroll.
    tellEndDecelerating();
    event->accept();
}

void ScrollView::keyPressEvent(QKeyEvent* event)
{
    int direction = 0;
    bool horizontalKey = false;
    switch (event->key()) {
    case Qt::Key_Left:
        direction = -1;
        horizontalKey = true;
        break;
    case Qt::Key_Right:
        direction = 1;
        horizontalKey = true;
        break;
    case Qt::Key_Up:
        direction = -1;
        break;
    case Qt::Key_Down:
        direction = 1;
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    if (m_paging) {
        // Either axis turns pages: Left and Up go back, Right and Down go forward. During a slide
        // the current page is the nearest one, so a second press before halfway aims at the same
        // page, and one after it at the next.
        const QPoint target = pageOffset(currentPage() + direction);
        if (target == m_offset) {
            event->ignore();
            return;
        }
        endScrolling(target);
        return;
    }
    const QPoint step = horizontalKey ? QPoint(direction * kKeyStep, 0) : QPoint(0, direction * kKeyStep);
    const QPoint target = clamp(m_offset + step);
    if (target == m_offset) {
        event->ignore();
        return;
    }
    // A slide left running would overwrite this step on its next frame.
    stopAnimation();
    moveTo(target);
    tellEndDecelerating();
}

void ScrollView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    updateContentGeometry();
    // A larger view shortens the range: content 250 at offset 150 in a width of 100 must fall back
    // to 70 when the width becomes 180.
    moveTo(clamp(m_offset));
}

void ScrollView::paintEvent(QPaintEvent*)
{
    // The background a style sheet gives the view.
    QPainter p(this);
    QStyleOption option;
    option.initFrom(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &p, this);
}

void ScrollView::childEvent(QChildEvent* event)
{
    QWidget::childEvent(event);
    QObject* child = event->child();
    // The constructor's own helper widgets also arrive here before their pointers are set; the
    // test on m_indicators keeps them from being taken for content.
    if (!m_indicators || !child->isWidgetType() || child == m_content || child == m_indicators)
        return;
    // A layout file makes its widgets children of the view itself; they belong in the content.
    // A child just added is not constructed yet, so it moves once it is polished or on the next pass.
    if (event->type() == QEvent::ChildPolished)
        adoptChildren();
    else if (event->type() == QEvent::ChildAdded)
        QMetaObject::invokeMethod(this, &ScrollView::adoptChildren, Qt::QueuedConnection);
}

void ScrollView::adoptChildren()
{
    const QList<QWidget*> children = findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget* child : children) {
        // Widgets managed by a layout on the view itself stay where they are and do not scroll.
        if (child == m_content || child == m_indicators || (layout() && layout()->indexOf(child) >= 0))
            continue;
        // Read before the parent changes, because that hides the widget. A widget never shown also
        // counts as hidden, so the attribute singles out those hidden on purpose, which stay
        // hidden.
        const bool hidden = child->isHidden() && child->testAttribute(Qt::WA_WState_ExplicitShowHide);
        // Keeps the widget in place on screen: at y 10 with the view scrolled by 50 it goes to 60
        // in the content, which itself sits at -50.
        const QPoint at = child->pos() + m_offset;
        child->setParent(m_content);
        child->move(at);
        if (!hidden)
            child->show();
    }
    m_indicators->raise();
}

void ScrollView::flashIndicators()
{
    if (!m_hIndicator && !m_vIndicator)
        return;
    m_indicatorsLit = true;
    m_indicators->show();
    m_indicators->raise();
    m_indicators->update();
    // Drops the hide still waiting from the previous move, so the bars go out 0.8 s after the last
    // one: moves at 0 and 0.5 s hide them at 1.3 s. It cancels every delayed perform owned by this
    // view, so another one added here would be lost too.
    cancelPerforms(this);
    performAfterDelay(this, ScrollIndicator::kFlashSeconds, [this] {
        m_indicatorsLit = false;
        m_indicators->hide();
    });
}

bool ScrollView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_indicators && event->type() == QEvent::Paint) {
        paintIndicators(m_indicators);
        // Painting on the overlay is allowed here because its paint event is being delivered;
        // returning true keeps the overlay from handling that event itself.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void ScrollView::paintIndicators(QWidget* on)
{
    if (!m_indicatorsLit)
        return;
    QPainter p(on);
    if (m_vIndicator)
        ScrollIndicator::paintVertical(p, size(), m_contentSize.height(), m_offset.y());
    if (m_hIndicator)
        ScrollIndicator::paintHorizontal(p, size(), m_contentSize.width(), m_offset.x());
}
