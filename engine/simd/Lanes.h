// Lane types: several doubles side by side in which every operation is the scalar IEEE operation
// applied to each lane on its own, so that a lane holds exactly what one scalar computation
// would. Pair holds two consecutive samples of one grain; Quad holds one sample of four grains and
// Oct (AVX-512 builds only) one sample of eight. Wide is the widest of them that the source is
// compiled for: the type in which grains are rendered side by side.
//
// Every lane type, and double itself, offers one set of operations: + - * /, the comparisons >=,
// > and < and notAbove giving a mask (& | unless, any, all), select(mask, a, b), and
// zeroUnlessNonNegative, maxLanes and lessOneFromOne. Each instruction set's lanes are in a file of their own
// (LanesPlain.h, LanesSse2.h, LanesAvx2.h, LanesAvx512.h, in namespaces of those names); this file
// picks the ones the source is compiled for, and TableReads.h does the same for the table reads.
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
#endif
#if defined(__AVX2__)
#define ZON_AVX2 1
#endif
#if defined(__AVX512F__) && defined(__AVX512DQ__) && defined(__AVX512VL__) && defined(__AVX512BW__)
#define ZON_AVX512 1
#endif
#endif

// A shuffle that the group's hot loops use is inlined there whatever the compiler's budget for
// the source: a call costs more than the shuffle (a transpose left out of line cost the pulsar
// cloud 8 % of its time).
#if defined(__GNUC__)
#define ZON_SHUFFLE_INLINE __attribute__((always_inline)) inline
#else
#define ZON_SHUFFLE_INLINE inline
#endif

#include "LanesPlain.h"
#if defined(ZON_SSE2)
#include "LanesSse2.h"
#endif
#if defined(ZON_AVX2)
#include "LanesAvx2.h"
#endif
#if defined(ZON_AVX512)
#include "LanesAvx512.h"
#endif

namespace zon {
namespace {

// The lanes this source renders with: a pair and four lanes always, eight in an AVX-512 build.
#if defined(ZON_SSE2)
using Pair = sse2::Pair;
using PairMask = sse2::PairMask;
#else
using Pair = plain::Pair;
using PairMask = plain::PairMask;
#endif
#if defined(ZON_AVX2)
using Quad = avx2::Quad;
using QuadMask = avx2::QuadMask;
#elif defined(ZON_SSE2)
using Quad = sse2::Quad;
using QuadMask = sse2::QuadMask;
#else
using Quad = plain::Quad;
using QuadMask = plain::QuadMask;
#endif
#if defined(ZON_AVX512)
using Oct = avx512::Oct;
using OctMask = avx512::OctMask;
using Wide = Oct;
using WideMask = OctMask;
#else
using Wide = Quad;
using WideMask = QuadMask;
#endif

constexpr int kPairLanes = Pair::kLanes;
constexpr int kQuadLanes = Quad::kLanes;
constexpr int kOctLanes = 8;
constexpr int kWideLanes = Wide::kLanes;
static_assert(kPairLanes == 2 && kQuadLanes == 4, "a pair is two lanes, a quad four");

// The operations of every lane type, for one double: the value types a formula is written over.
inline double select(bool m, double a, double b) { return m ? a : b; }
// x where x >= 0, else 0 (NaN included; -0 stays -0)
inline double zeroUnlessNonNegative(double x) { return x >= 0.0 ? x : 0.0; }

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

// For a value in [0, 2) that is not -0: the value less 1 where it is at least 1, else the value
// (both exact), as select(x >= 1, x - 1, x) gives it. The AVX-512 lanes have a form of their own
// that does not wait for a comparison (see LanesAvx512.h).
template <class Value>
Value lessOneFromOne(Value x) {
    return select(x >= Value(1.0), x - Value(1.0), x);
}

}  // namespace
}  // namespace zon
