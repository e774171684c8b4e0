#pragma once
#include <QTextBrowser>
#include <QUrl>

// Shows an HTML string; images and links resolve against the base URL.
class WebView : public QTextBrowser
{
    Q_OBJECT
public:
    explicit WebView(QWidget* parent = nullptr);
    void loadHTMLString(const QString& html, const QUrl& baseUrl);
};
