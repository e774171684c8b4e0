#pragma once
#include <QColor>
#include <QHash>
#include <QList>
#include <QMargins>
#include <QString>
#include <QWidget>
#include <vector>

class TableView;
class TableViewCell;

struct IndexPath
{
    int section = 0;
    int row = 0;
    bool operator==(const IndexPath& o) const { return section == o.section && row == o.row; }
    bool operator!=(const IndexPath& o) const { return !(*this == o); }
};

class TableViewDataSource
{
public:
    virtual ~TableViewDataSource() = default;
    virtual int numberOfSectionsInTableView(TableView& table) { return 1; }
    virtual int numberOfRowsInSection(TableView& table, int section) = 0;
    virtual TableViewCell* cellForRowAtIndexPath(TableView& table, const IndexPath& indexPath) = 0;
    virtual QString titleForHeaderInSection(TableView& table, int section) { return QString(); }
};

class TableViewDelegate
{
public:
    virtual ~TableViewDelegate() = default;
    virtual int heightForRowAtIndexPath(TableView& table, const IndexPath& indexPath)
    {
        return -1;
    } // -1: the table's rowHeight
    virtual void didSelectRowAtIndexPath(TableView& table, const IndexPath& indexPath) {}
    virtual void accessoryButtonTappedForRowWithIndexPath(TableView& table, const IndexPath& indexPath) {}
    // The content offset has changed (a drag, the wheel, a scroll to a row).
    virtual void scrollViewDidScroll(TableView& table) {}
};

// A vertical list of rows in sections, with header titles and a footer view. Only the cells of
// visible rows exist; a cell that scrolls away goes to the reuse pool of its reuse identifier
// (from its layout's dynamic property "reuseIdentifier" or setReuseIdentifier()).
class TableView : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int rowHeight READ rowHeight WRITE setRowHeight)
    Q_PROPERTY(QColor separatorColor READ separatorColor WRITE setSeparatorColor)
public:
    explicit TableView(QWidget* parent = nullptr);
    ~TableView() override;

    // The table asks a new data source when it is next shown or laid out, unless reloadData() comes first.
    void setDataSource(TableViewDataSource* source)
    {
        m_source = source;
        m_needsReload = true;
    }
    void setDelegate(TableViewDelegate* delegate) { m_delegate = delegate; }
    TableViewDataSource* dataSource() const { return m_source; }
    TableViewDelegate* delegate() const { return m_delegate; }

    void reloadData();
    TableViewCell* dequeueReusableCellWithIdentifier(const QString& identifier);
    TableViewCell* cellForRowAtIndexPath(const IndexPath& indexPath) const; // visible rows only
    QList<IndexPath> indexPathsForVisibleRows() const;
    int numberOfRowsInSection(int section) const;
    int numberOfSections() const;

    void selectRowAtIndexPath(const IndexPath& indexPath); // as a tap: highlights, tells the delegate
    void deselectRowAtIndexPath(const IndexPath& indexPath, bool animated);
    IndexPath indexPathForSelectedRow() const; // row -1 when none
    // The row the arrow keys have moved to, which Return, Enter and Space act on; row -1 when none.
    IndexPath indexPathForCurrentRow() const { return m_current; }
    void scrollToRowAtIndexPath(const IndexPath& indexPath);

    void setRowHeight(int height) { m_rowHeight = height; }
    int rowHeight() const { return m_rowHeight; }
    void setTableFooterView(QWidget* footer); // owned by the table
    QWidget* tableFooterView() const { return m_footer; }
    void setSeparatorColor(const QColor& color);
    QColor separatorColor() const { return m_separatorColor; }
    void setSeparatorInset(const QMargins& inset);
    QMargins separatorInset() const { return m_separatorInset; }
    // Where a row lies in the table's content (offset 0); empty when there is no such row.
    QRect rectForRowAtIndexPath(const IndexPath& indexPath) const;
    // The row at a point of the table's own coordinates; row -1 when none is there.
    IndexPath indexPathForRowAtPoint(const QPoint& point) const;
    static constexpr int kHeaderHeight = 28;
    void setContentOffsetY(int y);
    int contentOffsetY() const { return m_offsetY; }
    int contentHeight() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Row
    {
        IndexPath path;
        int top;
        int height;
    };
    struct Header
    {
        int section;
        int top;
        QString title;
    };
    void rebuildGeometry();
    void layoutVisibleCells();
    void recycle(TableViewCell* cell);
    void reloadIfNeeded();
    const Row* rowFor(const IndexPath& indexPath) const;
    std::pair<size_t, size_t> visibleRange() const; // [first, last) of m_rows
    void watch(TableViewCell* cell);
    void forget(QObject* cell);
    void tap(const QPoint& point);
    bool moveCurrentRow(int key);
    void clampCurrentRow();
    void flashIndicator();
    void paintOverlay(QWidget* on);
    TableViewDataSource* m_source = nullptr;
    TableViewDelegate* m_delegate = nullptr;
    std::vector<Row> m_rows;
    std::vector<Header> m_headers;
    QHash<QString, QList<TableViewCell*>> m_pool;
    QList<QPair<IndexPath, TableViewCell*>> m_visible;
    QWidget* m_footer = nullptr;
    QWidget* m_viewport = nullptr;
    QWidget* m_overlay = nullptr; // separators, headers and the indicator, above the cells
    std::vector<int> m_sectionRows;
    QList<TableViewCell*> m_discarded; // cells without identifier, deleted unless asked for again
    QList<TableViewCell*> m_watched;
    bool m_needsReload = true;
    bool m_loaded = false;
    bool m_inLayout = false;
    bool m_indicatorLit = false;
    int m_rowHeight = 44;
    int m_offsetY = 0;
    int m_totalHeight = 0; // rows and headers; the footer comes after
    IndexPath m_selected{0, -1};
    IndexPath m_current{0, -1};
    QColor m_separatorColor;
    QMargins m_separatorInset{15, 0, 0, 0};
    QPoint m_pressPos;
    int m_pressOffset = 0;
    bool m_dragging = false;
};
