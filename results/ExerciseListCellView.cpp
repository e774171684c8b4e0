/*
 * Connects a list row's widgets and picks between spinner and icon; the owner sets the icon and
 * the record first, then calls setValues(), and calls it again when a late icon arrives.
 */
#include "results/ExerciseListCellView.h"

#include "platform/ActivityIndicator.h"
#include "platform/Format.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "results/ImageCellInfo.h"

ExerciseListCellView::ExerciseListCellView(QWidget* parent) : TableViewCell(parent) {}

void ExerciseListCellView::bindOutlets()
{
    m_ctrlImage = findChild<ImageView*>(QStringLiteral("m_ctrlImage"));
    m_ctrlActivity = findChild<ActivityIndicator*>(QStringLiteral("m_ctrlActivity"));
    m_ctrlText = findChild<Label*>(QStringLiteral("m_ctrlText"));
}

// A null image counts as still loading, so setting the image after this call would leave the
// spinner running. Without a record the name label keeps its previous text.
void ExerciseListCellView::setValues()
{
    // Qt widgets clip their children to their bounds already.
    const bool hasIcon = m_ctrlImage && !m_ctrlImage->image().isNull();
    if (m_ctrlActivity) {
        if (hasIcon) {
            m_ctrlActivity->stopAnimating();
            m_ctrlActivity->setHidden(true);
        } else {
            m_ctrlActivity->startAnimating();
            m_ctrlActivity->setHidden(false);
        }
    }
    if (m_ctrlText && m_ImageCellInfo && m_ImageCellInfo->m_ExerciseInfo)
        m_ctrlText->setText(format(QStringLiteral("%@"), m_ImageCellInfo->m_ExerciseInfo->m_strName));
    setAccessoryType(Accessory::DisclosureIndicator);
}
