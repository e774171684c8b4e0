/*
 * Extends a scroll view's reach beyond its own edges, for input and for drawing. Mouse and wheel
 * events on the empty area are rebuilt in the first child's coordinates and sent there, with
 * g_forwarding stopping an ignored one from going round again. paintEvent() renders the content a
 * second time into the area outside the scroll view, and event filters set by watch() on the whole
 * widget subtree ask for a repaint when something in it changes.
 */
#include "workout/ScrollClipView.h"

#include "platform/ScrollView.h"

#include <QChildEvent>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QWheelEvent>

namespace {
// Set while an event is being handed to the child: one the child ignores comes back to us through
// Qt's propagation, and must not be handed on again.
bool g_forwarding = false;

// Sends the same mouse event to a direct child, in the child's coordinates.
void sendMapped(QWidget* child, QMouseEvent* event)
{
    // We get here when the child ignored the event and Qt passed it up to us. Ignoring it too
    // leaves the mapped event unaccepted, which the outer call then reports on the original.
    if (g_forwarding) {
        event->ignore();
        return;
    }
    g_forwarding = true;
    QMouseEvent mapped(event->type(), child->mapFromParent(event->position()), event->scenePosition(),
                       event->globalPosition(), event->button(), event->buttons(), event->modifiers(),
                       event->pointingDevice());
    mapped.setTimestamp(event->timestamp());
    QCoreApplication::sendEvent(child, &mapped);
    g_forwarding = false;
    // Carries the child's verdict over, so an event it didn't want goes on to our own parent.
    event->setAccepted(mapped.isAccepted());
}
} // namespace

ScrollClipView::ScrollClipView(QWidget* parent) : QWidget(parent) {}

// Children that aren't widgets, such as a layout, are passed over. Qt reorders children() when a
// widget is raised or lowered, so restacking siblings can change which one is first.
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

bool ScrollClipView::forwardMouse(QMouseEvent* event)
{
    QWidget* target = firstSubview();
    // Over a child we step aside: an event arriving here from there has already been ignored by
    // that child.
    if (!target || childAt(event->position().toPoint()))
        return false;
    sendMapped(target, event);
    return true;
}

void ScrollClipView::mousePressEvent(QMouseEvent* event)
{
    if (!forwardMouse(event))
        QWidget::mousePressEvent(event);
}

void ScrollClipView::mouseMoveEvent(QMouseEvent* event)
{
    // A drag that began on the empty area stays with the first child even over the strip.
    QWidget* target = firstSubview();
    if (!target) {
        QWidget::mouseMoveEvent(event);
        return;
    }
    sendMapped(target, event);
}

void ScrollClipView::mouseReleaseEvent(QMouseEvent* event)
{
    // No childAt() test here, so a press that was forwarded gets its release even when the button
    // comes up over a child.
    QWidget* target = firstSubview();
    if (!target) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    sendMapped(target, event);
}

void ScrollClipView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (!forwardMouse(event))
        QWidget::mouseDoubleClickEvent(event);
}

void ScrollClipView::wheelEvent(QWheelEvent* event)
{
    QWidget* target = firstSubview();
    // While forwarding, a wheel event the child ignored goes to the base class, which ignores it
    // too and so ends the round.
    if (!target || g_forwarding || childAt(event->position().toPoint())) {
        QWidget::wheelEvent(event);
        return;
    }
    QWheelEvent mapped(target->mapFromParent(event->position()), event->globalPosition(), event->pixelDelta(),
                       event->angleDelta(), event->buttons(), event->modifiers(), event->phase(),
                       event->inverted(), event->source(), event->pointingDevice());
    g_forwarding = true;
    QCoreApplication::sendEvent(target, &mapped);
    g_forwarding = false;
    event->setAccepted(mapped.isAccepted());
}

// Worked example: we are 320 wide, the scroll view covers x 60 to 259, and its content of 200-wide
// pages is scrolled to page 1, at x -200. The origin is then 60 - 200 = -140. Outside lie x 0 to
// 59 and 260 to 319, which in content coordinates are 140 to 199, the end of page 0, and 400 to
// 459, the start of page 2.
void ScrollClipView::paintEvent(QPaintEvent* event)
{
    auto* scroll = qobject_cast<ScrollView*>(firstSubview());
    if (!scroll || !scroll->isVisible() || !scroll->contentView())
        return;
    QWidget* content = scroll->contentView();
    // Where the content's origin lies in our coordinates.
    const QPoint origin = scroll->geometry().topLeft() + content->pos();
    const QRegion outside = (QRegion(rect()) - scroll->geometry()).intersected(event->region());
    // Cutting to the content's rectangle leaves nothing to draw before the first page or after the
    // last.
    const QRegion source = outside.translated(-origin).intersected(content->rect());
    if (source.isEmpty())
        return;
    const QRect bounds = source.boundingRect();
    // Sized in device pixels, so the pages outside are as sharp as those inside on a high-density
    // display.
    QPixmap buffer(bounds.size() * devicePixelRatioF());
    buffer.setDevicePixelRatio(devicePixelRatioF());
    buffer.fill(Qt::transparent);
    content->render(&buffer, QPoint(), source, QWidget::DrawChildren);
    QPainter painter(this);
    painter.setClipRegion(outside);
    // The buffer's corner is the top left of bounds, so adding origin brings it back to our
    // coordinates: 140 - 140 = 0 in the example. The clip keeps the span between the two strips
    // off the scroll view.
    painter.drawPixmap(bounds.topLeft() + origin, buffer);
}

void ScrollClipView::childEvent(QChildEvent* event)
{
    QWidget::childEvent(event);
    if (event->added() && event->child()->isWidgetType())
        watch(event->child());
}

// Covers the subtree as it is now; widgets added deeper down later arrive through ChildAdded in
// eventFilter(). Qt keeps one entry per filter object, so watching a widget twice does no harm.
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
    // The base class returns false, so watched widgets still receive their events.
    return QWidget::eventFilter(watched, event);
}
