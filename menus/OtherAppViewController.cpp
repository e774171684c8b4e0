/*
 * Shows one app from a map of its values and opens its link. The map must be set before the view
 * loads: viewDidLoad reads the name, background and page text from it once, so a later change
 * reaches only the link, which is read at each tap.
 */
#include "menus/OtherAppViewController.h"

#include "data/OtherAppsList.h"
#include "menus/MenuLinks.h"
#include "platform/Bundle.h"
#include "platform/Button.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/NavigationController.h"
#include "platform/Strings.h"
#include "platform/TextView.h"

OtherAppViewController::OtherAppViewController(const QString& layoutName) : ViewController(layoutName)
{
    // The lambdas capture this, so the actions must not run after the controller is gone.
    addAction(QStringLiteral("moreinfo_a"), [this] { moreinfo_a(); });
    addAction(QStringLiteral("home_a"), [this] { home_a(); });
}

void OtherAppViewController::bindOutlets()
{
    OUTLET(m_ctrlTitle);
    OUTLET(m_ctrlBgImage);
    OUTLET(m_ctrlText1);
    OUTLET(moreinfo_o);
    OUTLET(home_o);
}

void OtherAppViewController::viewDidLoad()
{
    if (home_o)
        home_o->setTitle(L("RETURN"));
    if (moreinfo_o)
        moreinfo_o->setTitle(L("Lang_OtherAppView_MoreInfo"));
    if (m_ctrlTitle)
        m_ctrlTitle->setText(OtherAppsList::text(m_appDict, QStringLiteral("AppName")));
    if (m_ctrlBgImage) {
        const QString background = OtherAppsList::text(m_appDict, QStringLiteral("Background"));
        // Without a background name the picture is set to a null pixmap and the bundle is not
        // asked.
        m_ctrlBgImage->setImage(background.isEmpty() ? QPixmap() : Bundle::main().image(background));
    }
    if (m_ctrlText1)
        m_ctrlText1->setText(OtherAppsList::pageText(m_appDict));
}

void OtherAppViewController::moreinfo_a()
{
    MenuLinks::openLink(OtherAppsList::text(m_appDict, QStringLiteral("AppLink")));
}

void OtherAppViewController::home_a()
{
    // Pops back to the list that pushed this page; without a navigation controller nothing
    // happens.
    if (NavigationController* navigation = navigationController())
        navigation->popViewControllerAnimated(true);
}
