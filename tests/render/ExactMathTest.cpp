// zon-render's own sine, cosine and exponential: exact symmetries, and agreement with the x87's
// 80-bit sinl, cosl and expl rounded to a double.
#include "ExactMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

namespace zonrender {
namespace {

uint64_t bitsOf(double v) {
    uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    return bits;
}

// Units in the last place between two finite doubles of one sign (or zeros).
long long ulpsApart(double a, double b) {
    if (a == b) return 0;
    if ((a < 0.0) != (b < 0.0)) return a == 0.0 || b == 0.0 ? 1 : 1LL << 62;
    const long long x = static_cast<long long>(bitsOf(std::fabs(a))), y = static_cast<long long>(bitsOf(std::fabs(b)));
    return x > y ? x - y : y - x;
}

// The reference rounded to a double, and whether that rounding is decided: the 80-bit value,
// good to about 2^-62 of itself, lies farther than that from the point halfway between the two
// doubles around it.
struct Reference {
    double value;
    bool decided;
};

Reference reference(long double exact) {
    const double nearest = static_cast<double>(exact);
    const double other = exact > static_cast<long double>(nearest) ? std::nextafter(nearest, INFINITY)
                                                                   : std::nextafter(nearest, -INFINITY);
    const long double halfway = (static_cast<long double>(nearest) + static_cast<long double>(other)) / 2.0L;
    return {nearest, std::fabs(exact - halfway) > std::fabs(exact) * 0x1p-60L};
}

// sin(2 pi (octant + t) / 8) from the 80-bit library, for t in [0, 1) and its complement
// `backwards` = 1 - t, each good to 64 bits (the complement formed on its own, not as 1 - t, which
// near a zero crossing would leave few of them): the angle in [0, pi/4] within an eighth of a turn. (As the reference
// must be good to the last bit of a double, it is not asked to reduce 2 pi k / n itself, where 2 pi in 64 bits would
// cost it more than that near every half turn.)
long double referenceOctant(long long octant, long double t, long double backwards) {
    const long double quarterPi = 0.785398163397448309615660845819875721L;
    long double v = 0.0L;
    switch (octant % 4) {
        case 0:
            v = sinl(quarterPi * t);
            break;
        case 1:
            v = cosl(quarterPi * backwards);
            break;
        case 2:
            v = cosl(quarterPi * t);
            break;
        default:
            v = sinl(quarterPi * backwards);
            break;
    }
    return octant % 8 >= 4 ? -v : v;
}

// sin(2 pi k / n) (or the cosine, two eighths on) from the 80-bit library.
long double referenceTurn(long long k, long long n, bool cosine) {
    long long within = ((k % n) + n) % n;
    const long long octant = 8 * within / n, r = 8 * within - octant * n;
    return referenceOctant(octant + (cosine ? 2 : 0), static_cast<long double>(r) / static_cast<long double>(n),
                           static_cast<long double>(n - r) / static_cast<long double>(n));
}

// What the tables were made of before: the C library's sin and cos of 2 pi x, x = k / n.
double libraryAngle(double x) { return 2.0 * 3.14159265358979323846 * x; }

struct Agreement {
    long long values = 0, undecided = 0, missed = 0, differFromLibrary = 0;
    long long worst = 0;  // ulps from the reference
};

void account(Agreement& a, double ours, long double exact, double library) {
    const Reference ref = reference(exact);
    ++a.values;
    const long long apart = ulpsApart(ours, ref.value);
    a.worst = std::max(a.worst, apart);
    if (!ref.decided)
        ++a.undecided;
    else if (apart != 0)
        ++a.missed;
    if (ours != library) ++a.differFromLibrary;
}

void report(const char* what, const Agreement& a) {
    std::printf(
        "%s: %lld values, %lld differ from the C library's, %lld where the 80-bit reference cannot "
        "decide the rounding, %lld missed; at most %lld ulp from the reference\n",
        what, a.values, a.differFromLibrary, a.undecided, a.missed, a.worst);
}

TEST(ExactMath, SinesAndCosinesOfWholeTurnFractionsAreCorrectlyRounded) {
    Agreement sines, cosines;
    for (long long n : {2048LL, 1000LL, 44100LL, 65536LL, 12345LL, 1LL << 24}) {
        const long long step = n > 65536 ? n / 65536 + 7 : 1;  // a thinner sample of the large table
        for (long long k = 0; k < n; k += step) {
            const double angle = libraryAngle(static_cast<double>(k) / static_cast<double>(n));
            account(sines, sinTurn(k, n), referenceTurn(k, n, false), std::sin(angle));
            account(cosines, cosTurn(k, n), referenceTurn(k, n, true), std::cos(angle));
        }
    }
    report("sin(2 pi k / n)", sines);
    report("cos(2 pi k / n)", cosines);
    for (const Agreement* a : {&sines, &cosines}) {
        EXPECT_EQ(a->missed, 0);
        EXPECT_LE(a->worst, 1);
        EXPECT_LT(a->undecided * 20, a->values) << "the reference decides nearly every value";
    }
}

TEST(ExactMath, SinesOfAnyFractionAreCorrectlyRounded) {
    Agreement sines, cosines;
    uint64_t state = 12345;
    for (int i = 0; i < 200000; ++i) {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        const double x = static_cast<double>(state >> 11) * 0x1p-53 * (i % 2 == 0 ? 1.0 : 1.0 / 1024.0);
        // the exact 8 x split in octants, as the reference's argument
        const long double eighths = 8.0L * static_cast<long double>(x);
        const long long octant = static_cast<long long>(eighths);
        const long double t = eighths - static_cast<long double>(octant);  // both exact in 64 bits
        account(sines, sinTurn(x), referenceOctant(octant, t, 1.0L - t), std::sin(libraryAngle(x)));
        account(cosines, cosTurn(x), referenceOctant(octant + 2, t, 1.0L - t), std::cos(libraryAngle(x)));
    }
    report("sin(2 pi x)", sines);
    report("cos(2 pi x)", cosines);
    for (const Agreement* a : {&sines, &cosines}) {
        EXPECT_EQ(a->missed, 0);
        EXPECT_LE(a->worst, 1);
    }
}

TEST(ExactMath, ExponentialsAreCorrectlyRounded) {
    Agreement exps;
    uint64_t state = 777;
    for (int i = 0; i < 200000; ++i) {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        // from -708 (the smallest normal results) to 0, the tables' range, and some above
        const double a =
            -708.0 * static_cast<double>(state >> 11) * 0x1p-53 * (i % 3 == 0 ? 1.0 : 0.01) + (i % 7 == 0 ? 8.0 : 0.0);
        account(exps, exactExp(a), expl(static_cast<long double>(a)), std::exp(a));
    }
    for (double a : {0.0, -0.0, 1.0, -1.0, -0.5, -6.0, -100.0, -745.0, -1200.5})
        account(exps, exactExp(a), expl(static_cast<long double>(a)), std::exp(a));
    report("e^a", exps);
    EXPECT_EQ(exps.missed, 0);
    EXPECT_LE(exps.worst, 1);
    EXPECT_EQ(exactExp(0.0), 1.0);
    EXPECT_EQ(exactExp(-800.0), 0.0);
    EXPECT_EQ(exactExp(800.0), INFINITY);
}

// The symmetries of the circle, bit for bit, for table sizes even and odd.
TEST(ExactMath, TheCircleIsSymmetricToTheBit) {
    for (long long n : {1LL, 2LL, 3LL, 4LL, 7LL, 8LL, 256LL, 1000LL, 2047LL, 2048LL, 44100LL, 1LL << 17}) {
        for (long long k = 0; k < n; ++k) {
            const double s = sinTurn(k, n), c = cosTurn(k, n);
            ASSERT_EQ(bitsOf(sinTurn(n - k, n)), bitsOf(-s + 0.0)) << "sine odd, n " << n << ", k " << k;
            ASSERT_EQ(bitsOf(cosTurn(n - k, n)), bitsOf(c)) << "cosine even, n " << n << ", k " << k;
            ASSERT_EQ(bitsOf(sinTurn(k + 3 * n, n)), bitsOf(s)) << "whole turns, n " << n << ", k " << k;
            if (n % 2 == 0) {
                ASSERT_EQ(bitsOf(sinTurn(n / 2 - k, n)), bitsOf(s)) << "about the quarter, n " << n << ", k " << k;
                ASSERT_EQ(bitsOf(cosTurn(k + n / 2, n)), bitsOf(-c + 0.0)) << "half a turn on, n " << n << ", k " << k;
            }
            if (n % 4 == 0) {
                ASSERT_EQ(bitsOf(cosTurn(k, n)), bitsOf(sinTurn(k + n / 4, n))) << n << ", " << k;
            }
            ASSERT_LE(std::fabs(s), 1.0);
        }
        // zeros are +0, peaks exactly 1
        EXPECT_EQ(bitsOf(sinTurn(0, n)), 0u) << n;
        if (n % 2 == 0) {
            EXPECT_EQ(bitsOf(sinTurn(n / 2, n)), 0u) << n;
        }
        if (n % 4 == 0) {
            EXPECT_EQ(sinTurn(n / 4, n), 1.0) << n;
            EXPECT_EQ(sinTurn(3 * n / 4, n), -1.0) << n;
            EXPECT_EQ(bitsOf(cosTurn(n / 4, n)), 0u) << n;
        }
        EXPECT_EQ(cosTurn(0, n), 1.0) << n;
        if (n % 8 == 0) {
            EXPECT_EQ(bitsOf(sinTurn(n / 8, n)), bitsOf(cosTurn(n / 8, n))) << "sin = cos at pi/4";
        }
    }
    for (double x : {0.0, 0.125, 0.25, 0.5, 0.75, 1.0, -0.25, 3.5})
        EXPECT_EQ(bitsOf(sinTurn(x)), bitsOf(sinTurn(static_cast<long long>(x * 8), 8))) << x;
}

}  // namespace
}  // namespace zonrender
