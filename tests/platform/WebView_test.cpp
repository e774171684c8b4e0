/*
 * Loads HTML into a WebView and checks the result at three levels: the formats in its
 * QTextDocument, the pixels it draws, and the addresses that a click hands to the fake URL opener.
 * The helper runs() flattens the document into text runs with their effective colours, and find()
 * picks one of them by its text. The fixture shows a fresh view for each test, because clicks and
 * line heights need a laid-out widget. Opened links are read from fakes.urls, so no browser or
 * mail program is started.
 */
#include "platform/RunLoop.h"
#include "platform/ThemeColors.h"
#include "platform/WebView.h"
#include "tests/support/TestEnvironment.h"

#include <QDir>
#include <QImage>
#include <QTest>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextLayout>

namespace {

// The tips page's document: black text on a transparent body, a heading and five paragraphs.
QString tipsDocument()
{
    const QStringList pieces = {
        QStringLiteral("<html>"),
        QStringLiteral(
            "<body style=\"font:Arial; font-size:16px; color:#000000; backgroung-color:transparent\">"),
        QStringLiteral(
            "<p style=\"line-height:20px; text-align:justify\"><h4 style=\"text-decoration:underline\">"
            "Get more out of every session</h4></p>"),
        QStringLiteral("<p><b>Brace your core.</b> Draw your navel towards your spine.</p>"),
        QStringLiteral(
            "<p>Breathe out on the effort, <a href=\"https://midline.example.org/tips\">more tips</a>.</p>"),
        QStringLiteral("<p><span style=\"color:#F5C518\">Control</span> beats speed.</p>"),
        QStringLiteral(
            "<p style=\"background-color:#FFFFFF; color:#000000\">Dark on its own light paper.</p>"),
        QStringLiteral("<p>Rest to grow stronger.</p>"),
        QStringLiteral("</body>"),
        QStringLiteral("</html>"),
    };
    // The tab between the pieces is white space between tags, which the loaded page has to
    // tolerate without stray text runs getting unreadable colours.
    return pieces.join(QLatin1Char('\t'));
}

struct TextRun
{
    QString text;
    QColor color;
    QColor background;
    bool underlined;
    bool bold;
};

// Walks each block and each fragment in it, a fragment being a stretch of text with one character
// format. A paragraph with a bold start therefore gives at least two runs. A fragment without a
// foreground of its own reports black, the colour of an empty brush, so text that was left
// uncoloured shows up as dark.
QList<TextRun> runs(const QTextDocument& doc)
{
    QList<TextRun> out;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            const QTextCharFormat format = f.charFormat();
            // Only a solid brush counts as paper. An unset brush also answers color() with black,
            // which would be mistaken for a real background, so the theme's background stands in
            // for it.
            QColor behind = block.blockFormat().background().style() == Qt::SolidPattern
                                ? block.blockFormat().background().color()
                                : QColor(ThemeColors::background);
            out.append({f.text(), format.foreground().color(), behind, format.fontUnderline(),
                        format.fontWeight() >= QFont::Bold});
        }
    }
    return out;
}

// Returns the first run containing the text, or null. The text must lie within a single run, and
// the pointer is good only as long as the list it points into, which is why callers keep the list
// in a local.
const TextRun* find(const QList<TextRun>& all, const QString& text)
{
    for (const TextRun& r : all)
        if (r.text.contains(text))
            return &r;
    return nullptr;
}

class WebViewTest : public TestEnvironment
{
protected:
    void SetUp() override
    {
        TestEnvironment::SetUp();
        // Created after the base SetUp and destroyed before the base TearDown, so the view lives
        // entirely inside the environment.
        web = std::make_unique<WebView>();
        web->resize(390, 600);
        web->show();
    }
    void TearDown() override
    {
        web.reset();
        TestEnvironment::TearDown();
    }
    // Clicks the middle of the first character of `text`.
    void click(const QString& text)
    {
        const int at = web->document()->find(text).selectionStart();
        // A failed search gives a null cursor, whose selection starts at -1. The assertion leaves
        // only this helper, so the calling test goes on to its own checks.
        ASSERT_GE(at, 0) << text.toStdString();
        QTextCursor cursor(web->document());
        cursor.setPosition(at + 1);
        // The caret after the first character stands on that character's right edge, so two pixels
        // to the left is inside it. cursorRect() uses viewport coordinates, hence the click goes
        // to the viewport and not to the view.
        const QPoint point = web->cursorRect(cursor).center() - QPoint(2, 0);
        QTest::mouseClick(web->viewport(), Qt::LeftButton, {}, point);
    }
    std::unique_ptr<WebView> web;
};

