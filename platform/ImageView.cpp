/*
 * Draws a still picture or a running frame animation, scaled to the widget. The setters change
 * state and ask for a repaint, while a repeating Timer calls nextFrame() to move m_frame on.
 * paintEvent() picks the frame or the still image, works out its target rectangle and takes a
 * scaled copy from m_scaled. Frames must be set before startAnimating(), which does nothing
 * without them, and stopping brings the still image back.
 */
#include "platform/ImageView.h"

#include "platform/Bundle.h"
#include "platform/RunLoop.h"

#include <QPainter>
#include <QStyleOption>
#include <QTransform>

namespace {
// With no duration set, frames run at 30 a second.
constexpr double kDefaultFrameSeconds = 1.0 / 30.0;
} // namespace

ImageView::ImageView(QWidget* parent) : QWidget(parent) {}

ImageView::~ImageView()
{
    if (m_timer)
        m_timer->invalidate();
}

void ImageView::setImage(const QPixmap& image)
{
    m_image = image;
    m_scaled.clear();
    // A pixmap given directly has no bundle name, so a name left from an earlier picture must not
    // be reported.
    m_imageName.clear();
    update();
}

void ImageView::setImageName(const QString& bundleImageName)
{
    m_image = bundleImageName.isEmpty() ? QPixmap() : Bundle::main().image(bundleImageName);
    m_scaled.clear();
    // The name is kept only when an image was found, so imageName() reads back empty for a missing
    // one.
    m_imageName = m_image.isNull() ? QString() : bundleImageName;
    update();
}

void ImageView::setAnimationImages(const QList<QPixmap>& frames)
{
    m_frames = frames;
    m_scaled.clear();
    // A shorter list set during a run may leave m_frame past its end, so it starts over at 0.
    if (m_frames.isEmpty())
        stopAnimating();
    else if (m_frame >= m_frames.size())
        m_frame = 0;
    update();
}

void ImageView::startAnimating()
{
    if (m_frames.isEmpty() || m_animating)
        return;
    m_animating = true;
    m_frame = 0;
    m_cycles = 0;
    // The duration covers one whole cycle: 2 seconds with 8 frames gives a step of 0.25 seconds.
    const double step = m_duration > 0 ? m_duration / m_frames.size() : kDefaultFrameSeconds;
    // The timer may outlive this view inside the run loop's queue: it only ever sees a live view,
    // because the destructor invalidates it.
    m_timer = Timer::scheduledTimer(step, true, [this] { nextFrame(); });
    update();
}

void ImageView::stopAnimating()
{
    if (m_timer) {
        m_timer->invalidate();
        m_timer.reset();
    }
    m_animating = false;
    m_frame = 0;
    m_cycles = 0;
    update();
}

void ImageView::nextFrame()
{
    if (m_frames.isEmpty()) {
        stopAnimating();
        return;
    }
    // With 3 frames and a repeat count of 2, the third tick ends cycle 1 and returns to frame 0,
    // and the sixth ends cycle 2 and stops.
    ++m_frame;
    if (m_frame >= m_frames.size()) {
        ++m_cycles;
        if (m_repeatCount > 0 && m_cycles >= m_repeatCount) {
            stopAnimating();
            return;
        }
        m_frame = 0;
    }
    update();
}

QSize ImageView::sizeHint() const
{
    const QPixmap& shown = m_image.isNull() && !m_frames.isEmpty() ? m_frames.first() : m_image;
    return shown.isNull() ? QSize(100, 100) : shown.deviceIndependentSize().toSize();
}

void ImageView::setAspectFill(bool fill)
{
    m_aspectFill = fill;
    update();
}

void ImageView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // A background set by style sheet (View::setBackgroundColor) draws under the picture.
    QStyleOption option;
    option.initFrom(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &p, this);

    const QPixmap& shown = m_animating && m_frame < m_frames.size() ? m_frames.at(m_frame) : m_image;
    if (shown.isNull() || width() <= 0 || height() <= 0)
        return;
    QSizeF size = shown.deviceIndependentSize();
    // A 200x100 picture in a 100x100 view becomes 100x50 when fitted, with its top at 25, and
    // stays 200x100 when filling, with its left at -50.
    size.scale(QSizeF(this->size()), m_aspectFill ? Qt::KeepAspectRatioByExpanding : Qt::KeepAspectRatio);

    const QRectF target(QPointF((width() - size.width()) / 2.0, (height() - size.height()) / 2.0), size);
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = (target.size() * ratio).toSize();
    if (pixels.isEmpty())
        return;
    // The cached copies all have one size in device pixels, so a resize or a screen with another
    // pixel ratio makes them useless.
    if (pixels != m_scaledFor) {
        m_scaled.clear();
        m_scaledFor = pixels;
    }
    auto cached = m_scaled.constFind(shown.cacheKey());
    if (cached == m_scaled.constEnd()) {
        QPixmap scaled = shown.size() == pixels
                             ? shown
                             : shown.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        // Without the ratio the copy, already in device pixels, would be drawn too large on a
        // high-density screen.
        scaled.setDevicePixelRatio(ratio);
        cached = m_scaled.insert(shown.cacheKey(), scaled);
    }
    if (m_aspectFill) {
        // Painted as a texture through the rounded outline, so the corners stay smooth.
        QBrush texture(cached.value());
        // A texture brush starts at the widget's origin, so it is shifted to the target; a left of
        // -50 centres the overhang.
        texture.setTransform(QTransform::fromTranslate(target.left(), target.top()));
        const double radius = property("cornerRadius").toDouble();
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(texture);
        p.drawRoundedRect(QRectF(rect()), radius, radius);
        return;
    }
    p.drawPixmap(target.topLeft(), cached.value());
}
