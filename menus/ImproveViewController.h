#pragma once
#include "platform/ViewController.h"

class Button;
class Label;

// Asks for a review, from the fourth launch of each version until it is answered once. Either button answers
// it: the answer is stored, then the prompt goes.
class ImproveViewController : public ViewController
{
    Q_OBJECT
public:
    explicit ImproveViewController(const QString& layoutName = QStringLiteral("ImproveViewController"));

    void viewDidLoad() override;
    void setValues();

    void btnCloseClicked();
    void btnReviewClicked();

    Label* m_ctrlLblTitle = nullptr;
    Label* m_ctrlLblInfo1 = nullptr;
    Label* m_ctrlLblInfo2 = nullptr;
    Label* m_ctrlLblInfo3 = nullptr;
    Button* m_ctrlBtnReview = nullptr;

protected:
    void bindOutlets() override;
};
