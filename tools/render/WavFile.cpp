#include "WavFile.h"

#include "Failure.h"
#include "Platform.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace zonrender {
namespace {

// The temporary file being written, removed if the program is interrupted.
char pendingTemp[4096];

int subformat(SampleFormat format) {
    switch (format) {
    case SampleFormat::S16: return SF_FORMAT_PCM_16;
    case SampleFormat::S24: return SF_FORMAT_PCM_24;
    case SampleFormat::F32: return SF_FORMAT_FLOAT;
    case SampleFormat::F64: break;
    }
    return SF_FORMAT_DOUBLE;
}

int bytesPerSample(SampleFormat format) {
    switch (format) {
    case SampleFormat::S16: return 2;
    case SampleFormat::S24: return 3;
    case SampleFormat::F32: return 4;
    case SampleFormat::F64: break;
    }
    return 8;
}

std::string tempNameBeside(const std::string &target) {
    size_t slash = target.find_last_of(kPathSeparators);
    std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : target.substr(0, slash);
    std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
    return folder + (folder == "/" ? "." : "/.") + base + ".XXXXXX";
}

}  // namespace

long long maxWavFrames(SampleFormat format) {
    const long long kMaxData = 0xFFFFFFFFLL - 4096;  // a WAV file's sizes are 32-bit, less its header
    return kMaxData / (2LL * bytesPerSample(format));
}

WavWriter::WavWriter(const std::string &target, SampleFormat format, long rate)
    : target_(target), clip_(format == SampleFormat::S16 || format == SampleFormat::S24) {
    std::string name = tempNameBeside(target);
    if (name.size() >= sizeof pendingTemp) throw Failure(kInputOutputFailure, "cannot write '" + target + "': path too long");
    fd_ = createUniqueFile(name, &temp_);
    if (fd_ < 0) throw Failure(kInputOutputFailure, "cannot write '" + target + "': " + std::strerror(errno));
    std::strcpy(pendingTemp, temp_.c_str());
    removeOnInterrupt(pendingTemp);
    SF_INFO info{};
    info.samplerate = static_cast<int>(rate);
    info.channels = 2;
    info.format = SF_FORMAT_WAV | subformat(format);
    file_ = sf_open_fd(fd_, SFM_WRITE, &info, SF_FALSE);
    if (file_ == nullptr) fail(sf_strerror(nullptr));
    // The PEAK chunk of float files carries the wall-clock time, which would make two renders of
    // the same seeded score differ.
    sf_command(file_, SFC_SET_ADD_PEAK_CHUNK, nullptr, SF_FALSE);
}

WavWriter::~WavWriter() { discard(); }

void WavWriter::discard() {
    if (file_ != nullptr) sf_close(file_);
    file_ = nullptr;
    if (fd_ >= 0) closeFile(fd_);
    fd_ = -1;
    if (!temp_.empty()) removeFile(temp_);
    temp_.clear();
    pendingTemp[0] = '\0';
}

void WavWriter::fail(const std::string &reason) {
    discard();
    throw Failure(kInputOutputFailure, "cannot write '" + target_ + "': " + reason);
}

void WavWriter::write(const double *left, const double *right, long frames) {
    interleaved_.resize(2 * static_cast<size_t>(frames));
    for (long i = 0; i < frames; ++i) {
        for (int channel = 0; channel < 2; ++channel) {
            double v = channel == 0 ? left[i] : right[i];
            if (clip_) v = std::isnan(v) ? 0.0 : std::min(1.0, std::max(-1.0, v));
            interleaved_[2 * static_cast<size_t>(i) + static_cast<size_t>(channel)] = v;
            levels_.peak = std::max(levels_.peak, std::fabs(v));
            levels_.sumSquares += v * v;
        }
    }
    levels_.samples += 2LL * frames;
    frames_ += frames;
    if (sf_writef_double(file_, interleaved_.data(), frames) != frames) fail(sf_strerror(file_));
}

void WavWriter::commit() {
    sf_write_sync(file_);
    int error = sf_error(file_);
    if (error != SF_ERR_NO_ERROR) fail(sf_error_number(error));
    if (sf_close(file_) != 0) {
        file_ = nullptr;
        fail("closing failed");
    }
    file_ = nullptr;
    if (closeFile(fd_) != 0) {
        fd_ = -1;
        fail(std::strerror(errno));
    }
    fd_ = -1;
    if (!replaceFile(temp_, target_)) fail(std::strerror(errno));
    temp_.clear();
    pendingTemp[0] = '\0';
}

}  // namespace zonrender
