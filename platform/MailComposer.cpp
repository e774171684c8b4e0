/*
 * Builds a mail sheet in code and hands the edited mail to the desktop's mail service. The caller
 * sets the mail, texts, tint and delegate first; viewDidLoad() then fills the widgets from them.
 * Buttons and shortcuts lead to send() or cancel(). send() reads the widgets back into m_mail,
 * passes it to the service and waits for the callback, and both ways end in finish(), which tells
 * the delegate. m_sending and m_finished keep a second action from starting meanwhile or
 * afterwards.
 */
#include "platform/MailComposer.h"

#include "platform/ThemeColors.h"

#include <QBoxLayout>
#include <QFrame>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QShortcut>
#include <QTextBrowser>

namespace {
// The phone's default bar tint, when the caller sets none.
const QColor kDefaultTint(0x0A, 0x84, 0xFF);
// On a wide window the mail keeps a comfortable line length.
const int kMaxSheetWidth = 720;

QString rgb(const QColor& c)
{
    return QStringLiteral("rgb(%1, %2, %3)").arg(c.red()).arg(c.green()).arg(c.blue());
}

QFrame* separator(QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setObjectName(QStringLiteral("mailSeparator"));
    line->setAttribute(Qt::WA_StyledBackground, true);
    line->setFixedHeight(1);
    return line;
}
} // namespace

// A sheet: the screen below stays where it is, as under the phone's mail sheet.
MailComposer::MailComposer() : ViewController(QString())
{
    setModalPresentationStyle(PresentationStyle::PageSheet);
}

// False too when no mail service is installed.
bool MailComposer::canSendMail()
{
    const auto mail = Services::get().mail;
    return mail && mail->canSendMail();
}

