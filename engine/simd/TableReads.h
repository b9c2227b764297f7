// The table reads every voice makes: a table as one render call sees it, and reads of channel 0
// at a fraction of its length, truncating or interpolating, for one value or for lanes side by
// side (each lane as the single read gives it). In an anonymous namespace, as Lanes.h explains.
#pragma once

#include "BufferView.h"
#include "Lanes.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace zon {
namespace {

// The two rules of every interpolating read, for one value or for lanes. The neighbour of a
// frame is the next one, and that of the last frame is the first, for every table.
inline int32_t following(int32_t index, int32_t frames) { return index + 1 < frames ? index + 1 : 0; }
// The value a fraction `frac` of the way from `here` to `next`, in this order of operations.
template <class Value>
Value between(Value here, Value next, Value frac) {
    return (next - here) * frac + here;
}
// The highest index whose neighbour is the one after it in memory: a lane at or below it may
// read both frames in one load.
inline int32_t lastWithNextAfter(int32_t frames) { return frames - 2; }
// The same for frames two floats apart, where the one load takes the two frames whole (16 bytes
// from the lane's frame on). A view may start at its buffer's second float (the second channel of
// a stereo buffer), so the load stays inside the buffer only where a frame follows the next one.
inline int32_t lastWithNextAfterOf2(int32_t frames) { return frames - 3; }

// The frame indices of a Wide's lanes side by side.
struct WideIndex {
#if defined(ZON_AVX512)
    __m256i i;
    Wide values() const { return Wide(_mm512_cvtepi32_pd(i)); }
    // index + 1, or 0 for the last frame
    WideIndex following(int32_t frames) const {
        const __m256i next = _mm256_add_epi32(i, _mm256_set1_epi32(1));
        return {_mm256_and_si256(next, _mm256_cmpgt_epi32(_mm256_set1_epi32(frames), next))};
    }
#elif defined(ZON_SSE2)
    __m128i i;
    Quad values() const {
#if defined(ZON_AVX2)
        return Quad(_mm256_cvtepi32_pd(i));
#else
        return Quad(_mm_cvtepi32_pd(i), _mm_cvtepi32_pd(_mm_shuffle_epi32(i, 0x0e)));
#endif
    }
    WideIndex following(int32_t frames) const {
        const __m128i next = _mm_add_epi32(i, _mm_set1_epi32(1));
        return {_mm_and_si128(next, _mm_cmplt_epi32(next, _mm_set1_epi32(frames)))};
    }
#else
    int32_t i[kQuadLanes];
    Quad values() const {
        return Quad(static_cast<double>(i[0]), static_cast<double>(i[1]), static_cast<double>(i[2]),
                    static_cast<double>(i[3]));
    }
    WideIndex following(int32_t frames) const {
        WideIndex next;
        for (int j = 0; j < kQuadLanes; ++j) next.i[j] = zon::following(i[j], frames);
        return next;
    }
#endif
};

// A view as one render call reads it: the frame count converted to a double once per call.
struct Table {
    const float* samples;
    int32_t frames;
    ptrdiff_t stride;
    double length;
    double top;  // the largest double below length: it truncates to the last frame

    explicit Table(const BufferView& view)
        : samples(view.samples),
          frames(view.frameCount),
          stride(view.stride),
          length(static_cast<double>(view.frameCount)),
          top(below(length)) {}

