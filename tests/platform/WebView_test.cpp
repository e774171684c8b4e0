#include "platform/WebView.h"
#include "tests/support/TestEnvironment.h"

#include <QImage>
#include <QTextDocument>

namespace {

using WebViewTest = TestEnvironment;

TEST_F(WebViewTest, AWebViewFindsImagesBesideItsBaseAndOpensNoLinks)
{
    const QString folder = home() + QStringLiteral("/page");
    QDir().mkpath(folder);
    QImage picture(8, 8, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    picture.save(folder + QStringLiteral("/tip.png"));

    WebView web;
    web.loadHTMLString(
        QStringLiteral("<p>Tip</p><img src=\"tip.png\"><a href=\"https://example.org\">more</a>"),
        QUrl::fromLocalFile(folder));

    const QVariant image =
        web.document()->resource(QTextDocument::ImageResource, QUrl(QStringLiteral("tip.png")));
    EXPECT_TRUE(image.isValid());
    EXPECT_FALSE(web.openLinks());
    EXPECT_FALSE(web.openExternalLinks());
    EXPECT_TRUE(web.toPlainText().contains(QStringLiteral("Tip")));
}

} // namespace
