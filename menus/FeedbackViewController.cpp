/*
 * Runs the feedback page, which offers a prepared suggestion mail and a link for rating the app.
 * The constructor registers the button actions by name, bindOutlets finds the widgets, and
 * viewDidLoad fills in their localised texts. The mail path goes from a check that mail can be
 * sent, through a Yes/No question, to the composer, which reports back to this page as its
 * delegate.
 */
#include "menus/FeedbackViewController.h"

#include "menus/MenuLinks.h"
#include "platform/Alert.h"
#include "platform/Button.h"
#include "platform/Device.h"
#include "platform/Label.h"
#include "platform/NavigationController.h"
#include "platform/Strings.h"
#include "screens/ScreenUtility.h"

#include <QPointer>

FeedbackViewController::FeedbackViewController(const QString& layoutName) : ViewController(layoutName)
{
    // The handlers capture this, so they may only run while the page exists.
    addAction(QStringLiteral("BtnClickedBack"), [this] { BtnClickedBack(); });
    addAction(QStringLiteral("BtnClickedFeedback"), [this] { BtnClickedFeedback(); });
    addAction(QStringLiteral("BtnClickedReview"), [this] { BtnClickedReview(); });
}

void FeedbackViewController::bindOutlets()
{
    OUTLET(backButton);
    OUTLET(btnFeedback);
    OUTLET(btnReview);
    OUTLET(m_ctrlLblTitle);
    OUTLET(m_ctrlLblFeedback);
    OUTLET(m_ctrlLblReview);
}

void FeedbackViewController::viewDidLoad()
{
    // On the pad the page sits in the two-pane menu, whose back button serves.
    if (Device::isPad() && backButton)
        backButton->setHidden(true);
    // Each outlet is tested before use, so a layout may lack some of these widgets.
    if (m_ctrlLblTitle)
        m_ctrlLblTitle->setText(L("Lang_InfoList_Feedback"));
    if (m_ctrlLblFeedback)
        m_ctrlLblFeedback->setText(L("Lang_FeedbackText_Email"));
    if (m_ctrlLblReview)
        m_ctrlLblReview->setText(L("Lang_FeedbackText_Review"));
    if (backButton)
        backButton->setTitle(L("RETURN"));
    if (btnFeedback)
        btnFeedback->setTitle(L("Lang_FeedbackBtn_Email"));
    if (btnReview)
        btnReview->setTitle(L("Lang_FeedbackBtn_Review"));
}

void FeedbackViewController::BtnClickedFeedback()
{
    // Checked before the question is asked, so nobody agrees to a mail that cannot be written.
    if (!MailComposer::canSendMail()) {
        ScreenUtility::displayAlertView(QStringLiteral(""), L("Lang_CannotSendMail_Alert"), L("Lang_OK"),
                                        this);
        return;
    }
    // Yes keeps the page alive until the alert is gone.
    std::shared_ptr<ViewController> keep = weak_from_this().lock();
    // Tells the callback whether the page still exists, even if the lock above gave no owner and
    // keep is empty.
    QPointer<FeedbackViewController> self(this);
    Alert::show(this, QStringLiteral(""), L("Lang_Suggestion_Alert"), {L("Lang_Yes"), L("Lang_No")},
                [keep, self](int button) {
                    // Button 0 is the first title of the list, Lang_Yes. Changing the order of the
                    // titles would change what this test means.
                    if (button == 0 && self)
                        self->displayComposerSheet();
                });
}

void FeedbackViewController::displayComposerSheet()
{
    // The page is passed along as the delegate, so the result arrives in
    // mailComposeControllerDidFinish.
    presentViewController(MenuLinks::suggestionComposer(this), true);
}

void FeedbackViewController::mailComposeControllerDidFinish(MailComposer& composer, Result result)
{
    MenuLinks::logMailResult(result);
    // The composer is dismissed whatever the result; the page itself stays.
    dismissViewControllerAnimated(true);
}

void FeedbackViewController::BtnClickedReview()
{
    MenuLinks::openLink(L("Lang_Rate_App_url_IOS11"));
}

void FeedbackViewController::BtnClickedBack()
{
    // Outside a navigation controller there is nothing to go back to, and the tap has no effect.
    if (NavigationController* navigation = navigationController())
        navigation->popViewControllerAnimated(true);
}
