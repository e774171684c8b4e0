#pragma once
#include "platform/Services.h"

// Hands mail to the desktop's mail client through xdg-email.
class XdgMailService : public MailService
{
public:
    bool canSendMail() const override; // a mailto handler is configured (asked once)
    bool send(const MailMessage& mail) override;

    // xdg-email's arguments: each value is one argument, never passed through a shell.
    static QStringList arguments(const MailMessage& mail);

private:
    mutable int m_canSend = -1; // -1 not asked yet
};
