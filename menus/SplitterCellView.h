#pragma once
#include "platform/TableViewCell.h"

class ImageView;
class Label;

// A row of the two-pane menu: icon and title of a settings row (type 1) or an information row
// (type 3). It sets no accessory of its own.
class SplitterCellView : public TableViewCell
{
    Q_OBJECT
public:
    explicit SplitterCellView(QWidget* parent = nullptr);

    void bindOutlets() override;
    void setValues();

    int m_iIndex() const { return m_index; }
    void setM_iIndex(int index) { m_index = index; }
    int m_iType() const { return m_type; }
    void setM_iType(int type) { m_type = type; }

    Label* m_ctrlTitle = nullptr;
    ImageView* m_ctrlImage = nullptr;

private:
    int m_index = 0;
    int m_type = 0;
};
