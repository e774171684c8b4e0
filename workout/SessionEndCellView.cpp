/*
 * Finds a result row's two labels by object name; a label the layout lacks stays null.
 */
#include "workout/SessionEndCellView.h"

#include "platform/Label.h"

SessionEndCellView::SessionEndCellView(QWidget* parent) : TableViewCell(parent) {}

void SessionEndCellView::bindOutlets()
{
    m_ctrlLblName = findChild<Label*>(QStringLiteral("m_ctrlLblName"));
    m_ctrlLblValue = findChild<Label*>(QStringLiteral("m_ctrlLblValue"));
}
