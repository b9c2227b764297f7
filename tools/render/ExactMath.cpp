#include "ExactMath.h"

#include <cstdint>
#include <cstring>

namespace zonrender {
namespace {

// A double-double: the number hi + lo, with |lo| at most half a unit in the last place of hi.
// The operations are the classic error-free transformations (Knuth's two-sum, Dekker's split
// and product): they rely on every + - * / being rounded to nearest once, which the build
// guarantees (no fused multiply-add contraction, no fast math).
struct DD {
    double hi, lo;
};

DD twoSum(double a, double b) {
    const double s = a + b;
    const double bb = s - a;
    return {s, (a - (s - bb)) + (b - bb)};
}

DD quickTwoSum(double a, double b) {  // |a| >= |b|
    const double s = a + b;
    return {s, b - (s - a)};
}

// a = hi + lo with each half of 26 bits, so that products of halves are exact.
void split(double a, double& hi, double& lo) {
    const double c = 134217729.0 * a;  // 2^27 + 1
    hi = c - (c - a);
    lo = a - hi;
}

DD twoProduct(double a, double b) {
    const double p = a * b;
    double ah, al, bh, bl;
    split(a, ah, al);
    split(b, bh, bl);
    return {p, ((ah * bh - p) + ah * bl + al * bh) + al * bl};
}

DD add(DD a, DD b) {
    DD s = twoSum(a.hi, b.hi);
    const DD t = twoSum(a.lo, b.lo);
    s.lo += t.hi;
    s = quickTwoSum(s.hi, s.lo);
    s.lo += t.lo;
    return quickTwoSum(s.hi, s.lo);
}

DD negate(DD a) { return {-a.hi, -a.lo}; }

DD mul(DD a, DD b) {
    DD p = twoProduct(a.hi, b.hi);
    p.lo += a.hi * b.lo + a.lo * b.hi;
    return quickTwoSum(p.hi, p.lo);
}

DD mul(DD a, double b) {
    DD p = twoProduct(a.hi, b);
    p.lo += a.lo * b;
    return quickTwoSum(p.hi, p.lo);
}

DD div(DD a, double b) {
    const double q1 = a.hi / b;
    const DD p = twoProduct(q1, b);
    DD r = twoSum(a.hi, -p.hi);
    r.lo -= p.lo;
    r.lo += a.lo;
    return quickTwoSum(q1, (r.hi + r.lo) / b);
}

// The integers r / n as a double-double (both below 2^53): the quotient and its remainder,
// which the product of the quotient and n gives exactly.
DD ratio(long long r, long long n) {
    const double num = static_cast<double>(r), den = static_cast<double>(n);
    const double q = num / den;
    const DD p = twoProduct(q, den);
    return quickTwoSum(q, ((num - p.hi) - p.lo) / den);
}

// pi / 4 and ln 2 to 107 bits: the double nearest each, and the double nearest what is left.
constexpr DD kQuarterPi = {0x1.921fb54442d18p-1, 0x1.1a62633145c07p-55};
constexpr DD kLn2 = {0x1.62e42fefa39efp-1, 0x1.abc9e3b39803fp-56};

// 1 / m! for m = 0 to 29, each a double-double made by dividing 1 by 1, 2, 3... in turn.
struct Factorials {
    DD inverse[30];
    Factorials() {
        inverse[0] = {1.0, 0.0};
        for (int m = 1; m < 30; ++m) inverse[m] = div(inverse[m - 1], static_cast<double>(m));
    }
};

const Factorials& factorials() {
    static const Factorials table;
    return table;
}

// The Taylor series of sin (odd powers from `first` = 1) or cos (even powers from 0) at x in
// [0, pi/4], summed by Horner's rule from the term of x^28 or x^29, which is below 2^-107 of the
// result. Terms beyond x^15 are below 2^-54 of it, and are summed in plain doubles.
DD taylor(DD x, int first) {
    const DD x2 = mul(x, x);
    const DD* inverse = factorials().inverse;
    constexpr int kLast = 14, kPlain = 8;  // terms 2i + first for i up to kLast; from kPlain in doubles
    double tail = 0.0;
    for (int i = kLast; i >= kPlain; --i) {
        const double c = inverse[2 * i + first].hi;
        tail = (i % 2 == 0 ? c : -c) + x2.hi * tail;
    }
    DD sum = {tail, 0.0};
    for (int i = kPlain - 1; i >= 0; --i) {
        const DD c = inverse[2 * i + first];
        sum = add(i % 2 == 0 ? c : negate(c), mul(x2, sum));
    }
    return first == 1 ? mul(sum, x) : sum;
}

// sin(2 pi (octant + t) / 8), with t in [0, 1] and its complement 1 - t, both exact as
// double-doubles: each eighth of the turn is a sine or cosine of an angle in [0, pi/4], read
// forwards (t) or backwards (1 - t) and signed as the circle's symmetries say.
double fromOctant(long long octant, DD t, DD complement) {
    DD value;
    switch (octant) {
        case 0:
        case 4:
            value = taylor(mul(kQuarterPi, t), 1);
            break;
        case 1:
        case 5:
            value = taylor(mul(kQuarterPi, complement), 0);
            break;
        case 2:
        case 6:
            value = taylor(mul(kQuarterPi, t), 0);
            break;
        default:  // 3, 7
            value = taylor(mul(kQuarterPi, complement), 1);
            break;
    }
    const double rounded = value.hi + value.lo;       // value is normalised: this is value.hi
    return (octant >= 4 ? -rounded : rounded) + 0.0;  // + 0.0: a zero is +0
}

// 2^e as a double, for e from -1022 to 1023, made from its bits.
double powerOfTwo(int e) {
    const uint64_t bits = static_cast<uint64_t>(e + 1023) << 52;
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// A phase in eighths of a turn: the eighth it falls in and how far into it, t in [0, 1) and
// its complement 1 - t, each as a double-double.
struct Octants {
    long long octant;
    DD t, complement;
};

Octants octantsOf(long long k, long long n) {
    long long within = k % n;
    if (within < 0) within += n;
    const long long eighths = 8 * within;  // below 2^53
    const long long octant = eighths / n, r = eighths - octant * n;
    return {octant, ratio(r, n), ratio(n - r, n)};
}

Octants octantsOf(double x) {
    // 8 x is exact; its whole part is below 2^53, and what is left of it (a difference of doubles
    // within a factor 2 of each other, or 8 x itself) is exact, as is 1 minus that.
    const double eighths = 8.0 * x;
    long long whole = static_cast<long long>(eighths);  // towards 0
    if (static_cast<double>(whole) > eighths) --whole;  // towards minus infinity
    const double t = eighths - static_cast<double>(whole);
    long long octant = whole % 8;
    if (octant < 0) octant += 8;
    return {octant, DD{t, 0.0}, twoSum(1.0, -t)};
}

// The cosine is the sine a quarter turn on: two eighths.
double sine(const Octants& o) { return fromOctant(o.octant, o.t, o.complement); }
double cosine(const Octants& o) { return fromOctant((o.octant + 2) % 8, o.t, o.complement); }

}  // namespace

double sinTurn(long long k, long long n) { return sine(octantsOf(k, n)); }
double cosTurn(long long k, long long n) { return cosine(octantsOf(k, n)); }
double sinTurn(double x) { return sine(octantsOf(x)); }
double cosTurn(double x) { return cosine(octantsOf(x)); }

double exactExp(double a) {
    if (a != a) return a;
    if (a < -746.0) return 0.0;
    if (a > 710.0) return powerOfTwo(1023) * 2.0;  // infinity
    // a = k ln 2 + r with k the nearest whole number to a / ln 2 and |r| <= ln 2 / 2 (near it),
    // r to 107 bits; then e^r = (e^(r / 64))^64, its series summed to x^13 / 13! (below 2^-110
    // for |r / 64| < 0.0055) and squared six times.
    const double q = a / kLn2.hi;
    const long long k = static_cast<long long>(q < 0.0 ? q - 0.5 : q + 0.5);
    const DD r = add(DD{a, 0.0}, negate(mul(kLn2, static_cast<double>(k))));
    const DD s = {r.hi / 64.0, r.lo / 64.0};
    const DD* inverse = factorials().inverse;
    DD sum = inverse[13];
    for (int m = 12; m >= 0; --m) sum = add(inverse[m], mul(s, sum));
    for (int i = 0; i < 6; ++i) sum = mul(sum, sum);
    // One rounding to a double, then the exact scaling by 2^k (in two steps below 2^-1022,
    // where the second may round again).
    double value = sum.hi + sum.lo;
    if (k > 1023) return value * powerOfTwo(1023) * 2.0;
    if (k >= -1022) return value * powerOfTwo(static_cast<int>(k));
    return value * powerOfTwo(-1000) * powerOfTwo(static_cast<int>(k) + 1000);
}

}  // namespace zonrender
