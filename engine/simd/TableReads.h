// The table reads every voice makes: reads of channel 0 of a Table (Table.h) at a fraction of its
// length, truncating or interpolating, for one value or for lanes side by side (each lane as the
// single read gives it). The reads are written here once, for every lane type; the loads they
// are made of come from the file of the lanes' instruction set (TableReadsPlain.h,
// TableReadsSse2.h, TableReadsAvx2.h, TableReadsAvx512.h), which ReadsOf<L> names. Each offers,
// for its lane type L:
//
//     Index                                  the lanes' frame indices
//     indicesAt(L position, double top)      each position truncated to its frame, as indexAt
//     values(Index), following(Index, frames), framesAt(samples, stride, Index)
//     storeIndex(Index, int32_t*), loadIndex(const int32_t*)
//     kAdjacent: noneAbove(Index, last), framesAndNext<Stride>(samples, Index, here, next) and
//         framesAndNextAt<Stride>(samples, const int32_t*, here, next), a frame and the next in
//         one load a lane (for indices in a register or in memory)
//     kSpans: Span, spanOf<Stride>(Index, frames), spanFrames<Stride>(samples, Span, here, next)
//
// In an anonymous namespace, as Lanes.h explains.
#pragma once

#include "Lanes.h"
#include "Table.h"
#include "TableReadsPlain.h"
#if defined(ZON_SSE2)
#include "TableReadsSse2.h"
#endif
#if defined(ZON_AVX2)
#include "TableReadsAvx2.h"
#endif
#if defined(ZON_AVX512)
#include "TableReadsAvx512.h"
#endif

#include <cstddef>
#include <cstdint>

