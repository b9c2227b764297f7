#include "WavFile.h"

#include "Failure.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <limits>
#include <type_traits>
#include <fcntl.h>
#include <sndfile.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>

namespace zonrender {
namespace {

// The temporary file being written, removed if the program is interrupted.
char pendingTemp[4096];

extern "C" void removePendingTemp(int signal) {
    if (pendingTemp[0] != '\0') removeFile(pendingTemp);
    std::raise(signal);  // the handler was reset, so this ends the program as the signal would
}

void watchInterrupts() {
    struct sigaction action {};
    action.sa_handler = removePendingTemp;
    action.sa_flags = SA_RESETHAND;
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) sigaction(signal, &action, nullptr);
}

int bytesPerSample(SampleFormat format) {
    switch (format) {
        case SampleFormat::S16:
            return 2;
        case SampleFormat::S24:
            return 3;
        case SampleFormat::F32:
            return 4;
        case SampleFormat::F64:
            break;
    }
    return 8;
}

// ".NAME.XXXXXX" beside the target while that fits in a file name (255 bytes), else a short
// name of its own there: a valid long name must not fail for its temporary's sake.
std::string tempNameBeside(const std::string& target) {
    constexpr size_t kLongestName = 255;
    std::string folder = folderOf(target), base = baseOf(target);
    std::string name = base.size() + 8 <= kLongestName ? "." + base + ".XXXXXX" : ".zon-render.XXXXXX";
    return folder + (folder == "/" ? "" : "/") + name;
}

enum class Existing { MayReplace, OtherFormat, Unreadable };

// An empty file, or one that starts as a RIFF or RF64 WAVE file does, may be replaced; for
// another format, one libsndfile reads as that format. One that cannot be read cannot be told
// apart from one that should not be.
Existing checkExisting(const std::string& path, const FileFormat& format) {
    if ((format.code & SF_FORMAT_TYPEMASK) != SF_FORMAT_WAV) {
        std::string error;
        int fd = openRegularFile(path, nullptr, &error);
        if (fd < 0) return Existing::Unreadable;
        struct stat info {};
        if (fstat(fd, &info) == 0 && info.st_size == 0) {
            close(fd);
            return Existing::MayReplace;
        }
        SF_INFO existing{};
        SNDFILE* file = sf_open_fd(fd, SFM_READ, &existing, SF_FALSE);
        if (file != nullptr) sf_close(file);
        close(fd);
        if (file == nullptr) return Existing::OtherFormat;
        return (existing.format & SF_FORMAT_TYPEMASK) == (format.code & SF_FORMAT_TYPEMASK) ? Existing::MayReplace
                                                                                            : Existing::OtherFormat;
    }
    std::string error;
    int fd = openRegularFile(path, nullptr, &error);
    if (fd < 0) return Existing::Unreadable;
    char head[12];
    ssize_t n = read(fd, head, sizeof head);
    close(fd);
    if (n < 0) return Existing::Unreadable;
    if (n == 0) return Existing::MayReplace;
    bool wav = n == 12 && (std::memcmp(head, "RIFF", 4) == 0 || std::memcmp(head, "RF64", 4) == 0) &&
               std::memcmp(head + 8, "WAVE", 4) == 0;
    return wav ? Existing::MayReplace : Existing::OtherFormat;
}

uint32_t little32(const unsigned char* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}

// A float WAV file's format chunk should end with a two-byte size of its extension (0), which
// libsndfile leaves out; readers such as sox then warn about the header. Its files carry a
// padding chunk after the "fact" chunk, so the format chunk can grow by two bytes at the
// padding's expense and the data stays where it is. Files of another layout are left alone.
void completeFloatHeader(int fd) {
    unsigned char head[56];
    if (pread(fd, head, sizeof head, 0) != static_cast<ssize_t>(sizeof head)) return;
    bool expected = std::memcmp(head + 12, "fmt ", 4) == 0 && little32(head + 16) == 16 && head[20] == 3 &&
                    head[21] == 0 && std::memcmp(head + 36, "fact", 4) == 0 && little32(head + 40) == 4 &&
                    std::memcmp(head + 48, "PAD ", 4) == 0 && little32(head + 52) >= 2;
    if (!expected) return;
    uint32_t padding = little32(head + 52) - 2;
    unsigned char fixed[58];
    std::memcpy(fixed, head, 36);
    fixed[16] = 18;
    fixed[36] = fixed[37] = 0;               // no extension
    std::memcpy(fixed + 38, head + 36, 12);  // "fact", its size and the frame count
    std::memcpy(fixed + 50, "PAD ", 4);
    for (int i = 0; i < 4; ++i) fixed[54 + i] = static_cast<unsigned char>(padding >> (8 * i));
    if (pwrite(fd, fixed, sizeof fixed, 0) != static_cast<ssize_t>(sizeof fixed)) return;
}

// What the writer gathers before handing libsndfile one write: a vector at a time would cost a
// system call per vector.
constexpr long kGatherFrames = 4096;

// One sample as it goes into the file: counted in `levels` (at `frame`) when it is not finite or,
// in an integer format (`clip`), beyond full scale, where it is also cut to full scale (a NaN to 0).
// In a 32-bit float file (`narrow`) a finite sample beyond the float range becomes infinite, and
// is counted as such.
double takeSample(double v, long long frame, bool clip, bool narrow, Levels& levels, double& peak, double& sumSquares) {
    const double bound = clip     ? 1.0
                         : narrow ? static_cast<double>(std::numeric_limits<float>::max())
                                  : std::numeric_limits<double>::max();
    if (!(std::fabs(v) <= bound)) {
        if (narrow && std::isfinite(v)) v = static_cast<double>(static_cast<float>(v));
        if (!std::isfinite(v)) {
            if (levels.nonFinite++ == 0) levels.firstNonFinite = frame;
            if (clip) v = std::isnan(v) ? 0.0 : std::min(1.0, std::max(-1.0, v));
        } else if (clip) {
            if (levels.clipped++ == 0) levels.firstClipped = frame;
            v = std::min(1.0, std::max(-1.0, v));
        }
    }
    peak = std::max(peak, std::fabs(v));
    sumSquares += v * v;
    return v;
}

std::string describe(const OutputPlan& plan) {
    return plan.shownAs == "-" ? std::string("standard output") : "'" + plan.shownAs + "'";
}

}  // namespace

