// The output file: written beside its target under a temporary name and renamed into place
// only when complete, so that a failed render leaves the target as it was.
#pragma once

#include "Options.h"
#include "Render.h"

#include <sndfile.h>

#include <string>
#include <vector>

namespace zonrender {

// Levels of what was written, after clipping.
struct Levels {
    double peak = 0.0;
    double sumSquares = 0.0;
    long long samples = 0;
};

class WavWriter : public FrameSink {
public:
    // Creates the temporary file; throws Failure (input/output) when it cannot.
    WavWriter(const std::string &target, SampleFormat format, long rate);
    ~WavWriter() override;  // removes the temporary file unless committed
    WavWriter(const WavWriter &) = delete;
    WavWriter &operator=(const WavWriter &) = delete;

    void write(const double *left, const double *right, long frames) override;
    // Completes the file and renames it to the target; throws Failure (input/output).
    void commit();
    const Levels &levels() const { return levels_; }
    long long frames() const { return frames_; }

private:
    [[noreturn]] void fail(const std::string &reason);
    void discard();

    std::string target_;
    std::string temp_;
    int fd_ = -1;
    SNDFILE *file_ = nullptr;
    bool clip_;
    std::vector<double> interleaved_;
    Levels levels_;
    long long frames_ = 0;
};

// The longest stereo render, in frames, that a WAV file of that format can hold.
long long maxWavFrames(SampleFormat format);

}  // namespace zonrender
