#pragma once
#include "platform/MailComposer.h"

#include <QColor>
#include <QString>
#include <functional>
#include <memory>

class ViewController;

// What the menu pages share: opening a link text, the suggestion mail and its result line.
class MenuLinks
{
public:
    MenuLinks() = delete;

    // Opens a link text through the application with empty options; success writes "Opened url".
    // A text that is not an absolute URL opens nothing. The completion, when given, runs after
    // the log line in every case, on a later pass of the run loop.
    static void openLink(const QString& text, std::function<void(bool)> completion = {});

    // The bundle's feedback mailbox, the only recipient of suggestion mails.
    static QString feedbackMailbox();
    // The composer's bar tint of every mail the menus open.
    static QColor composerTint() { return QColor(108, 138, 213); }
    // The suggestion mail, ready to present: the mailbox, L("Lang_Suggestions_Subject") and the
    // plain-text body L("Lang_Suggestions_Body").
    static std::shared_ptr<MailComposer> suggestionComposer(MailComposeDelegate* delegate);
    // Writes the one line of a composer's result.
    static void logMailResult(MailComposeDelegate::Result result);
};
