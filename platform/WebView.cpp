#include "platform/WebView.h"

#include "platform/ThemeColors.h"

#include <QFileInfo>

WebView::WebView(QWidget* parent) : QTextBrowser(parent)
{
    setReadOnly(true);
    // The screen decides what a link does (anchorClicked).
    setOpenLinks(false);
    setOpenExternalLinks(false);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setAutoFillBackground(false);
    QPalette pal = palette();
    pal.setColor(QPalette::Base, Qt::transparent);
    pal.setColor(QPalette::Text, ThemeColors::text);
    pal.setColor(QPalette::Link, ThemeColors::yellow);
    setPalette(pal);
    setStyleSheet(QStringLiteral("QTextBrowser { background: transparent; border: none; }"));
}

void WebView::loadHTMLString(const QString& html, const QUrl& baseUrl)
{
    QUrl base = baseUrl;
    QStringList paths;
    if (base.isLocalFile()) {
        const QFileInfo info(base.toLocalFile());
        const QString folder = info.isDir() ? info.absoluteFilePath() : info.absolutePath();
        // A folder without its trailing slash would resolve "a.png" next to the folder, not in it.
        if (info.isDir() && !base.path().endsWith(QLatin1Char('/')))
            base = QUrl::fromLocalFile(folder + QLatin1Char('/'));
        paths << folder;
    }
    setSearchPaths(paths);
    document()->setBaseUrl(base);
    setHtml(html);
}
