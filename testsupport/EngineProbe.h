// The one way tests and benchmarks reach the engine's pool and scheduler state, so that the pool
// or the scheduler can change shape while only this file follows.
#pragma once

#include "zonGranulator.h"

#include <cstdint>
#include <vector>

namespace zon {

struct EngineProbe {
    static int32_t randState(const zonGranulator& e) { return e.randState; }
    // frames between scheduled onsets, and frames since the last one
    static uint32_t interval(const zonGranulator& e) { return e.interval; }
    static uint32_t sinceLast(const zonGranulator& e) { return e.sinceLast; }
    static void setSchedule(zonGranulator& e, uint32_t interval, uint32_t sinceLast) {
        e.interval = interval;
        e.sinceLast = sinceLast;
    }
    // pool records of the sounding grains, in the order they are rendered
    static std::vector<int32_t> active(const zonGranulator& e) {
        return {e.activeList.get(), e.activeList.get() + e.activeCount};
    }
    static std::vector<Grain> activeGrains(const zonGranulator& e) {
        std::vector<Grain> sounding;
        for (int32_t k = 0; k < e.activeCount; ++k) sounding.push_back(e.grains[e.activeList[k]]);
        return sounding;
    }
};

}  // namespace zon
