#include "platform/multimedia/WavSoundEffect.h"

#include <QFile>
#include <QSoundEffect>
#include <QUrl>

WavSoundEffect::WavSoundEffect() : m_effect(std::make_unique<QSoundEffect>()) {}

WavSoundEffect::~WavSoundEffect() = default;

bool WavSoundEffect::isWavFile(const QString& path)
{
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = file.read(12);
    return head.size() == 12 && head.startsWith("RIFF") && head.mid(8, 4) == "WAVE";
}

bool WavSoundEffect::load(const QString& path)
{
    if (!isWavFile(path))
        return false;
    m_effect->setSource(QUrl::fromLocalFile(path));
    return true;
}

void WavSoundEffect::setPosition(double seconds)
{
    // QSoundEffect cannot seek; the screens only rewind to the start, which a stop does.
    if (seconds <= 0)
        m_effect->stop();
}

void WavSoundEffect::setVolume(double volume)
{
    m_effect->setVolume(float(qBound(0.0, volume, 1.0)));
}

void WavSoundEffect::play()
{
    m_effect->play();
}

void WavSoundEffect::stop()
{
    m_effect->stop();
}