long long maxWavFrames(SampleFormat format) {
    const long long kMaxData = 0xFFFFFFFFLL - 4096;  // a WAV file's sizes are 32-bit, less its header
    return kMaxData / (2LL * bytesPerSample(format));
}

OutputPlan planOutput(const std::string& out, const std::vector<InputFile>& inputs, const FileFormat& format) {
    OutputPlan plan;
    plan.shownAs = out;
    auto refuse = [&](const std::string& why) { throw Failure(kBadInput, "--out " + describe(plan) + ": " + why); };
    FileId id;
    FileKind kind = FileKind::Missing;
    if (out == "-") {
        if (isatty(STDOUT_FILENO) == 1)
            refuse("is a terminal; pipe the sound into another program or redirect it to a file");
        plan.kind = OutputPlan::Stream;
        kind = inspectDescriptor(STDOUT_FILENO, &id);
    } else {
        kind = inspect(out, &id);
        if (isFolder(out)) throw Failure(kInputOutputFailure, "cannot write '" + out + "': it is a folder");
        if (kind == FileKind::Other) {
            plan.kind = OutputPlan::Stream;
            plan.path = out;
        }
    }
    if (kind != FileKind::Missing)
        for (const InputFile& input : inputs)
            if (input.id == id) refuse("that is " + input.what + "; choose another output");
    if (plan.kind == OutputPlan::Stream) return plan;
    std::string error;
    if (!followLinks(out, &plan.path, &error))
        throw Failure(kInputOutputFailure, "cannot write '" + out + "': " + error);
    unsigned mode = 0;
    if (kind == FileKind::Regular && permissionsOf(plan.path, &mode)) {
        Existing existing = checkExisting(plan.path, format);
        if (existing == Existing::Unreadable)
            throw Failure(kInputOutputFailure, "--out " + describe(plan) +
                                                   ": exists and cannot be read to check that it is " +
                                                   withArticle(format.name) + " file; refusing to replace it");
        if (existing == Existing::OtherFormat)
            refuse("exists and is not " + withArticle(format.name) + " file; refusing to replace it");
        if (!canWriteInPlace(plan.path))
            throw Failure(kInputOutputFailure,
                          "--out " + describe(plan) + ": exists and is write-protected; refusing to replace it");
        plan.keepMode = true;
        plan.mode = mode;
    }
    return plan;
}

