#pragma once
#include <string>
#include <vector>

// Mono 16-bit PCM at 44.1 kHz: what the player's sound effects load without conversion.
class WavWriter
{
public:
    static constexpr int sampleRate = 44100;

    // Samples in -1..1; the sound is scaled so its loudest sample reaches peak.
    static bool write(const std::string& path, std::vector<double> samples, double peak);
};