    // Truncates a position to a frame index clamped to the table. Positions at or past the end
    // give the last frame, negative ones (and NaN) the first; the range checks come before the
    // conversion so that no out-of-range double is ever converted.
    int32_t indexAt(double position) const {
        if (!(position >= 0.0)) return 0;
        return position < length ? static_cast<int32_t>(position) : frames - 1;
    }
    // The same index without a branch: the clamps are a max and a min (every position below
    // length is at most top, so it is kept as it is). Fewer instructions, but a longer chain from
    // the position to the load: it pays where little else follows the load.
    int32_t indexAtBranchless(double position) const {
#ifdef ZON_SSE2
        // the compiler may turn the selects below back into branches; these are maxsd and minsd
        const __m128d low = _mm_max_sd(_mm_set_sd(position), _mm_setzero_pd());  // NaN gives 0
        return _mm_cvttsd_si32(_mm_min_sd(low, _mm_set_sd(top)));
#else
        const double low = position > 0.0 ? position : 0.0;  // NaN fails the test too
        return static_cast<int32_t>(low < top ? low : top);
#endif
    }
    double frame(int32_t index) const { return static_cast<double>(samples[index * stride]); }
#ifdef ZON_SSE2
    // indexAtBranchless for two positions at once, the indices in the two low lanes.
    __m128i indicesAt(Pair position) const {
        const __m128d low = _mm_max_pd(position.lanes, _mm_setzero_pd());  // NaN gives 0
        return _mm_cvttpd_epi32(_mm_min_pd(low, _mm_set1_pd(top)));
    }
    // The two indices out of the register: on 64-bit targets in one move and a shift, which is
    // cheaper than a shuffle and a second move.
    static void split(__m128i index, int32_t& first, int32_t& second) {
#if defined(__x86_64__) || defined(_M_X64)
        const uint64_t both = static_cast<uint64_t>(_mm_cvtsi128_si64(index));
        first = static_cast<int32_t>(both);
        second = static_cast<int32_t>(both >> 32);
#else
        first = _mm_cvtsi128_si32(index);
        second = _mm_cvtsi128_si32(_mm_shuffle_epi32(index, 1));
#endif
    }
    // Two frames side by side (widening a float to a double is exact, packed or not).
    Pair framePair(int32_t first, int32_t second) const {
        return Pair(_mm_cvtps_pd(
            _mm_unpacklo_ps(_mm_load_ss(samples + first * stride), _mm_load_ss(samples + second * stride))));
    }
#endif

    // indexAtBranchless for each lane's position.
    WideIndex indicesAt(Wide position) const {
#if defined(ZON_AVX512)
        const __m512d low = _mm512_max_pd(position.v, _mm512_setzero_pd());  // NaN gives 0
        return {_mm512_cvttpd_epi32(_mm512_min_pd(low, _mm512_set1_pd(top)))};
#elif defined(ZON_AVX2)
        const __m256d low = _mm256_max_pd(position.v, _mm256_setzero_pd());  // NaN gives 0
        return {_mm256_cvttpd_epi32(_mm256_min_pd(low, _mm256_set1_pd(top)))};
#elif defined(ZON_SSE2)
        const __m128d topLanes = _mm_set1_pd(top);
        const __m128i lo = _mm_cvttpd_epi32(_mm_min_pd(_mm_max_pd(position.lo, _mm_setzero_pd()), topLanes));
        const __m128i hi = _mm_cvttpd_epi32(_mm_min_pd(_mm_max_pd(position.hi, _mm_setzero_pd()), topLanes));
        return {_mm_unpacklo_epi64(lo, hi)};
#else
        return {{indexAtBranchless(position.x[0]), indexAtBranchless(position.x[1]), indexAtBranchless(position.x[2]),
                 indexAtBranchless(position.x[3])}};
#endif
    }
    // Channel 0 of each lane's frame (widening a float to a double is exact, packed or not).
    Wide framesAt(WideIndex index) const {
#if defined(ZON_AVX512)
        // Plain loads rather than a gather instruction: under Wine, renders with 512-bit gathers
        // came out wrong (the same code with plain loads renders exactly what Linux renders).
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
        return Wide(_mm512_cvtps_pd(_mm256_insertf128_ps(_mm256_castps128_ps256(low), high, 1)));
#elif defined(ZON_AVX2)
        // Four loads rather than a gather instruction, which measured 10 % slower on the pulsar
        // cloud benchmark (AMD EPYC).
        const __m128i offsets = stride == 1   ? index.i
                                : stride == 2 ? _mm_add_epi32(index.i, index.i)
                                              : _mm_mullo_epi32(index.i, _mm_set1_epi32(static_cast<int32_t>(stride)));
        const uint64_t ab = static_cast<uint64_t>(_mm_cvtsi128_si64(offsets));
        const uint64_t cd = static_cast<uint64_t>(_mm_extract_epi64(offsets, 1));
        const __m128 lo = _mm_unpacklo_ps(_mm_load_ss(samples + static_cast<int32_t>(ab)),
                                          _mm_load_ss(samples + static_cast<int32_t>(ab >> 32)));
        const __m128 hi = _mm_unpacklo_ps(_mm_load_ss(samples + static_cast<int32_t>(cd)),
                                          _mm_load_ss(samples + static_cast<int32_t>(cd >> 32)));
        return Quad(_mm256_cvtps_pd(_mm_movelh_ps(lo, hi)));
#elif defined(ZON_SSE2)
        alignas(16) int32_t at[kQuadLanes];
        _mm_store_si128(reinterpret_cast<__m128i*>(at), index.i);
        const __m128 ab = _mm_unpacklo_ps(_mm_load_ss(samples + at[0] * stride), _mm_load_ss(samples + at[1] * stride));
        const __m128 cd = _mm_unpacklo_ps(_mm_load_ss(samples + at[2] * stride), _mm_load_ss(samples + at[3] * stride));
        return Quad(_mm_cvtps_pd(ab), _mm_cvtps_pd(cd));
#else
        return Quad(frame(index.i[0]), frame(index.i[1]), frame(index.i[2]), frame(index.i[3]));
#endif
    }

