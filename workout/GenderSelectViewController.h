#pragma once
#include "platform/ViewController.h"

class Button;
class Label;

// Chooses the gender whose session table and exercise list the workout uses; stored at once.
class GenderSelectViewController : public ViewController
{
    Q_OBJECT
public:
    explicit GenderSelectViewController(
        const QString& layoutName = QStringLiteral("GenderSelectViewController"));

    void viewDidLoad() override;
    void setValues();

    void BtnClickedMale();
    void BtnClickedFemale();
    void BtnClickedBack();

    Button* m_ctrlBtnMale = nullptr;
    Button* m_ctrlBtnFemale = nullptr;
    Label* m_ctrlLblMale = nullptr;
    Label* m_ctrlLblFemale = nullptr;
    Button* m_ctrlBackBtn = nullptr;
    Label* m_ctrlLblTitle = nullptr;

protected:
    void bindOutlets() override;

private:
    void storeGender(bool male);
};
