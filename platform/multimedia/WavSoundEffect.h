#pragma once
#include "platform/Services.h"
#include <memory>

class QSoundEffect;

// A short WAV sound through QSoundEffect.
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

    // Whether the file exists and carries a RIFF/WAVE header.
    static bool isWavFile(const QString& path);

private:
    std::unique_ptr<QSoundEffect> m_effect;
};
