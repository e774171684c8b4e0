/*
 * Finds the two labels of a statistic row and fills them, the name from a fixed table of keys and
 * the value from the caller.
 */
#include "results/ResultCommonCellView.h"

#include "platform/Label.h"
#include "platform/Strings.h"

ResultCommonCellView::ResultCommonCellView(QWidget* parent) : TableViewCell(parent) {}

void ResultCommonCellView::bindOutlets()
{
    m_ctrlLblText = findChild<Label*>(QStringLiteral("m_ctrlLblText"));
    m_ctrlValue = findChild<Label*>(QStringLiteral("m_ctrlValue"));
}

void ResultCommonCellView::setValues(const QString& value)
{
    static const char* const keys[] = {
        "Lang_Initial_Reps",           "Lang_Min_Reps",  "Lang_Max_Reps", "Lang_Average_Reps",
        "Lang_Percentage_Improvement", "Lang_Total_Reps"};
    // Row 1 takes keys[0] and row 6 takes keys[5]; the range check keeps the index inside the
    // table.
    if (m_ctrlLblText && m_iIndex >= 1 && m_iIndex <= 6)
        m_ctrlLblText->setText(L(keys[m_iIndex - 1]));
    if (m_ctrlValue)
        m_ctrlValue->setText(value);
}
