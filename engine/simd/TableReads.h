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
//     kPairs: pairsAt(pairs, const int32_t*, here, step), each lane's frame and its step to the
//         next from a table's frame pairs (FramePairs.h), at indices in memory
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

// Each lane's frame and the frame after it.
template <class L>
struct Neighbours {
    L here;
    L next;
};

// Channel 0 of each lane's frame and of the frame after it (the first after the last) in one
// load a lane, where the table's frames are `Apart` floats apart (`Stride` is the table's stride
// where the caller knows it, else 0) and no lane reads too near the end; false elsewhere. Adjacent
// frames come in one 8-byte load a lane: half the loads of two separate reads, and no second
// index (on the pulsar cloud, 14 % fewer instructions per grain-sample under callgrind). Frames
// two floats apart (a Pd array, a stereo buffer) come in one 16-byte load a lane. With `at`
// (Stored), the indices are also in memory there (stored by place), and the loads read them back
// one by one.
template <int Apart, int Stride, class K, bool Stored>
ZON_LOADS_INLINE bool framesAndNextInOneLoad(const Table& table, typename K::Index index, const int32_t* at,
                                             Neighbours<typename K::Lanes>& frames) {
    if (!ZON_MOSTLY((Stride == Apart || (Stride == 0 && table.stride == Apart)) &&
                    K::noneAbove(index, lastWithNextInOneLoad<Apart>(table.frames)))) {
        return false;
    }
    if constexpr (Stored) {
        K::template framesAndNextAt<Apart>(table.samples, at, frames.here, frames.next);
    } else {
        K::template framesAndNext<Apart>(table.samples, index, frames.here, frames.next);
    }
    return true;
}
// Each lane's frame and the one after it in loads of their own, at each index and at the next.
template <int Stride, class K>
inline Neighbours<typename K::Lanes> framesAndFollowingApart(const Table& table, typename K::Index index) {
    const ptrdiff_t stride = Stride != 0 ? Stride : table.stride;
    return {K::framesAt(table.samples, stride, index),
            K::framesAt(table.samples, stride, K::following(index, table.frames))};
}
// The cases after the first (see interpolated): in a call of their own, which returns the value
// in a register.
template <int Stride, class K, bool Stored>
ZON_OUT_OF_LINE typename K::Lanes interpolatedElsewhere(const Table& table, typename K::Index index,
                                                        typename K::Lanes frac, const int32_t* at) {
    Neighbours<typename K::Lanes> frames;
    if constexpr (K::kAdjacent && Stride == 0) {
        if (framesAndNextInOneLoad<2, Stride, K, Stored>(table, index, at, frames)) {
            return between(frames.here, frames.next, frac);
        }
    }
    frames = framesAndFollowingApart<Stride, K>(table, index);
    return between(frames.here, frames.next, frac);
}
// Each lane's value `frac` of the way from its frame to the next. Only the commonest case is
// made in the caller: one load a lane from a table of the given stride (adjacent frames where the
// stride is tested here), away from its end. The others (frames two floats apart where the
// stride is tested here, the end of the table, other strides) take a call, which keeps each read
// small enough for the compiler to take it into the caller's loop. (With every case inline, the
// pulsar voice's loops grew too large to take the reads: with the loads of frames two floats
// apart added, the read of a placed wave became a call of its own, and P1 morph took 8-10 %
// longer.)
template <int Stride, class K, bool Stored = false>
ZON_LOADS_INLINE typename K::Lanes interpolated(const Table& table, typename K::Index index, typename K::Lanes frac,
                                                const int32_t* at = nullptr) {
    if constexpr (Stored && K::kPairs) {
        // from the frame pairs where the caller has made them: no conversion, no test of the
        // table's end or stride (on the pulsar cloud benchmark with eight lanes, 5 % less time
        // than reading the floats with a wave of 2048 frames, 12 % with one of 512)
        if (table.pairs != nullptr) {
            typename K::Lanes here;
            typename K::Lanes step;
            K::pairsAt(table.pairs, at, here, step);
            return stepped(here, step, frac);
        }
    }
    if constexpr (K::kAdjacent) {
        Neighbours<typename K::Lanes> frames;
        if (framesAndNextInOneLoad<(Stride == 0 ? 1 : Stride), Stride, K, Stored>(table, index, at, frames)) {
            return between(frames.here, frames.next, frac);
        }
        return interpolatedElsewhere<Stride, K, Stored>(table, index, frac, at);
    } else {
        const Neighbours<typename K::Lanes> frames = framesAndFollowingApart<Stride, K>(table, index);  // the only case
        return between(frames.here, frames.next, frac);
    }
}

// One set of lanes at its indices (and fractions), read on its own; out of line for the rows
// whose runs do not fit (see readRunsOf).
template <bool Interpolate, int Stride, class K>
inline typename K::Lanes readRow(const Table& table, typename K::Index index, typename K::Lanes frac) {
    if (Interpolate) return interpolated<(Stride == 2 ? 2 : 0), K>(table, index, frac);
    return K::framesAt(table.samples, Stride == 2 ? 2 : table.stride, index);
}
template <bool Interpolate, int Stride, class K>
ZON_OUT_OF_LINE typename K::Lanes readRowElsewhere(const Table& table, typename K::Index index,
                                                   typename K::Lanes frac) {
    return readRow<Interpolate, Stride, K>(table, index, frac);
}

