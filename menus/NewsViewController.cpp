/*
 * Shows a prompt with a title, three texts and a link button, and records under one stored key
 * that it has been answered. Closing stores the mark and dismisses at once; following the link
 * stores the same mark, asks for the link to be opened and dismisses when the callback comes.
 */
#include "menus/NewsViewController.h"

#include "data/Utility.h"
#include "menus/MenuLinks.h"
#include "platform/Button.h"
#include "platform/Label.h"
#include "platform/Strings.h"

#include <QPointer>

NewsViewController::NewsViewController(const QString& layoutName) : ViewController(layoutName)
{
    addAction(QStringLiteral("btnCloseClicked"), [this] { btnCloseClicked(); });
    addAction(QStringLiteral("btnLinkClicked"), [this] { btnLinkClicked(); });
}

void NewsViewController::bindOutlets()
{
    OUTLET(m_ctrlLblTitle);
    OUTLET(m_ctrlLblInfo1);
    OUTLET(m_ctrlLblInfo2);
    OUTLET(m_ctrlLblInfo3);
    OUTLET(m_ctrlBtnLink);
}

void NewsViewController::viewDidLoad()
{
    setValues();
}

void NewsViewController::setValues()
{
    if (m_ctrlLblTitle)
        m_ctrlLblTitle->setText(L("Lang_News_Title"));
    if (m_ctrlLblInfo1)
        m_ctrlLblInfo1->setText(L("Lang_News_Info1"));
    if (m_ctrlLblInfo2)
        m_ctrlLblInfo2->setText(L("Lang_News_Info2"));
    if (m_ctrlLblInfo3)
        m_ctrlLblInfo3->setText(L("Lang_News_Info3"));
    if (m_ctrlBtnLink)
        m_ctrlBtnLink->setTitle(L("Lang_News_Open"));
}

void NewsViewController::btnCloseClicked()
{
    // Key and value must stay the same as in btnLinkClicked, or the two buttons would no longer
    // count as the same answer.
    Utility::saveInDefault(QStringLiteral("NEWS_APP_STATUS3"), QStringLiteral("OVER"));
    dismissViewControllerAnimated(true);
}

void NewsViewController::btnLinkClicked()
{
    Utility::saveInDefault(QStringLiteral("NEWS_APP_STATUS3"), QStringLiteral("OVER"));
    // The prompt stays until the open request is answered, and goes whatever the answer.
    std::shared_ptr<ViewController> keep = weak_from_this().lock();
    // The shared pointer keep holds the controller for as long as the callback exists. It is empty
    // if no shared pointer owns the controller, and then self, which turns null on deletion,
    // guards the call.
    QPointer<NewsViewController> self(this);
    MenuLinks::openLink(L("Lang_News_Url"), [keep, self](bool) {
        if (self)
            self->dismissViewControllerAnimated(true);
    });
}
