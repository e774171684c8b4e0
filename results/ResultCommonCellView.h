#pragma once
#include "platform/TableViewCell.h"

class Label;

// A statistic row of the result screen (rows 1 to 6): its name and its value.
class ResultCommonCellView : public TableViewCell
{
    Q_OBJECT
public:
    explicit ResultCommonCellView(QWidget* parent = nullptr);
    void bindOutlets() override;

    void setM_iIndex(int index) { m_iIndex = index; }
    // The statistic's name by m_iIndex (another index leaves it), and value as it stands.
    void setValues(const QString& value);

    int m_iIndex = 0;
    Label* m_ctrlLblText = nullptr;
    Label* m_ctrlValue = nullptr;
};
