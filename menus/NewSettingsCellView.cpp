/*
 * Fills one settings row from a fixed table of string keys and icon names. The owner sets the
 * index first and then calls setValues, which binds the title and picture if needed and looks the
 * index up in the table.
 */
#include "menus/NewSettingsCellView.h"

#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/Strings.h"

#include <iterator>

namespace {
struct Row
{
    const char* titleKey;
    const char* icon;
};
// The phone's order: gender, sessions, reminder, difficulty, music.
constexpr Row kRows[] = {
    {"Lang_Gender", "Gender.png"},
    {"Lang_Settings_Sessions", "sessions.png"},
    {"Lang_Settings_Reminder", "reminders.png"},
    {"Lang_Settings_Difficulty", "level.png"},
    {"Lang_Settings_Music", "music.png"},
};
} // namespace

NewSettingsCellView::NewSettingsCellView(QWidget* parent) : TableViewCell(parent) {}

void NewSettingsCellView::bindOutlets()
{
    m_ctrlTitle = findChild<Label*>(QStringLiteral("m_ctrlTitle"));
    m_ctrlImage = findChild<ImageView*>(QStringLiteral("m_ctrlImage"));
}

void NewSettingsCellView::setValues()
{
    if (!m_ctrlTitle || !m_ctrlImage)
        bindOutlets();
    setAccessoryType(Accessory::DisclosureIndicator);
    // An index outside 0 to 4 leaves the title and the picture as they were; only the accessory
    // has been set by then.
    if (m_index < 0 || m_index >= int(std::size(kRows)))
        return;
    if (m_ctrlTitle)
        m_ctrlTitle->setText(L(kRows[m_index].titleKey));
    if (m_ctrlImage)
        m_ctrlImage->setImageName(QString::fromLatin1(kRows[m_index].icon));
}
