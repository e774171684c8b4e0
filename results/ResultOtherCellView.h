#pragma once
#include "platform/TableViewCell.h"

class Button;
class Label;

// The date row (0) and the chart-button row (7) of the result screen; one reuse identifier, so each
// row sets which of its two controls shows.
class ResultOtherCellView : public TableViewCell
{
    Q_OBJECT
public:
    explicit ResultOtherCellView(QWidget* parent = nullptr);
    void bindOutlets() override;

    void setM_iIndex(int index) { m_iIndex = index; }
    void setValues(const QString& value);

    int m_iIndex = 0;
    Label* m_ctrlLblText = nullptr;
    Button* m_ctrlBtn = nullptr; // no action of its own: a tap goes to the row
};
