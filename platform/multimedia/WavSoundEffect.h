#pragma once
#include "platform/Services.h"
#include <QAudioFormat>
#include <QBuffer>
#include <memory>

class QAudioSink;

// A short WAV sound, read into memory when loaded and played through Qt's audio output. The file
// is read here rather than by QSoundEffect, whose loader thread can still be at work when the
// app ends.
class WavSoundEffect : public SoundEffect
{
public:
    WavSoundEffect();
    ~WavSoundEffect() override;
    bool load(const QString& path) override;
    void setPosition(double seconds) override;
    void setVolume(double volume) override;
    void play() override;
    void stop() override;

private:
    bool isPlaying() const;

    QAudioFormat m_format;
    QByteArray m_samples;
    QBuffer m_buffer;
    std::unique_ptr<QAudioSink> m_sink;
    qint64 m_startByte = 0;
    double m_volume = 1.0;
};
