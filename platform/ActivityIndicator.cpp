/*
 * Draws a ring of fading spokes and moves the bright one on by a step at each timer tick. The
 * timer pointer doubles as the running flag: starting sets it, stopping clears it, and painting
 * happens only while it is set.
 */
#include "platform/ActivityIndicator.h"

#include "platform/RunLoop.h"

#include <QPainter>
#include <QtMath>

namespace {
constexpr int kSpokes = 12;
}

ActivityIndicator::ActivityIndicator(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

ActivityIndicator::~ActivityIndicator()
{
    // The timer's callback captures this, so it must not fire once the widget is gone.
    if (m_timer)
        m_timer->invalidate();
}

void ActivityIndicator::startAnimating()
{
    if (m_timer)
        return;
    m_step = 0;
    // Twelve steps of 1/12 second make one turn per second.
    m_timer = Timer::scheduledTimer(1.0 / kSpokes, true, [this] {
        m_step = (m_step + 1) % kSpokes;
        update();
    });
    update();
}

void ActivityIndicator::stopAnimating()
{
    if (!m_timer)
        return;
    m_timer->invalidate();
    m_timer.reset();
    // This last repaint finds no timer and so clears the spokes.
    update();
}

void ActivityIndicator::paintEvent(QPaintEvent*)
{
    // A stopped indicator shows nothing, as the phone's does.
    if (!m_timer)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double side = std::min(width(), height());
    const double outer = side / 2.0;
    const double inner = outer * 0.45;
    const double thickness = std::max(2.0, side / 12.0);
    p.translate(width() / 2.0, height() / 2.0);
    for (int i = 0; i < kSpokes; ++i) {
        // The leading spoke is brightest; the ones behind it fade.
        const int age = (m_step - i + kSpokes) % kSpokes;
        QColor color(Qt::white);
        // Alpha runs from 1.0 at age 0 to 0.25 at age 11. With m_step 0, spoke 1 has age (0 - 1 +
        // 12) % 12 = 11 and is the faintest.
        color.setAlphaF(float(1.0 - 0.75 * age / (kSpokes - 1)));
        p.save();
        p.rotate(i * 360.0 / kSpokes);
        p.setPen(QPen(color, thickness, Qt::SolidLine, Qt::RoundCap));
        // The outer end is drawn in by half the pen width, so the round cap stays inside the
        // widget.
        p.drawLine(QPointF(0, -inner), QPointF(0, -outer + thickness / 2.0));
        p.restore();
    }
}
