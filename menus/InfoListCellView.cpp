/*
 * Turns the row index held by a cell into a title and an icon from a fixed table. The index has to
 * be set before setValues, which reads it once and does not follow later changes.
 */
#include "menus/InfoListCellView.h"

#include "platform/Bundle.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/Strings.h"

InfoListCellView::InfoListCellView(QWidget* parent) : TableViewCell(parent) {}

void InfoListCellView::bindOutlets()
{
    m_ctrlTitle = findChild<Label*>(QStringLiteral("m_ctrlTitle"));
    m_ctrlImage = findChild<ImageView*>(QStringLiteral("m_ctrlImage"));
}

void InfoListCellView::setValues()
{
    struct Row
    {
        const char* title;
        const char* image;
    };
    // The position is the row index, so 2 gives the feedback row. Row_Selected in
    // InfoListViewController uses the same order, and its row count matches this length: change
    // them together.
    static const Row rows[] = {
        {"Lang_InfoList_GeneralInfo", "GeneralInfo.png"},
        {"Lang_InfoList_Exercise_List", "ExerciseList.png"},
        {"Lang_InfoList_Feedback", "Feedback.png"},
        {"Lang_InfoList_Misc", "Miscellaneous.png"},
    };
    // Binds on first use; findChild returns null for a missing child, hence the tests below.
    if (!m_ctrlTitle || !m_ctrlImage)
        bindOutlets();
    if (m_iIndex >= 0 && m_iIndex < int(std::size(rows))) {
        const Row& row = rows[m_iIndex];
        if (m_ctrlTitle)
            m_ctrlTitle->setText(L(row.title));
        if (m_ctrlImage)
            m_ctrlImage->setImage(Bundle::main().image(QString::fromLatin1(row.image)));
    }
    setAccessoryType(Accessory::DisclosureIndicator);
}
