// The sample voice: each grain reads a stretch of a sample from a start position, transposed,
// forwards or backwards, shaped by a window.
#pragma once

#include "BufferView.h"
#include "zonGranulator.h"

namespace zon {

class zonDensity : public zonGranulator {
public:
    // room for the most grains overlap allows
    static constexpr int32_t kPoolCapacity = kMaxOverlap;

    explicit zonDensity(double sampleRate);
    ~zonDensity() override;

    bool initGrain(Grain& grain) ZON_NONBLOCKING override;
    bool renderGrain(Grain& grain, double* left, double* right, int32_t frames) ZON_NONBLOCKING override;
    void renderGroup(Grain* const* group, int32_t count, double* left, double* right,
                     int32_t frames) ZON_NONBLOCKING override;

    void setPitch(double semitones);
    void setRndPitch(double semitones);
    void setSamplePosition(double milliseconds);
    void setPhase(double fraction);
    bool reverse(int32_t mode);

    std::atomic<double> pitch{1.0};      // transposition ratio
    std::atomic<double> rndPitch{0.0};   // octaves
    std::atomic<double> position{0.0};   // start phase, fraction of the sample
    std::atomic<double> direction{1.0};  // +1 forward, -1 backward; reaches sounding grains
    // sample length in seconds as the audio side last saw it; read by setSamplePosition
    std::atomic<double> sampleDuration{0.0};

    // Audio side, before every block: the locked buffers to read, and the sample's duration
    // derived from its view.
    void setViews(const BufferView& sampleView, const BufferView& windowView) ZON_NONBLOCKING;

    // read on the audio side only
    BufferView sample;
    BufferView windowing;

private:
    const LaneSet lanes;  // the widest build of the groups that the processor runs
};

}  // namespace zon
