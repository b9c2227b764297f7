// The sample voice's parameters, grain start and render plug-ins.
#include "zonDensity.h"

#include "simd/CpuFeatures.h"
#include "DensityLanes.h"
#include "RenderFrame.h"

#include <cmath>

namespace zon {

namespace {

// What one render call of a sample grain needs, computed once on entry.
struct DensityFrame {
    double increment;  // direction × the grain's increment, constant over the call
    Table sample;
    Table windowing;

    DensityFrame(double step, const BufferView& s, const BufferView& w) : increment(step), sample(s), windowing(w) {}

    double startIncrement() const { return increment; }
    double endIncrement() const { return increment; }
    double incrementAt(double) const { return increment; }
    // any increment applies; the frame's wrap folds large ones back into [0, 1)
    bool advanceAllowed(double) const { return true; }

    // for one sample (doubles) or two side by side (Pairs)
    template <class Read, class Value>
    Value voiceValue(Value phase, Value progress) const {
        return Read::read(windowing, progress) * Read::read(sample, phase);
    }
};

double clampUnit(double x) { return x < 0.0 ? 0.0 : std::fmin(x, 1.0); }

}  // namespace

zonDensity::zonDensity(double sampleRate) : zonGranulator(sampleRate, kPoolCapacity), lanes(cpuLaneSet()) {
    groupsGrains = true;  // a grain finishes in renderFrame, when its progress reaches 1
}

zonDensity::~zonDensity() = default;

void zonDensity::setPitch(double x) {
    if (x < 128.0) pitch.exchange(std::pow(2.0, x / 12.0));  // also refuses NaN
}

void zonDensity::setRndPitch(double x) {
    if (!std::isnan(x)) rndPitch.exchange(x / 24.0);
}

void zonDensity::setSamplePosition(double ms) {
    const double duration = sampleDuration.load(std::memory_order_relaxed);
    if (!(duration > 0.0)) return;
    const double p = ms * 0.001 / duration;
    if (!std::isnan(p)) position.exchange(clampUnit(p));
}

void zonDensity::setPhase(double x) {
    if (!std::isnan(x)) position.exchange(clampUnit(x));
}

bool zonDensity::reverse(int32_t mode) {
    if (static_cast<uint32_t>(mode) > 1u) return false;
    direction.exchange(mode == 0 ? 1.0 : -1.0);
    return true;
}

void zonDensity::setViews(const BufferView& sampleView, const BufferView& windowView) {
    sample = sampleView;
    windowing = windowView;
    const double duration = sample.bufferRate > 0.0 ? static_cast<double>(sample.frameCount) / sample.bufferRate : 0.0;
    sampleDuration.store(duration, std::memory_order_relaxed);
}

bool zonDensity::initGrain(Grain& grain) {
    const double u = nextBipolar();  // drawn even for a grain that is then refused
    if (!sample.usable() || !windowing.usable()) return false;
    const double speed =
        pitch.load(std::memory_order_relaxed) * (sample.bufferRate / static_cast<double>(sample.frameCount));
    grain.increment = std::pow(2.0, u * rndPitch.load(std::memory_order_relaxed)) * speed /
                      sampleRate.load(std::memory_order_relaxed);
    grain.phase = position.load(std::memory_order_relaxed);
    return true;
}

bool zonDensity::renderGrain(Grain& grain, double* left, double* right, int32_t frames) {
    const DensityFrame frame(direction.load(std::memory_order_relaxed) * grain.increment, sample, windowing);
    if (interpolate.load(std::memory_order_relaxed)) {
        return renderFrame<Interpolated>(frame, grain, left, right, frames, fastRuns);
    }
    return renderFrame<Truncated>(frame, grain, left, right, frames, fastRuns);
}

void zonDensity::renderGroup(Grain* const* group, int32_t count, double* left, double* right, int32_t frames) {
    const DensityTables tables{sample, windowing, direction.load(std::memory_order_relaxed),
                               interpolate.load(std::memory_order_relaxed)};
    renderGroupOn<DensityGroups>(narrower(lanes, widestLanes), tables, group, count, left, right, frames);
}

static_assert(rendersLanesOf<LaneSet::Baseline>(), "this source is compiled for the baseline");

void DensityGroups::baseline(const Tables& tables, Grain* const* grains, int32_t count, double* left, double* right,
                             int32_t frames) {
    renderDensityGroup(tables, grains, count, left, right, frames);
}

}  // namespace zon
