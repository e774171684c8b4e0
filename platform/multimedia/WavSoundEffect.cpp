/*
 * Plays a WAV sound held in memory by letting a QAudioSink pull its samples from a QBuffer. load()
 * fills the buffer and sets the format, play() makes the sink on first use, and position and
 * volume are kept so that they apply to later plays too.
 */
#include "platform/multimedia/WavSoundEffect.h"

#include "platform/WavFile.h"

#include <QAudioSink>
#include <cmath>

namespace {

QAudioFormat::SampleFormat sampleFormatOf(WavSound::Sample sample)
{
    switch (sample) {
    case WavSound::Sample::UInt8:
        return QAudioFormat::UInt8;
    case WavSound::Sample::Int16:
        return QAudioFormat::Int16;
    case WavSound::Sample::Int32:
        return QAudioFormat::Int32;
    case WavSound::Sample::Float:
        return QAudioFormat::Float;
    }
    return QAudioFormat::Unknown;
}

} // namespace

WavSoundEffect::WavSoundEffect() = default;

WavSoundEffect::~WavSoundEffect()
{
    stop();
}

bool WavSoundEffect::load(const QString& path)
{
    std::optional<WavSound> sound = WavFile::load(path);
    // A failed load leaves the earlier sound in place.
    if (!sound)
        return false;
    // Closes the buffer, which setData() requires, and the sink goes because its format is fixed
    // when it is made.
    stop();
    m_sink.reset();
    m_format.setChannelCount(sound->channels);
    m_format.setSampleRate(sound->sampleRate);
    m_format.setSampleFormat(sampleFormatOf(sound->sample));
    m_samples = std::move(sound->data);
    m_buffer.setData(m_samples);
    m_startByte = 0;
    return true;
}

void WavSoundEffect::setPosition(double seconds)
{
    if (!m_format.isValid())
        return;
    // Whole frames keep the channels aligned: 0.5 seconds at 44100 Hz in 16-bit stereo is frame
    // 22050, byte 88200. A position past the end is held at the end.
    const qint64 frame = qint64(std::floor(std::max(0.0, seconds) * m_format.sampleRate()));
    m_startByte = std::min<qint64>(frame * m_format.bytesPerFrame(), m_samples.size());
    // A running sound jumps by starting again from the new byte.
    if (isPlaying())
        play();
}

void WavSoundEffect::setVolume(double volume)
{
    m_volume = qBound(0.0, volume, 1.0);
    if (m_sink)
        m_sink->setVolume(m_volume);
}

void WavSoundEffect::play()
{
    if (m_samples.isEmpty())
        return;
    if (!m_sink)
        m_sink = std::make_unique<QAudioSink>(m_format);
    m_sink->stop();
    m_buffer.close();
    m_buffer.open(QIODevice::ReadOnly);
    m_buffer.seek(m_startByte);
    m_sink->setVolume(m_volume);
    // Without an audio device the sink stays stopped: the sound is silent, nothing else changes.
    m_sink->start(&m_buffer);
}

void WavSoundEffect::stop()
{
    if (m_sink)
        m_sink->stop();
    m_buffer.close();
}

bool WavSoundEffect::isPlaying() const
{
    return m_sink && m_sink->state() != QAudio::StoppedState;
}
