// The table reads' loads for the AVX-512 lanes (see TableReads.h): eight indices in one AVX
// register, and the spans that read eight lanes close together from one load.
#pragma once

#include "LanesAvx512.h"
#include "Table.h"

#include <immintrin.h>

namespace zon {
namespace {
namespace avx512 {

struct OctReads {
    using Lanes = Oct;
    struct Index {
        __m256i i;
    };
    static constexpr bool kAdjacent = true;
    static constexpr bool kSpans = true;
    static constexpr bool kPairs = true;

    static Index indicesAt(Oct position, double top) {
        const __m512d low = _mm512_max_pd(position.v, _mm512_setzero_pd());  // NaN gives 0
        return {_mm512_cvttpd_epi32(_mm512_min_pd(low, _mm512_set1_pd(top)))};
    }
    static Oct values(Index index) { return Oct(_mm512_cvtepi32_pd(index.i)); }
    // index + 1, or 0 for the last frame
    static Index following(Index index, int32_t frames) {
        const __m256i next = _mm256_add_epi32(index.i, _mm256_set1_epi32(1));
        return {_mm256_and_si256(next, _mm256_cmpgt_epi32(_mm256_set1_epi32(frames), next))};
    }
    static bool noneAbove(Index index, int32_t last) {
        return _mm256_cmpgt_epi32_mask(index.i, _mm256_set1_epi32(last)) == 0;
    }
    static void storeIndex(Index index, int32_t* at) { _mm256_store_si256(reinterpret_cast<__m256i*>(at), index.i); }
    static Index loadIndex(const int32_t* at) { return {_mm256_load_si256(reinterpret_cast<const __m256i*>(at))}; }

    // Plain loads rather than a gather instruction: under Wine, renders with 512-bit gathers came
    // out wrong (the same code with plain loads renders exactly what Linux renders).
    static Oct framesAt(const float* samples, ptrdiff_t stride, Index index) {
        const __m256i offsets = stride == 1 ? index.i
                                : stride == 2
                                    ? _mm256_add_epi32(index.i, index.i)
                                    : _mm256_mullo_epi32(index.i, _mm256_set1_epi32(static_cast<int32_t>(stride)));
        alignas(32) int32_t at[8];
        _mm256_store_si256(reinterpret_cast<__m256i*>(at), offsets);
        const auto frameAt = [&](int j) { return _mm_load_ss(samples + at[j]); };
        const __m128 low =
            _mm_movelh_ps(_mm_unpacklo_ps(frameAt(0), frameAt(1)), _mm_unpacklo_ps(frameAt(2), frameAt(3)));
        const __m128 high =
            _mm_movelh_ps(_mm_unpacklo_ps(frameAt(4), frameAt(5)), _mm_unpacklo_ps(frameAt(6), frameAt(7)));
        return Oct(_mm512_cvtps_pd(_mm256_insertf128_ps(_mm256_castps128_ps256(low), high, 1)));
    }

    // Each lane's frame and the one after it, in one load a lane, for frames `Stride` floats
    // apart (no lane above lastWithNextInOneLoad<Stride>): eight plain loads of two adjacent frames
    // (8 bytes), or of the 16 bytes from the lane's frame on, whose floats 0 and 2 are the frame
    // and the next. `index(j)` gives lane j's index.
    template <int Stride, class IndexOf>
    ZON_LOADS_INLINE static void framesAndNextOf(const float* samples, IndexOf index, Oct& here, Oct& next) {
        if (Stride == 1) {
            const auto pairs = [&](int j) {
                const auto pairAt = [&](int32_t i) {
                    return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(samples + i));
                };
                return _mm_unpacklo_epi64(pairAt(index(j)), pairAt(index(j + 1)));
            };
            const __m512i all = _mm512_inserti64x4(
                _mm512_castsi256_si512(_mm256_inserti128_si256(_mm256_castsi128_si256(pairs(0)), pairs(2), 1)),
                _mm256_inserti128_si256(_mm256_castsi128_si256(pairs(4)), pairs(6), 1), 1);
            here = Oct(_mm512_cvtps_pd(_mm256_castsi256_ps(_mm512_cvtepi64_epi32(all))));
            next = Oct(_mm512_cvtps_pd(_mm256_castsi256_ps(_mm512_cvtepi64_epi32(_mm512_srli_epi64(all, 32)))));
        } else {
            const auto quads = [&](int j) {
                const auto quadAt = [&](int32_t i) { return _mm_loadu_ps(samples + 2 * static_cast<ptrdiff_t>(i)); };
                const __m512 first =
                    _mm512_insertf32x4(_mm512_castps128_ps512(quadAt(index(j))), quadAt(index(j + 1)), 1);
                return _mm512_insertf32x4(_mm512_insertf32x4(first, quadAt(index(j + 2)), 2), quadAt(index(j + 3)), 3);
            };
            const __m512 low = quads(0);
            const __m512 high = quads(4);
            const __m512i firsts = _mm512_setr_epi32(0, 4, 8, 12, 16, 20, 24, 28, 0, 0, 0, 0, 0, 0, 0, 0);
            const __m512i seconds = _mm512_setr_epi32(2, 6, 10, 14, 18, 22, 26, 30, 0, 0, 0, 0, 0, 0, 0, 0);
            here = Oct(_mm512_cvtps_pd(_mm512_castps512_ps256(_mm512_permutex2var_ps(low, firsts, high))));
            next = Oct(_mm512_cvtps_pd(_mm512_castps512_ps256(_mm512_permutex2var_ps(low, seconds, high))));
        }
    }
    // The indices taken out of the register two at a time (through memory they would wait for
    // the store).
    template <int Stride>
    ZON_LOADS_INLINE static void framesAndNext(const float* samples, Index index, Oct& here, Oct& next) {
        const __m128i low = _mm256_castsi256_si128(index.i);
        const __m128i high = _mm256_extracti128_si256(index.i, 1);
        const uint64_t two[4] = {
            static_cast<uint64_t>(_mm_cvtsi128_si64(low)), static_cast<uint64_t>(_mm_extract_epi64(low, 1)),
            static_cast<uint64_t>(_mm_cvtsi128_si64(high)), static_cast<uint64_t>(_mm_extract_epi64(high, 1))};
        framesAndNextOf<Stride>(
            samples, [&](int j) { return static_cast<int32_t>(two[j / 2] >> (32 * (j % 2))); }, here, next);
    }
    // The same for indices stored in memory: read back one by one, they feed the loads (a gather
    // instruction costs more where the indices were stored some time before).
    template <int Stride>
    ZON_LOADS_INLINE static void framesAndNextAt(const float* samples, const int32_t* at, Oct& here, Oct& next) {
        framesAndNextOf<Stride>(
            samples, [at](int j) { return at[j]; }, here, next);
    }

