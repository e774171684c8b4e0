#pragma once
#include "platform/Services.h"

// Hands mail to the desktop's mail client through xdg-email.
class XdgMailService : public MailService
{
public:
    // xdg-email is on the PATH and xdg-mime names a handler of mailto links.
    bool canSendMail() const override;
    // Sent when xdg-email exits with success, or is still running after kHandOverSeconds (some
    // clients keep it waiting while their compose window is open); failed when it cannot start,
    // exits with an error or crashes.
    void send(const MailMessage& mail, std::function<void(bool)> completion) override;

    // xdg-email's arguments: each value is one argument, never passed through a shell.
    static QStringList arguments(const MailMessage& mail);

    static constexpr double kHandOverSeconds = 5.0;

    // xdg-email processes not yet finished and freed (a test waits for them before it ends).
    static int handOversRunning();
};
