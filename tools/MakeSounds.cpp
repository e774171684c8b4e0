// Synthesises the player's two sound effects.
// Usage: midline_make_sounds OUTPUT_FOLDER  (writes start.wav and Ding.wav)
//
// Both are soft struck tones (a sine with a few quiet partials that die away), heard many times a
// week: no square waves, no hard edges. Every tone rises and falls along a raised-cosine ramp so
// neither its start nor its end clicks. The levels put the two within 1.5 dB of each other both
// over the whole file and over their loudest 400 ms (the bell's long quiet tail lowers its RMS).
#include "tools/WavWriter.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr double pi = 3.14159265358979323846;
constexpr double startLevel = -17.5; // dB RMS over the whole file
constexpr double dingLevel = -19.0;

// 0 → 1 along half a cosine period: no corner where the sound starts or stops.
double ramp(double t, double length)
{
    if (t <= 0)
        return 0;
    if (t >= length)
        return 1;
    return 0.5 - 0.5 * std::cos(pi * t / length);
}

struct Partial
{
    double ratio;     // of the tone's pitch
    double amplitude; // against the fundamental
    double decay;     // per second
};

struct Tone
{
    double start, length, pitch;
    double attack, release; // seconds
    std::vector<Partial> partials;
};

void add(std::vector<double>& out, const Tone& tone)
{
    const size_t first = static_cast<size_t>(tone.start * WavWriter::sampleRate);
    const size_t count = static_cast<size_t>(tone.length * WavWriter::sampleRate);
    if (out.size() < first + count)
        out.resize(first + count, 0.0);
    for (size_t i = 0; i < count; ++i) {
        const double t = double(i) / WavWriter::sampleRate;
        double s = 0;
        for (const Partial& p : tone.partials)
            s += p.amplitude * std::exp(-p.decay * t) * std::sin(2 * pi * tone.pitch * p.ratio * t);
        out[first + i] += s * ramp(t, tone.attack) * ramp(tone.length - t, tone.release);
    }
}

// "Go": two rising notes a fourth apart (G5, C6), the second ringing over the first.
std::vector<double> startSound()
{
    const std::vector<Partial> mallet = {{1.0, 1.0, 5.0}, {2.0, 0.16, 11.0}, {3.0, 0.05, 18.0}};
    std::vector<double> out;
    add(out, {0.00, 0.30, 783.99, 0.010, 0.060, mallet});
    add(out, {0.15, 0.40, 1046.50, 0.010, 0.090, mallet});
    return out;
}

// "Done": one soft bell (A5) with a low hum and a few bell partials, the high ones dying first.
std::vector<double> dingSound()
{
    std::vector<double> out;
    add(out, {0.00,
              1.20,
              880.0,
              0.006,
              0.150,
              {{0.5, 0.18, 2.0}, {1.0, 1.0, 3.0}, {2.0, 0.24, 4.5}, {2.76, 0.10, 6.5}, {4.07, 0.04, 9.0}}});
    return out;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    if (!WavWriter::write(folder + "/start.wav", startSound(), startLevel) ||
        !WavWriter::write(folder + "/Ding.wav", dingSound(), dingLevel)) {
        std::fprintf(stderr, "%s: cannot write the sounds\n", folder.c_str());
        return 1;
    }
    return 0;
}
