// The pulsar voice: each grain plays a single-cycle waveform morphed between two tables, may
// glide in pitch, and is shaped by a window stretched over its attack and decay.
#pragma once

#include "BufferView.h"
#include "FramePairs.h"
#include "PulsaretCoherence.h"
#include "zonGranulator.h"

namespace zon {

class zonPulsaret : public zonGranulator {
public:
    static constexpr int32_t kPoolCapacity = 1024;

    explicit zonPulsaret(double sampleRate);
    ~zonPulsaret() override;

    bool initGrain(Grain& grain) ZON_NONBLOCKING override;
    bool renderGrain(Grain& grain, double* left, double* right, int32_t frames) ZON_NONBLOCKING override;
    void renderGroup(Grain* const* group, int32_t count, double* left, double* right,
                     int32_t frames) ZON_NONBLOCKING override;

    void setAttack(double proportion);
    void setDecay(double proportion);
    void setCps(double hertz);
    void setRndCps(double semitones);
    void setGlisson(double x);
    void setRndGlisson(double x);
    void setMorph(double x);
    void setRndMorph(double x);
    // Pulsaret lengths as D times their emission interval, or N periods of their own frequency;
    // each until setLength or 0. False for a value outside 0 .. kMaxDuty or 0 .. kMaxCycles.
    static constexpr double kMaxDuty = 64.0;
    static constexpr double kMaxCycles = 1024.0;
    bool setDuty(double d);
    bool setCycles(double n);

    std::atomic<double> cps{440.0};
    std::atomic<double> rndCps{0.0};  // octaves
    std::atomic<double> attack{0.125};
    std::atomic<double> decay{0.125};
    std::atomic<double> glisson{0.0};
    std::atomic<double> rndGlisson{0.0};
    std::atomic<double> morph{0.0};
    std::atomic<double> rndMorph{0.0};

    // Audio side, before every block: the locked buffers to read.
    void setViews(const BufferView& wave1View, const BufferView& windowView, const BufferView& wave2View) {
        wave1 = wave1View;
        windowing = windowView;
        wave2 = wave2View;
    }

    // read on the audio side only
    BufferView wave1;
    BufferView windowing;
    BufferView wave2;

protected:
    double cycleFrames(const Grain& grain) const ZON_NONBLOCKING override;
    double coherence(const Stream& stream) ZON_NONBLOCKING override;  // PulsaretCoherence.cpp

private:
    // The wave's frame pairs for this block's groups, made with its first group (see makePairs):
    // blockPairs, or nullptr where they are not made.
    void makePairs(int32_t frames) ZON_NONBLOCKING;

    const LaneSet lanes;            // the widest build of the groups that the processor runs
    PulsaretCoherence coherenceOf;  // for setNormalize, audio side
    FramePairs wavePairs;
    const double* blockPairs = nullptr;
    int64_t pairsBlock = -1;  // the block they were made for (its first frame)
};

}  // namespace zon