    // Channel 0 of each lane's frame and of the frame after it (the first after the last). Where
    // the frames are adjacent floats and no lane reads the last frame, each lane's pair comes in
    // one 8-byte load: half the loads of two separate reads, and no second index (on the pulsar
    // cloud, 14 % fewer instructions per grain-sample under callgrind). Frames two floats apart (a
    // Pd array, a stereo buffer) come the same way in one 16-byte load a lane, away from the end.
    void framesAndFollowing(WideIndex index, Wide& here, Wide& next) const {
#if defined(ZON_AVX512)
        if (stride == 1 && _mm256_cmpgt_epi32_mask(index.i, _mm256_set1_epi32(lastWithNextAfter(frames))) == 0) {
            // the indices taken out of the register two at a time (through memory they would
            // wait for the store), each feeding a plain load of two frames
            const __m128i low = _mm256_castsi256_si128(index.i);
            const __m128i high = _mm256_extracti128_si256(index.i, 1);
            const uint64_t ab = static_cast<uint64_t>(_mm_cvtsi128_si64(low));
            const uint64_t cd = static_cast<uint64_t>(_mm_extract_epi64(low, 1));
            const uint64_t ef = static_cast<uint64_t>(_mm_cvtsi128_si64(high));
            const uint64_t gh = static_cast<uint64_t>(_mm_extract_epi64(high, 1));
            const auto pairs = [&](uint64_t two) {
                const auto pairAt = [&](int32_t i) {
                    return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(samples + i));
                };
                return _mm_unpacklo_epi64(pairAt(static_cast<int32_t>(two)), pairAt(static_cast<int32_t>(two >> 32)));
            };
            splitPairs(_mm256_inserti128_si256(_mm256_castsi128_si256(pairs(ab)), pairs(cd), 1),
                       _mm256_inserti128_si256(_mm256_castsi128_si256(pairs(ef)), pairs(gh), 1), here, next);
            return;
        }
        if (stride == 2 && _mm256_cmpgt_epi32_mask(index.i, _mm256_set1_epi32(lastWithNextAfterOf2(frames))) == 0) {
            const __m128i low = _mm256_castsi256_si128(index.i);
            const __m128i high = _mm256_extracti128_si256(index.i, 1);
            const uint64_t ab = static_cast<uint64_t>(_mm_cvtsi128_si64(low));
            const uint64_t cd = static_cast<uint64_t>(_mm_extract_epi64(low, 1));
            const uint64_t ef = static_cast<uint64_t>(_mm_cvtsi128_si64(high));
            const uint64_t gh = static_cast<uint64_t>(_mm_extract_epi64(high, 1));
            splitQuads(quads(static_cast<int32_t>(ab), static_cast<int32_t>(ab >> 32), static_cast<int32_t>(cd),
                             static_cast<int32_t>(cd >> 32)),
                       quads(static_cast<int32_t>(ef), static_cast<int32_t>(ef >> 32), static_cast<int32_t>(gh),
                             static_cast<int32_t>(gh >> 32)),
                       here, next);
            return;
        }
#elif defined(ZON_SSE2)
        const __m128i last = _mm_cmpgt_epi32(index.i, _mm_set1_epi32(lastWithNextAfter(frames)));
        if (stride == 1 && _mm_movemask_epi8(last) == 0) {
            alignas(16) int32_t at[kQuadLanes];
            _mm_store_si128(reinterpret_cast<__m128i*>(at), index.i);
            const __m128 ab = _mm_castsi128_ps(
                _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(samples + at[0])),
                                   _mm_loadl_epi64(reinterpret_cast<const __m128i*>(samples + at[1]))));
            const __m128 cd = _mm_castsi128_ps(
                _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(samples + at[2])),
                                   _mm_loadl_epi64(reinterpret_cast<const __m128i*>(samples + at[3]))));
            const __m128 firsts = _mm_shuffle_ps(ab, cd, _MM_SHUFFLE(2, 0, 2, 0));
            const __m128 seconds = _mm_shuffle_ps(ab, cd, _MM_SHUFFLE(3, 1, 3, 1));
            splitFours(firsts, seconds, here, next);
            return;
        }
        if (stride == 2 &&
            _mm_movemask_epi8(_mm_cmpgt_epi32(index.i, _mm_set1_epi32(lastWithNextAfterOf2(frames)))) == 0) {
            alignas(16) int32_t at[kQuadLanes];
            _mm_store_si128(reinterpret_cast<__m128i*>(at), index.i);
            // floats 0 and 2 of each lane's four: its frame and the next
            const auto quadAt = [&](int j) { return _mm_loadu_ps(samples + 2 * static_cast<ptrdiff_t>(at[j])); };
            const __m128 ab = _mm_shuffle_ps(quadAt(0), quadAt(1), _MM_SHUFFLE(2, 0, 2, 0));
            const __m128 cd = _mm_shuffle_ps(quadAt(2), quadAt(3), _MM_SHUFFLE(2, 0, 2, 0));
            splitFours(_mm_shuffle_ps(ab, cd, _MM_SHUFFLE(2, 0, 2, 0)), _mm_shuffle_ps(ab, cd, _MM_SHUFFLE(3, 1, 3, 1)),
                       here, next);
            return;
        }
