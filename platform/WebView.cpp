/*
 * Shows HTML on a transparent browser and adjusts the parsed document to suit the theme. Loading
 * sets the base URL and search paths, parses the text, then runs two passes over its fragments:
 * one replaces colours that contrast too little with what is behind them, the other merges the
 * stored heading format into the headings. The heading format outlives a document, so setting it
 * restyles the current one and later loads apply it again. Clicks are resolved against the same
 * base URL and handed to the application's URL opener.
 */
#include "platform/WebView.h"

#include "platform/Log.h"
#include "platform/Services.h"
#include "platform/ThemeColors.h"

#include <QFileInfo>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <cmath>

namespace {

// Below this a text is hard to read (WCAG's floor for large text).
const double kMinimumContrast = 3.0;

// Relative luminance as WCAG defines it: each sRGB channel is made linear, then weighted, giving 0
// for black and 1 for white.
double luminance(const QColor& c)
{
    auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

// Gradients, textures and translucent colours give an invalid QColor, which tells the caller to
// look at the next layer behind.
QColor solid(const QBrush& brush)
{
    return brush.style() == Qt::SolidPattern && brush.color().alpha() == 255 ? brush.color() : QColor();
}

} // namespace

WebView::WebView(QWidget* parent) : QTextBrowser(parent)
{
    setReadOnly(true);
    // Links leave the app: the view itself never follows one.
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
    // A browser's "medium": headings and unsized text scale from it as they would on the web.
    QFont medium = font();
    medium.setPixelSize(16);
    setFont(medium);
    // The signal is still emitted with link opening turned off, so this connection is what makes a
    // click do something.
    connect(this, &QTextBrowser::anchorClicked, this, &WebView::openLink);
}

void WebView::loadHTMLString(const QString& html, const QUrl& baseUrl)
{
    QUrl base = baseUrl;
    QStringList paths;
    // A base that is not a local file leaves the search paths empty. A local page such as
    // /docs/page.html gives /docs, while a folder is used itself.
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
    // Colours come first, so a colour in the heading format has the last word and is not tested
    // for contrast.
    makeLegible();
    formatHeadings();
}

void WebView::setHeadingFormat(const QTextCharFormat& format)
{
    // An empty format changes nothing in the current document, since formatHeadings() returns
    // early for it.
    m_headingFormat = format;
    formatHeadings();
}

void WebView::formatHeadings()
{
    if (m_headingFormat.isEmpty())
        return;
    QTextDocument* doc = document();
    QTextCursor cursor(doc);
    // The edit block groups the changes, so the document is not laid out again after each
    // fragment.
    cursor.beginEditBlock();
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        if (block.blockFormat().headingLevel() <= 0)
            continue;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid())
                continue;
            QTextCharFormat format = fragment.charFormat();
            // A size given here replaces the heading's own, which would otherwise win.
            if (m_headingFormat.hasProperty(QTextFormat::FontPixelSize) ||
                m_headingFormat.hasProperty(QTextFormat::FontPointSize)) {
                format.clearProperty(QTextFormat::FontPixelSize);
                format.clearProperty(QTextFormat::FontPointSize);
                format.clearProperty(QTextFormat::FontSizeAdjustment);
            }
            format.merge(m_headingFormat);
            cursor.setPosition(fragment.position());
            cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            // Set rather than merged: a merge only adds or overrides properties, so the sizes
            // cleared above would survive it.
            cursor.setCharFormat(format);
        }
    }
    cursor.endEditBlock();
    doc->setModified(false);
}

double WebView::contrastRatio(const QColor& a, const QColor& b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    // Taking the larger luminance first makes the order of the arguments irrelevant. Black and
    // white give (1 + 0.05) / (0 + 0.05) = 21.
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

// Tests each text fragment against the nearest opaque background, looking at the fragment's own,
// then its block's, then the page's. Fragments that reach the minimum keep the colours the
// document gave them.
void WebView::makeLegible()
{
    QTextDocument* doc = document();
    // The view is transparent over the dark theme unless the document paints a background.
    QColor page = solid(doc->rootFrame()->frameFormat().background());
    if (!page.isValid())
        page = ThemeColors::background;

    QTextCursor cursor(doc);
    cursor.beginEditBlock();
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        QColor behindBlock = solid(block.blockFormat().background());
        if (!behindBlock.isValid())
            behindBlock = page;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid())
                continue;
            const QTextCharFormat format = fragment.charFormat();
            QColor behind = solid(format.background());
            if (!behind.isValid())
                behind = behindBlock;
            // An anchor without an address is only a jump target, so it counts as ordinary text
            // and not as a link.
            const bool link = format.isAnchor() && !format.anchorHref().isEmpty();
            const QColor fallback = link ? palette().color(QPalette::Link) : palette().color(QPalette::Text);
            const QColor shown =
                format.hasProperty(QTextFormat::ForegroundBrush) ? format.foreground().color() : fallback;
            if (contrastRatio(shown, behind) >= kMinimumContrast)
                continue;
            // The theme's colour, or on a light paper of the document's own, the dark one.
            QColor readable = fallback;
            // Near luminance 0.18 black and white contrast about equally: 0.23 / 0.05 = 4.6
            // against 1.05 / 0.23 = 4.57. Lighter backgrounds therefore take the dark text and the
            // others the light one.
            if (contrastRatio(readable, behind) < kMinimumContrast)
                readable =
                    luminance(behind) > 0.18 ? QColor(ThemeColors::darkText) : QColor(ThemeColors::text);
            QTextCharFormat fix;
            fix.setForeground(readable);
            cursor.setPosition(fragment.position());
            cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            // Merging a format that holds only the foreground keeps the fragment's font, link and
            // background.
            cursor.mergeCharFormat(fix);
        }
    }
    cursor.endEditBlock();
    doc->setModified(false);
}

void WebView::openLink(const QUrl& link)
{
    // Resolving comes before the scheme test, so a relative link on a local page becomes a file
    // URL and is refused, while on an https page it opens.
    const QUrl url = document()->baseUrl().resolved(link);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https") &&
                           scheme != QLatin1String("mailto"))) {
        Log::write(QStringLiteral("Link not opened: ") + link.toString());
        return;
    }
    // Without a registered opener the click does nothing.
    if (const auto opener = Services::get().urlOpener)
        opener->open(url, {});
}
