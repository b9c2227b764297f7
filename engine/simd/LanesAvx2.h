// The AVX2 lanes: four in one register. See Lanes.h.
#pragma once

#include <immintrin.h>

namespace zon {
namespace {
namespace avx2 {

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
    static constexpr int kLanes = 4;
    __m256d v;
    Quad() : v(_mm256_setzero_pd()) {}
    explicit Quad(__m256d x) : v(x) {}
    explicit Quad(double all) : v(_mm256_set1_pd(all)) {}
    Quad(double a, double b, double c, double d) : v(_mm256_setr_pd(a, b, c, d)) {}
    static Quad load(const double* p) { return Quad(_mm256_loadu_pd(p)); }
    // four floats widened to doubles (exactly)
    static Quad widen(__m128 floats) { return Quad(_mm256_cvtps_pd(floats)); }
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
// x where x >= 0, else 0 (NaN included; -0 stays -0)
inline Quad zeroUnlessNonNegative(Quad x) {
    return Quad(_mm256_and_pd(_mm256_cmp_pd(x.v, _mm256_setzero_pd(), _CMP_GE_OQ), x.v));
}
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

}  // namespace avx2
}  // namespace
}  // namespace zon
