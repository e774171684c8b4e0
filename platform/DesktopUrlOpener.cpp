#include "platform/DesktopUrlOpener.h"

#include "platform/RunLoop.h"

#include <QDesktopServices>

void DesktopUrlOpener::open(const QUrl& url, std::function<void(bool)> completion)
{
    const bool ok = url.isValid() && QDesktopServices::openUrl(url);
    if (completion)
        dispatchMain([completion, ok] { completion(ok); });
}
