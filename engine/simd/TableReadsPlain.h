// The table reads' loads for the plain C++ lanes (see TableReads.h): one frame a lane, each index
// as the scalar code takes it.
#pragma once

#include "LanesPlain.h"
#include "Table.h"

namespace zon {
namespace {
namespace plain {

// One position's index without a branch (see Table::indexAt).
struct ScalarReads {
    static int32_t indexAt(double position, double top) {
        const double low = position > 0.0 ? position : 0.0;  // NaN fails the test too
        return static_cast<int32_t>(low < top ? low : top);
    }
};

template <int N>
struct Reads {
    using Lanes = Doubles<N>;
    // each lane's frame index
    struct Index {
        int32_t i[N];
    };
    static constexpr bool kAdjacent = false;  // no load of a frame and the next together
    static constexpr bool kSpans = false;
    static constexpr bool kPairs = false;

    static Index indicesAt(Lanes position, double top) {
        Index index;
        for (int j = 0; j < N; ++j) index.i[j] = ScalarReads::indexAt(position.x[j], top);
        return index;
    }
    static Lanes values(Index index) {
        Lanes v;
        for (int j = 0; j < N; ++j) v.x[j] = static_cast<double>(index.i[j]);
        return v;
    }
    static Index following(Index index, int32_t frames) {
        Index next;
        for (int j = 0; j < N; ++j) next.i[j] = zon::following(index.i[j], frames);
        return next;
    }
    static Lanes framesAt(const float* samples, ptrdiff_t stride, Index index) {
        Lanes v;
        for (int j = 0; j < N; ++j) v.x[j] = static_cast<double>(samples[index.i[j] * stride]);
        return v;
    }
    static void storeIndex(Index index, int32_t* at) {
        for (int j = 0; j < N; ++j) at[j] = index.i[j];
    }
    static Index loadIndex(const int32_t* at) {
        Index index;
        for (int j = 0; j < N; ++j) index.i[j] = at[j];
        return index;
    }
};

}  // namespace plain

template <int N>
struct ReadsOf<plain::Doubles<N>> {
    using Type = plain::Reads<N>;
};

}  // namespace
}  // namespace zon
