#include "platform/TextView.h"

#include "platform/ThemeColors.h"

#include <QAbstractTextDocumentLayout>
#include <QRegularExpression>
#include <QTextDocument>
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
