// The table reads' loads with SSE2 (see TableReads.h): the pair's, and four lanes' in the layout
// both SSE2 and AVX2 hold their indices in (one register of four int32).
#pragma once

#include "LanesSse2.h"
#include "Table.h"

#include <emmintrin.h>

namespace zon {
namespace {
namespace sse2 {

// One position's index without a branch (see Table::indexAt).
struct ScalarReads {
    static int32_t indexAt(double position, double top) {
        // the compiler may turn plain selects back into branches; these are maxsd and minsd
        const __m128d low = _mm_max_sd(_mm_set_sd(position), _mm_setzero_pd());  // NaN gives 0
        return _mm_cvttsd_si32(_mm_min_sd(low, _mm_set_sd(top)));
    }
};

// The two indices of a pair out of the register: on 64-bit targets in one move and a shift,
// which is cheaper than a shuffle and a second move.
inline void split(__m128i index, int32_t& first, int32_t& second) {
#if defined(__x86_64__) || defined(_M_X64)
    const uint64_t both = static_cast<uint64_t>(_mm_cvtsi128_si64(index));
    first = static_cast<int32_t>(both);
    second = static_cast<int32_t>(both >> 32);
#else
    first = _mm_cvtsi128_si32(index);
    second = _mm_cvtsi128_si32(_mm_shuffle_epi32(index, 1));
#endif
}

// index + 1 in each lane, or 0 for the last frame
inline __m128i following(__m128i index, int32_t frames) {
    const __m128i next = _mm_add_epi32(index, _mm_set1_epi32(1));
    return _mm_and_si128(next, _mm_cmplt_epi32(next, _mm_set1_epi32(frames)));
}

struct PairReads {
    using Lanes = Pair;
    struct Index {
        __m128i i;  // in the two low lanes
    };
    static constexpr bool kAdjacent = false;
    static constexpr bool kSpans = false;
    static constexpr bool kPairs = false;

    static Index indicesAt(Pair position, double top) {
        const __m128d low = _mm_max_pd(position.lanes, _mm_setzero_pd());  // NaN gives 0
        return {_mm_cvttpd_epi32(_mm_min_pd(low, _mm_set1_pd(top)))};
    }
    static Pair values(Index index) { return Pair(_mm_cvtepi32_pd(index.i)); }
    static Index following(Index index, int32_t frames) { return {sse2::following(index.i, frames)}; }
    // (widening a float to a double is exact, packed or not)
    static Pair framesAt(const float* samples, ptrdiff_t stride, Index index) {
        int32_t first;
        int32_t second;
        split(index.i, first, second);
        return Pair(_mm_cvtps_pd(
            _mm_unpacklo_ps(_mm_load_ss(samples + first * stride), _mm_load_ss(samples + second * stride))));
    }
    static void storeIndex(Index index, int32_t* at) { _mm_storel_epi64(reinterpret_cast<__m128i*>(at), index.i); }
    static Index loadIndex(const int32_t* at) { return {_mm_loadl_epi64(reinterpret_cast<const __m128i*>(at))}; }
};

// Four lanes' indices in one register, and the loads of a frame and the next in one load a lane,
// for the four lanes Q (sse2::Quad or avx2::Quad), which widen four floats to their doubles.
template <class Q>
struct QuadIndexReads {
    using Lanes = Q;
    struct Index {
        __m128i i;
    };
    static constexpr bool kAdjacent = true;
    static constexpr bool kSpans = false;
    static constexpr bool kPairs = false;

    static Index following(Index index, int32_t frames) { return {sse2::following(index.i, frames)}; }
    // whether no lane's index is above `last`
    static bool noneAbove(Index index, int32_t last) {
        return _mm_movemask_epi8(_mm_cmpgt_epi32(index.i, _mm_set1_epi32(last))) == 0;
    }
    static void storeIndex(Index index, int32_t* at) { _mm_store_si128(reinterpret_cast<__m128i*>(at), index.i); }
    static Index loadIndex(const int32_t* at) { return {_mm_load_si128(reinterpret_cast<const __m128i*>(at))}; }

    // Each lane's frame and the one after it, in one load a lane, for frames `Stride` floats apart
    // (no lane above lastWithNextInOneLoad<Stride>): 8 bytes a lane for adjacent frames, 16 for
    // frames two floats apart, whose floats 0 and 2 are the lane's frame and the next. The indices
    // are read from memory.
    template <int Stride>
    ZON_LOADS_INLINE static void framesAndNextAt(const float* samples, const int32_t* at, Q& here, Q& next) {
        __m128 ab;
        __m128 cd;
        if (Stride == 1) {
            const auto pairAt = [&](int j) {
                return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(samples + at[j]));
            };
            ab = _mm_castsi128_ps(_mm_unpacklo_epi64(pairAt(0), pairAt(1)));
            cd = _mm_castsi128_ps(_mm_unpacklo_epi64(pairAt(2), pairAt(3)));
        } else {
            const auto quadAt = [&](int j) { return _mm_loadu_ps(samples + 2 * static_cast<ptrdiff_t>(at[j])); };
            ab = _mm_shuffle_ps(quadAt(0), quadAt(1), _MM_SHUFFLE(2, 0, 2, 0));
            cd = _mm_shuffle_ps(quadAt(2), quadAt(3), _MM_SHUFFLE(2, 0, 2, 0));
        }
        here = Q::widen(_mm_shuffle_ps(ab, cd, _MM_SHUFFLE(2, 0, 2, 0)));
        next = Q::widen(_mm_shuffle_ps(ab, cd, _MM_SHUFFLE(3, 1, 3, 1)));
    }
    template <int Stride>
    ZON_LOADS_INLINE static void framesAndNext(const float* samples, Index index, Q& here, Q& next) {
        alignas(16) int32_t at[4];
        storeIndex(index, at);
        framesAndNextAt<Stride>(samples, at, here, next);
    }
};

// The four lanes of a build without AVX2: two registers of doubles.
struct QuadReads : QuadIndexReads<Quad> {
    static Index indicesAt(Quad position, double top) {
        const __m128d topLanes = _mm_set1_pd(top);
        const __m128i lo = _mm_cvttpd_epi32(_mm_min_pd(_mm_max_pd(position.lo, _mm_setzero_pd()), topLanes));
        const __m128i hi = _mm_cvttpd_epi32(_mm_min_pd(_mm_max_pd(position.hi, _mm_setzero_pd()), topLanes));
        return {_mm_unpacklo_epi64(lo, hi)};
    }
    static Quad values(Index index) {
        return Quad(_mm_cvtepi32_pd(index.i), _mm_cvtepi32_pd(_mm_shuffle_epi32(index.i, 0x0e)));
    }
    static Quad framesAt(const float* samples, ptrdiff_t stride, Index index) {
        alignas(16) int32_t at[4];
        storeIndex(index, at);
        const __m128 ab = _mm_unpacklo_ps(_mm_load_ss(samples + at[0] * stride), _mm_load_ss(samples + at[1] * stride));
        const __m128 cd = _mm_unpacklo_ps(_mm_load_ss(samples + at[2] * stride), _mm_load_ss(samples + at[3] * stride));
        return Quad(_mm_cvtps_pd(ab), _mm_cvtps_pd(cd));
    }
};

}  // namespace sse2

template <>
struct ReadsOf<sse2::Pair> {
    using Type = sse2::PairReads;
};
template <>
struct ReadsOf<sse2::Quad> {
    using Type = sse2::QuadReads;
};

}  // namespace
}  // namespace zon
