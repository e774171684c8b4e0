#pragma once
#include "platform/Services.h"
#include "platform/SheetTexts.h"
#include "platform/ViewController.h"
#include <QColor>
#include <functional>

class MailComposer;

class MailComposeDelegate
{
public:
    enum class Result { Cancelled, Saved, Sent, Failed };
    virtual ~MailComposeDelegate() = default;
    virtual void mailComposeControllerDidFinish(MailComposer& composer, Result result) = 0;
};

// An in-app mail sheet: recipients, subject and body (plain or HTML, shown as it will read), all
// editable. Send hands what the sheet shows to the desktop's mail client (Services::mail) and
// finishes with Sent or Failed once the hand-over is decided; Cancel finishes with Cancelled.
// The delegate dismisses the sheet.
class MailComposer : public ViewController
{
    Q_OBJECT
public:
    MailComposer();
    static bool canSendMail();

    void setMailComposeDelegate(MailComposeDelegate* delegate) { m_delegate = delegate; }
    void setToRecipients(const QStringList& recipients) { m_mail.recipients = recipients; }
    void setSubject(const QString& subject) { m_mail.subject = subject; }
    void setMessageBody(const QString& body, bool isHtml)
    {
        m_mail.body = body;
        m_mail.isHtml = isHtml;
    }
    void setTintColor(const QColor& color) { m_tint = color; }
    // Before the sheet shows.
    void setTexts(const MailComposerTexts& texts) { m_texts = texts; }
    const MailComposerTexts& texts() const { return m_texts; }
    // The mail as set, or as sent once Send has taken the sheet's fields.
    const MailMessage& message() const { return m_mail; }
    QColor tintColor() const { return m_tint; }
    bool isSending() const { return m_sending; }

    void send();   // as the Send button
    void cancel(); // as the Cancel button

protected:
    void viewDidLoad() override;

private:
    void takeFields();
    void setSending(bool sending);
    void finish(MailComposeDelegate::Result result);

    MailComposeDelegate* m_delegate = nullptr;
    MailMessage m_mail;
    QColor m_tint;
    MailComposerTexts m_texts;
    bool m_sending = false;
    bool m_finished = false;
};
