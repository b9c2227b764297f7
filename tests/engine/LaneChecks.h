// Checks of one lane type against the scalar operations, included by a test source for each
// instruction set (LaneTest.cpp, LaneTestAvx2.cpp, LaneTestAvx512.cpp): every operation a formula
// may use, and every table read, lane by lane against what the same operation on one double
// gives, bit for bit (NaN, ±0, infinities and numbers below the normal range among the values;
// a NaN for a NaN).
#pragma once

#include "FramePairs.h"
#include "TestUtil.h"
#include "simd/Lanes.h"
#include "simd/TableReads.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace zon::test {
namespace {

const double kLaneValues[] = {0.0,
                              -0.0,
                              1.0,
                              -1.5,
                              0.5,
                              std::nextafter(1.0, 0.0),
                              3.0,
                              1e300,
                              -1e-310,
                              std::numeric_limits<double>::infinity(),
                              -std::numeric_limits<double>::infinity(),
                              std::numeric_limits<double>::quiet_NaN(),
                              -std::numeric_limits<double>::quiet_NaN()};
constexpr int kLaneValueCount = sizeof kLaneValues / sizeof kLaneValues[0];

// Lanes holding values[(start + step × j) mod count] in lane j.
template <class L>
L lanesOf(int start, int step, double lanes[]) {
    for (int j = 0; j < L::kLanes; ++j) lanes[j] = kLaneValues[(start + step * j) % kLaneValueCount];
    return L::load(lanes);
}

template <class L>
void expectLanesEqual(L got, const double want[], const std::string& what) {
    alignas(64) double lanes[L::kLanes];
    got.store(lanes);
    for (int j = 0; j < L::kLanes; ++j) {
        // any NaN for a NaN: which operand's NaN an operation passes on is the processor's choice
        if (std::isnan(want[j]) && std::isnan(lanes[j])) continue;
        ASSERT_EQ(bits(lanes[j]), bits(want[j])) << what << ", lane " << j << ": " << lanes[j] << " for " << want[j];
    }
}

// Arithmetic, comparisons (through select, which keeps the sign of a zero and a NaN as they
// are), mask combinations, any and all, the clamp and the larger of two, over every pair of
// values in every lane.
template <class L>
void expectLaneOperationsMatchScalar(const char* name) {
    for (int start = 0; start < kLaneValueCount; ++start) {
        for (int shift = 1; shift < kLaneValueCount; ++shift) {
            alignas(64) double a[L::kLanes], b[L::kLanes], want[L::kLanes];
            const L x = lanesOf<L>(start, 1, a);
            const L y = lanesOf<L>(start + shift, 2, b);
            const std::string what =
                std::string(name) + ", values from " + std::to_string(start) + " and " + std::to_string(start + shift);
            const auto expectEach = [&](L got, auto scalar, const char* op) {
                for (int j = 0; j < L::kLanes; ++j) want[j] = scalar(a[j], b[j]);
                expectLanesEqual(got, want, what + ", " + op);
            };
            expectEach(
                x + y, [](double p, double q) { return p + q; }, "+");
            expectEach(
                x - y, [](double p, double q) { return p - q; }, "-");
            expectEach(
                x * y, [](double p, double q) { return p * q; }, "*");
            expectEach(
                x / y, [](double p, double q) { return p / q; }, "/");
            expectEach(
                select(x >= y, x, y), [](double p, double q) { return p >= q ? p : q; }, ">=");
            expectEach(
                select(x > y, x, y), [](double p, double q) { return p > q ? p : q; }, ">");
            expectEach(
                select(x < y, x, y), [](double p, double q) { return p < q ? p : q; }, "<");
            expectEach(
                select(x.notAbove(y), x, y), [](double p, double q) { return !(p > q) ? p : q; }, "notAbove");
            expectEach(
                select((x < y) & (y >= L(0.0)), x, y), [](double p, double q) { return p < q && q >= 0.0 ? p : q; },
                "&");
            expectEach(
                select((x < y) | (y >= L(0.0)), x, y), [](double p, double q) { return p < q || q >= 0.0 ? p : q; },
                "|");
            expectEach(
                select((x < y).unless(y >= L(0.0)), x, y),
                [](double p, double q) { return p < q && !(q >= 0.0) ? p : q; }, "unless");
            expectEach(
                zeroUnlessNonNegative(x), [](double p, double) { return zeroUnlessNonNegative(p); },
                "zeroUnlessNonNegative");
            expectEach(
                maxLanes(x, y), [](double p, double q) { return maxLanes(p, q); }, "maxLanes");
            bool any = false, all = true;
            for (int j = 0; j < L::kLanes; ++j) {
                any = any || a[j] < b[j];
                all = all && a[j] < b[j];
            }
            EXPECT_EQ((x < y).any(), any) << what << ", any";
            EXPECT_EQ((x < y).all(), all) << what << ", all";
        }
    }
    // all() on a mask that holds in every lane, any() on one that holds in none
    EXPECT_TRUE((L(1.0) >= L(1.0)).all()) << name;
    EXPECT_FALSE((L(1.0) < L(-0.0)).any()) << name;
    // lessOneFromOne over what it is given: [0, 2) without -0
    const double wrapped[] = {0.0,
                              1e-310,
                              1e-300,
                              0.25,
                              0.5,
                              std::nextafter(1.0, 0.0),
                              1.0,
                              std::nextafter(1.0, 2.0),
                              1.0625,
                              1.5,
                              std::nextafter(2.0, 0.0)};
    constexpr int count = sizeof wrapped / sizeof wrapped[0];
    for (int start = 0; start < count; ++start) {
        alignas(64) double x[L::kLanes], want[L::kLanes];
        for (int j = 0; j < L::kLanes; ++j) {
            x[j] = wrapped[(start + j) % count];
            want[j] = x[j] >= 1.0 ? x[j] - 1.0 : x[j];
        }
        expectLanesEqual(lessOneFromOne(L::load(x)), want, std::string(name) + ", lessOneFromOne");
    }
}

// Tables of several lengths and strides, the last frame's neighbour among what is read.
struct LaneTable {
    const char* name;
    TestBuffer buffer;
};
// 64 frames of `channels` (channel c of frame k holds k / 64 + 10 c), with `padding` floats after
// each frame's channels holding -1e30; the view starts at channel `channel`. The samples end with
// the last frame: under the sanitizers a read past it is an error.
inline TestBuffer strided(int32_t channels, int32_t padding, int32_t channel) {
    TestBuffer b;
    b.channels = channels;
    b.stride = channels + padding;
    b.channel = channel;
    for (int32_t k = 0; k < 64; ++k) {
        for (int32_t c = 0; c < channels; ++c) b.samples.push_back(static_cast<float>(k) / 64.0f + 10.0f * c);
        for (int32_t p = 0; p < padding; ++p) b.samples.push_back(-1e30f);
    }
    b.samples.shrink_to_fit();
    return b;
}
inline std::vector<LaneTable> laneTables() {
    std::vector<LaneTable> tables = {
        {"one frame", {3}},
        {"two frames", {1.5f, -8}},
        {"stereo", TestBuffer({-7, 70, 6, 60, 0.5f, 50, 2, 20, -3, 30}, 2)},
        {"infinities", {HUGE_VALF, 2, -HUGE_VALF, 0}},
        {"64 frames", TestBuffer::ramp(64)},
        {"64 frames two floats apart (a Pd array)", strided(1, 1, 0)},
        {"64 stereo frames, second channel", strided(2, 0, 1)},
        {"64 frames of three channels, third channel", strided(3, 0, 2)},
    };
    return tables;
}
// Where fractionsOf places the lanes: at the edges of the table and past them (NaN among them);
// within a few frames of one another, as the reads of one grain's consecutive frames are, a
// quarter into the table; a quarter from its end, where frames (64 of them) 48 and after are
// read; and near the end, where lanes read frames 60 to 62 or 61 to 63.
enum Fractions { kEdges, kClose, kCloseAtThreeQuarters, kCloseToTheEnd, kFractionKinds };
template <class L>
L fractionsOf(int start, int kind, double x[]) {
    const double edges[] = {std::numeric_limits<double>::quiet_NaN(),
                            -std::numeric_limits<double>::infinity(),
                            -0.0,
                            0.0,
                            -1e-300,
                            0.37,
                            0.79,
                            std::nextafter(1.0, 0.0),
                            1.0,
                            1.5,
                            -0.25,
                            0.9921875,  // inside the last frame of 128 or fewer
                            1e300};
    constexpr int count = sizeof edges / sizeof edges[0];
    const double nearEnd = start % 2 == 0 ? 0.95 : 0.968;
    for (int j = 0; j < L::kLanes; ++j) {
        switch (kind) {
            case kEdges:
                x[j] = edges[(start + 3 * j) % count];
                break;
            case kClose:
                x[j] = 0.25 + 0.003 * (start % 7) + 0.004 * j;
                break;
            case kCloseAtThreeQuarters:
                x[j] = 0.75 + 0.0005 * (start % 7) + 0.002 * j;
                break;
            default:
                x[j] = nearEnd + 0.002 * j;
        }
    }
    return L::load(x);
}

// Truncating and interpolating reads of one table, and of two tables of one frame count with one
// index (a pair's as the others'), at each lane's fraction against the single reads.
template <class L>
void expectTableReadsMatchScalar(const char* name) {
    const std::vector<LaneTable> tables = laneTables();
    for (const LaneTable& t : tables) {
        const Table table(t.buffer.view());
        // a second table of the same frame count (a reversed copy of channel 0)
        TestBuffer other;
        const int32_t frames = table.frames;
        for (int32_t k = 0; k < frames; ++k) other.samples.push_back(-table.samples[(frames - 1 - k) * table.stride]);
        const Table second(other.view());
        for (int start = 0; start < 13 * kFractionKinds; ++start) {
            alignas(64) double x[L::kLanes], wantA[L::kLanes], wantB[L::kLanes];
            const L at = fractionsOf<L>(start % 13, start / 13, x);
            const std::string what = std::string(name) + ", " + t.name + ", fractions from " + std::to_string(start);
            for (int j = 0; j < L::kLanes; ++j) wantA[j] = Truncated::read(table, x[j]);
            expectLanesEqual(Truncated::read(table, at), wantA, what + ", truncated");
            for (int j = 0; j < L::kLanes; ++j) wantA[j] = Interpolated::read(table, x[j]);
            expectLanesEqual(Interpolated::read(table, at), wantA, what + ", interpolated");
            L a, b;
            Truncated::readPair(table, second, at, a, b);
            for (int j = 0; j < L::kLanes; ++j) {
                wantA[j] = Truncated::read(table, x[j]);
                wantB[j] = Truncated::read(second, x[j]);
            }
            expectLanesEqual(a, wantA, what + ", truncated pair, first");
            expectLanesEqual(b, wantB, what + ", truncated pair, second");
            Interpolated::readPair(table, second, at, a, b);
            for (int j = 0; j < L::kLanes; ++j) {
                wantA[j] = Interpolated::read(table, x[j]);
                wantB[j] = Interpolated::read(second, x[j]);
            }
            expectLanesEqual(a, wantA, what + ", interpolated pair, first");
            expectLanesEqual(b, wantB, what + ", interpolated pair, second");
        }
    }
}

// The reads made in two steps (placed now and read later) and the reads of eight rows of lanes
// at once (readRuns; with eight lanes, rows that lie close together are read from one load), lane
// by lane against the single reads.
template <class L>
void expectPlacedAndRunReadsMatchScalar(const char* name) {
    constexpr int n = L::kLanes;
    const std::vector<LaneTable> tables = laneTables();
    FramePairs pairs;
    for (const LaneTable& t : tables) {
        const Table table(t.buffer.view());
        const Table paired(t.buffer.view(), pairs.make(t.buffer.view()));
        for (int kind = 0; kind < kFractionKinds; ++kind) {
            const std::string what = std::string(name) + ", " + t.name + ", fractions of kind " + std::to_string(kind);
            alignas(64) double x[8][n], wantTruncated[8][n], wantInterpolated[8][n];
            L at[8], truncated[8], interpolated[8];
            for (int r = 0; r < 8; ++r) {
                at[r] = fractionsOf<L>(r, kind, x[r]);
                alignas(64) int32_t index[n];
                alignas(64) double frac[n];
                for (int j = 0; j < n; ++j) {
                    wantTruncated[r][j] = Truncated::read(table, x[r][j]);
                    wantInterpolated[r][j] = Interpolated::read(table, x[r][j]);
                }
                Truncated::place(table, at[r], index, frac);
                expectLanesEqual(Truncated::readPlaced<L>(table, index, frac), wantTruncated[r],
                                 what + ", truncated, placed");
                Interpolated::place(table, at[r], index, frac);
                expectLanesEqual(Interpolated::readPlaced<L>(table, index, frac), wantInterpolated[r],
                                 what + ", interpolated, placed");
                // the same from the table's frame pairs (where the lanes' loads take them)
                expectLanesEqual(Interpolated::readPlaced<L>(paired, index, frac), wantInterpolated[r],
                                 what + ", interpolated, placed, from frame pairs");
                // the same with the table's stride given (where the reads have code for it)
                if (table.stride == 1) {
                    expectLanesEqual(Interpolated::readPlacedOf<1, L>(table, index, frac), wantInterpolated[r],
                                     what + ", interpolated, placed, stride 1 given");
                } else if (table.stride == 2) {
                    expectLanesEqual(Interpolated::readPlacedOf<2, L>(table, index, frac), wantInterpolated[r],
                                     what + ", interpolated, placed, stride 2 given");
                }
            }
            Truncated::readRuns(table, at, truncated);
            Interpolated::readRuns(table, at, interpolated);
            for (int r = 0; r < 8; ++r) {
                expectLanesEqual(truncated[r], wantTruncated[r], what + ", truncated runs, row " + std::to_string(r));
                expectLanesEqual(interpolated[r], wantInterpolated[r],
                                 what + ", interpolated runs, row " + std::to_string(r));
            }
        }
    }
}

// Every check of this file for the lane type L.
template <class L>
void expectLanesMatchScalar(const char* name) {
    expectLaneOperationsMatchScalar<L>(name);
    expectTableReadsMatchScalar<L>(name);
    expectPlacedAndRunReadsMatchScalar<L>(name);
}

}  // namespace
}  // namespace zon::test
