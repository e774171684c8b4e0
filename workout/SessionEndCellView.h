#pragma once
#include "platform/TableViewCell.h"

class Label;

// A row of the session-end results: exercise name and the achieved count with its unit.
class SessionEndCellView : public TableViewCell
{
    Q_OBJECT
public:
    explicit SessionEndCellView(QWidget* parent = nullptr);

    void bindOutlets() override;

    Label* m_ctrlLblName = nullptr;
    Label* m_ctrlLblValue = nullptr;
};
