/*
 * Turns a menu type and a row number into the icon and title of one menu row. The caller stores
 * both numbers first and then calls setValues(), since the setters alone change nothing on screen.
 * setValues() finds the two outlets if needed, picks a table entry and fills them.
 */
#include "menus/SplitterCellView.h"

#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/Strings.h"

#include <iterator>

namespace {
// An entry's position is its table row, so the order must match the cases in
// SplitterViewController::Row_Selected.
struct Row
{
    const char* titleKey;
    const char* icon;
};
// The tablet's settings order differs from the phone hub's.
constexpr Row kSettingsRows[] = {
    {"Lang_Settings_Sessions", "sessions.png"},
    {"Lang_Settings_Reminder", "reminders.png"},
    {"Lang_Gender", "Gender.png"},
    {"Lang_Settings_Difficulty", "level.png"},
    {"Lang_Settings_Music", "music.png"},
};
constexpr Row kInfoRows[] = {
    {"Lang_InfoList_GeneralInfo", "GeneralInfo.png"},
    {"Lang_InfoList_Exercise_List", "ExerciseList.png"},
    {"Lang_InfoList_Feedback", "Feedback.png"},
    {"Lang_InfoList_Misc", "Miscellaneous.png"},
};
} // namespace

SplitterCellView::SplitterCellView(QWidget* parent) : TableViewCell(parent) {}

void SplitterCellView::bindOutlets()
{
    m_ctrlTitle = findChild<Label*>(QStringLiteral("m_ctrlTitle"));
    m_ctrlImage = findChild<ImageView*>(QStringLiteral("m_ctrlImage"));
}

void SplitterCellView::setValues()
{
    if (!m_ctrlTitle || !m_ctrlImage)
        bindOutlets();
    const Row* row = nullptr;
    // Index 5 with type 1 fails both tests, row stays null and the cell keeps what it showed.
    if (m_type == 1 && m_index >= 0 && m_index < int(std::size(kSettingsRows)))
        row = &kSettingsRows[m_index];
    else if (m_type == 3 && m_index >= 0 && m_index < int(std::size(kInfoRows)))
        row = &kInfoRows[m_index];
    if (!row)
        return;
    if (m_ctrlTitle)
        m_ctrlTitle->setText(L(row->titleKey));
    if (m_ctrlImage)
        m_ctrlImage->setImageName(QString::fromLatin1(row->icon));
}
