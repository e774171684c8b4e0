/*
 * Declares a screen that is also its own mail delegate, so the result of a composer it presents
 * comes back to the same object through mailComposeControllerDidFinish.
 */
#pragma once
#include "platform/MailComposer.h"
#include "platform/ViewController.h"

class Button;
class Label;

// Invites a suggestion by e-mail (after a confirmation) or a review on the rating page.
class FeedbackViewController : public ViewController, public MailComposeDelegate
{
    Q_OBJECT
public:
    explicit FeedbackViewController(const QString& layoutName = QStringLiteral("FeedbackViewController"));

    void viewDidLoad() override;

    void BtnClickedBack();
    void BtnClickedFeedback();
    void BtnClickedReview();
    void displayComposerSheet();
    void mailComposeControllerDidFinish(MailComposer& composer, Result result) override;

    // The widgets start as null pointers, so code that may run before bindOutlets has to test them
    // first.
    Button* backButton = nullptr;
    Button* btnFeedback = nullptr;
    Button* btnReview = nullptr;
    Label* m_ctrlLblTitle = nullptr;
    Label* m_ctrlLblFeedback = nullptr;
    Label* m_ctrlLblReview = nullptr;

protected:
    void bindOutlets() override;
};
