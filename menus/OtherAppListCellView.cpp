/*
 * Builds a table cell and finds its picture and title by object name; either pointer is null if
 * there is no such child.
 */
#include "menus/OtherAppListCellView.h"

#include "platform/ImageView.h"
#include "platform/Label.h"

OtherAppListCellView::OtherAppListCellView(QWidget* parent) : TableViewCell(parent) {}

void OtherAppListCellView::bindOutlets()
{
    m_ctrlImage = findChild<ImageView*>(QStringLiteral("m_ctrlImage"));
    m_ctrlTitle = findChild<Label*>(QStringLiteral("m_ctrlTitle"));
}
