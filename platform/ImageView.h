#pragma once
#include <QHash>
#include <QList>
#include <QPixmap>
#include <QWidget>
#include <memory>

class Timer;

// Shows an image scaled to fit (aspect kept, centred), or cycles through animation frames:
// each frame shows for duration / count seconds, repeatCount 0 repeats without end. With
// aspectFill the image covers the whole view instead, cut at its edges and at the rounded corners
// of a "cornerRadius" property, as a banner would.
class ImageView : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString imageName READ imageName WRITE setImageName)
    Q_PROPERTY(bool aspectFill READ aspectFill WRITE setAspectFill)
public:
    explicit ImageView(QWidget* parent = nullptr);
    ~ImageView() override;

    void setImage(const QPixmap& image);
    void setImageName(const QString& bundleImageName); // a missing image shows nothing
    QString imageName() const { return m_imageName; }
    QPixmap image() const { return m_image; }
    void setAspectFill(bool fill);
    bool aspectFill() const { return m_aspectFill; }

    void setAnimationImages(const QList<QPixmap>& frames);
    QList<QPixmap> animationImages() const { return m_frames; }
    void setAnimationDuration(double seconds) { m_duration = seconds; }
    double animationDuration() const { return m_duration; }
    void setAnimationRepeatCount(int count) { m_repeatCount = count; }
    void startAnimating();
    void stopAnimating();
    bool isAnimating() const { return m_animating; }
    int currentFrame() const { return m_frame; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void nextFrame();
    QPixmap m_image;
    // Each picture scaled to the view once, not on every repaint: by the source's cache key, for
    // one target size.
    QHash<qint64, QPixmap> m_scaled;
    QSize m_scaledFor;
    QString m_imageName;
    QList<QPixmap> m_frames;
    double m_duration = 0;
    int m_repeatCount = 0;
    bool m_animating = false;
    bool m_aspectFill = false;
    int m_frame = 0;
    int m_cycles = 0;
    std::shared_ptr<Timer> m_timer;
};
