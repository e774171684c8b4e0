/*
 * Holds the link and mail steps that several menu pages share, as static functions without state.
 * openLink checks a text before handing it to the application and reports the outcome through an
 * optional completion. suggestionComposer builds a mail for the caller to present, and
 * logMailResult writes down how it ended.
 */
#include "menus/MenuLinks.h"
#include "data/AppSheetTexts.h"

#include "platform/Application.h"
#include "platform/Bundle.h"
#include "platform/Log.h"
#include "platform/RunLoop.h"
#include "platform/Strings.h"

#include <QUrl>

void MenuLinks::openLink(const QString& text, std::function<void(bool)> completion)
{
    // As a phone makes a URL from text: anything without a scheme, or not a URL at all, is none.
    const QUrl url(text.trimmed(), QUrl::StrictMode);
    // A text such as index.html parses as a relative URL and is turned away here, as is an empty
    // one.
    if (!url.isValid() || url.isRelative() || url.scheme().isEmpty()) {
        // Posted rather than called directly, so the completion does not run inside the caller's
        // own openLink call. An empty std::function would throw when called, hence the test.
        if (completion)
            dispatchMain([completion] { completion(false); });
        return;
    }
    Application::shared().openURL(url, [completion](bool opened) {
        if (opened)
            Log::write(QStringLiteral("Opened url"));
        if (completion)
            completion(opened);
    });
}

QString MenuLinks::feedbackMailbox()
{
    return Bundle::main().infoValue(QStringLiteral("MidlineFeedbackMailbox")).toString();
}

std::shared_ptr<MailComposer> MenuLinks::suggestionComposer(MailComposeDelegate* delegate)
{
    auto composer = std::make_shared<MailComposer>();
    composer->setMailComposeDelegate(delegate);
    composer->setTintColor(composerTint());
    composer->setTexts(AppSheetTexts::mailComposer());
    const QString mailbox = feedbackMailbox();
    // With no mailbox in the bundle the list is empty, rather than holding one blank address.
    composer->setToRecipients(mailbox.isEmpty() ? QStringList() : QStringList{mailbox});
    composer->setSubject(L("Lang_Suggestions_Subject"));
    composer->setMessageBody(L("Lang_Suggestions_Body"), false);
    return composer;
}

void MenuLinks::logMailResult(MailComposeDelegate::Result result)
{
    switch (result) {
    case MailComposeDelegate::Result::Cancelled:
        Log::write(QStringLiteral("Result: canceled"));
        return;
    case MailComposeDelegate::Result::Saved:
        Log::write(QStringLiteral("Result: saved"));
        return;
    case MailComposeDelegate::Result::Sent:
        Log::write(QStringLiteral("Result: sent"));
        return;
    case MailComposeDelegate::Result::Failed:
        Log::write(QStringLiteral("Result: failed"));
        return;
    }
    // Each case returns, so only a value outside the four gets here.
    Log::write(QStringLiteral("Result: not sent"));
}
