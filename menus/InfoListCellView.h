#pragma once
#include "platform/TableViewCell.h"

class ImageView;
class Label;

// A row of the information menu: icon, title and the disclosure indicator.
class InfoListCellView : public TableViewCell
{
    Q_OBJECT
public:
    explicit InfoListCellView(QWidget* parent = nullptr);

    void bindOutlets() override;
    // Fills the row named by m_iIndex; any other index leaves title and icon as they are.
    void setValues();

    int m_iIndex = 0;
    int getM_iIndex() const { return m_iIndex; }
    void setM_iIndex(int index) { m_iIndex = index; }

    Label* m_ctrlTitle = nullptr;
    ImageView* m_ctrlImage = nullptr;
};