TEST_F(WebViewTest, DarkTextOfADocumentReadsOnTheDarkTheme)
{
    web->loadHTMLString(tipsDocument(), QUrl(QString()));
    const QList<TextRun> all = runs(*web->document());
    ASSERT_FALSE(all.isEmpty());
    for (const TextRun& r : all) {
        SCOPED_TRACE(r.text.toStdString());
        // Each run is judged against the paper it lies on, so black passes on the white paragraph
        // and would fail on the dark theme.
        EXPECT_GE(WebView::contrastRatio(r.color, r.background), 3.0);
    }
    // Colours that already read, and text on a light paper of its own, keep theirs.
    ASSERT_NE(find(all, QStringLiteral("Control")), nullptr);
    EXPECT_EQ(find(all, QStringLiteral("Control"))->color, QColor(0xF5, 0xC5, 0x18));
    ASSERT_NE(find(all, QStringLiteral("light paper")), nullptr);
    EXPECT_EQ(find(all, QStringLiteral("light paper"))->color, QColor(Qt::black));
    // The rest of the document's styling stays.
    ASSERT_NE(find(all, QStringLiteral("Get more")), nullptr);
    EXPECT_TRUE(find(all, QStringLiteral("Get more"))->underlined);
    EXPECT_TRUE(find(all, QStringLiteral("Get more"))->bold);
    EXPECT_TRUE(find(all, QStringLiteral("Brace your core."))->bold);
    EXPECT_EQ(find(all, QStringLiteral("Rest to grow"))->color, QColor(ThemeColors::text));
    // Recolouring edits the document after loading, and that must not leave it marked as changed
    // by a user.
    EXPECT_FALSE(web->document()->isModified());
    // The heading is at least as large as the paragraphs below it, as in a browser.
    auto lineHeight = [this](const char* text) {
        const QTextBlock block = web->document()->find(QString::fromLatin1(text)).block();
        return block.layout() && block.layout()->lineCount() > 0 ? block.layout()->lineAt(0).height() : 0.0;
    };
    EXPECT_GT(lineHeight("Rest to grow"), 0.0);
    EXPECT_GE(lineHeight("Get more"), lineHeight("Rest to grow"));

    // What a person sees: light text on the dark window.
    QWidget page;
    page.setStyleSheet(QStringLiteral("background-color: #15151B;"));
    page.resize(390, 600);
    // Changing the parent hides the view; page.show() below brings it back together with the page.
    // At (0, 0) the view's rows can be looked up in the page's picture.
    web->setParent(&page);
    web->move(0, 0);
    page.show();
    const QImage shot = page.grab().toImage();
    // The picture is written only when the variable names a folder, so ordinary runs leave no file
    // behind.
    if (const QString shots = qEnvironmentVariable("MIDLINE_SHOTS"); !shots.isEmpty())
        shot.save(shots + QStringLiteral("/web-view-tips.png"));
    const QRect line = web->cursorRect(web->document()->find(QStringLiteral("Rest to grow")));
    // One light pixel among the paragraph's rows is enough: a glyph stroke above 200 on a
    // background this dark can only come from light text.
    int lightest = 0;
    for (int x = 0; x < 300; ++x)
        for (int y = line.top(); y <= line.bottom(); ++y)
            lightest = qMax(lightest, shot.pixelColor(x, y).lightness());
    EXPECT_GT(lightest, 200);
    // The page is on the stack and deletes its children when it goes. The view belongs to the
    // fixture's unique_ptr, so it must be detached first or it would be deleted twice.
    web->setParent(nullptr);
}