#endif
        here = framesAt(index);
        next = framesAt(index.following(frames));
    }

#if defined(ZON_SSE2) && !defined(ZON_AVX512)
    // Four lanes' frames and the frames after them, as floats, widened to doubles.
    static void splitFours(__m128 firsts, __m128 seconds, Wide& here, Wide& next) {
#if defined(ZON_AVX2)
        here = Quad(_mm256_cvtps_pd(firsts));
        next = Quad(_mm256_cvtps_pd(seconds));
#else
        here = Quad(_mm_cvtps_pd(firsts), _mm_cvtps_pd(_mm_movehl_ps(firsts, firsts)));
        next = Quad(_mm_cvtps_pd(seconds), _mm_cvtps_pd(_mm_movehl_ps(seconds, seconds)));
#endif
    }
#endif

#if defined(ZON_AVX512)
    // Eight pairs of adjacent frames (lanes 0-3 in `low`, 4-7 in `high`) as each lane's frame and
    // the one after it.
    static void splitPairs(__m256i low, __m256i high, Wide& here, Wide& next) {
        const __m512i pairs = _mm512_inserti64x4(_mm512_castsi256_si512(low), high, 1);
        here = Wide(_mm512_cvtps_pd(_mm256_castsi256_ps(_mm512_cvtepi64_epi32(pairs))));
        next = Wide(_mm512_cvtps_pd(_mm256_castsi256_ps(_mm512_cvtepi64_epi32(_mm512_srli_epi64(pairs, 32)))));
    }
    // Frames two floats apart: the 16 bytes from each of four lanes' frames on, side by side.
    __m512 quads(int32_t a, int32_t b, int32_t c, int32_t d) const {
        const auto quadAt = [&](int32_t i) { return _mm_loadu_ps(samples + 2 * static_cast<ptrdiff_t>(i)); };
        const __m512 first = _mm512_insertf32x4(_mm512_castps128_ps512(quadAt(a)), quadAt(b), 1);
        return _mm512_insertf32x4(_mm512_insertf32x4(first, quadAt(c), 2), quadAt(d), 3);
    }
    // Eight lanes' quads (lanes 0-3 in `low`, 4-7 in `high`) as each lane's frame and the one
    // after it: floats 0 and 2 of the lane's four.
    static void splitQuads(__m512 low, __m512 high, Wide& here, Wide& next) {
        const __m512i firsts = _mm512_setr_epi32(0, 4, 8, 12, 16, 20, 24, 28, 0, 0, 0, 0, 0, 0, 0, 0);
        const __m512i seconds = _mm512_setr_epi32(2, 6, 10, 14, 18, 22, 26, 30, 0, 0, 0, 0, 0, 0, 0, 0);
        here = Wide(_mm512_cvtps_pd(_mm512_castps512_ps256(_mm512_permutex2var_ps(low, firsts, high))));
        next = Wide(_mm512_cvtps_pd(_mm512_castps512_ps256(_mm512_permutex2var_ps(low, seconds, high))));
    }
    // framesAndFollowing for indices stored in memory: read back one by one, they feed eight
    // plain loads of two frames each (a gather instruction costs more where the indices were
    // stored some time before, and under Wine renders with 512-bit gathers came out wrong).
    void framesAndFollowingAt(const int32_t* at, Wide& here, Wide& next) const {
        const WideIndex index{_mm256_load_si256(reinterpret_cast<const __m256i*>(at))};
        if (stride == 1 && _mm256_cmpgt_epi32_mask(index.i, _mm256_set1_epi32(lastWithNextAfter(frames))) == 0) {
            const auto pairAt = [&](int j) {
                return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(samples + at[j]));
            };
            splitPairs(_mm256_inserti128_si256(_mm256_castsi128_si256(_mm_unpacklo_epi64(pairAt(0), pairAt(1))),
                                               _mm_unpacklo_epi64(pairAt(2), pairAt(3)), 1),
                       _mm256_inserti128_si256(_mm256_castsi128_si256(_mm_unpacklo_epi64(pairAt(4), pairAt(5))),
                                               _mm_unpacklo_epi64(pairAt(6), pairAt(7)), 1),
                       here, next);
            return;
        }
        if (stride == 2 && _mm256_cmpgt_epi32_mask(index.i, _mm256_set1_epi32(lastWithNextAfterOf2(frames))) == 0) {
            splitQuads(quads(at[0], at[1], at[2], at[3]), quads(at[4], at[5], at[6], at[7]), here, next);
            return;
        }
        here = framesAt(index);
        next = framesAt(index.following(frames));
    }

    // Lanes whose indices lie within 15 frames of lane 0's, with 16 frames from lane 0's on all
    // inside the table (so that no lane reads the last frame, whose neighbour is the first): one
    // load of those 16 frames and two permutes give every lane's frame and the one after it, in
    // place of a gather. Frames two floats apart take two loads of 16 floats (the 16 frames whole,
    // which stays inside the buffer where a frame follows them, as lastWithNextAfterOf2 explains).
    // `fits` tells whether the lanes are such, for a table of the given stride (1 or 2). Each
    // stride has its own code: the readers choose one for eight spans at a time.
    struct Span {
        int32_t first;    // lane 0's index
        __m256i offsets;  // each lane's index less lane 0's
        bool fits;
    };
    template <int Stride>
    Span spanOf(WideIndex index) const {
        static_assert(Stride == 1 || Stride == 2, "spans are read with frames one or two floats apart");
        Span span;
        span.first = _mm_cvtsi128_si32(_mm256_castsi256_si128(index.i));
        span.offsets = _mm256_sub_epi32(index.i, _mm256_set1_epi32(span.first));
        // unsigned: an index below lane 0's fails too
        span.fits = (stride == Stride) & (span.first <= frames - (Stride == 1 ? 16 : 17)) &
                    (_mm256_cmpgt_epu32_mask(span.offsets, _mm256_set1_epi32(14)) == 0);
        return span;
    }
    template <int Stride>
    void spanFrames(const Span& span, Wide& here, Wide& next) const {
        if (Stride == 2) {
            const float* from = samples + 2 * static_cast<ptrdiff_t>(span.first);
            const __m512 low = _mm512_loadu_ps(from);
            const __m512 high = _mm512_loadu_ps(from + 16);
            const __m256i at = _mm256_add_epi32(span.offsets, span.offsets);
            const __m256i after = _mm256_add_epi32(at, _mm256_set1_epi32(2));
            here = Wide(
                _mm512_cvtps_pd(_mm512_castps512_ps256(_mm512_permutex2var_ps(low, _mm512_castsi256_si512(at), high))));
            next = Wide(_mm512_cvtps_pd(
                _mm512_castps512_ps256(_mm512_permutex2var_ps(low, _mm512_castsi256_si512(after), high))));
            return;
        }
        const __m512 frames16 = _mm512_loadu_ps(samples + span.first);
        const __m512i at = _mm512_castsi256_si512(span.offsets);
        const __m512i after = _mm512_castsi256_si512(_mm256_add_epi32(span.offsets, _mm256_set1_epi32(1)));
        here = Wide(_mm512_cvtps_pd(_mm512_castps512_ps256(_mm512_permutexvar_ps(at, frames16))));
        next = Wide(_mm512_cvtps_pd(_mm512_castps512_ps256(_mm512_permutexvar_ps(after, frames16))));
    }
