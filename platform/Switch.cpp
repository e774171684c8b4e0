/*
 * Paints an on/off switch whose knob slides between its ends, on top of a checkable button that
 * holds the actual state. A click or setOn() changes the checked state first; slideKnob() then
 * reads it and animates a position from 0 (off) to 1 (on), which painting turns into knob place
 * and track colour. Only a user's click emits valueChanged.
 */
#include "platform/Switch.h"

#include "platform/ThemeColors.h"
#include "platform/View.h"

#include <QPainter>
#include <QPainterPath>

namespace {
constexpr double kSlideSeconds = 0.2;
}

Switch::Switch(QWidget* parent) : QAbstractButton(parent)
{
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // clicked is the user's flip (mouse or keyboard); setChecked from code does not emit it.
    connect(this, &QAbstractButton::clicked, this, [this](bool on) {
        slideKnob(true);
        Q_EMIT valueChanged(on);
    });
}

// The running animation's callbacks use this object, so it must not outlive the switch.
Switch::~Switch()
{
    if (m_animation)
        Animation::cancel(m_animation);
}

void Switch::setOn(bool on, bool animated)
{
    // Without this check an unchanged switch would slide again, as slideKnob() assumes a resting
    // knob starts at the opposite end.
    if (on == isChecked())
        return;
    setChecked(on);
    slideKnob(animated);
}

void Switch::slideKnob(bool animated)
{
    const bool sliding = m_animation != 0;
    if (sliding) {
        const quint64 running = m_animation;
        // Cleared before the cancel, so the switch already counts as at rest whatever the cancel
        // sets off.
        m_animation = 0;
        Animation::cancel(running);
    }
    const double target = isChecked() ? 1.0 : 0.0;
    // Turned off while at 0.4 on its way to on, the knob runs from 0.4 to 0; a resting one would
    // start from 1.
    const double from = sliding ? m_knob : 1.0 - target; // a second flip turns back from where it is
    if (!animated || !isVisible()) {
        m_knob = target;
        update();
        return;
    }
    m_animation = Animation::run(
        this, kSlideSeconds,
        [this, from, target](double t) {
            m_knob = from + (target - from) * t;
            update();
        },
        [this, target](bool finished) {
            // A slide that did not finish changes nothing here, so it cannot clear the id of the
            // slide that replaced it.
            if (finished) {
                m_animation = 0;
                m_knob = target;
                update();
            }
        });
}

QSize Switch::sizeHint() const
{
    return {51, 31};
}

// Blends linearly from a (t = 0) to b (t = 1); alpha is not carried over, so the result is opaque.
static QColor mix(const QColor& a, const QColor& b, double t)
{
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t),
                            float(a.greenF() + (b.greenF() - a.greenF()) * t),
                            float(a.blueF() + (b.blueF() - a.blueF()) * t));
}

void Switch::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (!isEnabled())
        p.setOpacity(0.45);

    // The pill keeps the switch's proportions, centred in whatever room the layout gives it.
    QSizeF pill(51, 31);
    // In a 102 by 40 widget the pill becomes about 65.8 by 40, starting 18.1 from the left.
    pill.scale(QSizeF(size()), Qt::KeepAspectRatio);
    const QRectF track(QPointF((width() - pill.width()) / 2.0, (height() - pill.height()) / 2.0), pill);
    const double radius = track.height() / 2.0;

    // Between slides the knob follows the checked state, however it was set (layout, code, click).
    const double at = m_animation ? m_knob : (isChecked() ? 1.0 : 0.0);
    const QColor off(0x3A, 0x3A, 0x44);
    p.setPen(Qt::NoPen);
    p.setBrush(mix(off, ThemeColors::yellow, at));
    p.drawRoundedRect(track, radius, radius);

    const double inset = track.height() * 0.065;
    const double knobSize = track.height() - 2 * inset;
    // At 51 by 31 the inset is about 2 and the knob about 27 wide, which leaves 20 of travel: left
    // goes from about 2 to 22, with equal gaps at both ends.
    const double left = track.left() + inset + (track.width() - knobSize - 2 * inset) * at;
    const QRectF knob(left, track.top() + inset, knobSize, knobSize);
    // A faint shadow one pixel lower, painted first so that the knob covers all but its lower
    // edge.
    p.setBrush(QColor(0, 0, 0, 60));
    p.drawEllipse(knob.translated(0, 1));
    p.setBrush(Qt::white);
    p.drawEllipse(knob);

    if (hasFocus()) {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(ThemeColors::yellowLight, 1.5));
        p.drawRoundedRect(track.adjusted(-1.5, -1.5, 1.5, 1.5), radius + 1.5, radius + 1.5);
    }
}
