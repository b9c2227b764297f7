// The output file. Where it goes is settled before anything is rendered (planOutput). A regular
// target (or none yet) gets the sound in a temporary file beside it, links followed, which is
// renamed onto it when complete, so that a failed render leaves the target as it was. Standard
// output, a device or a FIFO gets the sound as it is rendered, each byte once and in order: the
// header, whose sizes a file only gets when it is complete, is worked out before the render
// from the number of frames to come.
#pragma once

#include "Files.h"
#include "Options.h"
#include "OutputFormat.h"
#include "Render.h"

#include <memory>
#include <string>
#include <vector>

struct sf_private_tag;  // libsndfile's SNDFILE, which only WavFile.cpp handles

namespace zonrender {

struct OutputPlan {
    enum Kind { Replace, Stream } kind = Replace;
    std::string shownAs;  // the path as given
    std::string path;     // Replace: the file renamed onto; Stream: the file opened, "" for standard output
    bool keepMode = false;
    unsigned mode = 0;  // the permissions of the file replaced, when keepMode
};

// Decides where `out` ("-" for standard output) is written; throws Failure (bad input) when it
// names one of `inputs`, an existing file that is not a sound file of `format`, a terminal, or a
// target that cannot seek for a format that must (FLAC, MP3: completed at the start when the
// sound is done), and (input/output) when its links cannot be followed.
OutputPlan planOutput(const std::string& out, const std::vector<InputFile>& inputs, const FileFormat& format);

// Levels of what was written, after clipping, and what went wrong on the way.
struct Levels {
    double peak = 0.0;
    double sumSquares = 0.0;
    long long samples = 0;
    long long nonFinite = 0;        // NaN or infinite samples
    long long firstNonFinite = -1;  // frame
    long long clipped = 0;          // finite samples beyond full scale in an integer format
    long long firstClipped = -1;    // frame
};

class StreamTarget;

class WavWriter : public FrameSink {
public:
    // Creates the temporary file, or opens the target a stream goes to, for a sound of `frames`
    // frames (a stream's header tells that length); throws Failure (input/output) when it cannot.
    WavWriter(const OutputPlan& plan, const FileFormat& format, long rate, long long frames);
    ~WavWriter() override;  // removes the temporary file unless committed
    WavWriter(const WavWriter&) = delete;
    WavWriter& operator=(const WavWriter&) = delete;

    // Accounts the frames' levels and gathers them for the file, which receives them in large
    // writes; throws Failure (input/output) when a write fails.
    void write(const double* left, const double* right, long frames) override;
    // Writes what is gathered, completes the file and puts it in place (or completes the stream,
    // which must then have received all the frames promised); throws Failure (input/output).
    void commit();
    const Levels& levels() const { return levels_; }
    long long frames() const { return frames_; }

private:
    [[noreturn]] void fail(std::string reason);  // a copy: the reason may live in what is discarded
    void discard();
    std::string writeError() const;
    void gather(const double* left, const double* right, long frames);
    template <class Sample>
    void interleave(Sample* out, const double* left, const double* right, long frames);
    void flush();

    OutputPlan plan_;
    std::string temp_;  // the named temporary file beside a replaced target
    int fd_ = -1;
    sf_private_tag* file_ = nullptr;        // SNDFILE
    std::unique_ptr<StreamTarget> stream_;  // a Stream plan's target
    bool clip_;
    // The frames gathered for the next write, channels interleaved: as floats for a float file,
    // which libsndfile then writes as they are, else as doubles for it to convert.
    std::vector<float> floats_;
    std::vector<double> doubles_;
    long gathered_ = 0;
    Levels levels_;
    long long frames_ = 0;
};

// The longest stereo render, in frames, that a WAV file of that format can hold.
long long maxWavFrames(SampleFormat format);

}  // namespace zonrender
