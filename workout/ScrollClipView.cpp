#include "workout/ScrollClipView.h"

#include "platform/ScrollView.h"

#include <QChildEvent>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QScopedValueRollback>
#include <QWheelEvent>

ScrollClipView::ScrollClipView(QWidget* parent) : QWidget(parent) {}

QWidget* ScrollClipView::firstSubview() const
{
    for (QObject* child : children()) {
        if (child->isWidgetType())
            return static_cast<QWidget*>(child);
    }
    return nullptr;
}

QWidget* ScrollClipView::hitTest(const QPoint& pos) const
{
    if (!rect().contains(pos))
        return nullptr;
    if (QWidget* hit = childAt(pos))
        return hit;
    QWidget* first = firstSubview();
    return first ? first : const_cast<ScrollClipView*>(this);
}

bool ScrollClipView::isOnEmptyArea(const QPointF& pos) const
{
    return firstSubview() && !childAt(pos.toPoint());
}

// Qt hands an event the child ignores back up to its parent, which is this view: that copy must
// end here, or forwarding it again would loop. The original then goes on up once, as if the child
// had never been asked.
bool ScrollClipView::handBack(QEvent* event)
{
    if (!m_forwarding)
        return false;
    m_handedBack = true;
    event->accept();
    return true;
}

void ScrollClipView::deliver(QWidget* target, QEvent* original, QEvent* mapped)
{
    const QScopedValueRollback<bool> forwarding(m_forwarding, true);
    const QScopedValueRollback<bool> handedBack(m_handedBack, false);
    QCoreApplication::sendEvent(target, mapped);
    original->setAccepted(mapped->isAccepted() && !m_handedBack);
}

void ScrollClipView::forwardMouse(QMouseEvent* event)
{
    QWidget* target = firstSubview();
    QMouseEvent mapped(event->type(), target->mapFromParent(event->position()), event->scenePosition(),
                       event->globalPosition(), event->button(), event->buttons(), event->modifiers(),
                       event->pointingDevice());
    mapped.setTimestamp(event->timestamp());
    deliver(target, event, &mapped);
}

// Presses on the empty area go to the first child, and the moves and the release of that press
// follow them (Qt sends those to where the press went, here). A press on a child already reached
// it; what comes up from there goes on up.
void ScrollClipView::mousePressEvent(QMouseEvent* event)
{
    if (handBack(event))
        return;
    m_pressForwarded = isOnEmptyArea(event->position());
    if (m_pressForwarded)
        forwardMouse(event);
    else
        QWidget::mousePressEvent(event);
}

void ScrollClipView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (handBack(event))
        return;
    m_pressForwarded = isOnEmptyArea(event->position());
    if (m_pressForwarded)
        forwardMouse(event);
    else
        QWidget::mouseDoubleClickEvent(event);
}

void ScrollClipView::mouseMoveEvent(QMouseEvent* event)
{
    if (handBack(event))
        return;
    // A drag that began on the empty area stays with the first child even over the strip.
    if (m_pressForwarded && firstSubview())
        forwardMouse(event);
    else
        QWidget::mouseMoveEvent(event);
}

void ScrollClipView::mouseReleaseEvent(QMouseEvent* event)
{
    if (handBack(event))
        return;
    const bool forwarded = m_pressForwarded && firstSubview();
    if (event->buttons() == Qt::NoButton)
        m_pressForwarded = false;
    if (forwarded)
        forwardMouse(event);
    else
        QWidget::mouseReleaseEvent(event);
}

void ScrollClipView::wheelEvent(QWheelEvent* event)
{
    if (handBack(event))
        return;
    if (!isOnEmptyArea(event->position())) {
        QWidget::wheelEvent(event);
        return;
    }
    QWidget* target = firstSubview();
    QWheelEvent mapped(target->mapFromParent(event->position()), event->globalPosition(), event->pixelDelta(),
                       event->angleDelta(), event->buttons(), event->modifiers(), event->phase(),
                       event->inverted(), event->source(), event->pointingDevice());
    deliver(target, event, &mapped);
}

void ScrollClipView::paintEvent(QPaintEvent* event)
{
    auto* scroll = qobject_cast<ScrollView*>(firstSubview());
    if (!scroll || !scroll->isVisible() || !scroll->contentView())
        return;
    QWidget* content = scroll->contentView();
    // Where the content's origin lies in our coordinates.
    const QPoint origin = scroll->geometry().topLeft() + content->pos();
    const QRegion outside = (QRegion(rect()) - scroll->geometry()).intersected(event->region());
    const QRegion source = outside.translated(-origin).intersected(content->rect());
    if (source.isEmpty())
        return;
    const QRect bounds = source.boundingRect();
    QPixmap buffer(bounds.size() * devicePixelRatioF());
    buffer.setDevicePixelRatio(devicePixelRatioF());
    buffer.fill(Qt::transparent);
    content->render(&buffer, QPoint(), source, QWidget::DrawChildren);
    QPainter painter(this);
    painter.setClipRegion(outside);
    painter.drawPixmap(bounds.topLeft() + origin, buffer);
}

void ScrollClipView::childEvent(QChildEvent* event)
{
    QWidget::childEvent(event);
    if (event->added() && event->child()->isWidgetType())
        watch(event->child());
}

void ScrollClipView::watch(QObject* object)
{
    object->installEventFilter(this);
    for (QObject* child : object->children()) {
        if (child->isWidgetType())
            watch(child);
    }
}

bool ScrollClipView::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::ChildAdded: {
        QObject* child = static_cast<QChildEvent*>(event)->child();
        if (child->isWidgetType())
            watch(child);
        update();
        break;
    }
    // What changes the look of the pages drawn outside the scroll view (never Paint: that would loop).
    case QEvent::ChildRemoved:
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::StyleChange:
    case QEvent::PaletteChange:
    case QEvent::FontChange:
    case QEvent::ZOrderChange:
        update();
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}
