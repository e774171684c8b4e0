/*
 * Shows either stacked text blocks or an HTML page of tips, chosen in viewDidLoad by
 * m_bIsTipsPage. For the information page, SetInformationText records the blocks' side margins,
 * moves the content view into the scroll view, fills the blocks and stacks them. Each later layout
 * pass fits the blocks to the new width and stacks them again, since text heights depend on width.
 * The suggestion button leads through a mail check and a question to the composer, whose result
 * returns to this object as its delegate.
 */
#include "menus/InfoViewController.h"

#include "menus/MenuLinks.h"
#include "platform/Alert.h"
#include "platform/Button.h"
#include "platform/Device.h"
#include "platform/Format.h"
#include "platform/Label.h"
#include "platform/NavigationController.h"
#include "platform/ScrollView.h"
#include "platform/Strings.h"
#include "platform/TextView.h"
#include "platform/ThemeColors.h"
#include "platform/View.h"
#include "platform/WebView.h"
#include "screens/ScreenUtility.h"

#include <QPalette>
#include <QPointer>
#include <QStringList>
#include <QTextCharFormat>
#include <QUrl>
#include <cmath>
#include <limits>

InfoViewController::InfoViewController(const QString& layoutName) : ViewController(layoutName)
{
    addAction(QStringLiteral("btnRateClicked"), [this] { btnRateClicked(); });
    addAction(QStringLiteral("btnSuggestionsClicked"), [this] { btnSuggestionsClicked(); });
    addAction(QStringLiteral("return_a"), [this] { return_a(); });
}

void InfoViewController::bindOutlets()
{
    OUTLET(m_ctrlTitle);
    OUTLET(returnButton);
    OUTLET(m_ctrlBtnRate);
    OUTLET(feedbackButton);
    OUTLET(infotext);
    OUTLET(scrollView);
    OUTLET(infoContentView);
    OUTLET(info1);
    OUTLET(info2);
    OUTLET(info3);
    OUTLET(info4);
    OUTLET(info5);
    OUTLET(info6);
    OUTLET(info7);
    OUTLET(info8);
    OUTLET(info9);
    OUTLET(info10);
    OUTLET(info11);
    OUTLET(info12);
    OUTLET(info13);
}

// Maps the numbers 1 to 13 to the blocks, so loops can treat labels and text views alike; callers
// find the real type with qobject_cast. Other numbers, and blocks that are not bound, give null.
// The array is rebuilt on each call and so follows the current pointers.
QWidget* InfoViewController::block(int number) const
{
    QWidget* const blocks[] = {info1, info2, info3,  info4,  info5,  info6, info7,
                               info8, info9, info10, info11, info12, info13};
    return number >= 1 && number <= 13 ? blocks[number - 1] : nullptr;
}

// Reads the mode once, so it must be set before this runs: a later setM_bIsTipsPage would change
// neither the texts nor which of the two contents is hidden.
void InfoViewController::viewDidLoad()
{
    if (m_ctrlBtnRate)
        m_ctrlBtnRate->setTitle(L("Lang_RateMe"));
    // On the pad the information page sits in the two-pane menu, whose back button serves.
    if (Device::isPad() && !m_bIsTipsPage && returnButton)
        returnButton->setHidden(true);

    // Both contents share one place in the layout; the other mode's stays out of sight.
    if (m_bIsTipsPage) {
        if (m_ctrlTitle)
            m_ctrlTitle->setText(L("Lang_Tips"));
        if (infotext) {
            // The tips' heading takes the colour and size of the information page's section headings.
            QTextCharFormat heading;
            heading.setForeground(ThemeColors::yellow);
            heading.setProperty(QTextFormat::FontPixelSize, 20);
            heading.setFontWeight(QFont::Bold);
            infotext->setHeadingFormat(heading);
            // Its paragraphs take the information page's text colour too.
            QPalette palette = infotext->palette();
            palette.setColor(QPalette::Text, ThemeColors::messageText);
            infotext->setPalette(palette);
            infotext->loadHTMLString(Get_Tips(), QUrl(QStringLiteral("")));
        }
        if (scrollView)
            scrollView->setHidden(true);
    } else {
        if (m_ctrlTitle)
            m_ctrlTitle->setText(L("Lang_Information"));
        if (infotext)
            infotext->setHidden(true);
        SetInformationText();
    }

    if (returnButton)
        returnButton->setTitle(L("RETURN"));
    if (feedbackButton)
        feedbackButton->setTitle(L("FEEDBACK"));
}

