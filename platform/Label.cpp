/*
 * Extends QLabel with a text colour that holds against the app's style sheet, font names mapped to
 * weights of the desktop font, and text that shrinks to its width. The colour is written to the
 * palette, a property and the label's own sheet. Shrinking is worked out in fittedFont() at each
 * paint and leaves font() as it was, so the text grows back when the label gets wider.
 */
#include "platform/Label.h"

#include "platform/ThemeColors.h"

#include <QFontDatabase>
#include <QPainter>
#include <QRegularExpression>
#include <QStyle>
#include <cmath>

// The default colour goes to the palette only; m_textColor stays invalid, so textColor() reads the
// palette until a colour is set.
Label::Label(QWidget* parent) : QLabel(parent)
{
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, ThemeColors::text);
    setPalette(pal);
}

void Label::setTextColor(const QColor& color)
{
    m_textColor = color;
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, color);
    pal.setColor(QPalette::Text, color);
    setPalette(pal);

    // View's looks (background, corner radius) rewrite the sheet from these properties; keep ours among them.
    setProperty("midlineTextColor", color.isValid() ? QVariant::fromValue(color) : QVariant());

    // The app's global style sheet would win over the palette; a rule of our own wins over it.
    // Other rules the layout set (background, border) stay.
    static const QRegularExpression colorRule(QStringLiteral("(?<![-\\w])color\\s*:[^;}]*;?"));
    // The lookbehind spares names that merely end in "color": from "background-color: red; color:
    // blue;" only the second declaration goes. Removing the old rule keeps repeated calls from
    // piling up rules.
    QString sheet = styleSheet();
    sheet.remove(colorRule);
    sheet = sheet.trimmed();
    if (!sheet.isEmpty() && !sheet.endsWith(QLatin1Char(';')) && !sheet.endsWith(QLatin1Char('}')))
        sheet += QLatin1Char(';');
    const QString rule = QStringLiteral("color: rgba(%1, %2, %3, %4);")
                             .arg(color.red())
                             .arg(color.green())
                             .arg(color.blue())
                             .arg(color.alpha());
    setStyleSheet(sheet.isEmpty() ? rule : sheet + QLatin1Char(' ') + rule);
}

QColor Label::textColor() const
{
    return m_textColor.isValid() ? m_textColor : palette().color(foregroundRole());
}

void Label::setFontName(const QString& family, double pointSize)
{
    // The layouts name the phone's fonts; the desktop has its own sans-serif, so keep only the weight.
    QFont f = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    f.setStyleHint(QFont::SansSerif);
    const QString name = family.toLower();
    QFont::Weight weight = QFont::Normal;
    // "ultralight" also contains "light", so it has to be tested first.
    // "HelveticaNeue-LightItalic" gives Light here and italic below; a name with none of these
    // words stays Normal.
    if (name.contains(QLatin1String("ultralight")) || name.contains(QLatin1String("thin")))
        weight = QFont::ExtraLight;
    else if (name.contains(QLatin1String("light")))
        weight = QFont::Light;
    else if (name.contains(QLatin1String("medium")))
        weight = QFont::Medium;
    else if (name.contains(QLatin1String("bold")) || name.contains(QLatin1String("heavy")))
        weight = QFont::Bold;
    f.setWeight(weight);
    f.setItalic(name.contains(QLatin1String("italic")) || name.contains(QLatin1String("oblique")));
    // The size is taken as pixels, rounded to the nearest whole one (12.6 gives 13) and kept at 1
    // or more, since QFont refuses a pixel size of 0.
    f.setPixelSize(std::max(1, int(std::lround(pointSize))));
    setFont(f);
}

void Label::setAdjustsFontSizeToFitWidth(bool adjusts)
{
    m_adjustsFontSize = adjusts;
    update();
}

QFont Label::fittedFont() const
{
    QFont f = font();
    if (!m_adjustsFontSize || wordWrap() || textFormat() == Qt::RichText || text().isEmpty())
        return f;
    // An indent of -1, QLabel's default, counts as 0 here.
    const int room = contentsRect().width() - 2 * margin() - 2 * std::max(0, indent());
    const double needed = QFontMetricsF(f).horizontalAdvance(text());
    if (room <= 0 || needed <= room)
        return f;
    // pixelSize() is -1 for a font set in points, so the fitting works in whichever unit the font
    // uses.
    const double size = f.pixelSize() > 0 ? f.pixelSize() : f.pointSizeF();
    // At size 20 a text 200 wide in a room of 150 gets floor(20 * 150 / 200) = 15. In a room of 80
    // it would get 8, but half the size, 10, is the floor.
    const double fitted = std::max(size / 2.0, std::floor(size * room / needed));
    if (f.pixelSize() > 0)
        f.setPixelSize(int(fitted));
    else
        f.setPointSizeF(fitted);
    return f;
}

void Label::paintEvent(QPaintEvent* event)
{
    const QFont fitted = fittedFont();
    // QLabel does the painting unless the font really shrank; a label showing a pixmap has no text
    // to fit.
    if (fitted == font() || !pixmap().isNull()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter p(this);
    p.setFont(fitted);
    const QRect room = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    style()->drawItemText(&p, room, int(QStyle::visualAlignment(layoutDirection(), alignment())), palette(),
                          isEnabled(), text(), foregroundRole());
}

QSize Label::minimumSizeHint() const
{
    // A text that shrinks to fit asks no width of the layout.
    const QSize hint = QLabel::minimumSizeHint();
    // Width 0 lets a layout squeeze the label below its text's width, which is when fittedFont()
    // starts to shrink it.
    if (m_adjustsFontSize && !wordWrap())
        return {0, hint.height()};
    return hint;
}
