/*
 * Shows the two genders as selectable pictures and stores a tap at once. A tap goes through
 * storeGender, which writes the preference, updates the global g_iGender and redraws from it, so
 * the pictures follow the global and not the button pressed. The exercise player picks its session
 * table by that global when it loads, so a change reaches the next player opened.
 */
#include "workout/GenderSelectViewController.h"

#include "data/Globals.h"
#include "platform/Button.h"
#include "platform/Device.h"
#include "platform/Label.h"
#include "platform/NavigationController.h"
#include "platform/Preferences.h"
#include "platform/Strings.h"

GenderSelectViewController::GenderSelectViewController(const QString& layoutName) : ViewController(layoutName)
{
    addAction(QStringLiteral("BtnClickedMale"), [this] { BtnClickedMale(); });
    addAction(QStringLiteral("BtnClickedFemale"), [this] { BtnClickedFemale(); });
    addAction(QStringLiteral("BtnClickedBack"), [this] { BtnClickedBack(); });
}

void GenderSelectViewController::bindOutlets()
{
    OUTLET(m_ctrlBtnMale);
    OUTLET(m_ctrlBtnFemale);
    OUTLET(m_ctrlLblMale);
    OUTLET(m_ctrlLblFemale);
    OUTLET(m_ctrlBackBtn);
    OUTLET(m_ctrlLblTitle);
}

void GenderSelectViewController::viewDidLoad()
{
    // The pad gets no back button here, unlike the difficulty screen, which shows it again when
    // pushed from the home menu.
    if (Device::isPad() && m_ctrlBackBtn)
        m_ctrlBackBtn->setHidden(true);
    if (m_ctrlLblTitle)
        m_ctrlLblTitle->setText(L("Lang_Gender"));
    if (m_ctrlBackBtn)
        m_ctrlBackBtn->setTitle(L("RETURN"));
    if (m_ctrlLblMale)
        m_ctrlLblMale->setText(L("Lang_Gender_Male"));
    if (m_ctrlLblFemale)
        m_ctrlLblFemale->setText(L("Lang_Gender_Female"));
    setValues();
}

void GenderSelectViewController::setValues()
{
    // Only 1 counts as male; 2 and any other value highlight the female picture.
    const bool male = g_iGender == 1;
    if (m_ctrlBtnMale)
        m_ctrlBtnMale->setBackgroundImage(male ? QStringLiteral("Male_Selected")
                                               : QStringLiteral("Male_UnSelected"));
    if (m_ctrlBtnFemale)
        m_ctrlBtnFemale->setBackgroundImage(male ? QStringLiteral("Female_UnSelected")
                                                 : QStringLiteral("Female_Selected"));
}

void GenderSelectViewController::storeGender(bool male)
{
    Preferences& preferences = Preferences::standard();
    preferences.setBool(QStringLiteral("Male"), male);
    preferences.synchronize();
    // The preference holds a yes or no while the global holds 1 or 2, so both are written
    // together; setValues reads the global and must come after.
    g_iGender = male ? 1 : 2;
    setValues();
}

void GenderSelectViewController::BtnClickedMale()
{
    storeGender(true);
}

void GenderSelectViewController::BtnClickedFemale()
{
    storeGender(false);
}

void GenderSelectViewController::BtnClickedBack()
{
    if (NavigationController* navigation = navigationController())
        navigation->popViewControllerAnimated(true);
}
