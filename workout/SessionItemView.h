#pragma once
#include <QRectF>
#include <QWidget>

class Label;

// One tile of the session selector's grid: a coloured square with the session number and a dot
// when the session is completed. Placed by frame; a press posts "EVENT_SESSION_ITEM_TAPPED".
class SessionItemView : public QWidget
{
    Q_OBJECT
public:
    explicit SessionItemView(QWidget* parent = nullptr);

    // Finds the outlets of the loaded layout.
    void bindOutlets();
    // Places the square, the dot and the number from the tile's current width.
    void arrangeItems();
    // The look from the flags: font, colour, dot, number.
    void setValues();

    QRectF m_RectNormal() const { return m_rectNormal; }
    void setM_RectNormal(const QRectF& rect) { m_rectNormal = rect; }
    int m_iIndex() const { return m_index; }
    void setM_iIndex(int index) { m_index = index; }
    bool m_bSelected() const { return m_selected; }
    void setM_bSelected(bool selected) { m_selected = selected; }
    bool m_bCompleted() const { return m_completed; }
    void setM_bCompleted(bool completed) { m_completed = completed; }

    QWidget* m_ctrlContainer = nullptr;
    QWidget* m_ctrlCircle = nullptr;
    Label* m_ctrlText = nullptr;

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    QRectF m_rectNormal;
    int m_index = 0;
    bool m_selected = false;
    bool m_completed = false;
};
