/*
 * Shows the app's version and two buttons that each open a link. viewDidLoad sets the titles and
 * then calls setValues for the version line. The links are looked up by text key at the moment of
 * the click and go through MenuLinks::openLink, which ignores a text that is not an absolute URL.
 */
#include "menus/MiscellaneousViewController.h"

#include "menus/MenuLinks.h"
#include "platform/Bundle.h"
#include "platform/Button.h"
#include "platform/Device.h"
#include "platform/Format.h"
#include "platform/Label.h"
#include "platform/NavigationController.h"
#include "platform/Strings.h"

MiscellaneousViewController::MiscellaneousViewController(const QString& layoutName)
    : ViewController(layoutName)
{
    addAction(QStringLiteral("BtnClickedBack"), [this] { BtnClickedBack(); });
    addAction(QStringLiteral("BtnClicked1"), [this] { BtnClicked1(); });
    addAction(QStringLiteral("BtnClicked2"), [this] { BtnClicked2(); });
}

void MiscellaneousViewController::bindOutlets()
{
    OUTLET(backButton);
    OUTLET(Button1);
    OUTLET(Button2);
    OUTLET(m_ctrlLblTitle);
    OUTLET(m_ctrlLblInfo);
}

void MiscellaneousViewController::viewDidLoad()
{
    if (m_ctrlLblTitle)
        m_ctrlLblTitle->setText(L("Lang_InfoList_Misc"));
    if (backButton) {
        backButton->setTitle(L("RETURN"));
        // On the pad the page sits in the two-pane menu, whose back button serves.
        backButton->setHidden(Device::isPad());
    }
    if (Button1)
        Button1->setTitle(L("Lang_Misc_Btn1_Text"));
    if (Button2)
        Button2->setTitle(L("Lang_Misc_Btn2_Text"));
    setValues();
}

void MiscellaneousViewController::setValues()
{
    // A bundle without a short version shows the prefix alone rather than a placeholder.
    const QString version = Bundle::main().infoValue(QStringLiteral("CFBundleShortVersionString")).toString();
    // A bundle version of 2.1 gives the line "Version: 2.1".
    if (m_ctrlLblInfo)
        m_ctrlLblInfo->setText(format(QStringLiteral("Version: %@"), version));
}

void MiscellaneousViewController::BtnClicked1()
{
    // No completion is passed, so a link that does not open leaves the page as it is, without a
    // message.
    MenuLinks::openLink(L("Lang_Misc_Btn1_Url"));
}

void MiscellaneousViewController::BtnClicked2()
{
    MenuLinks::openLink(L("Lang_Misc_Btn2_Url"));
}

void MiscellaneousViewController::BtnClickedBack()
{
    // Does nothing when the page is not inside a navigation controller.
    if (NavigationController* navigation = navigationController())
        navigation->popViewControllerAnimated(true);
}