void MailComposer::viewDidLoad()
{
    QWidget* root = view();
    root->setObjectName(QStringLiteral("mailComposer"));
    root->setAttribute(Qt::WA_StyledBackground, true);
    // The tint is read once, here; setting it after the view has loaded does not recolour the
    // sheet.
    const QColor tint = m_tint.isValid() ? m_tint : kDefaultTint;
    // The colours fill %1 to %9 in the order of the arguments below, so %1 is the tint and %9 its
    // darker shade for pressed buttons. The object names in the rules must match those set on the
    // widgets.
    root->setStyleSheet(
        QStringLiteral(
            "#mailComposer { background-color: #0E0E12; }"
            "#mailSheet { background-color: %2; }"
            // The tint colours the bar's buttons, as a navigation bar's tint does; the bar itself
            // stays a panel of the theme.
            "#mailBar { background-color: %3; border-bottom: 1px solid %8; }"
            "#mailBar QPushButton { background: transparent; border: none; border-radius: 0px; color: %1;"
            " font-size: 16px; font-weight: normal; padding: 6px 4px; }"
            "#mailBar QPushButton:pressed { color: %9; }"
            "#mailBar QPushButton:disabled { color: %4; }"
            "#mailBar QPushButton#mailSend { font-weight: bold; }"
            "#mailTitle { color: #FFFFFF; font-size: 16px; font-weight: bold; background: transparent; }"
            "#mailFields { background-color: %3; }"
            "#mailFields QLabel#mailFieldLabel { color: %4; font-size: 15px; background: transparent; }"
            "#mailFields QLineEdit { border: none; background: transparent; color: %5; font-size: 15px;"
            " padding: 10px 0px; selection-background-color: %6; selection-color: %7; }"
            "#mailSeparator { background-color: %8; }"
            "QTextBrowser#mailBody { border: none; background-color: %2; color: %5; font-size: 15px;"
            " selection-background-color: %6; selection-color: %7; }")
            .arg(rgb(tint), rgb(ThemeColors::background), rgb(ThemeColors::panel),
                 rgb(ThemeColors::secondaryText), rgb(ThemeColors::text), rgb(ThemeColors::yellow),
                 rgb(ThemeColors::darkText), rgb(ThemeColors::separator), rgb(tint.darker(130))));

    auto* centring = new QHBoxLayout(root);
    centring->setContentsMargins(0, 0, 0, 0);
    centring->setSpacing(0);
    auto* sheet = new QWidget(root);
    sheet->setObjectName(QStringLiteral("mailSheet"));
    sheet->setAttribute(Qt::WA_StyledBackground, true);
    sheet->setMaximumWidth(kMaxSheetWidth);
    centring->addStretch(1);
    // The weight of 1000 against 1 and 1 gives the sheet nearly all the width until it reaches its
    // maximum; the rest is shared by the sides. A window 1000 wide leaves about 140 on each side
    // of the 720.
    centring->addWidget(sheet, 1000);
    centring->addStretch(1);

    auto* column = new QVBoxLayout(sheet);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* bar = new QWidget(sheet);
    bar->setObjectName(QStringLiteral("mailBar"));
    bar->setAttribute(Qt::WA_StyledBackground, true);
    bar->setFixedHeight(52);
    auto* barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(14, 0, 14, 0);
    auto* cancelButton = new QPushButton(m_texts.cancel, bar);
    cancelButton->setObjectName(QStringLiteral("mailCancel"));
    auto* title = new QLabel(m_texts.title, bar);
    title->setObjectName(QStringLiteral("mailTitle"));
    title->setAlignment(Qt::AlignCenter);
    auto* sendButton = new QPushButton(m_texts.send, bar);
    sendButton->setObjectName(QStringLiteral("mailSend"));
    for (QPushButton* b : {cancelButton, sendButton}) {
        b->setCursor(Qt::PointingHandCursor);
        // An auto-default button in a dialog could be pressed by Return while the user types in a
        // field.
        b->setAutoDefault(false);
    }
    barRow->addWidget(cancelButton);
    barRow->addWidget(title, 1);
    barRow->addWidget(sendButton);
    column->addWidget(bar);
    connect(cancelButton, &QPushButton::clicked, this, [this] { cancel(); });
    connect(sendButton, &QPushButton::clicked, this, [this] { send(); });
    // The shortcuts call the same methods as the buttons. They are not disabled during sending, so
    // the checks in send() and cancel() are what stop them then.
    auto* sendKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Return), root);
    connect(sendKey, &QShortcut::activated, this, [this] { send(); });
    auto* cancelKey = new QShortcut(QKeySequence(Qt::Key_Escape), root);
    connect(cancelKey, &QShortcut::activated, this, [this] { cancel(); });

    auto* fields = new QWidget(sheet);
    fields->setObjectName(QStringLiteral("mailFields"));
    fields->setAttribute(Qt::WA_StyledBackground, true);
    auto* fieldColumn = new QVBoxLayout(fields);
    fieldColumn->setContentsMargins(16, 0, 0, 0);
    fieldColumn->setSpacing(0);
    auto addField = [fields, fieldColumn](const QString& caption, const QString& name, const QString& value,
                                          bool last) {
        auto* row = new QHBoxLayout();
        row->setContentsMargins(0, 0, 16, 0);
        row->setSpacing(6);
        auto* label = new QLabel(caption, fields);
        label->setObjectName(QStringLiteral("mailFieldLabel"));
        auto* edit = new QLineEdit(value, fields);
        edit->setObjectName(name);
        // A long value shows its beginning, not its end.
        edit->setCursorPosition(0);
        row->addWidget(label);
        row->addWidget(edit, 1);
        fieldColumn->addLayout(row);
        if (!last)
            fieldColumn->addWidget(separator(fields));
    };
    // takeFields() and setSending() find the widgets by these object names, so a rename has to be
    // made in both places. The recipients are joined with commas here and split again there.
    addField(m_texts.to, QStringLiteral("mailTo"), m_mail.recipients.join(QStringLiteral(", ")), false);
    addField(m_texts.subject, QStringLiteral("mailSubject"), m_mail.subject, true);
    column->addWidget(fields);
    column->addWidget(separator(sheet));

    auto* body = new QTextBrowser(sheet);
    body->setObjectName(QStringLiteral("mailBody"));
    // A click on a link must not make the browser load it in place of the mail.
    body->setOpenLinks(false);
    body->setReadOnly(false);
    // Set after setReadOnly(false), which resets the interaction flags and would drop the mouse
    // access to links.
    body->setTextInteractionFlags(Qt::TextEditorInteraction | Qt::LinksAccessibleByMouse);
    body->document()->setDocumentMargin(16);
    if (m_mail.isHtml)
        body->setHtml(m_mail.body); // shown as it will read
    else
        body->setPlainText(m_mail.body);
    // From here on the modified flag means an edit by the user, which is how takeFields() tells a
    // changed HTML body from an untouched one.
    body->document()->setModified(false);
    // Typing continues after the prepared text; moving the cursor does not count as a change.
    body->moveCursor(QTextCursor::End);
    column->addWidget(body, 1);
    body->setFocus();
}

