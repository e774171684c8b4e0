/*
 * Stores titles, images and colours by control state and paints the button from them. The
 * per-state setters end in refresh(), which copies the current state's title and icon into the
 * QPushButton and asks for a new layout and a repaint; paintEvent() then looks the values up again
 * for the state of that moment. A state with no entry falls back to the normal one. Text set
 * directly on the QPushButton is taken over as the normal title before titles are read or changed.
 */
#include "platform/Button.h"

#include "platform/Bundle.h"
#include "platform/ThemeColors.h"

#include <QEvent>
#include <QIcon>
#include <QPainter>
#include <QStyleOptionButton>
#include <qdrawutil.h>

namespace {
// Lower bound for the height in both size hints; the width is left to the content.
constexpr int kTouchHeight = 44;
constexpr double kDisabledOpacity = 0.45;

int key(Button::State state)
{
    return int(state);
}

// A darker copy for the pressed look, kept inside the image's own shape.
QPixmap darkened(const QPixmap& source)
{
    // The copy shares its data with the source until the painter opens on it and detaches it, so a
    // pixmap held in the image cache is not darkened.
    QPixmap copy = source;
    QPainter p(&copy);
    // SourceAtop keeps the destination's alpha, so transparent pixels stay transparent. Black at
    // alpha 80 of 255 takes about 31 % off the brightness of opaque ones.
    p.setCompositionMode(QPainter::CompositionMode_SourceAtop);
    p.fillRect(copy.rect(), QColor(0, 0, 0, 80));
    return copy;
}

// Draws the image over the target with its caps at one scale (the largest that fits both ways),
// so the rounded ends keep their shape and only the middle stretches.
void drawSliced(QPainter& p, const QRect& target, const QPixmap& image, const QMargins& caps)
{
    const QSizeF size = image.deviceIndependentSize();
    if (size.isEmpty())
        return;
    // Caps are scaled twice, for the target and for the source in device pixels. An image of 100 x
    // 50 at pixel ratio 2 on a 300 x 60 target gets the scale min(1.2, 3) = 1.2, so a cap of 20
    // becomes 24 on the target and 40 in the source.
    const double scale = std::min(target.height() / size.height(), target.width() / size.width());
    const double ratio = image.devicePixelRatio();
    const auto scaled = [](const QMargins& m, double f) {
        return QMargins(qRound(m.left() * f), qRound(m.top() * f), qRound(m.right() * f),
                        qRound(m.bottom() * f));
    };
    qDrawBorderPixmap(&p, target, scaled(caps, scale), image, image.rect(), scaled(caps, ratio));
}
} // namespace

Button::Button(QWidget* parent) : QPushButton(parent)
{
    setCursor(Qt::PointingHandCursor);
    // Pressing and checking change the state without passing through a setter, so these signals
    // bring the text and icon up to date. Enabling and disabling arrive in changeEvent().
    connect(this, &QAbstractButton::pressed, this, &Button::refresh);
    connect(this, &QAbstractButton::released, this, &Button::refresh);
    connect(this, &QAbstractButton::toggled, this, &Button::refresh);
}

void Button::adoptPlainText() const
{
    // A layout (or plain QPushButton code) that set the text directly set the normal title.
    if (text() != m_shownText) {
        m_titles.insert(key(State::Normal), text());
        m_shownText = text();
    }
}

void Button::setTitle(const QString& title, State state)
{
    // Has to come before the insert: refresh() adopts too, and text left by a direct setText()
    // would then overwrite a normal title stored here.
    adoptPlainText();
    m_titles.insert(key(state), title);
    refresh();
}

QString Button::title(State state) const
{
    adoptPlainText();
    // Tells a state whose title was set to "", which shows no text, from one with no entry, which
    // takes the normal title.
    const auto it = m_titles.constFind(key(state));
    if (it != m_titles.constEnd())
        return it.value();
    return m_titles.value(key(State::Normal));
}

void Button::setBackgroundImage(const QString& imageName, State state)
{
    // Removing the entry, instead of storing an empty name, is what lets the state fall back to
    // the normal image.
    if (imageName.isEmpty() || !Bundle::main().hasImage(imageName))
        m_backgrounds.remove(key(state));
    else
        m_backgrounds.insert(key(state), imageName);
    refresh();
}

void Button::setBackgroundCapInsets(const QMargins& insets)
{
    m_capInsets = insets;
    update();
}

QString Button::backgroundImageName(State state) const
{
    return m_backgrounds.value(key(state), m_backgrounds.value(key(State::Normal)));
}

void Button::setImage(const QString& imageName, State state)
{
    if (imageName.isEmpty() || !Bundle::main().hasImage(imageName))
        m_images.remove(key(state));
    else
        m_images.insert(key(state), imageName);
    refresh();
}

QString Button::imageName(State state) const
{
    return m_images.value(key(state), m_images.value(key(State::Normal)));
}

void Button::setTitleColor(const QColor& color, State state)
{
    // Only valid colours are stored, so paintEvent() can tell from contains() whether a colour was
    // set.
    if (color.isValid())
        m_titleColors.insert(key(state), color);
    else
        m_titleColors.remove(key(state));
    refresh();
}

QColor Button::titleColor(State state) const
{
    return m_titleColors.value(key(state), m_titleColors.value(key(State::Normal)));
}

// The order of the tests decides when several hold: a checked button held down is Highlighted, and
// a disabled one is Disabled whether checked or not.
Button::State Button::currentState() const
{
    if (!isEnabled())
        return State::Disabled;
    if (isDown())
        return State::Highlighted;
    if (isChecked())
        return State::Selected;
    return State::Normal;
}

