#pragma once
#include <QColor>
#include <QString>
#include <QVector>
#include <QWidget>

class PickerView;

struct AttributedString
{
    QString text;
    QColor foreground; // invalid: the picker's default
};

class PickerViewDataSource
{
public:
    virtual ~PickerViewDataSource() = default;
    virtual int numberOfComponentsInPickerView(PickerView& picker) = 0;
    virtual int numberOfRowsInComponent(PickerView& picker, int component) = 0;
};

class PickerViewDelegate
{
public:
    virtual ~PickerViewDelegate() = default;
    // The attributed title wins over the plain one when its text is not null.
    virtual AttributedString attributedTitleForRow(PickerView& picker, int row, int component) { return {}; }
    virtual QString titleForRow(PickerView& picker, int row, int component) { return QString(); }
    virtual void didSelectRow(PickerView& picker, int row, int component) {}
};

// Columns of rows, one selected row per column, chosen by scrolling, clicking or the arrow keys.
// selectRow() does not call the delegate; a user's choice does.
class PickerView : public QWidget
{
    Q_OBJECT
public:
    explicit PickerView(QWidget* parent = nullptr);

    void setDataSource(PickerViewDataSource* source)
    {
        m_source = source;
        reloadAllComponents();
    }
    void setDelegate(PickerViewDelegate* delegate)
    {
        m_delegate = delegate;
        update();
    }
    void reloadAllComponents();
    int numberOfComponents() const;
    int numberOfRowsInComponent(int component) const;
    void selectRow(int row, int component, bool animated);
    int selectedRowInComponent(int component) const; // -1 when the column is empty
    QString titleShown(int row, int component) const;
    QColor colorShown(int row, int component) const;
    // As the user picking a row: selects it and tells the delegate.
    void userSelectRow(int row, int component);
    void setUserInteractionEnabled(bool on) { m_interactive = on; }
    bool isUserInteractionEnabled() const { return m_interactive; }
    static constexpr int kRowHeight = 40;
    QSize sizeHint() const override { return {200, 216}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    int componentAt(int x) const;
    void ensureComponents();
    // Moves the selection to row and slides the column there from where it is drawn now.
    void moveSelection(int row, int component, bool animated);
    void stopSliding(int component);
    QRect columnRect(int component) const;
    PickerViewDataSource* m_source = nullptr;
    PickerViewDelegate* m_delegate = nullptr;
    QVector<int> m_selected;
    QVector<double> m_dragShift; // pixels the column is drawn below its selected row's place
    QVector<quint64> m_slides;
    double m_pressShift = 0;
    int m_wheelAccumulator = 0;
    int m_focusComponent = 0;
    bool m_interactive = true;
    int m_dragComponent = -1;
    QPoint m_pressPos;
    bool m_moved = false;
};
