/*
 * Prints text lines and a progress bar that may share one terminal. Both line printers erase the
 * bar first, and the next progress call redraws it. A failed standard output write is only
 * recorded, so the caller must ask for it with throwIfOutputFailed.
 */
#include "Terminal.h"

#include "Failure.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace zonrender {

Terminal::Terminal() : barAllowed_(isatty(STDERR_FILENO) == 1) {}

Terminal::~Terminal() { clearBar(); }

void Terminal::clearBar() {
    if (!barShown_) return;
    std::fputs("\r\033[K", stderr);
    barShown_ = false;
    // No percentage equals -1, so the next progress call redraws even at an unchanged figure.
    lastPercent_ = -1;
}

void Terminal::error(const std::string& line) {
    clearBar();
    // Pushes out buffered standard output first, keeping the two streams in order on a shared
    // terminal.
    std::fflush(stdout);
    std::fprintf(stderr, "%s\n", line.c_str());
}

void Terminal::out(const std::string& line) {
    if (outToError_) {
        error(line);
        return;
    }
    clearBar();
    // Cleared so that a stale code is not reported; EIO stands in if the failure sets none.
    errno = 0;
    if ((std::fprintf(stdout, "%s\n", line.c_str()) < 0 || std::fflush(stdout) != 0) && outError_ == 0)
        outError_ = errno != 0 ? errno : EIO;
}

void Terminal::throwIfOutputFailed() const {
    if (outError_ != 0)
        throw Failure(kInputOutputFailure, std::string("cannot write standard output: ") + std::strerror(outError_));
}

void Terminal::progress(long done, long total) {
    if (!barAllowed_ || total <= 0) return;
    int percent = static_cast<int>(100.0 * static_cast<double>(done) / static_cast<double>(total));
    if (percent == lastPercent_) return;
    // A quick render shows nothing; one that is still going after two seconds shows its progress.
    auto now = std::chrono::steady_clock::now();
    if (!started_) {
        started_ = true;
        start_ = now;
    }
    double elapsed = std::chrono::duration<double>(now - start_).count();
    if (!barShown_ && elapsed < kQuietSeconds) return;
    constexpr int kWidth = 40;
    // At 37 percent, 37 * 40 / 100 gives 14 marks and 26 dots.
    int filled = percent * kWidth / 100;
    std::string bar(static_cast<size_t>(filled), '#');
    bar.append(static_cast<size_t>(kWidth - filled), '.');
    // Assumes a steady pace: 25 of 100 done in 5 s leaves 15 s.
    double left = done > 0 ? elapsed * static_cast<double>(total - done) / static_cast<double>(done) : 0.0;
    std::fprintf(stderr, "\rrendering [%s] %3d%%, %.0f s left ", bar.c_str(), percent, left);
    std::fflush(stderr);
    barShown_ = true;
    lastPercent_ = percent;
}

void Terminal::endProgress() { clearBar(); }

}  // namespace zonrender