QPixmap Button::pixmapFor(const QHash<int, QString>& names, State state) const
{
    const QString name = names.value(key(state), names.value(key(State::Normal)));
    return name.isEmpty() ? QPixmap() : Bundle::main().image(name);
}

void Button::refresh()
{
    adoptPlainText();
    const QString shown = title(currentState());
    if (text() != shown) {
        // Without this record the next adoptPlainText() would take a title shown for another
        // state, say "Pause" for Selected, as the normal one.
        m_shownText = shown;
        QPushButton::setText(shown);
    }
    // Without a background image the style draws the button, icon included.
    const QPixmap icon = pixmapFor(m_images, currentState());
    if (icon.isNull()) {
        setIcon(QIcon());
    } else {
        setIcon(QIcon(icon));
        // The style draws an icon within iconSize(), so the image's own size is set to keep it
        // from shrinking to the default.
        setIconSize(icon.deviceIndependentSize().toSize());
    }
    updateGeometry();
    update();
}

QSize Button::sizeHint() const
{
    QSize hint = QPushButton::sizeHint();
    // The normal background counts in every state, so a larger pressed image does not change the
    // hint.
    const QPixmap bg = pixmapFor(m_backgrounds, State::Normal);
    if (!bg.isNull())
        hint = hint.expandedTo(bg.deviceIndependentSize().toSize());
    return {hint.width(), std::max(hint.height(), kTouchHeight)};
}

QSize Button::minimumSizeHint() const
{
    const QSize hint = QPushButton::minimumSizeHint();
    return {hint.width(), std::max(hint.height(), kTouchHeight)};
}

void Button::changeEvent(QEvent* event)
{
    QPushButton::changeEvent(event);
    if (event->type() == QEvent::EnabledChange)
        refresh();
}

void Button::paintEvent(QPaintEvent* event)
{
    const State state = currentState();
    QPixmap background = pixmapFor(m_backgrounds, state);
    // The normal colour counts for the other states because titleColor() falls back to it. With
    // neither a colour nor an image, the style paints the whole button.
    const bool ownColor = m_titleColors.contains(key(state)) || m_titleColors.contains(key(State::Normal));
    if (background.isNull() && !ownColor) {
        QPushButton::paintEvent(event);
        return;
    }

    QPainter p(this);
    p.setRenderHints(QPainter::SmoothPixmapTransform | QPainter::Antialiasing | QPainter::TextAntialiasing);
    // States without an image of their own dim or darken the normal one, so a press shows.
    const bool dim = state == State::Disabled && !m_backgrounds.contains(key(State::Disabled));
    if (dim)
        p.setOpacity(kDisabledOpacity);

    if (!background.isNull()) {
        if (state == State::Highlighted && !m_backgrounds.contains(key(State::Highlighted)))
            background = darkened(background);
        // With no caps the whole image is stretched over the button, whatever its proportions.
        if (m_capInsets.isNull())
            p.drawPixmap(rect(), background);
        else
            drawSliced(p, rect(), background, m_capInsets);
    } else {
        // A title colour without an image: the style draws the button with text and icon taken
        // out, since both are drawn below.
        QStyleOptionButton option;
        initStyleOption(&option);
        option.text.clear();
        option.icon = QIcon();
        style()->drawControl(QStyle::CE_PushButton, &option, &p, this);
    }

    const QString shown = title(state);
    const QPixmap icon = pixmapFor(m_images, state);
    QRect textRect = rect().adjusted(4, 0, -4, 0);
    if (!icon.isNull()) {
        QSizeF iconSize = icon.deviceIndependentSize();
        // Beside a title the icon has to fit a square of the button's height; alone it may fill
        // the button. Larger icons shrink in proportion, smaller ones keep their size.
        const QSizeF room = shown.isEmpty() ? QSizeF(rect().size()) : QSizeF(height(), height());
        if (iconSize.width() > room.width() || iconSize.height() > room.height())
            iconSize.scale(room, Qt::KeepAspectRatio);
        // Icon and title are centred as one group, with 6 added to the text width. In a button 200
        // wide, an icon of 24 and a title of 70 give textWidth 76 and left 50, so the text box
        // starts at 74 + 6 = 80.
        const int textWidth = shown.isEmpty() ? 0 : fontMetrics().horizontalAdvance(shown) + 6;
        const double left = (width() - iconSize.width() - textWidth) / 2.0;
        const QRectF iconRect(left, (height() - iconSize.height()) / 2.0, iconSize.width(),
                              iconSize.height());
        p.drawPixmap(iconRect.toRect(), icon);
        textRect.setLeft(int(iconRect.right()) + 6);
        textRect.setWidth(textWidth);
    }
    if (!shown.isEmpty()) {
        QColor color = titleColor(state);
        if (!color.isValid())
            color = background.isNull() ? palette().color(QPalette::ButtonText) : QColor(Qt::white);
        p.setPen(color);
        p.setFont(font());
        p.drawText(textRect, Qt::AlignCenter | Qt::TextWordWrap, shown);
    }
    // The art has no focused look: once the keyboard moves focus, a ring shows which button
    // Space or Return will press. A mouse click leaves the art as it is.
    if (hasFocus() && window()->testAttribute(Qt::WA_KeyboardFocusChange)) {
        p.setOpacity(1.0);
        p.setPen(QPen(ThemeColors::text, 2));
        p.setBrush(Qt::NoBrush);
        // The pen is 2 wide and centred on the path, so an inset of 1 keeps the whole stroke
        // inside the widget.
        p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 6, 6);
    }
}
