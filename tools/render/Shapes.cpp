#include "Shapes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace zonrender {
namespace {

constexpr double kPi = 3.14159265358979323846;

// frame k = shape(k / frames), a position from 0 towards 1.
template <typename Shape>
std::vector<float> table(long frames, Shape shape) {
    std::vector<float> samples(static_cast<size_t>(frames));
    for (long k = 0; k < frames; ++k)
        samples[static_cast<size_t>(k)] =
            static_cast<float>(shape(static_cast<double>(k) / static_cast<double>(frames)));
    return samples;
}

double angleOf(double x) { return 2.0 * kPi * x; }

// One cycle summed from its harmonics: amplitude(k) sin(2 pi k x) for every k from 1 up to
// `highest` and below the table's Nyquist frequency (k < frames / 2), then scaled to peak 1.
// Each sine is read from one table of the cycle at (k n) mod frames, which is exact and keeps
// the cost at one addition per harmonic and frame.
template <typename Amplitude>
std::vector<float> harmonicTable(long frames, double highest, Amplitude amplitude) {
    long top = std::min(static_cast<long>(highest), (frames - 1) / 2);
    std::vector<double> sine(static_cast<size_t>(frames)), sum(static_cast<size_t>(frames), 0.0);
    for (long n = 0; n < frames; ++n)
        sine[static_cast<size_t>(n)] = std::sin(angleOf(static_cast<double>(n) / static_cast<double>(frames)));
    for (long k = 1; k <= top; ++k) {
        double a = amplitude(k);
        if (a == 0.0) continue;
        long step = k % frames, index = 0;
        for (long n = 0; n < frames; ++n) {
            sum[static_cast<size_t>(n)] += a * sine[static_cast<size_t>(index)];
            index += step;
            if (index >= frames) index -= frames;
        }
    }
    double peak = 0.0;
    for (double v : sum) peak = std::max(peak, std::fabs(v));
    std::vector<float> samples(sum.size());
    for (size_t n = 0; n < sum.size(); ++n) samples[n] = static_cast<float>(peak > 0.0 ? sum[n] / peak : 0.0);
    return samples;
}

std::vector<float> noiseTable(long frames, int32_t seed) {
    // splitmix64: any seed, 0 included, gives a full-quality sequence.
    uint64_t state = static_cast<uint64_t>(static_cast<int64_t>(seed));
    std::vector<float> samples(static_cast<size_t>(frames));
    for (float& sample : samples) {
        uint64_t z = (state += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        z ^= z >> 31;
        sample = static_cast<float>(static_cast<double>(z >> 11) * 0x1.0p-52 - 1.0);  // [-1, 1)
    }
    return samples;
}

double expDecay(double x, double rate) { return (std::exp(-rate * x) - std::exp(-rate)) / (1.0 - std::exp(-rate)); }

using P = const std::vector<double>&;

const std::vector<TableShape> kShapes = {
    {"sine",
     {},
     "one cycle of a sine, starting at 0 and rising",
     [](long frames, P) { return table(frames, [](double x) { return std::sin(angleOf(x)); }); }},
    {"saw",
     {{"HARMONICS", 1, 1e9, 1e9, true}},
     "one cycle of a rising sawtooth, band-limited: its harmonics k (amplitude 1/k) up to HARMONICS and below "
     "half the frame count, scaled to peak 1",
     [](long frames, P p) {
         return harmonicTable(frames, p[0],
                              [](long k) { return (k % 2 == 1 ? 2.0 : -2.0) / (kPi * static_cast<double>(k)); });
     },
     kMaxHarmonicFrames},
    {"square",
     {{"HARMONICS", 1, 1e9, 1e9, true}},
     "one cycle of a square wave, band-limited like saw: odd harmonics, amplitude 1/k",
     [](long frames, P p) {
         return harmonicTable(frames, p[0],
                              [](long k) { return k % 2 == 1 ? 4.0 / (kPi * static_cast<double>(k)) : 0.0; });
     },
     kMaxHarmonicFrames},
    {"triangle",
     {{"HARMONICS", 1, 1e9, 1e9, true}},
     "one cycle of a triangle wave, band-limited like saw: odd harmonics, amplitude 1/k^2 with alternating sign",
     [](long frames, P p) {
         return harmonicTable(frames, p[0], [](long k) {
             double a = 8.0 / (kPi * kPi * static_cast<double>(k) * static_cast<double>(k));
             return k % 2 == 0 ? 0.0 : (k % 4 == 1 ? a : -a);
         });
     },
     kMaxHarmonicFrames},
    {"noise",
     {{"SEED", -2147483648.0, 2147483647.0, 1, true}},
     "white noise, uniform in [-1, 1); the same SEED gives the same table",
     [](long frames, P p) { return noiseTable(frames, static_cast<int32_t>(p[0])); }},
    {"hann",
     {},
     "a Hann window: 0.5 - 0.5 cos(2 pi x)",
     [](long frames, P) { return table(frames, [](double x) { return 0.5 - 0.5 * std::cos(angleOf(x)); }); }},
    {"gauss",
     {{"WIDTH", 0.01, 1, 0.15, false}},
     "a Gaussian bell centred on the middle, WIDTH its standard deviation as a fraction of the table",
     [](long frames, P p) {
         double width = p[0];
         return table(frames, [width](double x) { return std::exp(-0.5 * ((x - 0.5) / width) * ((x - 0.5) / width)); });
     }},
    {"tukey",
     {{"TAPER", 0, 1, 0.5, false}},
     "a Tukey window: flat at 1 with half-cosine slopes that together take TAPER of it (0 a rectangle, 1 a Hann "
     "window)",
     [](long frames, P p) {
         double slope = p[0] / 2.0;
         return table(frames, [slope](double x) {
             double edge = std::min(x, 1.0 - x);
             return edge >= slope ? 1.0 : 0.5 - 0.5 * std::cos(kPi * edge / slope);
         });
     }},
    {"expdec",
     {{"RATE", 0.1, 100, 6, false}},
     "an exponential decay from 1 at once to 0 at the end: (e^(-RATE x) - e^(-RATE)) / (1 - e^(-RATE))",
     [](long frames, P p) {
         double rate = p[0];
         return table(frames, [rate](double x) { return expDecay(x, rate); });
     }},
    {"rexpdec",
     {{"RATE", 0.1, 100, 6, false}},
     "expdec reversed: a swell from 0 that ends at full level",
     [](long frames, P p) {
         double rate = p[0];
         return table(frames, [rate](double x) { return expDecay(1.0 - x, rate); });
     }},
    {"trapezoid",
     {{"RISE", 0, 1, 0.1, false}, {"FALL", 0, 1, -1, false}},
     "straight ramps up over RISE and down over FALL (default: RISE) of the table, flat at 1 between; RISE + "
     "FALL at most 1",
     [](long frames, P p) {
         double rise = p[0], fall = p[1] < 0.0 ? p[0] : p[1];
         return table(frames, [rise, fall](double x) {
             if (x < rise) return x / rise;
             if (x > 1.0 - fall) return (1.0 - x) / fall;
             return 1.0;
         });
     },
     kMaxTableFrames,
     [](P p) {
         return p[1] >= 0.0 && p[0] + p[1] > 1.0 ? std::string("RISE + FALL must be at most 1") : std::string();
     }},
    {"blackman",
     {},
     "a Blackman window: 0.42 - 0.5 cos(2 pi x) + 0.08 cos(4 pi x)",
     [](long frames, P) {
         // Its sum at the ends rounds to just below 0: a window is never negative.
         return table(frames, [](double x) {
             return std::max(0.0, 0.42 - 0.5 * std::cos(angleOf(x)) + 0.08 * std::cos(2.0 * angleOf(x)));
         });
     }},
};

}  // namespace

const std::vector<TableShape>& tableShapes() { return kShapes; }

const TableShape* findTableShape(const std::string& name) {
    for (const TableShape& shape : kShapes)
        if (name == shape.name) return &shape;
    return nullptr;
}

std::string tableShapeNames() {
    std::string names;
    for (size_t i = 0; i < kShapes.size(); ++i) names += std::string(i == 0 ? "" : ", ") + kShapes[i].name;
    return names;
}

}  // namespace zonrender