// read(table, x[j]) for eight sets of lanes, truncating or interpolating. Where every set lies
// close together (see the loads' Span) in a table of `Stride` floats a frame, each set is read
// from one load of the frames around its first lane: eight independent reads side by side; the
// others in a call of their own (which keeps the common case small enough for the caller to
// take it in). The stride is chosen once for all eight: 2, or 1 for every other (whose spans
// never fit).
template <bool Interpolate, int Stride, class L>
ZON_LOADS_INLINE void readRunsOf(const Table& table, const L x[8], L value[8]) {
    using K = ReadsFor<L>;
    typename K::Index index[8];
    L frac[8];
    for (int j = 0; j < 8; ++j) {
        const L position = L(table.length) * x[j];
        index[j] = K::indicesAt(position, table.top);
        if (Interpolate) frac[j] = position - K::values(index[j]);
    }
    if constexpr (K::kSpans) {
        typename K::Span span[8];
        bool fit = table.stride == Stride;
        for (int j = 0; j < 8; ++j) {
            span[j] = K::template spanOf<Stride>(index[j], table.frames);
            fit = fit & span[j].fits;
        }
        if (!fit) {
            for (int j = 0; j < 8; ++j) value[j] = readRowElsewhere<Interpolate, Stride, K>(table, index[j], frac[j]);
            return;
        }
        for (int j = 0; j < 8; ++j) {
            L here;
            L next;
            K::template spanFrames<Stride>(table.samples, span[j], here, next);
            value[j] = Interpolate ? between(here, next, frac[j]) : here;
        }
    } else {
        for (int j = 0; j < 8; ++j) value[j] = readRow<Interpolate, Stride, K>(table, index[j], frac[j]);
    }
}
template <bool Interpolate, class L>
ZON_LOADS_INLINE void readRuns(const Table& table, const L x[8], L value[8]) {
    if (table.stride == 2) {
        readRunsOf<Interpolate, 2>(table, x, value);
    } else {
        readRunsOf<Interpolate, 1>(table, x, value);
    }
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
    ZON_LOADS_INLINE static L readPlaced(const Table& table, const int32_t* index, const double* frac) {
        return readPlacedOf<0, L, K>(table, index, frac);
    }
    // readPlaced for a table of `Stride` floats a frame (1 or 2; 0 for any), as a caller that
    // knows the stride for many reads makes it (see Interpolated::readPlacedOf).
    template <int Stride, class L = Wide, class K = ReadsFor<L>>
    ZON_LOADS_INLINE static L readPlacedOf(const Table& table, const int32_t* index, const double*) {
        return K::framesAt(table.samples, Stride != 0 ? Stride : table.stride, K::loadIndex(index));
    }
    // read(table, x[j]) for eight sets of lanes, each of which lies close together.
    template <class L, class = ReadsFor<L>>
    ZON_LOADS_INLINE static void readRuns(const Table& table, const L x[8], L value[8]) {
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
        return interpolated<0, K>(table, index, frac);
    }
    // Two tables of the same frame count at each lane's fraction: one index, neighbour and
    // fraction serve both.
    template <class L, class K = ReadsFor<L>>
    static void readPair(const Table& a, const Table& b, L x, L& valueA, L& valueB) {
        const L position = L(a.length) * x;
        const typename K::Index index = K::indicesAt(position, a.top);
        const L frac = position - K::values(index);
        valueA = interpolated<0, K>(a, index, frac);
        valueB = interpolated<0, K>(b, index, frac);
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
    ZON_LOADS_INLINE static L readPlaced(const Table& table, const int32_t* index, const double* frac) {
        return readPlacedOf<0, L, K>(table, index, frac);
    }
    // readPlaced for a table of `Stride` floats a frame (1 or 2; 0 for any, tested in each read),
    // for a caller that chooses the stride once for many reads, as readRuns does. A read of a
    // known stride makes the one-load case of that stride in the caller and leaves only the
    // table's end (and other strides) to a call; one that tests the stride makes only adjacent
    // frames there (see interpolated), and frames two floats apart take a call each.
    template <int Stride, class L = Wide, class K = ReadsFor<L>>
    ZON_LOADS_INLINE static L readPlacedOf(const Table& table, const int32_t* index, const double* frac) {
        return interpolated<Stride, K, true>(table, K::loadIndex(index), L::load(frac), index);
    }
    // read(table, x[j]) for eight sets of lanes, each of which lies close together.
    template <class L, class = ReadsFor<L>>
    ZON_LOADS_INLINE static void readRuns(const Table& table, const L x[8], L value[8]) {
        zon::readRuns<true>(table, x, value);
    }
};

inline double readTruncated(const BufferView& view, double x) { return Truncated::read(Table(view), x); }
inline double readInterpolated(const BufferView& view, double x) { return Interpolated::read(Table(view), x); }

}  // namespace
}  // namespace zon
