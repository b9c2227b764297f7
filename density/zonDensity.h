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
    void setRndPosition(double milliseconds);
    // N >= 0 reads channel N (the last the sample has, if it has fewer); -1 reads channel 0 into
    // the left output and channel 1 into the right. False for anything below -1.
    bool setChannel(int32_t channel);
    bool record(int32_t mode);

    std::atomic<double> pitch{1.0};      // transposition ratio
    std::atomic<double> rndPitch{0.0};   // octaves
    std::atomic<double> position{0.0};   // start phase, fraction of the sample
    std::atomic<double> direction{1.0};  // +1 forward, -1 backward; reaches sounding grains
    // sample length in seconds as the audio side last saw it; read by setSamplePosition
    std::atomic<double> sampleDuration{0.0};
    std::atomic<double> rndPosition{0.0};  // half the width, in seconds
    std::atomic<int32_t> channel{0};       // -1: two channels, left and right
    std::atomic<bool> recording{false};

    // Audio side, before every block: the locked buffers to read (the sample's view as the
    // buffer has it: the voice picks its channels), and the sample's duration derived from it.
    void setViews(const BufferView& sampleView, const BufferView& windowView) ZON_NONBLOCKING;

    // Audio side, after setViews with a usable sample, before the block is processed: where the
    // block's `frames` frames of live input go. Returns the frame at which the caller writes them
    // into the sample, one frame after another and wrapping at its end, or -1 while not recording.
    // Once anything has been recorded, grains start measured back from the write position, and
    // none of them reads across it.
    int32_t recordBlock(int32_t frames) ZON_NONBLOCKING;
    // Writes a block's live input into every channel of the sample from frame `at` (recordBlock's
    // answer) on, wrapping at its end; `samples` is the writable memory the sample view reads, and
    // no input vector writes silence.
    static void writeInput(float* samples, const BufferView& sample, int32_t at, const double* in,
                           int32_t frames) ZON_NONBLOCKING;

    // read on the audio side only
    BufferView sample;       // the channel read (the left one when reading two)
    BufferView sampleRight;  // the channel read into the right output when reading two
    bool twoChannels = false;
    BufferView windowing;

private:
    // live input, audio side
    bool fromHead = false;    // grains are placed behind the write position
    bool headMoving = false;  // this block's input is being written
    int32_t writeHead = 0;    // the frame the recording writes next
    int32_t blockHead = 0;    // the write position at the start of this block
    int32_t blockFrames = 0;
    double sourceRate() const;
    bool placeBehindHead(Grain& grain, double distance) ZON_NONBLOCKING;

    bool renderFrom(const BufferView& source, Grain& grain, double* left, double* right,
                    int32_t frames) ZON_NONBLOCKING;
    void renderGroupFrom(const BufferView& source, Grain* const* group, int32_t count, double* left, double* right,
                         int32_t frames) ZON_NONBLOCKING;

    const LaneSet lanes;  // the widest build of the groups that the processor runs
};

}  // namespace zon
