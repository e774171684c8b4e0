#pragma once
#include "platform/Services.h"

// Opens URLs with the desktop's handler (browser, store link, mailto).
class DesktopUrlOpener : public UrlOpener
{
public:
    void open(const QUrl& url, std::function<void(bool)> completion) override;
};
