#pragma once
#include "platform/ViewController.h"

class Button;
class Label;

// Points to the news page until it is answered once, for good. Either button answers it: the answer is
// stored, then the prompt goes.
class NewsViewController : public ViewController
{
    Q_OBJECT
public:
    explicit NewsViewController(const QString& layoutName = QStringLiteral("NewsViewController"));

    void viewDidLoad() override;
    void setValues();

    void btnCloseClicked();
    void btnLinkClicked();

    Label* m_ctrlLblTitle = nullptr;
    Label* m_ctrlLblInfo1 = nullptr;
    Label* m_ctrlLblInfo2 = nullptr;
    Label* m_ctrlLblInfo3 = nullptr;
    Button* m_ctrlBtnLink = nullptr;

protected:
    void bindOutlets() override;
};
