#pragma once
#include <QWidget>

class QMouseEvent;

// A container for a paged scroll view narrower than the row it sits in: presses, drags and the
// wheel on its empty area go to its first child, each event once; and it draws that scroll
// view's pages that lie outside the scroll view (Qt clips children), so the neighbouring pages
// show on either side. A click on a page or on the empty area is a tap on the strip: nothing.
class ScrollClipView : public QWidget
{
    Q_OBJECT
public:
    explicit ScrollClipView(QWidget* parent = nullptr);

    // The widget that takes a touch at pos: the child under it, else the first child, else itself.
    // Null outside the view.
    QWidget* hitTest(const QPoint& pos) const;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void childEvent(QChildEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* firstSubview() const;
    bool isOnEmptyArea(const QPointF& pos) const;
    bool handBack(QEvent* event);
    void deliver(QWidget* target, QEvent* original, QEvent* mapped);
    void forwardMouse(QMouseEvent* event);
    void watch(QObject* object);

    bool m_forwarding = false;     // an event of ours is on its way to the first child
    bool m_handedBack = false;     // ...and the child ignored it
    bool m_pressForwarded = false; // the current press began on the empty area
};
