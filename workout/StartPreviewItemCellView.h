#pragma once
#include "platform/TableViewCell.h"

class Label;

// A preview table row: one exercise of the selected session and its target.
class StartPreviewItemCellView : public TableViewCell
{
    Q_OBJECT
public:
    explicit StartPreviewItemCellView(QWidget* parent = nullptr);

    void bindOutlets() override;
    void setValues(const QString& name, const QString& target);

    Label* m_ctrlLblItem = nullptr;
    Label* m_ctrlLblValue = nullptr;
};
