// What zon-render shows while it works: console lines on standard error, info lines on standard
// output, and a progress bar on standard error while that is a terminal and the render is long.
#pragma once

#include <chrono>
#include <string>

namespace zonrender {

class Terminal {
public:
    Terminal();
    ~Terminal();
    Terminal(const Terminal&) = delete;
    Terminal& operator=(const Terminal&) = delete;
    void error(const std::string& line);
    // A line on standard output; a failed write is kept for throwIfOutputFailed.
    void out(const std::string& line);
    // Throws Failure (input/output) once a line could not be written to standard output.
    void throwIfOutputFailed() const;
    // Standard output carries the sound: what out() prints goes to standard error instead.
    void keepOutputForSound() { outToError_ = true; }
    // Shows `done` of `total` vectors and the time left; draws only when standard error is a
    // terminal, the render has taken kQuietSeconds, and the shown figure changes.
    void progress(long done, long total);
    void endProgress();

private:
    void clearBar();
    bool barAllowed_;
    bool barShown_ = false;
    bool outToError_ = false;
    int lastPercent_ = -1;
    bool started_ = false;
    std::chrono::steady_clock::time_point start_;
    static constexpr double kQuietSeconds = 2.0;
    int outError_ = 0;  // errno of the first failed write to standard output
};

}  // namespace zonrender