WavWriter::WavWriter(const OutputPlan& plan, const FileFormat& format, long rate)
    : plan_(plan),
      clip_(!format.lossy && (format.sample == SampleFormat::S16 || format.sample == SampleFormat::S24)),
      floats_(format.sample == SampleFormat::F32 ? 2 * static_cast<size_t>(kGatherFrames) : 0),
      doubles_(format.sample == SampleFormat::F32 ? 0 : 2 * static_cast<size_t>(kGatherFrames)) {
    bool beside = plan.kind == OutputPlan::Replace;
    std::string name = beside ? tempNameBeside(plan.path) : temporaryFolder() + "/.zon-render.XXXXXX";
    if (name.size() >= sizeof pendingTemp) fail("path too long");
    fd_ = createUniqueFile(&name);
    if (fd_ < 0) fail(std::string(beside ? "" : "temporary file: ") + std::strerror(errno));
    if (beside) {
        temp_ = name;
        std::strcpy(pendingTemp, temp_.c_str());
        watchInterrupts();
        mode_t mask = umask(0);
        umask(mask);
        if (plan.keepMode) takeOwnerOf(fd_, plan.path);  // before the mode, which changing owner can clear
        fchmod(fd_, plan.keepMode ? static_cast<mode_t>(plan.mode) : 0666 & ~mask);
    } else {
        removeFile(name.c_str());  // nameless from the start: nothing to clean up, whatever happens
    }
    SF_INFO info{};
    info.samplerate = static_cast<int>(rate);
    info.channels = 2;
    info.format = format.code;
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
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
    if (!temp_.empty()) removeFile(temp_.c_str());
    temp_.clear();
    pendingTemp[0] = '\0';
}

void WavWriter::fail(const std::string& reason) {
    discard();
    throw Failure(kInputOutputFailure, "cannot write " + describe(plan_) + ": " + reason);
}

void WavWriter::write(const double* left, const double* right, long frames) {
    while (frames > 0) {
        long taken = std::min(frames, kGatherFrames - gathered_);
        gather(left, right, taken);
        left += taken;
        right += taken;
        frames -= taken;
        if (gathered_ == kGatherFrames) flush();
    }
}

void WavWriter::gather(const double* left, const double* right, long frames) {
    const size_t at = 2 * static_cast<size_t>(gathered_);
    if (floats_.empty())
        interleave(doubles_.data() + at, left, right, frames);
    else
        interleave(floats_.data() + at, left, right, frames);
    levels_.samples += 2LL * frames;
    frames_ += frames;
    gathered_ += frames;
}

// Interleaves the frames into `out`, accounting their levels sample by sample in the file's order
// (left, right, next frame), which keeps the sum of squares the same to the bit. A float file
// gets each sample converted as libsndfile would convert it: rounded to the nearest float.
template <class Sample>
void WavWriter::interleave(Sample* out, const double* left, const double* right, long frames) {
    double peak = levels_.peak;
    double sumSquares = levels_.sumSquares;
    const bool narrow = std::is_same<Sample, float>::value;
    for (long i = 0; i < frames; ++i) {
        out[2 * i] = static_cast<Sample>(takeSample(left[i], frames_ + i, clip_, narrow, levels_, peak, sumSquares));
        out[2 * i + 1] =
            static_cast<Sample>(takeSample(right[i], frames_ + i, clip_, narrow, levels_, peak, sumSquares));
    }
    levels_.peak = peak;
    levels_.sumSquares = sumSquares;
}

void WavWriter::flush() {
    if (gathered_ == 0) return;
    const sf_count_t frames = gathered_;
    gathered_ = 0;
    const sf_count_t written = floats_.empty() ? sf_writef_double(file_, doubles_.data(), frames)
                                               : sf_writef_float(file_, floats_.data(), frames);
    if (written != frames) fail(sf_strerror(file_));
}

void WavWriter::copyTo(int destination) {
    if (lseek(fd_, 0, SEEK_SET) != 0) fail(std::strerror(errno));
    std::vector<char> chunk(1 << 16);
    for (;;) {
        ssize_t n = read(fd_, chunk.data(), chunk.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) fail(std::strerror(errno));
        if (n == 0) return;
        if (!writeFully(destination, chunk.data(), static_cast<size_t>(n))) fail(std::strerror(errno));
    }
}

void WavWriter::commit() {
    flush();
    sf_write_sync(file_);
    int error = sf_error(file_);
    if (error != SF_ERR_NO_ERROR) fail(sf_error_number(error));
    if (sf_close(file_) != 0) {
        file_ = nullptr;
        fail("closing failed");
    }
    file_ = nullptr;
    completeFloatHeader(fd_);
    if (plan_.kind == OutputPlan::Stream) {
        int destination = STDOUT_FILENO;
        if (!plan_.path.empty()) {
            destination = openForWriting(plan_.path);  // a device or FIFO: never replaced
            if (destination < 0) fail(std::strerror(errno));
        }
        try {
            copyTo(destination);
        } catch (...) {
            if (destination != STDOUT_FILENO) close(destination);
            throw;
        }
        if (destination != STDOUT_FILENO && close(destination) != 0) fail(std::strerror(errno));
        discard();
        return;
    }
    if (close(fd_) != 0) {
        fd_ = -1;
        fail(std::strerror(errno));
    }
    fd_ = -1;
    if (!replaceFile(temp_, plan_.path)) fail(std::strerror(errno));
    temp_.clear();
    pendingTemp[0] = '\0';
}

}  // namespace zonrender
