#pragma once
#include "platform/TableViewCell.h"

class Label;

// The preview table's first row: the column titles.
class StartPreviewTitleCellView : public TableViewCell
{
    Q_OBJECT
public:
    explicit StartPreviewTitleCellView(QWidget* parent = nullptr);

    void bindOutlets() override;
    void setValues();

    Label* m_ctrlLblExercise = nullptr;
    Label* m_ctrlLblTarget = nullptr;
};