void InfoViewController::SetInformationText()
{
    if (!infoContentView || !scrollView)
        return;
    // Measured before the content view is moved or resized, while its width and the blocks' frames
    // still belong together.
    rememberMargins();
    View::removeFromSuperview(infoContentView);
    scrollView->addSubview(infoContentView);

    for (int k = 1; k <= 13; ++k) {
        // The text keys are numbered like the blocks: block 4 takes Lang_Info_Text4.
        const QString text = L(QStringLiteral("Lang_Info_Text%1").arg(k));
        QWidget* view = block(k);
        if (auto* label = qobject_cast<Label*>(view))
            label->setText(text);
        else if (auto* textView = qobject_cast<TextView*>(view))
            textView->setText(text);
        // Drags and the wheel scroll the page, wherever they land on it.
        if (view)
            view->setAttribute(Qt::WA_TransparentForMouseEvents, true);
    }

    // Stacked only after the texts are set, because a text view's height comes from its text. The
    // width is still the one from the layout; viewDidLayoutSubviews corrects it later.
    const double height = stackBlocks();
    QRect frame = View::frame(infoContentView);
    frame.setHeight(int(std::lround(height)));
    View::setFrame(infoContentView, frame);
    scrollView->setContentSize(QSize(frame.width(), int(std::lround(height))));
}

// Blocks 1 to 13 flush below each other from the top; answers the height they take.
double InfoViewController::stackBlocks()
{
    // Running total that is also the top of the next block. A label 30 high followed by a text
    // that needs 100 puts the third block at 130. A null block fails both casts and takes no room.
    double height = 0;
    for (int k = 1; k <= 13; ++k) {
        QWidget* view = block(k);
        if (auto* label = qobject_cast<Label*>(view))
            adjustLableView(label, height);
        else if (auto* textView = qobject_cast<TextView*>(view))
            adjustTextView(textView, height);
    }
    return height;
}

// Moves the label to the running height and adds its own height, which stays as it was: unlike a
// text view, a label does not grow with its text here.
void InfoViewController::adjustLableView(Label* label, double& height)
{
    QRect frame = View::frame(label);
    frame.moveTop(int(std::lround(height)));
    View::setFrame(label, frame);
    height += frame.height();
}

// Places a text view at the running height, resizes it to its text and advances the height by the
// same amount, so the next block starts right below it.
void InfoViewController::adjustTextView(TextView* textView, double& height)
{
    QRect frame = View::frame(textView);
    // As tall as the text needs at the current width, however tall that is.
    const QSize fits = textView->sizeThatFits(QSize(frame.width(), std::numeric_limits<int>::max()));
    frame.moveTop(int(std::lround(height)));
    frame.setHeight(fits.height());
    View::setFrame(textView, frame);
    height += fits.height();
}

// Stores each block's distance from both sides of the content view, once. In a view 320 wide, a
// block at x 10 with width 300 gets margins of 10 and 10. The flag matters: measuring again after
// a resize would take changed frames for the layout's own.
void InfoViewController::rememberMargins()
{
    if (m_marginsKnown || !infoContentView)
        return;
    const int width = infoContentView->width();
    for (int k = 1; k <= 13; ++k) {
        if (QWidget* view = block(k)) {
            const QRect frame = View::frame(view);
            m_margins[size_t(k - 1)] = QMargins(frame.x(), 0, width - frame.x() - frame.width(), 0);
        }
    }
    m_marginsKnown = true;
}

// Gives each block the content view's width less its remembered margins: with 10 on both sides, a
// width of 400 makes the block 380 wide. Tops and heights are left to stackBlocks. The caller must
// have checked that infoContentView is not null.
void InfoViewController::fitBlocksToWidth()
{
    rememberMargins();
    const int width = infoContentView->width();
    for (int k = 1; k <= 13; ++k) {
        if (QWidget* view = block(k)) {
            const QMargins& margins = m_margins[size_t(k - 1)];
            QRect frame = View::frame(view);
            frame.setLeft(margins.left());
            // setLeft moves only the left edge and so alters the width, which is why the width is
            // set after it. The lower bound of 0 keeps a view narrower than the two margins from
            // giving a negative width.
            frame.setWidth(std::max(0, width - margins.left() - margins.right()));
            View::setFrame(view, frame);
        }
    }
}

