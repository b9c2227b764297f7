// The table reads' loads for the AVX2 lanes (see TableReads.h): the indices in one SSE register,
// as TableReadsSse2.h holds them, the values in one AVX register.
#pragma once

#include "LanesAvx2.h"
#include "Table.h"
#include "TableReadsSse2.h"

#include <immintrin.h>

namespace zon {
namespace {
namespace avx2 {

struct QuadReads : sse2::QuadIndexReads<Quad> {
    static Index indicesAt(Quad position, double top) {
        const __m256d low = _mm256_max_pd(position.v, _mm256_setzero_pd());  // NaN gives 0
        return {_mm256_cvttpd_epi32(_mm256_min_pd(low, _mm256_set1_pd(top)))};
    }
    static Quad values(Index index) { return Quad(_mm256_cvtepi32_pd(index.i)); }
    // Four loads rather than a gather instruction, which measured 10 % slower on the pulsar
    // cloud benchmark (AMD EPYC).
    static Quad framesAt(const float* samples, ptrdiff_t stride, Index index) {
        const __m128i offsets = stride == 1   ? index.i
                                : stride == 2 ? _mm_add_epi32(index.i, index.i)
                                              : _mm_mullo_epi32(index.i, _mm_set1_epi32(static_cast<int32_t>(stride)));
        const uint64_t ab = static_cast<uint64_t>(_mm_cvtsi128_si64(offsets));
        const uint64_t cd = static_cast<uint64_t>(_mm_extract_epi64(offsets, 1));
        const __m128 lo = _mm_unpacklo_ps(_mm_load_ss(samples + static_cast<int32_t>(ab)),
                                          _mm_load_ss(samples + static_cast<int32_t>(ab >> 32)));
        const __m128 hi = _mm_unpacklo_ps(_mm_load_ss(samples + static_cast<int32_t>(cd)),
                                          _mm_load_ss(samples + static_cast<int32_t>(cd >> 32)));
        return Quad::widen(_mm_movelh_ps(lo, hi));
    }
};

}  // namespace avx2

template <>
struct ReadsOf<avx2::Quad> {
    using Type = avx2::QuadReads;
};

}  // namespace
}  // namespace zon
