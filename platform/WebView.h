#pragma once
#include <QTextBrowser>
#include <QTextCharFormat>
#include <QUrl>

// Shows an HTML string; images and links resolve against the base URL. Text whose colour would
// not read on the view's background takes the theme's text colour (links the link colour). A
// click on a web or mail link opens it in the user's browser or mail app (Services::urlOpener),
// never inside the view.
class WebView : public QTextBrowser
{
    Q_OBJECT
public:
    explicit WebView(QWidget* parent = nullptr);
    void loadHTMLString(const QString& html, const QUrl& baseUrl);

    // Merged into every heading (h1 to h6) of this and later documents, so a page's HTML
    // headings can share the look of the headings around it.
    void setHeadingFormat(const QTextCharFormat& format);

    // The WCAG contrast ratio of two colours, 1 (none) to 21 (black on white).
    static double contrastRatio(const QColor& a, const QColor& b);

private:
    void openLink(const QUrl& link);
    void makeLegible();
    void formatHeadings();

    QTextCharFormat m_headingFormat;
};