#endif

    // The next double towards zero from a whole number of at least 1 (for a positive double,
    // the bit pattern less one); 0 for a table without frames, which is never read.
    static double below(double wholeNumber) {
        if (!(wholeNumber >= 1.0)) return 0.0;
        uint64_t bits;
        std::memcpy(&bits, &wholeNumber, sizeof bits);
        bits -= 1;
        double result;
        std::memcpy(&result, &bits, sizeof result);
        return result;
    }
};

// Channel 0 at a fraction x of the table (0 = first frame, 1 = the end).
struct Truncated {
    static double read(const Table& table, double x) { return table.frame(table.indexAtBranchless(table.length * x)); }
    // Two tables of the same frame count at the same fraction: one index serves both, and the
    // results equal two separate reads.
    static void readPair(const Table& a, const Table& b, double x, double& valueA, double& valueB) {
        const int32_t index = a.indexAtBranchless(a.length * x);
        valueA = a.frame(index);
        valueB = b.frame(index);
    }
    // One table at two fractions, each lane as read(table, x) on its own.
    static Pair read(const Table& table, Pair x) {
#ifdef ZON_SSE2
        int32_t first;
        int32_t second;
        Table::split(table.indicesAt(Pair(table.length) * x), first, second);
        return table.framePair(first, second);
#else
        return Pair(read(table, x.a), read(table, x.b));
#endif
    }
    // One table at each lane's fraction, each lane as read(table, x) on its own.
    static Wide read(const Table& table, Wide x) { return table.framesAt(table.indicesAt(Wide(table.length) * x)); }
    // Two tables of the same frame count at each lane's fraction: one index serves both.
    static void readPair(const Table& a, const Table& b, Wide x, Wide& valueA, Wide& valueB) {
        const WideIndex index = a.indicesAt(Wide(a.length) * x);
        valueA = a.framesAt(index);
        valueB = b.framesAt(index);
    }
#if defined(ZON_AVX512)
    // read(table, x) in two steps, for rows of lanes whose values are wanted some time after
    // their positions are known: place stores what the read needs, readPlaced reads it.
    static void place(const Table& table, Wide x, int32_t* index, double*) {
        _mm256_store_si256(reinterpret_cast<__m256i*>(index), table.indicesAt(Wide(table.length) * x).i);
    }
    static Wide readPlaced(const Table& table, const int32_t* index, const double*) {
        return table.framesAt({_mm256_load_si256(reinterpret_cast<const __m256i*>(index))});
    }
    // read(table, x[j]) for eight sets of lanes, each of which lies close together (see
    // Table::Span): eight independent reads side by side.
    static void readRuns(const Table& table, const Wide x[8], Wide value[8]) {
        if (table.stride == 2) {
            readRunsOf<2>(table, x, value);
        } else {
            readRunsOf<1>(table, x, value);
        }
    }
    template <int Stride>
    static void readRunsOf(const Table& table, const Wide x[8], Wide value[8]) {
        WideIndex index[8];
        Table::Span span[8];
        bool fit = true;
        for (int j = 0; j < 8; ++j) {
            index[j] = table.indicesAt(Wide(table.length) * x[j]);
            span[j] = table.spanOf<Stride>(index[j]);
            fit = fit & span[j].fits;
        }
        for (int j = 0; j < 8; ++j) {
            Wide next;
            if (fit) {
                table.spanFrames<Stride>(span[j], value[j], next);
            } else {
                value[j] = table.framesAt(index[j]);
            }
        }
    }
#endif
};

