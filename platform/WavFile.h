#pragma once
#include <QByteArray>
#include <QString>
#include <optional>

// The PCM audio of a RIFF/WAVE file, in the sample formats Qt's audio output plays as they are.
struct WavSound
{
    enum class Sample { UInt8, Int16, Int32, Float };

    int channels = 0;
    int sampleRate = 0;
    Sample sample = Sample::Int16;
    QByteArray data; // whole frames only

    int bytesPerFrame() const;
};

namespace WavFile {

// The sound in a file's bytes, or nothing with why not: not RIFF/WAVE, no "fmt " or "data"
// chunk, a compressed or unplayable format, or no whole frame of audio.
std::optional<WavSound> read(const QByteArray& bytes, QString* why = nullptr);

// The same from a file; its size is capped, as the app's sounds are a few seconds long.
std::optional<WavSound> load(const QString& path, QString* why = nullptr);

} // namespace WavFile
