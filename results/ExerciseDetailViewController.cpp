/*
 * Fills the page of one exercise once, in viewDidLoad(), from the id in a record that has to be
 * set before the view loads; ExerciseHeader does the reading and the filling of the outlets.
 */
#include "results/ExerciseDetailViewController.h"

#include "platform/Button.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/NavigationController.h"
#include "platform/Strings.h"
#include "platform/TextView.h"
#include "results/ExerciseHeader.h"
#include "results/ImageCellInfo.h"

ExerciseDetailViewController::ExerciseDetailViewController(const QString& layoutName)
    : ViewController(layoutName)
{
    addAction(QStringLiteral("BtnClickedBack"), [this] { BtnClickedBack(); });
}

void ExerciseDetailViewController::bindOutlets()
{
    OUTLET(m_ctrlLblName);
    OUTLET(m_ctrlLblDesc);
    OUTLET(m_ctrlImgExercise);
    OUTLET(m_ctrlBtnBack);
}

void ExerciseDetailViewController::viewDidLoad()
{
    if (m_ctrlBtnBack)
        m_ctrlBtnBack->setTitle(L("RETURN"));
    setValues();
}

void ExerciseDetailViewController::setValues()
{
    // No record, or a record without its exercise, leaves the layout's own texts; the record
    // belongs to the list, so nothing here deletes it.
    if (!m_ImageCellInfo || !m_ImageCellInfo->m_ExerciseInfo)
        return;
    ExerciseHeader::read(m_ImageCellInfo->m_ExerciseInfo->m_iId)
        .applyTo(m_ctrlLblName, m_ctrlLblDesc, m_ctrlImgExercise);
}

void ExerciseDetailViewController::BtnClickedBack()
{
    if (NavigationController* navigation = navigationController())
        navigation->popViewControllerAnimated(true);
}
