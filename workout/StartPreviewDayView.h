#pragma once
#include <QWidget>

class Label;

// One page of the preview's strip: a square tile with the session number, a dot when the session
// is completed, and connector boxes that join it to its neighbours. Placed by frame.
class StartPreviewDayView : public QWidget
{
    Q_OBJECT
public:
    explicit StartPreviewDayView(QWidget* parent = nullptr);

    // Finds the outlets of the loaded layout; called once after loading.
    void bindOutlets();
    // Places the tile, text, dot and connectors from the page's width.
    void arrangeItems();
    // The look from the flags: colours, font, visible connectors and dot, the text.
    void setValues();

    int m_iIndex() const { return m_index; }
    void setM_iIndex(int index) { m_index = index; }
    bool m_bSelected() const { return m_selected; }
    void setM_bSelected(bool selected) { m_selected = selected; }
    bool m_bCompleted() const { return m_completed; }
    void setM_bCompleted(bool completed) { m_completed = completed; }
    bool m_bLastItem() const { return m_lastItem; }
    void setM_bLastItem(bool lastItem) { m_lastItem = lastItem; }

    QWidget* m_viewContainer = nullptr;
    Label* m_ctrlText = nullptr;
    QWidget* m_ctrlCircle = nullptr;
    QWidget* m_viewLeftBox = nullptr;
    QWidget* m_viewRightBox = nullptr;

private:
    int m_index = 0;
    bool m_selected = false;
    bool m_completed = false;
    bool m_lastItem = false;
};
