// The SSE2 lanes: a pair in one register, four lanes in two (the four lanes of a build without
// AVX2). See Lanes.h.
#pragma once

#include <emmintrin.h>

namespace zon {
namespace {
namespace sse2 {

// Computes two or four doubles at a time with SSE2 instructions, a quad being two registers that
// go through the same steps side by side. Comparisons turn values into masks whose lanes are all
// ones or all zeros bits; masks are combined bitwise and then either steer a select or are reduced
// to one bool by any and all. Lane 0 sits in the low half of the first register, which matches
// memory order in load and store. Lanes.h takes the pair in every build with SSE2, the quad only
// where AVX2 is absent.
struct PairMask {
    __m128d m;
    PairMask operator&(PairMask o) const { return {_mm_and_pd(m, o.m)}; }
    PairMask operator|(PairMask o) const { return {_mm_or_pd(m, o.m)}; }
    // The intrinsic complements its first operand, so o goes first: the result is ~o & m.
    PairMask unless(PairMask o) const { return {_mm_andnot_pd(o.m, m)}; }
    bool any() const { return _mm_movemask_pd(m) != 0; }
    bool all() const { return _mm_movemask_pd(m) == 3; }
};
struct Pair {
    static constexpr int kLanes = 2;
    __m128d lanes;
    Pair() : lanes(_mm_setzero_pd()) {}
    explicit Pair(__m128d v) : lanes(v) {}
    // _mm_set_pd takes the high lane first, hence the swapped arguments: Pair(1, 2) stores 1, then
    // 2.
    Pair(double first, double second) : lanes(_mm_set_pd(second, first)) {}
    explicit Pair(double both) : lanes(_mm_set1_pd(both)) {}
    static Pair load(const double* p) { return Pair(_mm_loadu_pd(p)); }
    void store(double* p) const { _mm_storeu_pd(p, lanes); }
    double first() const { return _mm_cvtsd_f64(lanes); }
    // _mm_cvtsd_f64 reads only the low lane, so the high one is moved down first.
    double second() const { return _mm_cvtsd_f64(_mm_unpackhi_pd(lanes, lanes)); }
    Pair operator+(Pair o) const { return Pair(_mm_add_pd(lanes, o.lanes)); }
    Pair operator-(Pair o) const { return Pair(_mm_sub_pd(lanes, o.lanes)); }
    Pair operator*(Pair o) const { return Pair(_mm_mul_pd(lanes, o.lanes)); }
    Pair operator/(Pair o) const { return Pair(_mm_div_pd(lanes, o.lanes)); }
    PairMask operator>=(Pair o) const { return {_mm_cmpge_pd(lanes, o.lanes)}; }
    PairMask operator>(Pair o) const { return {_mm_cmpgt_pd(lanes, o.lanes)}; }
    PairMask operator<(Pair o) const { return {_mm_cmplt_pd(lanes, o.lanes)}; }
    // Not the same as <=: with a NaN on either side this holds, while >=, > and < all fail.
    PairMask notAbove(Pair o) const { return {_mm_cmpngt_pd(lanes, o.lanes)}; }
};
// SSE2 has no blend instruction, so the bits of a and b are masked and merged. This is right only
// for lanes of all ones or all zeros; a partly set lane would mix the bits of both values.
inline Pair select(PairMask m, Pair a, Pair b) {
    return Pair(_mm_or_pd(_mm_and_pd(m.m, a.lanes), _mm_andnot_pd(m.m, b.lanes)));
}
// A NaN fails the comparison and is masked to +0; -0 passes it and keeps its sign bit.
inline Pair zeroUnlessNonNegative(Pair x) { return Pair(_mm_and_pd(_mm_cmpge_pd(x.lanes, _mm_setzero_pd()), x.lanes)); }

struct QuadMask {
    __m128d lo, hi;
    QuadMask operator&(QuadMask o) const { return {_mm_and_pd(lo, o.lo), _mm_and_pd(hi, o.hi)}; }
    QuadMask operator|(QuadMask o) const { return {_mm_or_pd(lo, o.lo), _mm_or_pd(hi, o.hi)}; }
    QuadMask unless(QuadMask o) const { return {_mm_andnot_pd(o.lo, lo), _mm_andnot_pd(o.hi, hi)}; }
    bool any() const { return _mm_movemask_pd(_mm_or_pd(lo, hi)) != 0; }
    // A lane of the AND is set only where both halves have it: lo = {true, false} with hi = {true,
    // true} gives 1, not 3, so false.
    bool all() const { return _mm_movemask_pd(_mm_and_pd(lo, hi)) == 3; }
};
struct Quad {
    static constexpr int kLanes = 4;
    __m128d lo, hi;
    Quad() : lo(_mm_setzero_pd()), hi(_mm_setzero_pd()) {}
    Quad(__m128d l, __m128d h) : lo(l), hi(h) {}
    // hi copies lo, which relies on lo being declared, and so initialized, first.
    explicit Quad(double all) : lo(_mm_set1_pd(all)), hi(lo) {}
    Quad(double a, double b, double c, double d) : lo(_mm_set_pd(b, a)), hi(_mm_set_pd(d, c)) {}
    static Quad load(const double* p) { return Quad(_mm_loadu_pd(p), _mm_loadu_pd(p + 2)); }
    // four floats widened to doubles (exactly)
    static Quad widen(__m128 floats) { return Quad(_mm_cvtps_pd(floats), _mm_cvtps_pd(_mm_movehl_ps(floats, floats))); }
    void store(double* p) const {
        _mm_storeu_pd(p, lo);
        _mm_storeu_pd(p + 2, hi);
    }
    Quad operator+(Quad o) const { return Quad(_mm_add_pd(lo, o.lo), _mm_add_pd(hi, o.hi)); }
    Quad operator-(Quad o) const { return Quad(_mm_sub_pd(lo, o.lo), _mm_sub_pd(hi, o.hi)); }
    Quad operator*(Quad o) const { return Quad(_mm_mul_pd(lo, o.lo), _mm_mul_pd(hi, o.hi)); }
    Quad operator/(Quad o) const { return Quad(_mm_div_pd(lo, o.lo), _mm_div_pd(hi, o.hi)); }
    QuadMask operator>=(Quad o) const { return {_mm_cmpge_pd(lo, o.lo), _mm_cmpge_pd(hi, o.hi)}; }
    QuadMask operator>(Quad o) const { return {_mm_cmpgt_pd(lo, o.lo), _mm_cmpgt_pd(hi, o.hi)}; }
    QuadMask operator<(Quad o) const { return {_mm_cmplt_pd(lo, o.lo), _mm_cmplt_pd(hi, o.hi)}; }
    QuadMask notAbove(Quad o) const { return {_mm_cmpngt_pd(lo, o.lo), _mm_cmpngt_pd(hi, o.hi)}; }
};
inline Quad select(QuadMask m, Quad a, Quad b) {
    return Quad(_mm_or_pd(_mm_and_pd(m.lo, a.lo), _mm_andnot_pd(m.lo, b.lo)),
                _mm_or_pd(_mm_and_pd(m.hi, a.hi), _mm_andnot_pd(m.hi, b.hi)));
}
// The pair's masking applied to each half.
inline Quad zeroUnlessNonNegative(Quad x) {
    return Quad(_mm_and_pd(_mm_cmpge_pd(x.lo, _mm_setzero_pd()), x.lo),
                _mm_and_pd(_mm_cmpge_pd(x.hi, _mm_setzero_pd()), x.hi));
}

}  // namespace sse2
}  // namespace
}  // namespace zon