void InfoViewController::viewDidLayoutSubviews()
{
    if (!infoContentView || !scrollView)
        return;
    // Starts from the scroll view's size on each pass, so a content view that grew for a narrow
    // width can shrink again when the screen gets wider.
    View::setFrame(infoContentView, QRect(0, 0, scrollView->width(), scrollView->height()));
    // Widths before heights: stackBlocks asks each text view how tall it is at its current width.
    fitBlocksToWidth();
    const int height = int(std::lround(stackBlocks()));
    // A widget shows nothing of its children outside itself, so the content view reaches down to
    // the last block when that lies below the scroll view's height.
    if (height > infoContentView->height())
        View::setFrame(infoContentView, QRect(0, 0, scrollView->width(), height));
    // The scroll range is the stacked height, not the content view's. If the blocks take 300 in a
    // scroll view 500 high, the view stays 500 high but the range is 300.
    scrollView->setContentSize(QSize(infoContentView->width(), height));
}

QString InfoViewController::Get_Tips()
{
    // The six %@ marks match the six texts passed to format: the first is the underlined heading,
    // the other five are paragraphs. Adding or removing a paragraph means changing both lists. The
    // tabs put between the pieces count as white space in HTML.
    const QStringList pieces{
        QStringLiteral("<html>"),
        QStringLiteral(
            "<body style=\"font:Arial; font-size:16px; color:#000000; backgroung-color:transparent\">"),
        QStringLiteral("<p style=\"line-height:20px; text-align:justify\"><h4 "
                       "style=\"text-decoration:underline\">%@</h4></p>"),
        QStringLiteral("<p>%@</p>"),
        QStringLiteral("<p>%@</p>"),
        QStringLiteral("<p>%@</p>"),
        QStringLiteral("<p>%@</p>"),
        QStringLiteral("<p>%@</p>"),
        QStringLiteral("</body>"),
        QStringLiteral("</html>"),
    };
    return format(pieces.join(QLatin1Char('\t')), L("Lang_Tips_Text1"), L("Lang_Tips_Text2"),
                  L("Lang_Tips_Text3"), L("Lang_Tips_Text4"), L("Lang_Tips_Text5"), L("Lang_Tips_Text6"));
}

void InfoViewController::btnRateClicked()
{
    MenuLinks::openLink(L("Lang_Rate_App_url_IOS11"));
}

void InfoViewController::btnSuggestionsClicked()
{
    // Checked before the question is asked, so the user does not agree to a mail that the device
    // cannot send.
    if (!MailComposer::canSendMail()) {
        ScreenUtility::displayAlertView(QStringLiteral(""), L("Lang_CannotSendMail_Alert"), L("Lang_OK"),
                                        this);
        return;
    }
    // Yes keeps the screen alive until the alert is gone.
    std::shared_ptr<ViewController> keep = weak_from_this().lock();
    // Covers a screen that no shared_ptr owns: keep is then empty, and self turns null once the
    // screen is gone.
    QPointer<InfoViewController> self(this);
    Alert::show(this, L("Lang_Suggestion_Alert"), QStringLiteral(""), {L("Lang_No"), L("Lang_Yes")},
                [keep, self](int button) {
                    // The number is the position in the button list above, so 1 is Yes; No does
                    // nothing more.
                    if (button == 1 && self)
                        self->displayComposerSheet();
                });
}

void InfoViewController::displayComposerSheet()
{
    // The composer gets this screen as its delegate, so its end is reported to
    // mailComposeControllerDidFinish.
    presentViewController(MenuLinks::suggestionComposer(this), true);
}

void InfoViewController::mailComposeControllerDidFinish(MailComposer& composer, Result result)
{
    // Each result is handled alike: one log line, then the dismissal, so a failed mail does not
    // leave the composer open.
    MenuLinks::logMailResult(result);
    dismissViewControllerAnimated(true);
}

void InfoViewController::return_a()
{
    if (NavigationController* navigation = navigationController())
        navigation->popViewControllerAnimated(true);
}
