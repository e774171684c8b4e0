// Synthesises the player's two sound effects.
// Usage: midline_make_sounds OUTPUT_FOLDER  (writes start.wav and Ding.wav)
#include "tools/WavWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr double pi = 3.14159265358979323846;

// Short fades keep the tones from clicking at their edges.
double edgeFade(double t, double length, double fade)
{
    if (t < fade)
        return t / fade;
    if (t > length - fade)
        return std::max(0.0, (length - t) / fade);
    return 1.0;
}

// Adds a whistle-like tone gliding from f0 to f1, with a light vibrato and a touch of
// second harmonic so it cuts through music.
void addTone(std::vector<double>& out, double start, double length, double f0, double f1)
{
    const int first = static_cast<int>(start * WavWriter::sampleRate);
    const int count = static_cast<int>(length * WavWriter::sampleRate);
    if (out.size() < static_cast<size_t>(first + count))
        out.resize(first + count, 0.0);
    double phase = 0;
    for (int i = 0; i < count; ++i) {
        const double t = double(i) / WavWriter::sampleRate;
        const double glide = std::min(1.0, t / (length * 0.35));
        const double f = f0 + (f1 - f0) * glide;
        const double vibrato = 1.0 + 0.006 * std::sin(2 * pi * 28 * t);
        phase += 2 * pi * f * vibrato / WavWriter::sampleRate;
        const double s = std::sin(phase) + 0.22 * std::sin(2 * phase) + 0.06 * std::sin(3 * phase);
        out[first + i] += s * edgeFade(t, length, 0.008);
    }
}

std::vector<double> startSound()
{
    std::vector<double> out;
    addTone(out, 0.00, 0.17, 1250, 1320);
    addTone(out, 0.21, 0.29, 1650, 1760);
    out.resize(static_cast<size_t>(0.52 * WavWriter::sampleRate), 0.0);
    return out;
}

// A struck bell: inharmonic partials, the high ones dying away first.
std::vector<double> dingSound()
{
    struct Partial { double ratio, amplitude, decay; };
    const Partial partials[] = {
        {0.50, 0.35, 1.6}, {1.00, 1.00, 2.6}, {1.19, 0.40, 3.4}, {1.51, 0.30, 4.2},
        {2.00, 0.45, 4.8}, {2.52, 0.20, 6.5}, {2.74, 0.15, 7.5}, {3.76, 0.10, 9.0},
    };
    const double fundamental = 988; // B5: bright but not shrill
    const double length = 1.25;
    const int count = static_cast<int>(length * WavWriter::sampleRate);
    std::vector<double> out(count, 0.0);
    for (int i = 0; i < count; ++i) {
        const double t = double(i) / WavWriter::sampleRate;
        double s = 0;
        for (const Partial& p : partials)
            s += p.amplitude * std::exp(-p.decay * t) * std::sin(2 * pi * fundamental * p.ratio * t);
        const double attack = std::min(1.0, t / 0.002);
        const double tail = edgeFade(t, length, 0.06);
        out[i] = s * attack * tail;
    }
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
    if (!WavWriter::write(folder + "/start.wav", startSound(), 0.7)
        || !WavWriter::write(folder + "/Ding.wav", dingSound(), 0.8)) {
        std::fprintf(stderr, "%s: cannot write the sounds\n", folder.c_str());
        return 1;
    }
    return 0;
}
