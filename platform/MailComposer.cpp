#include "platform/MailComposer.h"

#include <QBoxLayout>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextBrowser>

namespace {
// The phone's default bar tint, when the caller sets none.
const QColor kDefaultTint(0x0A, 0x84, 0xFF);

QString rgb(const QColor& c)
{
    return QStringLiteral("rgb(%1, %2, %3)").arg(c.red()).arg(c.green()).arg(c.blue());
}

QFrame* separator(QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setObjectName(QStringLiteral("mailSeparator"));
    line->setFixedHeight(1);
    return line;
}
} // namespace

MailComposer::MailComposer() : ViewController(QString()) {}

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
    const QColor tint = m_tint.isValid() ? m_tint : kDefaultTint;
    root->setStyleSheet(
        QStringLiteral(
            "#mailComposer { background-color: #FFFFFF; }"
            "#mailBar { background-color: %1; }"
            "#mailBar QPushButton { background: transparent; border: none; color: #FFFFFF; font-size: 16px;"
            " padding: 6px 4px; }"
            "#mailBar QPushButton:pressed { color: rgba(255, 255, 255, 140); }"
            "QPushButton#mailSend { font-weight: bold; }"
            "#mailTitle { color: #FFFFFF; font-size: 16px; font-weight: bold; background: transparent; }"
            "#mailComposer QLabel#mailFieldLabel { color: #8E8E93; font-size: 15px; background: transparent; "
            "}"
            "#mailComposer QLineEdit { border: none; background: transparent; color: #1C1C1E; font-size: "
            "15px;"
            " padding: 10px 0px; }"
            "#mailSeparator { background-color: #D8D8DE; }"
            "#mailBody { border: none; background-color: #FFFFFF; color: #1C1C1E; font-size: 15px; }")
            .arg(rgb(tint)));

    auto* column = new QVBoxLayout(root);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* bar = new QWidget(root);
    bar->setObjectName(QStringLiteral("mailBar"));
    bar->setAttribute(Qt::WA_StyledBackground, true);
    bar->setFixedHeight(52);
    auto* barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(14, 0, 14, 0);
    auto* cancelButton = new QPushButton(QStringLiteral("Cancel"), bar);
    cancelButton->setObjectName(QStringLiteral("mailCancel"));
    auto* title = new QLabel(QStringLiteral("New Message"), bar);
    title->setObjectName(QStringLiteral("mailTitle"));
    title->setAlignment(Qt::AlignCenter);
    auto* sendButton = new QPushButton(QStringLiteral("Send"), bar);
    sendButton->setObjectName(QStringLiteral("mailSend"));
    for (QPushButton* b : {cancelButton, sendButton})
        b->setCursor(Qt::PointingHandCursor);
    barRow->addWidget(cancelButton);
    barRow->addWidget(title, 1);
    barRow->addWidget(sendButton);
    column->addWidget(bar);
    connect(cancelButton, &QPushButton::clicked, this, [this] { cancel(); });
    connect(sendButton, &QPushButton::clicked, this, [this] { send(); });

    auto* form = new QWidget(root);
    auto* formColumn = new QVBoxLayout(form);
    formColumn->setContentsMargins(16, 0, 0, 0);
    formColumn->setSpacing(0);
    auto addField = [form, formColumn](const QString& caption, const QString& name, const QString& value) {
        auto* row = new QHBoxLayout();
        row->setContentsMargins(0, 0, 16, 0);
        row->setSpacing(6);
        auto* label = new QLabel(caption, form);
        label->setObjectName(QStringLiteral("mailFieldLabel"));
        auto* edit = new QLineEdit(value, form);
        edit->setObjectName(name);
        edit->setCursorPosition(0);
        row->addWidget(label);
        row->addWidget(edit, 1);
        formColumn->addLayout(row);
        formColumn->addWidget(separator(form));
    };
    addField(QStringLiteral("To:"), QStringLiteral("mailTo"), m_mail.recipients.join(QStringLiteral(", ")));
    addField(QStringLiteral("Subject:"), QStringLiteral("mailSubject"), m_mail.subject);
    column->addWidget(form);

    auto* body = new QTextBrowser(root);
    body->setObjectName(QStringLiteral("mailBody"));
    body->setOpenLinks(false);
    body->document()->setDocumentMargin(16);
    if (m_mail.isHtml) {
        body->setHtml(m_mail.body); // shown as it will read; the HTML itself is sent unchanged
    } else {
        body->setReadOnly(false);
        body->setPlainText(m_mail.body);
    }
    column->addWidget(body, 1);
}

void MailComposer::send()
{
    // What the user typed in the sheet is what goes out.
    if (isViewLoaded()) {
        QWidget* root = view();
        if (auto* to = root->findChild<QLineEdit*>(QStringLiteral("mailTo"))) {
            static const QRegularExpression separators(QStringLiteral("[,;]"));
            QStringList recipients;
            for (const QString& part : to->text().split(separators, Qt::SkipEmptyParts)) {
                if (!part.trimmed().isEmpty())
                    recipients.append(part.trimmed());
            }
            m_mail.recipients = recipients;
        }
        if (auto* subject = root->findChild<QLineEdit*>(QStringLiteral("mailSubject")))
            m_mail.subject = subject->text();
        auto* body = root->findChild<QTextBrowser*>(QStringLiteral("mailBody"));
        if (body && !m_mail.isHtml)
            m_mail.body = body->toPlainText();
    }
    const auto mail = Services::get().mail;
    const bool sent = mail && mail->send(m_mail);
    if (m_delegate)
        m_delegate->mailComposeControllerDidFinish(*this, sent ? MailComposeDelegate::Result::Sent
                                                               : MailComposeDelegate::Result::Failed);
}

void MailComposer::cancel()
{
    if (m_delegate)
        m_delegate->mailComposeControllerDidFinish(*this, MailComposeDelegate::Result::Cancelled);
}
