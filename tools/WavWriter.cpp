/*
 * Scales samples to a requested RMS level and stores them as a WAV file: one pass measures, the
 * header goes out with sizes computed in advance, and a second pass scales and writes.
 */
#include "tools/WavWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

namespace {

void put16(std::ofstream& out, uint16_t v)
{
    // RIFF wants the low byte first on any host: 0x1234 goes out as 34 12.
    const char b[2] = {static_cast<char>(v & 0xff), static_cast<char>(v >> 8)};
    out.write(b, 2);
}

void put32(std::ofstream& out, uint32_t v)
{
    put16(out, static_cast<uint16_t>(v & 0xffff));
    put16(out, static_cast<uint16_t>(v >> 16));
}

} // namespace

bool WavWriter::write(const std::string& path, const std::vector<double>& samples, double rmsDb)
{
    double sum = 0, loudest = 0;
    for (double s : samples) {
        sum += s * s;
        loudest = std::max(loudest, std::abs(s));
    }
    const double rms = samples.empty() ? 0 : std::sqrt(sum / samples.size());
    // For rmsDb -20 the target is 0.1, so a measured RMS of 0.05 gives gain 2. Silence gets gain 0
    // and stays silent.
    const double gain = rms > 0 ? std::pow(10.0, rmsDb / 20) / rms : 0;
    if (loudest * gain > 1.0)
        return false;

    // Opened only after the level check, so a refused sound leaves an existing file as it was.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out)
        return false;
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    out.write("RIFF", 4);
    put32(out, 36 + dataBytes);
    out.write("WAVE", 4);
    out.write("fmt ", 4);
    put32(out, 16);
    put16(out, 1); // PCM
    put16(out, 1); // mono
    put32(out, sampleRate);
    put32(out, sampleRate * 2);
    put16(out, 2);
    put16(out, 16);
    out.write("data", 4);
    put32(out, dataBytes);
    for (double s : samples) {
        const double v = s * gain;
        put16(out, static_cast<uint16_t>(static_cast<int16_t>(std::lround(v * 32767))));
    }
    return static_cast<bool>(out);
}