namespace zon {
namespace {

// One position's index without a branch, as the lanes take it.
#if defined(ZON_SSE2)
using ScalarReads = sse2::ScalarReads;
#else
using ScalarReads = plain::ScalarReads;
#endif

// The loads of the lane type L.
template <class L>
using ReadsFor = typename ReadsOf<L>::Type;

// Channel 0 of each lane's frame and of the frame after it (the first after the last), for a
// table of `Stride` floats a frame (or any, tested here, for 0). Where the frames are adjacent
// floats and no lane reads the last frame, each lane's pair comes in one 8-byte load: half the
// loads of two separate reads, and no second index (on the pulsar cloud, 14 % fewer instructions
// per grain-sample under callgrind). Frames two floats apart (a Pd array, a stereo buffer) come
// the same way in one 16-byte load a lane, away from the end. With `at` (Stored), the indices are
// also in memory there (stored by place), and those loads read them back one by one.
template <int Stride, class K, bool Stored = false>
void framesAndFollowing(const Table& table, typename K::Index index, typename K::Lanes& here, typename K::Lanes& next,
                        const int32_t* at = nullptr) {
    if constexpr (K::kAdjacent) {
        const auto inOneLoad = [&](auto apart) {
            constexpr int s = decltype(apart)::value;
            if ((Stride != s && (Stride != 0 || table.stride != s)) ||
                !K::noneAbove(index, lastWithNextInOneLoad<s>(table.frames))) {
                return false;
            }
            if constexpr (Stored) {
                K::template framesAndNextAt<s>(table.samples, at, here, next);
            } else {
                K::template framesAndNext<s>(table.samples, index, here, next);
            }
            return true;
        };
        if (inOneLoad(StrideConstant<1>()) || inOneLoad(StrideConstant<2>())) return;
    }
    const ptrdiff_t stride = Stride != 0 ? Stride : table.stride;
    here = K::framesAt(table.samples, stride, index);
    next = K::framesAt(table.samples, stride, K::following(index, table.frames));
}

// The spans of the loads K where they have them (see readRunsOf), else nothing.
template <class K, bool Spans = K::kSpans>
struct SpanOf {
    using Type = int;
};
template <class K>
struct SpanOf<K, true> {
    using Type = typename K::Span;
};

// read(table, x[j]) for eight sets of lanes, truncating or interpolating, with the table's stride
// chosen once for all eight. Where every set lies close together (see the loads' Span), each set
// is read from one load of the frames around its first lane: eight independent reads side by
// side.
template <bool Interpolate, int Stride, class L>
void readRunsOf(const Table& table, const L x[8], L value[8]) {
    using K = ReadsFor<L>;
    constexpr bool spans = K::kSpans && Stride != 0;
    typename K::Index index[8];
    L frac[8];
    bool fit = spans;
    [[maybe_unused]] typename SpanOf<K, spans>::Type span[8];
    for (int j = 0; j < 8; ++j) {
        const L position = L(table.length) * x[j];
        index[j] = K::indicesAt(position, table.top);
        if (Interpolate) frac[j] = position - K::values(index[j]);
        if constexpr (spans) {
            span[j] = K::template spanOf<Stride>(index[j], table.frames);
            fit = fit & span[j].fits;
        }
    }
    for (int j = 0; j < 8; ++j) {
        L here;
        L next;
        if constexpr (spans) {
            if (fit) {
                K::template spanFrames<Stride>(table.samples, span[j], here, next);
                value[j] = Interpolate ? between(here, next, frac[j]) : here;
                continue;
            }
        }
        if (Interpolate) {
            framesAndFollowing<Stride, K>(table, index[j], here, next);
            value[j] = between(here, next, frac[j]);
        } else {
            value[j] = K::framesAt(table.samples, Stride != 0 ? Stride : table.stride, index[j]);
        }
    }
}
template <bool Interpolate, class L>
void readRuns(const Table& table, const L x[8], L value[8]) {
    withStride(table, [&](auto stride) { readRunsOf<Interpolate, decltype(stride)::value>(table, x, value); });
}

// Channel 0 at a fraction x of the table (0 = first frame, 1 = the end).
struct Truncated {
    static double read(const Table& table, double x) {
        return table.frame(ScalarReads::indexAt(table.length * x, table.top));
    }
    // Two tables of the same frame count at the same fraction: one index serves both, and the
    // results equal two separate reads.
    static void readPair(const Table& a, const Table& b, double x, double& valueA, double& valueB) {
        const int32_t index = ScalarReads::indexAt(a.length * x, a.top);
        valueA = a.frame(index);
        valueB = b.frame(index);
    }
    // One table at each lane's fraction, each lane as read(table, x) on its own.
    template <class L, class K = ReadsFor<L>>
    static L read(const Table& table, L x) {
        return K::framesAt(table.samples, table.stride, K::indicesAt(L(table.length) * x, table.top));
    }
    // Two tables of the same frame count at each lane's fraction: one index serves both.
    template <class L, class K = ReadsFor<L>>
    static void readPair(const Table& a, const Table& b, L x, L& valueA, L& valueB) {
        const typename K::Index index = K::indicesAt(L(a.length) * x, a.top);
        valueA = K::framesAt(a.samples, a.stride, index);
        valueB = K::framesAt(b.samples, b.stride, index);
    }
    // read(table, x) in two steps, for rows of lanes whose values are wanted some time after
    // their positions are known: place stores what the read needs (kLanes indices, and nothing
    // in `frac`), readPlaced reads it.
    template <class L, class K = ReadsFor<L>>
    static void place(const Table& table, L x, int32_t* index, double*) {
        K::storeIndex(K::indicesAt(L(table.length) * x, table.top), index);
    }
    template <class L = Wide, class K = ReadsFor<L>>
    static L readPlaced(const Table& table, const int32_t* index, const double*) {
        return K::framesAt(table.samples, table.stride, K::loadIndex(index));
    }
    // read(table, x[j]) for eight sets of lanes, each of which lies close together.
    template <class L, class = ReadsFor<L>>
    static void readRuns(const Table& table, const L x[8], L value[8]) {
        zon::readRuns<false>(table, x, value);
    }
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
    // One table at each lane's fraction, each lane as read(table, x) on its own: the lanes' index
    // is the one indexAt gives, and the fraction is still taken from the unclamped position.
    template <class L, class K = ReadsFor<L>>
    static L read(const Table& table, L x) {
        const L position = L(table.length) * x;
        const typename K::Index index = K::indicesAt(position, table.top);
        const L frac = position - K::values(index);
        L here;
        L next;
        framesAndFollowing<0, K>(table, index, here, next);
        return between(here, next, frac);
    }
    // Two tables of the same frame count at each lane's fraction: one index, neighbour and
    // fraction serve both.
    template <class L, class K = ReadsFor<L>>
    static void readPair(const Table& a, const Table& b, L x, L& valueA, L& valueB) {
        const L position = L(a.length) * x;
        const typename K::Index index = K::indicesAt(position, a.top);
        const L frac = position - K::values(index);
        L hereA;
        L nextA;
        L hereB;
        L nextB;
        framesAndFollowing<0, K>(a, index, hereA, nextA);
        framesAndFollowing<0, K>(b, index, hereB, nextB);
        valueA = between(hereA, nextA, frac);
        valueB = between(hereB, nextB, frac);
    }
    // read(table, x) in two steps, for rows of lanes whose values are wanted some time after
    // their positions are known: place stores each lane's index and fraction (kLanes of each),
    // readPlaced reads the frames at the stored indices and interpolates.
    template <class L, class K = ReadsFor<L>>
    static void place(const Table& table, L x, int32_t* index, double* frac) {
        const L position = L(table.length) * x;
        const typename K::Index at = K::indicesAt(position, table.top);
        K::storeIndex(at, index);
        (position - K::values(at)).store(frac);
    }
    template <class L = Wide, class K = ReadsFor<L>>
    static L readPlaced(const Table& table, const int32_t* index, const double* frac) {
        L here;
        L next;
        framesAndFollowing<0, K, true>(table, K::loadIndex(index), here, next, index);
        return between(here, next, L::load(frac));
    }
    // read(table, x[j]) for eight sets of lanes, each of which lies close together.
    template <class L, class = ReadsFor<L>>
    static void readRuns(const Table& table, const L x[8], L value[8]) {
        zon::readRuns<true>(table, x, value);
    }
};

inline double readTruncated(const BufferView& view, double x) { return Truncated::read(Table(view), x); }
inline double readInterpolated(const BufferView& view, double x) { return Interpolated::read(Table(view), x); }

}  // namespace
}  // namespace zon
