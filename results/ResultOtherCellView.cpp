#include "results/ResultOtherCellView.h"

#include "platform/Button.h"
#include "platform/Format.h"
#include "platform/Label.h"
#include "platform/Strings.h"

#include <QMargins>

namespace {
// The rounded ends of "buttonbg" keep their shape at any button size.
const QMargins kButtonCaps(24, 24, 24, 24);
} // namespace

ResultOtherCellView::ResultOtherCellView(QWidget* parent) : TableViewCell(parent) {}

void ResultOtherCellView::bindOutlets()
{
    m_ctrlLblText = findChild<Label*>(QStringLiteral("m_ctrlLblText"));
    m_ctrlBtn = findChild<Button*>(QStringLiteral("m_ctrlBtn"));
    // The row's selection opens the chart, so the button lets taps through to it.
    if (m_ctrlBtn)
        m_ctrlBtn->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ResultOtherCellView::setValues(const QString& value)
{
    if (m_iIndex == 0) {
        if (m_ctrlLblText) {
            m_ctrlLblText->setText(format(QStringLiteral("%@: %@"), L("Lang_Last_Completed"), value));
            m_ctrlLblText->setHidden(false);
        }
        if (m_ctrlBtn)
            m_ctrlBtn->setHidden(true);
    } else if (m_iIndex == 7) {
        if (m_ctrlBtn) {
            m_ctrlBtn->setHidden(false);
            m_ctrlBtn->setTitle(L("Lang_View_Graph"));
            m_ctrlBtn->setBackgroundImage(QStringLiteral("buttonbg"));
            m_ctrlBtn->setBackgroundCapInsets(kButtonCaps);
        }
        if (m_ctrlLblText)
            m_ctrlLblText->setHidden(true);
    }
}
