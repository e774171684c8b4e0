#pragma once
#include "platform/TableViewCell.h"

class ImageView;
class Label;

// A row of the other-apps lists: an icon and a title, filled by the list.
class OtherAppListCellView : public TableViewCell
{
    Q_OBJECT
public:
    explicit OtherAppListCellView(QWidget* parent = nullptr);

    void bindOutlets() override;

    ImageView* m_ctrlImage = nullptr;
    Label* m_ctrlTitle = nullptr;
};
