#include "platform/TextView.h"

#include "platform/ThemeColors.h"

#include <QAbstractTextDocumentLayout>
#include <QEvent>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <cmath>
#include <memory>

TextView::TextView(QWidget* parent) : QTextEdit(parent)
{
    setReadOnly(true);
    setFrameShape(QFrame::NoFrame);
    setLineWrapMode(QTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTextInteractionFlags(Qt::TextSelectableByMouse);
    setFocusPolicy(Qt::NoFocus);
    // The screen's background shows through.
    viewport()->setAutoFillBackground(false);
    QPalette pal = palette();
    pal.setColor(QPalette::Base, Qt::transparent);
    pal.setColor(QPalette::Text, ThemeColors::text);
    setPalette(pal);
    setStyleSheet(QStringLiteral("QTextEdit { background: transparent; border: none; }"));
}

void TextView::setText(const QString& text)
{
    setPlainText(text);
    fitWholeLines();
}

QString TextView::text() const
{
    return toPlainText();
}

void TextView::setTextColor(const QColor& color)
{
    QPalette pal = palette();
    pal.setColor(QPalette::Text, color);
    setPalette(pal);
    // A rule of our own, so the app's style sheet cannot override the colour.
    static const QRegularExpression colorRule(QStringLiteral("(?<![-\\w])color\\s*:[^;}]*;?"));
    QString sheet = styleSheet();
    sheet.remove(colorRule);
    const QString rule = QStringLiteral(" color: rgba(%1, %2, %3, %4); }")
                             .arg(color.red())
                             .arg(color.green())
                             .arg(color.blue())
                             .arg(color.alpha());
    const int close = sheet.lastIndexOf(QLatin1Char('}'));
    if (close >= 0)
        sheet.replace(close, 1, rule);
    else
        sheet = QStringLiteral("QTextEdit {") + rule;
    setStyleSheet(sheet);
}

QSize TextView::sizeHint() const
{
    // A view capped in width asks for its whole cap, so a centred one is as wide as it may be.
    QSize hint = QTextEdit::sizeHint();
    if (maximumWidth() < QWIDGETSIZE_MAX)
        hint.setWidth(maximumWidth());
    return hint;
}

QSize TextView::sizeThatFits(const QSize& size) const
{
    // A copy, so measuring does not reflow what is on screen.
    std::unique_ptr<QTextDocument> doc(document()->clone());
    const int frame = 2 * frameWidth();
    const int width = std::max(1, size.width() - frame);
    doc->setTextWidth(width);
    const QSizeF needed = doc->documentLayout()->documentSize();
    return {size.width(), int(std::ceil(needed.height())) + frame};
}

void TextView::setEndsOnWholeLine(bool wholeLine)
{
    m_wholeLine = wholeLine;
    fitWholeLines();
}

int TextView::lineHeight() const
{
    return std::max(1, int(std::ceil(exactLineHeight())));
}

double TextView::exactLineHeight() const
{
    // The laid-out first line when there is one: it counts the leading as the layout does.
    const QTextBlock first = document()->firstBlock();
    if (const QTextLayout* layout = first.layout(); layout && layout->lineCount() > 0) {
        const double height = layout->lineAt(0).height();
        if (height > 0)
            return height;
    }
    return std::max(1.0, QFontMetricsF(document()->defaultFont()).lineSpacing());
}

void TextView::resizeEvent(QResizeEvent* event)
{
    QTextEdit::resizeEvent(event);
    fitWholeLines();
}

void TextView::changeEvent(QEvent* event)
{
    QTextEdit::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        fitWholeLines();
}

void TextView::fitWholeLines()
{
    if (!m_wholeLine) {
        setViewportMargins(0, 0, 0, 0);
        return;
    }
    // The room left under the last whole line becomes a margin below the viewport; the
    // document's own bottom margin would show the top of the next line.
    const double line = exactLineHeight();
    const double room = viewport()->height() + viewportMargins().bottom() - document()->documentMargin();
    const int spare = room > line ? int(std::floor(room - std::floor(room / line) * line)) : 0;
    setViewportMargins(0, 0, 0, spare);
    verticalScrollBar()->setSingleStep(lineHeight());
}
