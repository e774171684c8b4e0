/*
 * Puts the localized column headings into the two labels of the preview table's title row, which
 * are found by object name.
 */
#include "workout/StartPreviewTitleCellView.h"

#include "platform/Label.h"
#include "platform/Strings.h"

StartPreviewTitleCellView::StartPreviewTitleCellView(QWidget* parent) : TableViewCell(parent) {}

void StartPreviewTitleCellView::bindOutlets()
{
    m_ctrlLblExercise = findChild<Label*>(QStringLiteral("m_ctrlLblExercise"));
    m_ctrlLblTarget = findChild<Label*>(QStringLiteral("m_ctrlLblTarget"));
}

void StartPreviewTitleCellView::setValues()
{
    // Binds on demand, so setValues also works before bindOutlets has been called.
    if (!m_ctrlLblExercise || !m_ctrlLblTarget)
        bindOutlets();
    if (m_ctrlLblExercise)
        m_ctrlLblExercise->setText(L("Lang_Exercises"));
    if (m_ctrlLblTarget)
        m_ctrlLblTarget->setText(L("Lang_Target"));
}
