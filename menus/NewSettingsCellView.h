#pragma once
#include "platform/TableViewCell.h"

class ImageView;
class Label;

// A row of the settings hub: the screen's icon and title, with a disclosure indicator.
class NewSettingsCellView : public TableViewCell
{
    Q_OBJECT
public:
    explicit NewSettingsCellView(QWidget* parent = nullptr);

    void bindOutlets() override;
    void setValues();

    int m_iIndex() const { return m_index; }
    void setM_iIndex(int index) { m_index = index; }

    Label* m_ctrlTitle = nullptr;
    ImageView* m_ctrlImage = nullptr;

private:
    int m_index = 0;
};
