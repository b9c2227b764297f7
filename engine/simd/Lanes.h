// Lane types: several doubles side by side in which every operation is the scalar IEEE operation
// applied to each lane on its own, so that a lane holds exactly what one scalar computation
// would. Pair holds two consecutive samples of one grain; Quad holds one sample of four grains and
// Oct (AVX-512 builds only) one sample of eight. Wide is the widest of them that the source is
// compiled for: the type in which grains are rendered side by side.
//
// Everything here lives in an anonymous namespace: a source file compiled for a wider instruction
// set (see GrainGroup.h) gets its own copies, so the linker can never hand code built for that
// set to a caller on a processor without it.
#pragma once

#include <cstdint>

// ZON_PLAIN_LANES (the CMake option of that name) builds the plain C++ lanes on any processor,
// as a target without SSE2 would have them, so that they are built and tested here too.
#if !defined(ZON_PLAIN_LANES)
#if defined(__SSE2__) || defined(_M_X64)
#define ZON_SSE2 1
#include <emmintrin.h>
#endif
#if defined(__AVX2__)
#define ZON_AVX2 1
#include <immintrin.h>
#endif
#if defined(__AVX512F__) && defined(__AVX512DQ__) && defined(__AVX512VL__) && defined(__AVX512BW__)
#define ZON_AVX512 1
#endif
#endif