TEST_F(WebViewTest, AHeadingFormatReachesOnlyTheHeadingsOfEveryDocument)
{
    QTextCharFormat heading;
    heading.setForeground(ThemeColors::yellow);
    heading.setProperty(QTextFormat::FontPixelSize, 20);
    // Set before a document and before the next one: both take it.
    web->setHeadingFormat(heading);
    // The second pass loads a new document without setting the format again, which shows that the
    // view keeps it and applies it on each load.
    for (int load = 0; load < 2; ++load) {
        SCOPED_TRACE(load);
        web->loadHTMLString(tipsDocument(), QUrl(QString()));
        const QList<TextRun> all = runs(*web->document());
        ASSERT_NE(find(all, QStringLiteral("Get more")), nullptr);
        EXPECT_EQ(find(all, QStringLiteral("Get more"))->color, QColor(ThemeColors::yellow));
        EXPECT_TRUE(find(all, QStringLiteral("Get more"))->underlined); // the document's own styling stays
        EXPECT_EQ(find(all, QStringLiteral("Rest to grow"))->color, QColor(ThemeColors::text));
        EXPECT_EQ(find(all, QStringLiteral("Control"))->color, QColor(0xF5, 0xC5, 0x18));
        const QTextBlock block = web->document()->find(QStringLiteral("Get more")).block();
        EXPECT_EQ(block.begin().fragment().charFormat().intProperty(QTextFormat::FontPixelSize), 20);
        EXPECT_FALSE(web->document()->isModified());
    }
}

TEST_F(WebViewTest, ALinkOpensOutsideTheAppOnlyWhenItIsAWebOrMailLink)
{
    struct Case
    {
        const char* href;
        const char* opened; // nullptr: nothing opens
    };
    const Case cases[] = {
        {"https://midline.example.org/tips", "https://midline.example.org/tips"},
        {"http://example.org/a?b=c", "http://example.org/a?b=c"},
        {"mailto:feedback@midline.example.org", "mailto:feedback@midline.example.org"},
        {"tips.html", nullptr}, // relative, and the page has no base
        {"file:///etc/passwd", nullptr},
        {"javascript:alert(1)", nullptr},
        {"not a link at all", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.href);
        // The opener's list lasts for the whole test, so it is emptied before each case; otherwise
        // an earlier link would count for a later one.
        fakes.urls->opened.clear();
        // Escaping keeps the address inside its quotes. The separate first paragraph is what later
        // shows that the page was not replaced.
        const QString before = QStringLiteral("<p>Read the</p><p><a href=\"%1\">link here</a></p>")
                                   .arg(QString::fromUtf8(c.href).toHtmlEscaped());
        web->loadHTMLString(before, QUrl(QString()));
        click(QStringLiteral("link here"));
        // Runs whatever the click may have queued, so an empty list means that nothing opens, not
        // that it has yet to open.
        RunLoop::main().runPending();
        if (c.opened) {
            EXPECT_EQ(fakes.urls->opened, QList<QUrl>{QUrl(QString::fromUtf8(c.opened))});
        } else {
            EXPECT_TRUE(fakes.urls->opened.isEmpty());
        }
        // The view never follows the link itself.
        EXPECT_TRUE(web->toPlainText().contains(QStringLiteral("Read the")));
        EXPECT_TRUE(web->source().isEmpty());
    }
}

TEST_F(WebViewTest, ARelativeLinkResolvesAgainstTheBase)
{
    // The slash at the end of the base matters: by the URL rules the last segment after the final
    // slash is dropped, so without it "help" would vanish from the result.
    web->loadHTMLString(QStringLiteral("<a href=\"more/tips.html\">more</a>"),
                        QUrl(QStringLiteral("https://midline.example.org/help/")));
    click(QStringLiteral("more"));
    EXPECT_EQ(fakes.urls->opened,
              QList<QUrl>{QUrl(QStringLiteral("https://midline.example.org/help/more/tips.html"))});
}

TEST_F(WebViewTest, AWebViewFindsImagesBesideItsBaseAndOpensNoLinks)
{
    const QString folder = home() + QStringLiteral("/page");
    QDir().mkpath(folder);
    QImage picture(8, 8, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    picture.save(folder + QStringLiteral("/tip.png"));

    WebView web;
    // The base is the folder itself, without a slash at the end, and the image must still be
    // looked for inside it. This local view hides the fixture's member of the same name.
    web.loadHTMLString(
        QStringLiteral("<p>Tip</p><img src=\"tip.png\"><a href=\"https://example.org\">more</a>"),
        QUrl::fromLocalFile(folder));

    const QVariant image =
        web.document()->resource(QTextDocument::ImageResource, QUrl(QStringLiteral("tip.png")));
    EXPECT_TRUE(image.isValid());
    // With openLinks off, Qt's text browser reports a click but does not navigate, so the page
    // stays in place.
    EXPECT_FALSE(web.openLinks());
    EXPECT_FALSE(web.openExternalLinks());
    EXPECT_TRUE(web.toPlainText().contains(QStringLiteral("Tip")));
}

} // namespace
