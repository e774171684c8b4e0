/*
 * Puts an exercise name and its target into the two labels of a table row, which are found by
 * object name.
 */
#include "workout/StartPreviewItemCellView.h"

#include "platform/Label.h"

StartPreviewItemCellView::StartPreviewItemCellView(QWidget* parent) : TableViewCell(parent) {}

void StartPreviewItemCellView::bindOutlets()
{
    m_ctrlLblItem = findChild<Label*>(QStringLiteral("m_ctrlLblItem"));
    m_ctrlLblValue = findChild<Label*>(QStringLiteral("m_ctrlLblValue"));
}

void StartPreviewItemCellView::setValues(const QString& name, const QString& target)
{
    // Looks the labels up on first use if they are not bound yet; one still missing is skipped.
    if (!m_ctrlLblItem || !m_ctrlLblValue)
        bindOutlets();
    if (m_ctrlLblItem)
        m_ctrlLblItem->setText(name);
    if (m_ctrlLblValue)
        m_ctrlLblValue->setText(target);
}
