#pragma once
#include <string>
#include <vector>

// Mono 16-bit PCM at 44.1 kHz: what the player's sound effects load without conversion.
class WavWriter
{
public:
    static constexpr int sampleRate = 44100;

    // Scales the sound so its RMS level over the whole file is rmsDb (dB against full scale),
    // which keeps the app's sounds equally loud. Fails rather than clip a sample.
    static bool write(const std::string& path, const std::vector<double>& samples, double rmsDb);
};