// Copies the widgets' contents back into m_mail. Before the view has loaded there are no widgets,
// and the mail stays as the setters left it.
void MailComposer::takeFields()
{
    // What the user typed in the sheet is what goes out.
    if (!isViewLoaded())
        return;
    QWidget* root = view();
    if (auto* to = root->findChild<QLineEdit*>(QStringLiteral("mailTo"))) {
        static const QRegularExpression separators(QStringLiteral("[,;]"));
        QStringList recipients;
        // Empty and blank parts are dropped: "ann, bob;; " gives the two recipients "ann" and
        // "bob". An emptied field gives an empty list.
        for (const QString& part : to->text().split(separators, Qt::SkipEmptyParts)) {
            if (!part.trimmed().isEmpty())
                recipients.append(part.trimmed());
        }
        m_mail.recipients = recipients;
    }
    if (auto* subject = root->findChild<QLineEdit*>(QStringLiteral("mailSubject")))
        m_mail.subject = subject->text();
    if (auto* body = root->findChild<QTextBrowser*>(QStringLiteral("mailBody"))) {
        // Plain text survives the trip through the widget, while toHtml() writes markup of its
        // own, so HTML is read back only after an edit.
        if (!m_mail.isHtml)
            m_mail.body = body->toPlainText();
        else if (body->document()->isModified())
            m_mail.body = body->toHtml(); // an untouched HTML body goes exactly as it was given
    }
}

// Keeps the flag and the bar in step: while sending, both buttons are off and the title shows the
// sending text. The flag is set even without a view, so send() and cancel() can rely on it.
void MailComposer::setSending(bool sending)
{
    m_sending = sending;
    if (!isViewLoaded())
        return;
    QWidget* root = view();
    for (const char* name : {"mailSend", "mailCancel"})
        if (auto* button = root->findChild<QPushButton*>(QString::fromLatin1(name)))
            button->setEnabled(!sending);
    if (auto* title = root->findChild<QLabel*>(QStringLiteral("mailTitle")))
        title->setText(sending ? m_texts.sending : m_texts.title);
}

void MailComposer::send()
{
    if (m_sending || m_finished)
        return;
    // Read before the hand-over, so that the service and message() both see what the user typed.
    takeFields();
    const auto mail = Services::get().mail;
    // Without a service there is nothing to wait for: the sheet finishes as Failed and never
    // enters the sending state.
    if (!mail) {
        finish(MailComposeDelegate::Result::Failed);
        return;
    }
    // Set before the service is called: were the callback to run inside that call, a later
    // setSending(true) would leave the sheet stuck in sending.
    setSending(true);
    // The answer may come after the sheet has been destroyed; the guarded pointer is then null and
    // the result is dropped.
    QPointer<MailComposer> self(this);
    mail->send(m_mail, [self](bool sent) {
        if (!self)
            return;
        // The buttons and title are restored first, so the delegate finds isSending() false.
        // finish() comes last because the delegate may dismiss the sheet.
        self->setSending(false);
        self->finish(sent ? MailComposeDelegate::Result::Sent : MailComposeDelegate::Result::Failed);
    });
}

void MailComposer::cancel()
{
    // Once the mail is with the service, cancelling is ignored and the callback decides the
    // result.
    if (m_sending || m_finished)
        return;
    finish(MailComposeDelegate::Result::Cancelled);
}

void MailComposer::finish(MailComposeDelegate::Result result)
{
    // Set before the delegate is called, so a send() or cancel() made from inside it does nothing.
    // The flag is not reset, so a composer serves for one mail, a failed one included.
    m_finished = true;
    if (m_delegate)
        m_delegate->mailComposeControllerDidFinish(*this, result);
}
