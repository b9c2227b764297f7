// The sample voice's parameters, grain start and render plug-ins.
#include "zonDensity.h"

#include "simd/CpuFeatures.h"
#include "DensityVoice.h"
#include "RenderFrame.h"

#include <cmath>
#include <cstddef>

namespace zon {

namespace {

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

void zonDensity::setRndPosition(double ms) {
    if (!std::isnan(ms)) rndPosition.exchange(std::fabs(ms) * 0.0005);
}

bool zonDensity::setChannel(int32_t c) {
    if (c < -1) return false;
    channel.exchange(c);
    return true;
}

bool zonDensity::record(int32_t mode) {
    if (static_cast<uint32_t>(mode) > 1u) return false;
    recording.exchange(mode == 1);
    return true;
}

// Recorded material is at the output rate, whatever rate the buffer states.
double zonDensity::sourceRate() const {
    return fromHead ? sampleRate.load(std::memory_order_relaxed) : sample.bufferRate;
}

void zonDensity::setViews(const BufferView& sampleView, const BufferView& windowView) {
    sample = sampleView;
    windowing = windowView;
    twoChannels = false;
    const int32_t chosen = channel.load(std::memory_order_relaxed);
    if (sample.usable()) {
        // a channel is the view moved along the frame; the stride stays the buffer's
        const int32_t last = sample.channelCount - 1;
        if (chosen < 0 && last > 0) {
            twoChannels = true;
            sampleRight = sample;
            sampleRight.samples += 1;
        } else if (chosen > 0) {
            sample.samples += chosen < last ? chosen : last;
        }
    }
    const double rate = sourceRate();
    const double duration = rate > 0.0 ? static_cast<double>(sample.frameCount) / rate : 0.0;
    sampleDuration.store(duration, std::memory_order_relaxed);
}

int32_t zonDensity::recordBlock(int32_t frames) {
    const int32_t n = sample.frameCount;
    if (n < 1) return -1;
    if (writeHead >= n) writeHead %= n;  // the buffer may have shrunk
    blockHead = writeHead;
    blockFrames = frames;
    headMoving = recording.load(std::memory_order_relaxed);
    if (!headMoving) return -1;
    if (!fromHead) {
        fromHead = true;
        sampleDuration.store(static_cast<double>(n) / sampleRate.load(std::memory_order_relaxed),
                             std::memory_order_relaxed);
    }
    writeHead = static_cast<int32_t>((static_cast<int64_t>(writeHead) + frames) % n);
    return blockHead;
}

void zonDensity::writeInput(float* samples, const BufferView& sample, int32_t at, const double* in, int32_t frames) {
    const int32_t channels = sample.channelCount;
    int32_t f = at;
    for (int32_t k = 0; k < frames; ++k) {
        const float value = in != nullptr ? static_cast<float>(in[k]) : 0.0f;
        float* frame = samples + static_cast<ptrdiff_t>(f) * sample.stride;
        for (int32_t c = 0; c < channels; ++c) frame[c] = value;
        if (++f == sample.frameCount) f = 0;
    }
}

// Places a grain `distance` frames behind the write position, moved as little as needed so that
// none of its reads reaches the write position or the oldest frames, which the recording is about
// to overwrite, whatever happens while it sounds: the recording may stop or start again, and the
// direction may change. A grain too long for that is shortened; false when not even one frame fits.
bool zonDensity::placeBehindHead(Grain& grain, double distance) {
    const double n = static_cast<double>(sample.frameCount);
    const double rate = sampleRate.load(std::memory_order_relaxed);
    const double speed = std::fabs(grain.increment) * n;  // frames read per output frame
    // The distance falls by at most `closing` frames per output frame (reading forwards while the
    // head stands) and grows by at most `opening` (reading backwards while it writes a frame each).
    const double closing = speed;
    const double opening = speed + 1.0;
    // the input written before the grains are rendered runs up to a block ahead of the head
    const double ahead = static_cast<double>(blockFrames);
    constexpr double kMargin = 2.0;  // an interpolating read takes the next frame too
    const double room = n - 2.0 * kMargin - ahead;
    double life = currentLength * rate;
    if ((closing + opening) * life > room) {
        life = room / (closing + opening);
        if (!(life >= 1.0)) return false;
        currentLength = life / rate;
    }
    const double nearest = kMargin + closing * life;
    const double farthest = n - kMargin - ahead - opening * life;
    if (!(distance <= farthest)) distance = farthest;  // NaN too
    if (distance < nearest) distance = nearest;
    const double at = static_cast<double>(blockHead) + (headMoving ? grain.startOffset : 0);
    // the first frame rendered reads `distance` frames back: the phase starts one step before it
    double phase = (at - distance) / n - direction.load(std::memory_order_relaxed) * grain.increment;
    phase -= std::floor(phase);
    grain.phase = phase < 1.0 ? phase : 0.0;
    return true;
}

bool zonDensity::initGrain(Grain& grain) {
    const double u = nextBipolar();  // drawn even for a grain that is then refused
    // drawn after the grain's other draws, and only while a width is set
    const double spread = rndPosition.load(std::memory_order_relaxed);
    const double scatter = spread > 0.0 ? nextBipolar() : 0.0;
    if (!sample.usable() || !windowing.usable()) return false;
    const double speed =
        pitch.load(std::memory_order_relaxed) * (sourceRate() / static_cast<double>(sample.frameCount));
    const double deviation = u * rndPitch.load(std::memory_order_relaxed);  // octaves
    const double octaves = scaleActive() ? onScale(deviation * 12.0) / 12.0 : deviation;
    grain.increment = std::pow(2.0, octaves) * speed / sampleRate.load(std::memory_order_relaxed);
    double start = position.load(std::memory_order_relaxed);
    if (spread > 0.0) {
        const double duration = static_cast<double>(sample.frameCount) / sourceRate();
        start += scatter * spread / duration;
        if (!fromHead) start -= std::floor(start);  // a scattered start wraps around the sample
    }
    if (fromHead) return placeBehindHead(grain, start * static_cast<double>(sample.frameCount));
    grain.phase = start;
    return true;
}

bool zonDensity::renderFrom(const BufferView& source, Grain& grain, double* left, double* right, int32_t frames) {
    const double step = direction.load(std::memory_order_relaxed) * grain.increment;
    return withRead(interpolate.load(std::memory_order_relaxed), [&](auto read) {
        using Read = decltype(read);
        return renderFrame<Read>(DensityVoice<double, Read>(step, source, windowing), grain, left, right, frames,
                                 fastRuns);
    });
}

// Reading two channels, a grain is rendered twice from the same state: from the left channel
// with no gain on the right, then from the right channel with no gain on the left.
bool zonDensity::renderGrain(Grain& grain, double* left, double* right, int32_t frames) {
    if (!twoChannels) return renderFrom(sample, grain, left, right, frames);
    Grain side = grain;
    side.gainRight = 0.0;
    renderFrom(sample, side, left, right, frames);
    side = grain;
    side.gainLeft = 0.0;
    const bool alive = renderFrom(sampleRight, side, left, right, frames);
    grain.phase = side.phase;
    grain.progress = side.progress;
    return alive;
}

void zonDensity::renderGroup(Grain* const* group, int32_t count, double* left, double* right, int32_t frames) {
    if (!twoChannels) {
        renderGroupFrom(sample, group, count, left, right, frames);
        return;
    }
    Grain saved[kGroupSize];
    for (int32_t j = 0; j < count; ++j) {
        saved[j] = *group[j];
        group[j]->gainRight = 0.0;
    }
    renderGroupFrom(sample, group, count, left, right, frames);
    for (int32_t j = 0; j < count; ++j) {
        group[j]->phase = saved[j].phase;
        group[j]->progress = saved[j].progress;
        group[j]->gainLeft = 0.0;
        group[j]->gainRight = saved[j].gainRight;
    }
    renderGroupFrom(sampleRight, group, count, left, right, frames);
    for (int32_t j = 0; j < count; ++j) group[j]->gainLeft = saved[j].gainLeft;
}

void zonDensity::renderGroupFrom(const BufferView& source, Grain* const* group, int32_t count, double* left,
                                 double* right, int32_t frames) {
    const DensityTables tables{source, windowing, direction.load(std::memory_order_relaxed),
                               interpolate.load(std::memory_order_relaxed)};
    renderGroupOn<DensityGroups>(narrower(lanes, widestLanes), tables, group, count, left, right, frames);
}

static_assert(rendersLanesOf<LaneSet::Baseline>(), "this source is compiled for the baseline");

void DensityGroups::baseline(const Tables& tables, Grain* const* grains, int32_t count, double* left, double* right,
                             int32_t frames) {
    renderDensityGroup(tables, grains, count, left, right, frames);
}

}  // namespace zon
