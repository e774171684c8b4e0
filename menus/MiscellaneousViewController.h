/*
 * Declares a view controller with three button pointers and two label pointers, all null until
 * they are set, so code that uses them has to allow for a layout that lacks one.
 */
#pragma once
#include "platform/ViewController.h"

class Button;
class Label;

// Two links of the string table and the app's version.
class MiscellaneousViewController : public ViewController
{
    Q_OBJECT
public:
    explicit MiscellaneousViewController(
        const QString& layoutName = QStringLiteral("MiscellaneousViewController"));

    void viewDidLoad() override;
    void setValues();

    void BtnClickedBack();
    void BtnClicked1();
    void BtnClicked2();

    Button* backButton = nullptr;
    Button* Button1 = nullptr;
    Button* Button2 = nullptr;
    Label* m_ctrlLblTitle = nullptr;
    Label* m_ctrlLblInfo = nullptr;

protected:
    void bindOutlets() override;
};
