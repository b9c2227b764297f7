// The lane sets a test runs its cases with, and the skip of a set this build or processor cannot
// run: reported by name, never replaced by a narrower set.
#pragma once

#include "simd/CpuFeatures.h"

#include <gtest/gtest.h>

#include <string>

namespace zon::test {

inline const char* laneSetName(LaneSet set) {
    return set == LaneSet::Avx512 ? "AVX-512 lanes" : set == LaneSet::Avx2 ? "AVX2 lanes" : "baseline lanes";
}
inline std::string laneSetParamName(const testing::TestParamInfo<LaneSet>& info) {
    return info.param == LaneSet::Avx512 ? "Avx512" : info.param == LaneSet::Avx2 ? "Avx2" : "Baseline";
}
// Why `set` cannot run here, or nothing where it can.
inline std::string whyNotRun(LaneSet set) {
    if (!builtFor(set)) return std::string(laneSetName(set)) + ": this build holds no code for them";
    if (static_cast<int>(cpuLaneSet()) < static_cast<int>(set)) {
        return std::string(laneSetName(set)) + ": this processor cannot run them";
    }
    return {};
}
#define ZON_SKIP_UNLESS_RUNS(set)                            \
    do {                                                     \
        const std::string why = ::zon::test::whyNotRun(set); \
        if (!why.empty()) GTEST_SKIP() << why;               \
    } while (false)

const LaneSet kLaneSets[] = {LaneSet::Avx512, LaneSet::Avx2, LaneSet::Baseline};

}  // namespace zon::test
