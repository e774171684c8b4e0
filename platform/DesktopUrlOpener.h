#pragma once
#include "platform/Services.h"

#include <QString>
#include <QStringList>
#include <functional>

// Opens URLs with the desktop's handler (browser, store link, mailto). Success means a handler is
// set for the link's scheme and its launch started: Qt's own answer only says that a launcher ran.
class DesktopUrlOpener : public UrlOpener
{
public:
    // answer(handler) later on the main thread; "" when the scheme has no handler.
    using HandlerQuery =
        std::function<void(const QString& scheme, std::function<void(const QString&)> answer)>;
    using Launcher = std::function<bool(const QUrl& url)>;

    DesktopUrlOpener(); // xdg-mime and QDesktopServices
    DesktopUrlOpener(HandlerQuery query, Launcher launch);

    void open(const QUrl& url, std::function<void(bool)> completion) override;

    // The desktop's default handler for a scheme, from xdg-mime (no shell).
    static void queryDefaultHandler(const QString& scheme, std::function<void(const QString&)> answer);
    static QStringList queryArguments(const QString& scheme);

private:
    HandlerQuery m_query;
    Launcher m_launch;
};
