// The pulsar voice's parameters, grain start and render plug-ins.
#include "zonPulsaret.h"

#include "simd/CpuFeatures.h"
#include "PulsaretVoice.h"
#include "RenderFrame.h"

#include <cmath>
#include <type_traits>

namespace zon {

zonPulsaret::zonPulsaret(double sampleRate) : zonGranulator(sampleRate, kPoolCapacity), lanes(cpuLaneSet()) {
    groupsGrains = true;  // a grain finishes in renderFrame, when its progress reaches 1
}

zonPulsaret::~zonPulsaret() = default;

void zonPulsaret::setAttack(double x) { attack.exchange(std::isnan(x) ? 0.0 : 0.5 * std::fmin(std::fabs(x), 1.0)); }

void zonPulsaret::setDecay(double x) { decay.exchange(std::isnan(x) ? 0.0 : 0.5 * std::fmin(std::fabs(x), 1.0)); }

void zonPulsaret::setCps(double x) {
    if (!std::isnan(x)) cps.exchange(x);
}

void zonPulsaret::setRndCps(double x) {
    if (!std::isnan(x)) rndCps.exchange(x / 24.0);
}

void zonPulsaret::setGlisson(double x) {
    if (!std::isnan(x)) glisson.exchange(x / 12.0);
}

void zonPulsaret::setRndGlisson(double x) {
    if (!std::isnan(x)) rndGlisson.exchange(x / 12.0);
}

void zonPulsaret::setMorph(double x) {
    if (!std::isnan(x)) morph.exchange(x < 0.0 ? 0.0 : std::fmin(x, 1.0));
}

void zonPulsaret::setRndMorph(double x) {
    if (!std::isnan(x)) rndMorph.exchange(x);
}

bool zonPulsaret::setDuty(double d) {
    if (!(d >= 0.0 && d <= kMaxDuty)) return false;
    lengthMode.exchange(d);
    return true;
}

bool zonPulsaret::setCycles(double n) {
    if (!(n >= 0.0 && n <= kMaxCycles)) return false;
    lengthMode.exchange(-n);
    return true;
}

double zonPulsaret::cycleFrames(const Grain& grain) const { return 1.0 / std::fabs(grain.increment); }

bool zonPulsaret::initGrain(Grain& grain) {
    const double d1 = nextBipolar();
    const double deviation = d1 * rndCps.load(std::memory_order_relaxed);  // octaves
    const double factor = std::pow(2.0, scaleActive() ? onScale(deviation * 12.0) / 12.0 : deviation);

    const double d2 = nextUnipolar();
    double g = glisson.load(std::memory_order_relaxed) + d2 * rndGlisson.load(std::memory_order_relaxed);
    if (g < 0.0) g = g * 0.5;

    const double d3 = nextUnipolar();
    double m = morph.load(std::memory_order_relaxed) + d3 * rndMorph.load(std::memory_order_relaxed);
    if (m > 1.0) m = 1.0 - (m - 1.0);  // reflected at 1
    if (!(m >= 0.0)) m = 0.0;
    if (m > 1.0) m = 1.0;

    if (!wave1.usable() || !windowing.usable() || !wave2.usable()) return false;

    const double a = attack.load(std::memory_order_relaxed);
    const double d = decay.load(std::memory_order_relaxed);
    grain.phase = 0.0;
    grain.glisson = g;
    grain.morph = m;
    grain.increment = (factor * cps.load(std::memory_order_relaxed)) / sampleRate.load(std::memory_order_relaxed);
    grain.attack = a;
    grain.decay = d;
    grain.sustain = 1.0 - (d + a);
    return true;
}

bool zonPulsaret::renderGrain(Grain& grain, double* left, double* right, int32_t frames) {
    return withRead(interpolate.load(std::memory_order_relaxed), [&](auto read) {
        using Read = decltype(read);
        return withPulsaretVoice<Read>(grain, wave1, windowing, wave2, [&](const auto& voice) {
            return renderFrame<Read>(voice, grain, left, right, frames, fastRuns);
        });
    });
}

// The AVX-512 groups read an interpolated wave from its frame pairs where they are given them
// (see FramePairs.h): made once a block, where the block's grains read enough for that to pay
// (making a pair costs about as much as three of the grain-samples it speeds up), and only where
// both waves are one table: two tables' pairs take four times the cache their floats do, and the
// morphing pulsar cloud measured slower with them.
void zonPulsaret::makePairs(int32_t frames) {
    pairsBlock = blockStart();
    blockPairs = nullptr;
    if (narrower(lanes, widestLanes) != LaneSet::Avx512 || !interpolate.load(std::memory_order_relaxed)) return;
    if (!sameFrames(wave1, wave2)) return;
    const int64_t reads = static_cast<int64_t>(activeCount) * frames;
    if (reads >= 3 * static_cast<int64_t>(wave1.frameCount)) blockPairs = wavePairs.make(wave1);
}

void zonPulsaret::renderGroup(Grain* const* group, int32_t count, double* left, double* right, int32_t frames) {
    if (pairsBlock != blockStart()) makePairs(frames);
    const PulsaretTables tables{wave1, windowing, wave2, interpolate.load(std::memory_order_relaxed), blockPairs};
    renderGroupOn<PulsaretGroups>(narrower(lanes, widestLanes), tables, group, count, left, right, frames);
}

static_assert(rendersLanesOf<LaneSet::Baseline>(), "this source is compiled for the baseline");

void PulsaretGroups::baseline(const Tables& tables, Grain* const* grains, int32_t count, double* left, double* right,
                              int32_t frames) {
    renderPulsaretGroup(tables, grains, count, left, right, frames);
}

}  // namespace zon
