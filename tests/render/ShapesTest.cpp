// The generated tables: what their harmonics are, how windows are shaped, what noise repeats.
#include "Shapes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace zonrender {
namespace {

// Checks the generated tables by their numbers: spectrum, window values, exact symmetry and
// repeatable noise. Tests build their tables through make(), which looks a shape up by name and
// fills in the parameters the caller left out. The waveform test then measures each table with
// harmonic() and peak(), while the window and symmetry tests compare frames directly. Tables are
// treated as periodic: frame n would be frame 0 again, so frame k mirrors frame n - k and frame 0
// has no partner. Formula values get a tolerance; symmetries are compared exactly.
constexpr double kPi = 3.14159265358979323846;

// Given values bind to the shape's parameters in order, and only the missing tail takes fallbacks:
// {0.25} for a shape of two parameters sets the first and leaves the second at its default.
std::vector<float> make(const std::string& name, long frames, std::vector<double> values = {}) {
    const TableShape* shape = findTableShape(name);
    EXPECT_NE(shape, nullptr) << name;
    for (size_t i = values.size(); i < shape->parameters.size(); ++i) values.push_back(shape->parameters[i].fallback);
    return shape->make(frames, values);
}

// Amplitude of harmonic k of a table of one cycle (a sine term, as all the waveforms here are).
double harmonic(const std::vector<float>& table, long k) {
    // Correlates the table with a cosine and a sine of k cycles. Taking the hypotenuse of the two
    // sums makes the result independent of phase, and so also of sign.
    double re = 0.0, im = 0.0;
    double n = static_cast<double>(table.size());
    for (size_t i = 0; i < table.size(); ++i) {
        re += table[i] * std::cos(2.0 * kPi * static_cast<double>(k) * static_cast<double>(i) / n);
        im += table[i] * std::sin(2.0 * kPi * static_cast<double>(k) * static_cast<double>(i) / n);
    }
    // A unit sine at harmonic k, with 0 < k < n/2, sums to n/2 against its own sine, so the factor
    // 2/n brings the result back to 1.
    return 2.0 * std::hypot(re, im) / n;
}

double peak(const std::vector<float>& table) {
    double most = 0.0;
    for (float v : table) most = std::max(most, static_cast<double>(std::fabs(v)));
    return most;
}

// With 64 frames harmonic 32 lies at Nyquist, where a sine term is zero at every frame, so 31 is
// the highest that can be present.
TEST(Shapes, WaveformsHoldTheirHarmonicsOnlyBelowNyquist) {
    struct Row {
        const char* name;
        std::vector<double> values;
        long highest;                // the last harmonic present
        double (*relative)(long k);  // amplitude of harmonic k against harmonic 1, 0 if absent
    };
    const Row rows[] = {
        {"saw", {}, 31, [](long k) { return 1.0 / static_cast<double>(k); }},
        {"saw", {5}, 5, [](long k) { return 1.0 / static_cast<double>(k); }},
        {"square", {}, 31, [](long k) { return k % 2 ? 1.0 / static_cast<double>(k) : 0.0; }},
        {"triangle", {}, 31, [](long k) { return k % 2 ? 1.0 / static_cast<double>(k * k) : 0.0; }},
    };
    for (const Row& row : rows) {
        std::vector<float> table = make(row.name, 64, row.values);
        std::string name = std::string(row.name) + (row.values.empty() ? "" : " 5");
        EXPECT_NEAR(peak(table), 1.0, 1e-6) << name;
        EXPECT_NEAR(table[0], 0.0, 1e-6) << name << " starts at 0";
        // The tables are scaled to a peak of 1, which multiplies every harmonic by the same
        // factor. Dividing by the first harmonic removes it and leaves the bare series, such as
        // 1/3 for the third harmonic of the square and 1/9 for that of the triangle.
        double first = harmonic(table, 1);
        for (long k = 2; k <= 32; ++k) {
            // The row's formula knows nothing of the cut-off: for the saw limited to 5 it would
            // give 1/6 at k = 6, where the table must hold nothing.
            double expected = k <= row.highest ? row.relative(k) : 0.0;
            EXPECT_NEAR(harmonic(table, k) / first, expected, 1e-5) << name << ", harmonic " << k;
        }
    }
    // harmonic() loses the sign, so an inverted saw would pass the loop above. Frame 8 is an
    // eighth of the cycle, on the rising side.
    EXPECT_GT(make("saw", 64)[8], 0.0f) << "the saw rises from 0";
}

TEST(Shapes, WindowsRiseAndFallAsNamed) {
    struct Row {
        const char* name;
        std::vector<double> values;
        double start, quarter, middle;  // values at x = 0, 0.25 and 0.5
        bool symmetric;
    };
    // Used by the expdec row, whose curve is exp(-2x) shifted and scaled to run from 1 at x = 0 to
    // 0 at x = 1: about 0.545 at a quarter and 0.269 at the middle.
    const double e = std::exp(1.0);
    const Row rows[] = {
        {"hann", {}, 0.0, 0.5, 1.0, true},
        {"blackman", {}, 0.0, 0.34, 1.0, true},
        {"gauss", {0.25}, std::exp(-2.0), std::exp(-0.5), 1.0, true},
        {"tukey", {0.5}, 0.0, 1.0, 1.0, true},
        {"tukey", {1}, 0.0, 0.5, 1.0, true},
        {"tukey", {0}, 1.0, 1.0, 1.0, true},
        {"trapezoid", {0.5, 0.25}, 0.0, 0.5, 1.0, false},
        {"trapezoid", {0.25}, 0.0, 1.0, 1.0, true},
        {"expdec",
         {2},
         1.0,
         (std::exp(-0.5) - 1 / (e * e)) / (1 - 1 / (e * e)),
         (1 / e - 1 / (e * e)) / (1 - 1 / (e * e)),
         false},
    };
    for (const Row& row : rows) {
        // 400 frames put x = 0.25 and x = 0.5 exactly on frames 100 and 200, so no interpolation
        // is needed.
        std::vector<float> table = make(row.name, 400, row.values);
        std::string name = std::string(row.name) + " " + (row.values.empty() ? "" : std::to_string(row.values[0]));
        EXPECT_NEAR(table[0], row.start, 1e-6) << name;
        EXPECT_NEAR(table[100], row.quarter, 1e-6) << name;
        EXPECT_NEAR(table[200], row.middle, 1e-6) << name;
        // No tolerance here: rounding may not push a window above 1 or, in the next check, below
        // 0.
        EXPECT_LE(peak(table), 1.0) << name;
        EXPECT_GE(*std::min_element(table.begin(), table.end()), 0.0f) << name;
        // Pairs run from 1 and 399 to 199 and 201; the middle frame is its own mirror. Rows not
        // marked symmetric skip the loop.
        for (size_t k = 1; row.symmetric && k < 200; ++k)
            ASSERT_NEAR(table[k], table[400 - k], 1e-6) << name << ", frame " << k;
    }
    std::vector<float> down = make("expdec", 400), up = make("rexpdec", 400);
    // Starts at 1 because the partner of up[0] would be down[400], one past the end. That is where
    // the decay reaches 0, so up[0] is checked against 0 separately.
    for (size_t k = 1; k < 400; ++k) ASSERT_EQ(up[k], down[400 - k]) << "rexpdec is expdec backwards, frame " << k;
    EXPECT_EQ(up[0], 0.0f);
}

// The generated tables keep the symmetries of their formulas to the bit, at sizes odd and even:
// a sine is odd about its half (zero there, +1 and -1 at its quarters), the windows are even
// about their middle (1 there), rexpdec is expdec backwards.
TEST(Shapes, TablesAreSymmetricToTheBit) {
    // The odd sizes have no frame at the half, and the even ones here all divide by 4, so they
    // also have exact quarter frames.
    for (long n : {8L, 1000L, 1001L, 2047L, 2048L, 44100L}) {
        const std::vector<float> sine = make("sine", n);
        EXPECT_EQ(sine[0], 0.0f) << n;
        // -0.0 compares equal to 0.0, so the sign bit needs a check of its own.
        EXPECT_FALSE(std::signbit(sine[0])) << n;
        for (long k = 1; k < n; ++k) ASSERT_EQ(sine[n - k], -sine[k]) << "sine " << n << ", frame " << k;
        if (n % 2 == 0) {
            EXPECT_EQ(sine[n / 2], 0.0f) << n;
            EXPECT_FALSE(std::signbit(sine[n / 2])) << n;
            // Mirrors the first half cycle about its quarter: with n = 8, frame 3 must equal frame
            // 1 bit for bit.
            for (long k = 0; k <= n / 2; ++k) ASSERT_EQ(sine[n / 2 - k], sine[k]) << "sine " << n << ", " << k;
        }
        if (n % 4 == 0) {
            EXPECT_EQ(sine[n / 4], 1.0f) << n;
            EXPECT_EQ(sine[3 * n / 4], -1.0f) << n;
        }
        for (const char* name : {"hann", "blackman", "gauss", "tukey"}) {
            const std::vector<float> window = make(name, n);
            for (long k = 1; k < n; ++k) ASSERT_EQ(window[n - k], window[k]) << name << " " << n << ", frame " << k;
            if (n % 2 == 0) {
                EXPECT_EQ(window[n / 2], 1.0f) << name << " " << n;
            }
        }
        EXPECT_EQ(make("hann", n)[0], 0.0f) << n;
        const std::vector<float> down = make("expdec", n), up = make("rexpdec", n);
        EXPECT_EQ(down[0], 1.0f) << n;
        EXPECT_EQ(up[0], 0.0f) << n;
        for (long k = 1; k < n; ++k) ASSERT_EQ(up[k], down[n - k]) << "rexpdec " << n << ", frame " << k;
    }
}

TEST(Shapes, NoiseRepeatsForItsSeedOnly) {
    std::vector<float> a = make("noise", 4096, {7}), b = make("noise", 4096, {7}), c = make("noise", 4096, {8});
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    double sum = 0.0;
    for (float v : a) {
        ASSERT_GE(v, -1.0f);
        ASSERT_LT(v, 1.0f);
        sum += v;
    }
    // For 4096 even draws from -1 to 1 the mean has a standard deviation of about 0.009, so 0.05
    // leaves ample room. The seed is fixed, so the outcome does not vary between runs.
    EXPECT_NEAR(sum / 4096.0, 0.0, 0.05);
    EXPECT_GT(peak(a), 0.99);
    // Compares the table with one filled with its own first value, so a generator stuck on a
    // constant at seed 0 fails.
    EXPECT_NE(make("noise", 64, {0}), std::vector<float>(64, make("noise", 64, {0})[0])) << "seed 0 is noise too";
}

}  // namespace
}  // namespace zonrender
