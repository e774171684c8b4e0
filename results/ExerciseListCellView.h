#pragma once
#include "platform/TableViewCell.h"

class ActivityIndicator;
class ImageView;
class Label;
struct ImageCellInfo;

// A row of the exercise list: the icon (a spinner while it loads) and the exercise's name.
class ExerciseListCellView : public TableViewCell
{
    Q_OBJECT
public:
    explicit ExerciseListCellView(QWidget* parent = nullptr);
    void bindOutlets() override;

    // Fills the cell from m_ImageCellInfo and from the icon already put into m_ctrlImage.
    void setValues();

    ImageView* m_ctrlImage = nullptr;
    ActivityIndicator* m_ctrlActivity = nullptr;
    Label* m_ctrlText = nullptr;
    ImageCellInfo* m_ImageCellInfo = nullptr; // the list's record; the list outlives its cells
};