namespace zon {
namespace {

// The operations of every lane type, for one double: the value types a formula is written over.
inline double select(bool m, double a, double b) { return m ? a : b; }
// x where x >= 0, else 0 (NaN included; -0 stays -0)
inline double zeroUnlessNonNegative(double x) { return x >= 0.0 ? x : 0.0; }

// Two lanes: two consecutive samples of one grain, in one SSE2 register or two plain doubles.
constexpr int kPairLanes = 2;

#ifdef ZON_SSE2
struct PairMask {
    __m128d m;
    PairMask operator&(PairMask o) const { return {_mm_and_pd(m, o.m)}; }
    PairMask operator|(PairMask o) const { return {_mm_or_pd(m, o.m)}; }
    PairMask unless(PairMask o) const { return {_mm_andnot_pd(o.m, m)}; }
    bool any() const { return _mm_movemask_pd(m) != 0; }
    bool all() const { return _mm_movemask_pd(m) == 3; }
};
struct Pair {
    static constexpr int kLanes = kPairLanes;
    __m128d lanes;
    Pair() : lanes(_mm_setzero_pd()) {}
    explicit Pair(__m128d v) : lanes(v) {}
    Pair(double first, double second) : lanes(_mm_set_pd(second, first)) {}
    explicit Pair(double both) : lanes(_mm_set1_pd(both)) {}
    static Pair load(const double* p) { return Pair(_mm_loadu_pd(p)); }
    void store(double* p) const { _mm_storeu_pd(p, lanes); }
    double first() const { return _mm_cvtsd_f64(lanes); }
    double second() const { return _mm_cvtsd_f64(_mm_unpackhi_pd(lanes, lanes)); }
    Pair operator+(Pair o) const { return Pair(_mm_add_pd(lanes, o.lanes)); }
    Pair operator-(Pair o) const { return Pair(_mm_sub_pd(lanes, o.lanes)); }
    Pair operator*(Pair o) const { return Pair(_mm_mul_pd(lanes, o.lanes)); }
    Pair operator/(Pair o) const { return Pair(_mm_div_pd(lanes, o.lanes)); }
    PairMask operator>=(Pair o) const { return {_mm_cmpge_pd(lanes, o.lanes)}; }
    PairMask operator>(Pair o) const { return {_mm_cmpgt_pd(lanes, o.lanes)}; }
    PairMask operator<(Pair o) const { return {_mm_cmplt_pd(lanes, o.lanes)}; }
    PairMask notAbove(Pair o) const { return {_mm_cmpngt_pd(lanes, o.lanes)}; }
};
inline Pair select(PairMask m, Pair a, Pair b) {
    return Pair(_mm_or_pd(_mm_and_pd(m.m, a.lanes), _mm_andnot_pd(m.m, b.lanes)));
}
inline Pair zeroUnlessNonNegative(Pair x) { return Pair(_mm_and_pd(_mm_cmpge_pd(x.lanes, _mm_setzero_pd()), x.lanes)); }
#else
struct PairMask {
    bool a, b;
    PairMask operator&(PairMask o) const { return {a && o.a, b && o.b}; }
    PairMask operator|(PairMask o) const { return {a || o.a, b || o.b}; }
    PairMask unless(PairMask o) const { return {a && !o.a, b && !o.b}; }
    bool any() const { return a || b; }
    bool all() const { return a && b; }
};
struct Pair {
    static constexpr int kLanes = kPairLanes;
    double a, b;
    Pair() : a(0.0), b(0.0) {}
    Pair(double first, double second) : a(first), b(second) {}
    explicit Pair(double both) : a(both), b(both) {}
    static Pair load(const double* p) { return Pair(p[0], p[1]); }
    void store(double* p) const {
        p[0] = a;
        p[1] = b;
    }
    double first() const { return a; }
    double second() const { return b; }
    Pair operator+(Pair o) const { return Pair(a + o.a, b + o.b); }
    Pair operator-(Pair o) const { return Pair(a - o.a, b - o.b); }
    Pair operator*(Pair o) const { return Pair(a * o.a, b * o.b); }
    Pair operator/(Pair o) const { return Pair(a / o.a, b / o.b); }
    PairMask operator>=(Pair o) const { return {a >= o.a, b >= o.b}; }
    PairMask operator>(Pair o) const { return {a > o.a, b > o.b}; }
    PairMask operator<(Pair o) const { return {a < o.a, b < o.b}; }
    PairMask notAbove(Pair o) const { return {!(a > o.a), !(b > o.b)}; }
};
inline Pair select(PairMask m, Pair x, Pair y) { return Pair(m.a ? x.a : y.a, m.b ? x.b : y.b); }
inline Pair zeroUnlessNonNegative(Pair x) { return Pair(zeroUnlessNonNegative(x.a), zeroUnlessNonNegative(x.b)); }
#endif

// Four lanes: one AVX register, two SSE2 registers, or four plain doubles. QuadMask holds the
// outcome of a comparison in each lane; select takes a lane of its first value where the mask
// holds, else of its second.
constexpr int kQuadLanes = 4;
// Eight lanes: one AVX-512 register (only a source compiled for AVX-512 has the type).
constexpr int kOctLanes = 8;

#if defined(ZON_AVX2)
struct QuadMask {
    __m256d m;
    QuadMask operator&(QuadMask o) const { return {_mm256_and_pd(m, o.m)}; }
    QuadMask operator|(QuadMask o) const { return {_mm256_or_pd(m, o.m)}; }
    // this mask's lanes where `o` does not hold
    QuadMask unless(QuadMask o) const { return {_mm256_andnot_pd(o.m, m)}; }
    bool any() const { return _mm256_movemask_pd(m) != 0; }
    bool all() const { return _mm256_movemask_pd(m) == 0xf; }
};
struct Quad {
    static constexpr int kLanes = kQuadLanes;
    __m256d v;
    Quad() : v(_mm256_setzero_pd()) {}
    explicit Quad(__m256d x) : v(x) {}
    explicit Quad(double all) : v(_mm256_set1_pd(all)) {}
    Quad(double a, double b, double c, double d) : v(_mm256_setr_pd(a, b, c, d)) {}
    static Quad load(const double* p) { return Quad(_mm256_loadu_pd(p)); }
    void store(double* p) const { _mm256_storeu_pd(p, v); }
    Quad operator+(Quad o) const { return Quad(_mm256_add_pd(v, o.v)); }
    Quad operator-(Quad o) const { return Quad(_mm256_sub_pd(v, o.v)); }
    Quad operator*(Quad o) const { return Quad(_mm256_mul_pd(v, o.v)); }
    Quad operator/(Quad o) const { return Quad(_mm256_div_pd(v, o.v)); }
    QuadMask operator>=(Quad o) const { return {_mm256_cmp_pd(v, o.v, _CMP_GE_OQ)}; }
    QuadMask operator>(Quad o) const { return {_mm256_cmp_pd(v, o.v, _CMP_GT_OQ)}; }
    QuadMask operator<(Quad o) const { return {_mm256_cmp_pd(v, o.v, _CMP_LT_OQ)}; }
    // !(this > o) in each lane, true where either is NaN
    QuadMask notAbove(Quad o) const { return {_mm256_cmp_pd(v, o.v, _CMP_NGT_UQ)}; }
};
inline Quad select(QuadMask m, Quad a, Quad b) { return Quad(_mm256_blendv_pd(b.v, a.v, m.m)); }
// Four rows of four doubles turned into four columns: lanes[j] holds lane j of every row.
inline void transpose(const Quad rows[4], Quad lanes[4]) {
    const __m256d a01 = _mm256_unpacklo_pd(rows[0].v, rows[1].v);  // lane 0 of rows 0 and 1, lane 2 of both
    const __m256d b01 = _mm256_unpackhi_pd(rows[0].v, rows[1].v);  // lanes 1 and 3
    const __m256d a23 = _mm256_unpacklo_pd(rows[2].v, rows[3].v);
    const __m256d b23 = _mm256_unpackhi_pd(rows[2].v, rows[3].v);
    lanes[0] = Quad(_mm256_permute2f128_pd(a01, a23, 0x20));
    lanes[1] = Quad(_mm256_permute2f128_pd(b01, b23, 0x20));
    lanes[2] = Quad(_mm256_permute2f128_pd(a01, a23, 0x31));
    lanes[3] = Quad(_mm256_permute2f128_pd(b01, b23, 0x31));
}
// x where x >= 0, else 0 (NaN included; -0 stays -0)
inline Quad zeroUnlessNonNegative(Quad x) {
    return Quad(_mm256_and_pd(_mm256_cmp_pd(x.v, _mm256_setzero_pd(), _CMP_GE_OQ), x.v));
}
#elif defined(ZON_SSE2)
struct QuadMask {
    __m128d lo, hi;
    QuadMask operator&(QuadMask o) const { return {_mm_and_pd(lo, o.lo), _mm_and_pd(hi, o.hi)}; }
    QuadMask operator|(QuadMask o) const { return {_mm_or_pd(lo, o.lo), _mm_or_pd(hi, o.hi)}; }
    QuadMask unless(QuadMask o) const { return {_mm_andnot_pd(o.lo, lo), _mm_andnot_pd(o.hi, hi)}; }
    bool any() const { return _mm_movemask_pd(_mm_or_pd(lo, hi)) != 0; }
    bool all() const { return _mm_movemask_pd(_mm_and_pd(lo, hi)) == 3; }
};
struct Quad {
    static constexpr int kLanes = kQuadLanes;
    __m128d lo, hi;
    Quad() : lo(_mm_setzero_pd()), hi(_mm_setzero_pd()) {}
    Quad(__m128d l, __m128d h) : lo(l), hi(h) {}
    explicit Quad(double all) : lo(_mm_set1_pd(all)), hi(lo) {}
    Quad(double a, double b, double c, double d) : lo(_mm_set_pd(b, a)), hi(_mm_set_pd(d, c)) {}
    static Quad load(const double* p) { return Quad(_mm_loadu_pd(p), _mm_loadu_pd(p + 2)); }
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
inline Quad zeroUnlessNonNegative(Quad x) {
    return Quad(_mm_and_pd(_mm_cmpge_pd(x.lo, _mm_setzero_pd()), x.lo),
                _mm_and_pd(_mm_cmpge_pd(x.hi, _mm_setzero_pd()), x.hi));
}
#else
struct QuadMask {
    bool m[kQuadLanes];
    QuadMask operator&(QuadMask o) const { return {{m[0] && o.m[0], m[1] && o.m[1], m[2] && o.m[2], m[3] && o.m[3]}}; }
    QuadMask operator|(QuadMask o) const { return {{m[0] || o.m[0], m[1] || o.m[1], m[2] || o.m[2], m[3] || o.m[3]}}; }
    QuadMask unless(QuadMask o) const { return {{m[0] && !o.m[0], m[1] && !o.m[1], m[2] && !o.m[2], m[3] && !o.m[3]}}; }
    bool any() const { return m[0] || m[1] || m[2] || m[3]; }
    bool all() const { return m[0] && m[1] && m[2] && m[3]; }
};
struct Quad {
    static constexpr int kLanes = kQuadLanes;
    double x[kQuadLanes];
    Quad() : x{0.0, 0.0, 0.0, 0.0} {}
    explicit Quad(double all) : x{all, all, all, all} {}
    Quad(double a, double b, double c, double d) : x{a, b, c, d} {}
    static Quad load(const double* p) { return Quad(p[0], p[1], p[2], p[3]); }
    void store(double* p) const {
        for (int j = 0; j < kQuadLanes; ++j) p[j] = x[j];
    }
    template <class F>
    Quad each(Quad o, F f) const {
        return Quad(f(x[0], o.x[0]), f(x[1], o.x[1]), f(x[2], o.x[2]), f(x[3], o.x[3]));
    }
    template <class F>
    QuadMask test(Quad o, F f) const {
        return {{f(x[0], o.x[0]), f(x[1], o.x[1]), f(x[2], o.x[2]), f(x[3], o.x[3])}};
    }
    Quad operator+(Quad o) const {
        return each(o, [](double a, double b) { return a + b; });
    }
    Quad operator-(Quad o) const {
        return each(o, [](double a, double b) { return a - b; });
    }
    Quad operator*(Quad o) const {
        return each(o, [](double a, double b) { return a * b; });
    }
    Quad operator/(Quad o) const {
        return each(o, [](double a, double b) { return a / b; });
    }
    QuadMask operator>=(Quad o) const {
        return test(o, [](double a, double b) { return a >= b; });
    }
    QuadMask operator>(Quad o) const {
        return test(o, [](double a, double b) { return a > b; });
    }
    QuadMask operator<(Quad o) const {
        return test(o, [](double a, double b) { return a < b; });
    }
    QuadMask notAbove(Quad o) const {
        return test(o, [](double a, double b) { return !(a > b); });
    }
};
inline Quad select(QuadMask m, Quad a, Quad b) {
    return Quad(m.m[0] ? a.x[0] : b.x[0], m.m[1] ? a.x[1] : b.x[1], m.m[2] ? a.x[2] : b.x[2], m.m[3] ? a.x[3] : b.x[3]);
}
inline Quad zeroUnlessNonNegative(Quad x) {
    return Quad(x.x[0] >= 0.0 ? x.x[0] : 0.0, x.x[1] >= 0.0 ? x.x[1] : 0.0, x.x[2] >= 0.0 ? x.x[2] : 0.0,
                x.x[3] >= 0.0 ? x.x[3] : 0.0);
}
#endif

#if defined(ZON_AVX512)
// Eight lanes in one AVX-512 register; a comparison's outcome is a mask register.
struct OctMask {
    __mmask8 m;
    OctMask operator&(OctMask o) const { return {static_cast<__mmask8>(m & o.m)}; }
    OctMask operator|(OctMask o) const { return {static_cast<__mmask8>(m | o.m)}; }
    OctMask unless(OctMask o) const { return {static_cast<__mmask8>(m & ~o.m)}; }
    bool any() const { return m != 0; }
    bool all() const { return m == 0xff; }
};
struct Oct {
    static constexpr int kLanes = kOctLanes;
    __m512d v;
    Oct() : v(_mm512_setzero_pd()) {}
    explicit Oct(__m512d x) : v(x) {}
    explicit Oct(double all) : v(_mm512_set1_pd(all)) {}
    static Oct load(const double* p) { return Oct(_mm512_loadu_pd(p)); }
    // four doubles in lanes 0-3, zeros in the others
    static Oct loadFour(const double* p) { return Oct(_mm512_zextpd256_pd512(_mm256_loadu_pd(p))); }
    void store(double* p) const { _mm512_storeu_pd(p, v); }
    Oct operator+(Oct o) const { return Oct(_mm512_add_pd(v, o.v)); }
    Oct operator-(Oct o) const { return Oct(_mm512_sub_pd(v, o.v)); }
    Oct operator*(Oct o) const { return Oct(_mm512_mul_pd(v, o.v)); }
    Oct operator/(Oct o) const { return Oct(_mm512_div_pd(v, o.v)); }
    OctMask operator>=(Oct o) const { return {_mm512_cmp_pd_mask(v, o.v, _CMP_GE_OQ)}; }
    OctMask operator>(Oct o) const { return {_mm512_cmp_pd_mask(v, o.v, _CMP_GT_OQ)}; }
    OctMask operator<(Oct o) const { return {_mm512_cmp_pd_mask(v, o.v, _CMP_LT_OQ)}; }
    OctMask notAbove(Oct o) const { return {_mm512_cmp_pd_mask(v, o.v, _CMP_NGT_UQ)}; }
};
inline Oct select(OctMask m, Oct a, Oct b) { return Oct(_mm512_mask_blend_pd(m.m, b.v, a.v)); }
inline Oct zeroUnlessNonNegative(Oct x) {
    return Oct(_mm512_maskz_mov_pd(_mm512_cmp_pd_mask(x.v, _mm512_setzero_pd(), _CMP_GE_OQ), x.v));
}
// A shuffle that the group's hot loops use is inlined there whatever the compiler's budget for
// the source: a call costs more than the shuffle (a transpose left out of line cost the pulsar
// cloud 8 % of its time).
#if defined(__GNUC__)
#define ZON_SHUFFLE_INLINE __attribute__((always_inline)) inline
#else
#define ZON_SHUFFLE_INLINE inline
#endif
// Eight rows of eight doubles turned into eight columns: lanes[j] holds lane j of every row.
ZON_SHUFFLE_INLINE void transpose(const Oct rows[8], Oct lanes[8]) {
    const __m512i evens = _mm512_setr_epi64(0, 1, 8, 9, 4, 5, 12, 13);
    const __m512i odds = _mm512_setr_epi64(2, 3, 10, 11, 6, 7, 14, 15);
    // t[2m], t[2m+1]: rows 2m and 2m+1 interleaved, even lanes and odd lanes
    __m512d t[8];
    for (int m = 0; m < 4; ++m) {
        t[2 * m] = _mm512_unpacklo_pd(rows[2 * m].v, rows[2 * m + 1].v);
        t[2 * m + 1] = _mm512_unpackhi_pd(rows[2 * m].v, rows[2 * m + 1].v);
    }
    // u: four rows of lanes (0, 4), (2, 6), (1, 5), (3, 7), for rows 0-3 and 4-7
    const __m512d u[8] = {
        _mm512_permutex2var_pd(t[0], evens, t[2]), _mm512_permutex2var_pd(t[0], odds, t[2]),
        _mm512_permutex2var_pd(t[1], evens, t[3]), _mm512_permutex2var_pd(t[1], odds, t[3]),
        _mm512_permutex2var_pd(t[4], evens, t[6]), _mm512_permutex2var_pd(t[4], odds, t[6]),
        _mm512_permutex2var_pd(t[5], evens, t[7]), _mm512_permutex2var_pd(t[5], odds, t[7]),
    };
    lanes[0] = Oct(_mm512_shuffle_f64x2(u[0], u[4], 0x44));
    lanes[4] = Oct(_mm512_shuffle_f64x2(u[0], u[4], 0xee));
    lanes[2] = Oct(_mm512_shuffle_f64x2(u[1], u[5], 0x44));
    lanes[6] = Oct(_mm512_shuffle_f64x2(u[1], u[5], 0xee));
    lanes[1] = Oct(_mm512_shuffle_f64x2(u[2], u[6], 0x44));
    lanes[5] = Oct(_mm512_shuffle_f64x2(u[2], u[6], 0xee));
    lanes[3] = Oct(_mm512_shuffle_f64x2(u[3], u[7], 0x44));
    lanes[7] = Oct(_mm512_shuffle_f64x2(u[3], u[7], 0xee));
}
using Wide = Oct;
using WideMask = OctMask;
#else
using Wide = Quad;
using WideMask = QuadMask;
#endif
constexpr int kWideLanes = Wide::kLanes;

// !(a > b) in each lane, true where either is NaN: for one value as for lanes.
inline bool notAbove(double a, double b) { return !(a > b); }
template <class L>
auto notAbove(L a, L b) -> decltype(a.notAbove(b)) {
    return a.notAbove(b);
}

// The larger of two values in each lane where both are numbers (comparisons with NaN fail: the
// second then).
template <class Value>
Value maxLanes(Value a, Value b) {
    return select(a > b, a, b);
}

}  // namespace
}  // namespace zon
