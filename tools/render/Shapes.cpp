#include "Shapes.h"

#include "ExactMath.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace zonrender {
namespace {

constexpr double kPi = 3.14159265358979323846;

// Frame k = shape(k, frames), the shape at x = k / frames, a position from 0 towards 1. The
// shapes take the frame and the count as whole numbers, so that a phase or a distance from the
// middle or an end is formed exactly (the same for k and frames - k) before anything is rounded.
// Their sines, cosines and exponentials are zon-render's own (ExactMath.h), correctly rounded,
// never the C library's: a table holds the same bits on every system.
template <typename Shape>
std::vector<float> table(long frames, Shape shape) {
    std::vector<float> samples(static_cast<size_t>(frames));
    for (long k = 0; k < frames; ++k) samples[static_cast<size_t>(k)] = static_cast<float>(shape(k, frames));
    return samples;
}

double fraction(long k, long frames) { return static_cast<double>(k) / static_cast<double>(frames); }

// One cycle summed from its harmonics: amplitude(k) sin(2 pi k x) for every k from 1 up to
// `highest` and below the table's Nyquist frequency (k < frames / 2), then scaled to peak 1.
// Each sine is read from one table of the cycle at (k n) mod frames, which is exact and keeps
// the cost at one addition per harmonic and frame.
template <typename Amplitude>
std::vector<float> harmonicTable(long frames, double highest, Amplitude amplitude) {
    long top = std::min(static_cast<long>(highest), (frames - 1) / 2);
    std::vector<double> sine(static_cast<size_t>(frames)), sum(static_cast<size_t>(frames), 0.0);
    for (long n = 0; n < frames; ++n) sine[static_cast<size_t>(n)] = sinTurn(n, frames);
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

double expDecay(double x, double rate) { return (exactExp(-rate * x) - exactExp(-rate)) / (1.0 - exactExp(-rate)); }

using P = const std::vector<double>&;

const std::vector<TableShape> kShapes = {
    {"sine",
     {},
     "one cycle of a sine, starting at 0 and rising: sin(2 pi x)",
     [](long frames, P) { return table(frames, [](long k, long n) { return sinTurn(k, n); }); }},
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
     [](long frames, P) { return table(frames, [](long k, long n) { return 0.5 - 0.5 * cosTurn(k, n); }); }},
    {"gauss",
     {{"WIDTH", 0.01, 1, 0.15, false}},
     "a Gaussian bell centred on the middle, WIDTH its standard deviation as a fraction of the table: "
     "e^(-0.5 z^2), z = (x - 0.5) / WIDTH, with x - 0.5 formed as (2k - n) / 2n",
     [](long frames, P p) {
         double width = p[0];
         return table(frames, [width](long k, long n) {
             double z = static_cast<double>(2 * k - n) / static_cast<double>(2 * n) / width;
             return exactExp(-0.5 * z * z);
         });
     }},
    {"tukey",
     {{"TAPER", 0, 1, 0.5, false}},
     "a Tukey window: flat at 1 with half-cosine slopes that together take TAPER of it (0 a rectangle, 1 a Hann "
     "window): with e = min(k, n - k) / n and s = TAPER / 2, 1 where e >= s, else 0.5 - 0.5 cos(pi e / s)",
     [](long frames, P p) {
         double slope = p[0] / 2.0;
         return table(frames, [slope](long k, long n) {
             double edge = fraction(std::min(k, n - k), n);
             return edge >= slope ? 1.0 : 0.5 - 0.5 * cosTurn(edge / slope / 2.0);
         });
     }},
    {"expdec",
     {{"RATE", 0.1, 100, 6, false}},
     "an exponential decay from 1 at once to 0 at the end: (e^(-RATE x) - e^(-RATE)) / (1 - e^(-RATE))",
     [](long frames, P p) {
         double rate = p[0];
         return table(frames, [rate](long k, long n) { return expDecay(fraction(k, n), rate); });
     }},
    {"rexpdec",
     {{"RATE", 0.1, 100, 6, false}},
     "expdec reversed: a swell from 0 that ends at full level; frame k is expdec at (n - k) / n",
     [](long frames, P p) {
         double rate = p[0];
         return table(frames, [rate](long k, long n) { return expDecay(fraction(n - k, n), rate); });
     }},
    {"trapezoid",
     {{"RISE", 0, 1, 0.1, false}, {"FALL", 0, 1, -1, false}},
     "straight ramps up over RISE and down over FALL (default: RISE) of the table, flat at 1 between; RISE + "
     "FALL at most 1",
     [](long frames, P p) {
         double rise = p[0], fall = p[1] < 0.0 ? p[0] : p[1];
         return table(frames, [rise, fall](long k, long n) {
             double x = fraction(k, n);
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
         return table(frames, [](long k, long n) {
             return std::max(0.0, 0.42 - 0.5 * cosTurn(k, n) + 0.08 * cosTurn(2 * k, n));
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
