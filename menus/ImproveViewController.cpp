/*
 * Fills the texts of the review prompt and handles its two buttons, which both store OVER under
 * IMPROVE_APP_STATUS before the prompt is dismissed. Closing dismisses at once, while reviewing
 * opens the link first and dismisses from the completion. setValues skips a label or button that
 * is null, so a missing widget costs only its own text.
 */
#include "menus/ImproveViewController.h"

#include "data/Utility.h"
#include "menus/MenuLinks.h"
#include "platform/Button.h"
#include "platform/Label.h"
#include "platform/Strings.h"

#include <QPointer>

ImproveViewController::ImproveViewController(const QString& layoutName) : ViewController(layoutName)
{
    addAction(QStringLiteral("btnCloseClicked"), [this] { btnCloseClicked(); });
    addAction(QStringLiteral("btnReviewClicked"), [this] { btnReviewClicked(); });
}

void ImproveViewController::bindOutlets()
{
    OUTLET(m_ctrlLblTitle);
    OUTLET(m_ctrlLblInfo1);
    OUTLET(m_ctrlLblInfo2);
    OUTLET(m_ctrlLblInfo3);
    OUTLET(m_ctrlBtnReview);
}

void ImproveViewController::viewDidLoad()
{
    setValues();
}

void ImproveViewController::setValues()
{
    if (m_ctrlLblTitle)
        m_ctrlLblTitle->setText(L("Lang_Improve_Title"));
    if (m_ctrlLblInfo1)
        m_ctrlLblInfo1->setText(L("Lang_Improve_Info1"));
    if (m_ctrlLblInfo2)
        m_ctrlLblInfo2->setText(L("Lang_Improve_Info2"));
    if (m_ctrlLblInfo3)
        m_ctrlLblInfo3->setText(L("Lang_Improve_Info3"));
    if (m_ctrlBtnReview)
        m_ctrlBtnReview->setTitle(L("Lang_Improve_Write_Review"));
}

void ImproveViewController::btnCloseClicked()
{
    Utility::saveInDefault(QStringLiteral("IMPROVE_APP_STATUS"), QStringLiteral("OVER"));
    dismissViewControllerAnimated(true);
}

void ImproveViewController::btnReviewClicked()
{
    // Stored before the link is tried, so a link that fails to open still counts as an answer.
    Utility::saveInDefault(QStringLiteral("IMPROVE_APP_STATUS"), QStringLiteral("OVER"));
    // The prompt stays until the open request is answered, and goes whatever the answer.
    std::shared_ptr<ViewController> keep = weak_from_this().lock();
    // keep holds the screen during the request if a shared_ptr owns it; without such an owner,
    // self turns null when the screen is destroyed and the dismissal is skipped.
    QPointer<ImproveViewController> self(this);
    MenuLinks::openLink(L("Lang_Improve_Url"), [keep, self](bool) {
        if (self)
            self->dismissViewControllerAnimated(true);
    });
}
