// The AVX-512 lanes: eight in one register, a comparison's outcome in a mask register. See
// Lanes.h.
#pragma once

#include <immintrin.h>

namespace zon {
namespace {
namespace avx512 {

struct OctMask {
    __mmask8 m;
    OctMask operator&(OctMask o) const { return {static_cast<__mmask8>(m & o.m)}; }
    OctMask operator|(OctMask o) const { return {static_cast<__mmask8>(m | o.m)}; }
    OctMask unless(OctMask o) const { return {static_cast<__mmask8>(m & ~o.m)}; }
    bool any() const { return m != 0; }
    bool all() const { return m == 0xff; }
};
struct Oct {
    static constexpr int kLanes = 8;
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
// x - floor(x): for x in [0, 2) other than -0, x less 1 where it is at least 1 (exact in [1, 2)),
// else x less 0. A rounding and a subtraction, where the select waits for a comparison's mask and
// then for the masked subtraction (on this processor about 11 cycles from one phase to the next,
// against 8): the phase is the longest chain of a group's steps, and on the pulsar cloud
// benchmark, whose wave reads take little time from frame pairs, this is 6 % less time.
inline Oct lessOneFromOne(Oct x) {
    return Oct(_mm512_sub_pd(x.v, _mm512_roundscale_pd(x.v, _MM_FROUND_TO_NEG_INF | _MM_FROUND_NO_EXC)));
}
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

}  // namespace avx512
}  // namespace
}  // namespace zon