    // Each lane's frame and its step to the next from a table's frame pairs (FramePairs.h), at
    // indices in memory: one 16-byte load a lane, and the pairs parted into frames and steps by
    // two permutes.
    ZON_LOADS_INLINE static __m512d fourPairsAt(const double* pairs, const int32_t* at) {
        __m512d four = _mm512_castpd128_pd512(_mm_loadu_pd(pairs + 2 * static_cast<ptrdiff_t>(at[0])));
        four = _mm512_insertf64x2(four, _mm_loadu_pd(pairs + 2 * static_cast<ptrdiff_t>(at[1])), 1);
        four = _mm512_insertf64x2(four, _mm_loadu_pd(pairs + 2 * static_cast<ptrdiff_t>(at[2])), 2);
        return _mm512_insertf64x2(four, _mm_loadu_pd(pairs + 2 * static_cast<ptrdiff_t>(at[3])), 3);
    }
    ZON_LOADS_INLINE static void pairsAt(const double* pairs, const int32_t* at, Oct& here, Oct& step) {
        const __m512d low = fourPairsAt(pairs, at);
        const __m512d high = fourPairsAt(pairs, at + 4);
        here = Oct(_mm512_permutex2var_pd(low, _mm512_setr_epi64(0, 2, 4, 6, 8, 10, 12, 14), high));
        step = Oct(_mm512_permutex2var_pd(low, _mm512_setr_epi64(1, 3, 5, 7, 9, 11, 13, 15), high));
    }

    // Lanes whose indices lie within 15 frames of lane 0's, with 16 frames from lane 0's on all
    // inside the table (so that no lane reads the last frame, whose neighbour is the first): one
    // load of those 16 frames and two permutes give every lane's frame and the one after it, in
    // place of eight loads. Frames two floats apart take two loads of 16 floats (the 16 frames
    // whole, which stays inside the buffer where a frame follows them, as lastWithNextInOneLoad
    // explains). `fits` tells whether the lanes are such.
    struct Span {
        int32_t first;    // lane 0's index
        __m256i offsets;  // each lane's index less lane 0's
        bool fits;
    };
    template <int Stride>
    ZON_LOADS_INLINE static Span spanOf(Index index, int32_t frames) {
        static_assert(Stride == 1 || Stride == 2, "spans are read with frames one or two floats apart");
        Span span;
        span.first = _mm_cvtsi128_si32(_mm256_castsi256_si128(index.i));
        span.offsets = _mm256_sub_epi32(index.i, _mm256_set1_epi32(span.first));
        // unsigned: an index below lane 0's fails too
        const bool close = _mm256_cmpgt_epu32_mask(span.offsets, _mm256_set1_epi32(14)) == 0;
        span.fits = (span.first <= lastWithNextInOneLoad<Stride>(frames) - 14) & close;
        return span;
    }
    template <int Stride>
    ZON_LOADS_INLINE static void spanFrames(const float* samples, const Span& span, Oct& here, Oct& next) {
        if (Stride == 2) {
            const float* from = samples + 2 * static_cast<ptrdiff_t>(span.first);
            const __m512 low = _mm512_loadu_ps(from);
            const __m512 high = _mm512_loadu_ps(from + 16);
            const __m256i at = _mm256_add_epi32(span.offsets, span.offsets);
            const __m256i after = _mm256_add_epi32(at, _mm256_set1_epi32(2));
            here = Oct(
                _mm512_cvtps_pd(_mm512_castps512_ps256(_mm512_permutex2var_ps(low, _mm512_castsi256_si512(at), high))));
            next = Oct(_mm512_cvtps_pd(
                _mm512_castps512_ps256(_mm512_permutex2var_ps(low, _mm512_castsi256_si512(after), high))));
            return;
        }
        const __m512 frames16 = _mm512_loadu_ps(samples + span.first);
        const __m512i at = _mm512_castsi256_si512(span.offsets);
        const __m512i after = _mm512_castsi256_si512(_mm256_add_epi32(span.offsets, _mm256_set1_epi32(1)));
        here = Oct(_mm512_cvtps_pd(_mm512_castps512_ps256(_mm512_permutexvar_ps(at, frames16))));
        next = Oct(_mm512_cvtps_pd(_mm512_castps512_ps256(_mm512_permutexvar_ps(after, frames16))));
    }
};

}  // namespace avx512

template <>
struct ReadsOf<avx512::Oct> {
    using Type = avx512::OctReads;
};

}  // namespace
}  // namespace zon
