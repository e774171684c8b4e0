#pragma once
#include <QPoint>
#include <QPointF>
#include <QSize>
#include <QWidget>

class ScrollView;

class ScrollViewDelegate
{
public:
    virtual ~ScrollViewDelegate() = default;
    virtual void scrollViewDidScroll(ScrollView& scrollView) {}
    // A drag (or wheel/keyboard step) has come to rest; with paging on, on a page boundary.
    virtual void scrollViewDidEndDecelerating(ScrollView& scrollView) {}
};

// A scrolling area with an explicit content size and offset. Subviews added with addSubview()
// live in the content and are placed by frame. Paging snaps to multiples of the view's size.
// Mouse drags, the wheel and the arrow keys scroll.
class ScrollView : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(bool pagingEnabled READ isPagingEnabled WRITE setPagingEnabled)
    Q_PROPERTY(QSize contentSize READ contentSize WRITE setContentSize)
    Q_PROPERTY(bool showsHorizontalScrollIndicator READ showsHorizontalScrollIndicator WRITE
                   setShowsHorizontalScrollIndicator)
    Q_PROPERTY(bool showsVerticalScrollIndicator READ showsVerticalScrollIndicator WRITE
                   setShowsVerticalScrollIndicator)
public:
    explicit ScrollView(QWidget* parent = nullptr);

    QWidget* contentView() const { return m_content; }
    // Whether a child widget is one the scroll view made for itself (not content).
    bool isOwnPart(const QWidget* child) const { return child == m_content || child == m_indicators; }
    void addSubview(QWidget* view);
    QList<QWidget*> subviews() const; // the content's direct children

    void setContentSize(const QSize& size);
    QSize contentSize() const { return m_contentSize; }
    void setContentOffset(const QPoint& offset, bool animated = false);
    QPoint contentOffset() const { return m_offset; }
    void scrollRectToVisible(const QRect& rect, bool animated);

    void setPagingEnabled(bool on) { m_paging = on; }
    bool isPagingEnabled() const { return m_paging; }
    void setShowsHorizontalScrollIndicator(bool on)
    {
        m_hIndicator = on;
        update();
    }
    void setShowsVerticalScrollIndicator(bool on)
    {
        m_vIndicator = on;
        update();
    }
    bool showsHorizontalScrollIndicator() const { return m_hIndicator; }
    bool showsVerticalScrollIndicator() const { return m_vIndicator; }
    void setScrollsToTop(bool on) { m_scrollsToTop = on; }
    void setDelegate(ScrollViewDelegate* delegate) { m_delegate = delegate; }
    ScrollViewDelegate* delegate() const { return m_delegate; }

    // As a user's swipe by whole pages would end (tests and keyboard): moves, then tells the delegate.
    void swipeToPage(int page);
    int currentPage() const; // along the paging axis, the page nearest to the offset
    bool isAnimating() const { return m_animation != 0; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void childEvent(QChildEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPoint clamp(QPoint offset) const;
    void applyOffset();
    void endScrolling(QPoint target);
    void moveTo(QPoint offset);
    void animateTo(QPoint target, double seconds, bool endsDeceleration);
    void stopAnimation();
    void tellEndDecelerating();
    void updateContentGeometry();
    void adoptChildren();
    void flashIndicators();
    void paintIndicators(QWidget* on);
    bool pagesHorizontally() const;
    QPoint pageOffset(int page) const;
    int pageCount() const;
    QPoint snapTarget() const;
    QWidget* m_content = nullptr;
    QWidget* m_indicators = nullptr; // above the content, transparent for the mouse
    QSize m_contentSize;
    QPoint m_offset;
    bool m_paging = false;
    bool m_hIndicator = true;
    bool m_vIndicator = true;
    bool m_scrollsToTop = true;
    ScrollViewDelegate* m_delegate = nullptr;
    QPoint m_pressPos;
    QPoint m_pressOffset;
    bool m_dragging = false;
    QPoint m_lastMovePos;
    quint64 m_lastMoveTime = 0;
    QPointF m_velocity; // the content's, in pixels per millisecond
    int m_wheelAccumulator = 0;
    bool m_indicatorsLit = false;
    quint64 m_animation = 0;
};