// Two-point interpolation; the neighbour of the last frame is the first frame, for every table.
struct Interpolated {
    static double read(const Table& table, double x) {
        const double position = table.length * x;
        const int32_t index = table.indexAt(position);
        const double here = table.frame(index);
        const double next = table.frame(following(index, table.frames));
        const double frac = position - static_cast<double>(index);
        return between(here, next, frac);
    }
    // Two tables of the same frame count at the same fraction: one index, neighbour and fraction
    // serve both, and the results equal two separate reads.
    static void readPair(const Table& a, const Table& b, double x, double& valueA, double& valueB) {
        const double position = a.length * x;
        const int32_t index = a.indexAt(position);
        const int32_t after = following(index, a.frames);
        const double frac = position - static_cast<double>(index);
        const double hereA = a.frame(index);
        const double hereB = b.frame(index);
        valueA = between(hereA, a.frame(after), frac);
        valueB = between(hereB, b.frame(after), frac);
    }
    // One table at two fractions, each lane as read(table, x) on its own: the lanes' index is the
    // one indexAt gives (see indicesAt), and the fraction is still taken from the unclamped position.
    static Pair read(const Table& table, Pair x) {
#ifdef ZON_SSE2
        const Pair position = Pair(table.length) * x;
        const __m128i index = table.indicesAt(position);
        const Pair frac = position - Pair(_mm_cvtepi32_pd(index));
        int32_t first;
        int32_t second;
        Table::split(index, first, second);
        const Pair here = table.framePair(first, second);
        const Pair next = table.framePair(following(first, table.frames), following(second, table.frames));
        return between(here, next, frac);
#else
        return Pair(read(table, x.a), read(table, x.b));
#endif
    }
    // One table at each lane's fraction, each lane as read(table, x) on its own, like the Pair read.
    static Wide read(const Table& table, Wide x) {
        const Wide position = Wide(table.length) * x;
        const WideIndex index = table.indicesAt(position);
        const Wide frac = position - index.values();
        Wide here;
        Wide next;
        table.framesAndFollowing(index, here, next);
        return between(here, next, frac);
    }
#if defined(ZON_AVX512)
    // read(table, x) in two steps, for rows of lanes whose values are wanted some time after
    // their positions are known: place stores each lane's index and fraction, readPlaced reads
    // the frames at the stored indices (see Table::framesAndFollowingAt) and interpolates.
    static void place(const Table& table, Wide x, int32_t* index, double* frac) {
        const Wide position = Wide(table.length) * x;
        const WideIndex at = table.indicesAt(position);
        _mm256_store_si256(reinterpret_cast<__m256i*>(index), at.i);
        (position - at.values()).store(frac);
    }
    static Wide readPlaced(const Table& table, const int32_t* index, const double* frac) {
        Wide here;
        Wide next;
        table.framesAndFollowingAt(index, here, next);
        return between(here, next, Wide::load(frac));
    }
    // read(table, x[j]) for eight sets of lanes, each of which lies close together (see
    // Table::Span): eight independent reads side by side.
    static void readRuns(const Table& table, const Wide x[8], Wide value[8]) {
        if (table.stride == 2) {
            readRunsOf<2>(table, x, value);
        } else {
            readRunsOf<1>(table, x, value);
        }
    }
    template <int Stride>
    static void readRunsOf(const Table& table, const Wide x[8], Wide value[8]) {
        WideIndex index[8];
        Wide frac[8];
        Table::Span span[8];
        bool fit = true;
        for (int j = 0; j < 8; ++j) {
            const Wide position = Wide(table.length) * x[j];
            index[j] = table.indicesAt(position);
            frac[j] = position - index[j].values();
            span[j] = table.spanOf<Stride>(index[j]);
            fit = fit & span[j].fits;
        }
        for (int j = 0; j < 8; ++j) {
            Wide here;
            Wide next;
            if (fit) {
                table.spanFrames<Stride>(span[j], here, next);
            } else {
                table.framesAndFollowing(index[j], here, next);
            }
            value[j] = between(here, next, frac[j]);
        }
    }
#endif
    // Two tables of the same frame count at each lane's fraction: one index, neighbour and
    // fraction serve both.
    static void readPair(const Table& a, const Table& b, Wide x, Wide& valueA, Wide& valueB) {
        const Wide position = Wide(a.length) * x;
        const WideIndex index = a.indicesAt(position);
        const Wide frac = position - index.values();
        Wide hereA;
        Wide nextA;
        Wide hereB;
        Wide nextB;
        a.framesAndFollowing(index, hereA, nextA);
        b.framesAndFollowing(index, hereB, nextB);
        valueA = between(hereA, nextA, frac);
        valueB = between(hereB, nextB, frac);
    }
};

inline double readTruncated(const BufferView& view, double x) { return Truncated::read(Table(view), x); }
inline double readInterpolated(const BufferView& view, double x) { return Interpolated::read(Table(view), x); }

}  // namespace
}  // namespace zon
