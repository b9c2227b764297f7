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
// padding's expense and the data stays where it is. Rewrites the first 58 bytes of `head` (56
// read) into `fixed`; false for files of another layout, which are left alone.
bool fixFloatHeader(const unsigned char* head, unsigned char* fixed) {
    bool expected = std::memcmp(head + 12, "fmt ", 4) == 0 && little32(head + 16) == 16 && head[20] == 3 &&
                    head[21] == 0 && std::memcmp(head + 36, "fact", 4) == 0 && little32(head + 40) == 4 &&
                    std::memcmp(head + 48, "PAD ", 4) == 0 && little32(head + 52) >= 2;
    if (!expected) return false;
    uint32_t padding = little32(head + 52) - 2;
    std::memcpy(fixed, head, 36);
    fixed[16] = 18;
    fixed[36] = fixed[37] = 0;               // no extension
    std::memcpy(fixed + 38, head + 36, 12);  // "fact", its size and the frame count
    std::memcpy(fixed + 50, "PAD ", 4);
    for (int i = 0; i < 4; ++i) fixed[54 + i] = static_cast<unsigned char>(padding >> (8 * i));
    return true;
}

void completeFloatHeader(int fd) {
    unsigned char head[56], fixed[58];
    if (pread(fd, head, sizeof head, 0) != static_cast<ssize_t>(sizeof head) || !fixFloatHeader(head, fixed)) return;
    if (pwrite(fd, fixed, sizeof fixed, 0) != static_cast<ssize_t>(sizeof fixed)) return;
}

// An RF64 file of floats gets a PEAK chunk whether asked for or not, and the chunk's timestamp is
// the wall-clock time, which would make two renders of one seeded score differ: it is set to 0 (a
// time no reader relies on). The chunks before the samples are walked from the RIFF header on.
void clearPeakTime(int fd) {
    unsigned char head[512];
    const ssize_t got = pread(fd, head, sizeof head, 0);
    if (got < 12 || std::memcmp(head, "RF64", 4) != 0 || std::memcmp(head + 8, "WAVE", 4) != 0) return;
    for (ssize_t at = 12; at + 8 <= got;) {
        const uint32_t size = little32(head + at + 4);
        if (std::memcmp(head + at, "PEAK", 4) == 0) {
            const unsigned char zero[4] = {0, 0, 0, 0};
            if (size >= 8 && at + 16 <= got) (void)!pwrite(fd, zero, sizeof zero, at + 12);  // after the version
            return;
        }
        if (std::memcmp(head + at, "data", 4) == 0) return;
        at += 8 + static_cast<ssize_t>(size) + (size & 1);
    }
}

// How a format reaches a target that cannot seek back. libsndfile writes every format's samples
// in order; the uncompressed containers get a header with sizes at the start when the file is
// closed (Sized), which the stream sends ahead, worked out from the frame count; an Ogg stream
// is written strictly in order (InOrder). The rest go back to the start for what only the whole
// sound tells, which no stream can do: Impossible, with the reason.
enum class Streaming { Sized, InOrder, Impossible };

Streaming streamingOf(const FileFormat& format, std::string* reason = nullptr) {
    const int encoding = format.code & SF_FORMAT_SUBMASK;
    std::string why;
    switch (format.code & SF_FORMAT_TYPEMASK) {
        case SF_FORMAT_OGG:
            return Streaming::InOrder;
        case SF_FORMAT_FLAC:
            why = "a FLAC file's header holds a checksum of all its samples";
            break;
        case SF_FORMAT_MPEG:
            why = "an MP3 file starts with the encoder's summary of the whole sound";
            break;
        case SF_FORMAT_RF64:
            if (encoding == SF_FORMAT_FLOAT || encoding == SF_FORMAT_DOUBLE)
                why = "an RF64 file of floats holds the peak levels of its samples in its header";
            break;
        default:
            break;
    }
    if (why.empty()) return Streaming::Sized;
    if (reason != nullptr) *reason = why;
    return Streaming::Impossible;
}

// A file of a Sized format written nowhere but in memory: its bytes before the samples, and after
// them. Written once with the frame count of the render (its samples zeros, which are not kept),
// it gives the header and trailer the finished file will have: libsndfile's header depends on
// the length alone (without the PEAK chunk, which no file here carries).
struct Sketch {
    std::vector<unsigned char> head, tail;
    sf_count_t dataStart = std::numeric_limits<sf_count_t>::max();  // known once the file is open
    sf_count_t dataEnd = std::numeric_limits<sf_count_t>::max();
    sf_count_t at = 0, size = 0;
};

void keepBytes(std::vector<unsigned char>& into, sf_count_t offset, const unsigned char* bytes, sf_count_t count) {
    if (count <= 0) return;
    if (into.size() < static_cast<size_t>(offset + count)) into.resize(static_cast<size_t>(offset + count));
    std::memcpy(into.data() + offset, bytes, static_cast<size_t>(count));
}

sf_count_t sketchLength(void* f) { return static_cast<Sketch*>(f)->size; }
sf_count_t sketchSeek(sf_count_t offset, int whence, void* f) {
    Sketch& s = *static_cast<Sketch*>(f);
    s.at = (whence == SEEK_SET ? 0 : whence == SEEK_CUR ? s.at : s.size) + offset;
    return s.at;
}
sf_count_t sketchRead(void*, sf_count_t, void*) { return 0; }
sf_count_t sketchWrite(const void* data, sf_count_t count, void* f) {
    Sketch& s = *static_cast<Sketch*>(f);
    const unsigned char* bytes = static_cast<const unsigned char*>(data);
    const sf_count_t from = s.at, to = s.at + count;
    if (from < s.dataStart) keepBytes(s.head, from, bytes, std::min(to, s.dataStart) - from);
    if (to > s.dataEnd) {
        const sf_count_t start = std::max(from, s.dataEnd);
        keepBytes(s.tail, start - s.dataEnd, bytes + (start - from), to - start);
    }
    s.at = to;
    s.size = std::max(s.size, to);
    return count;
}
sf_count_t sketchTell(void* f) { return static_cast<Sketch*>(f)->at; }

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

// The header and trailer of a Sized format's file of `frames` frames, or false with a reason.
bool sketchFile(const FileFormat& format, long rate, long long frames, Sketch* sketch, std::string* reason) {
    SF_VIRTUAL_IO io{sketchLength, sketchSeek, sketchRead, sketchWrite, sketchTell};
    SF_INFO info{};
    info.samplerate = static_cast<int>(rate);
    info.channels = 2;
    info.format = format.code;
    SNDFILE* file = sf_open_virtual(&io, SFM_WRITE, &info, sketch);
    if (file == nullptr) {
        *reason = sf_strerror(nullptr);
        return false;
    }
    sf_command(file, SFC_SET_ADD_PEAK_CHUNK, nullptr, SF_FALSE);
    // The samples start where the file was left after its header. A header first written longer
    // (with a PEAK chunk, turned off since) is cut there: a file would have the samples over it.
    sketch->dataStart = sketch->at;
    if (sketch->head.size() > static_cast<size_t>(sketch->dataStart))
        sketch->head.resize(static_cast<size_t>(sketch->dataStart));
    const sf_count_t frameBytes = 2 * bytesPerSample(format.sample);
    sketch->dataEnd = sketch->dataStart + frames * frameBytes;
    constexpr sf_count_t kChunkFrames = 1 << 16;
    static const std::vector<char> zeros(static_cast<size_t>(kChunkFrames) * 16);  // 16: the widest frame
    bool written = true;
    for (long long left = frames; left > 0 && written;) {
        const sf_count_t n = std::min<sf_count_t>(left, kChunkFrames);
        written = sf_write_raw(file, zeros.data(), n * frameBytes) == n * frameBytes;
        left -= n;
    }
    if (!written) *reason = sf_strerror(file);
    if (sf_close(file) != 0 && written) {
        *reason = "closing failed";
        written = false;
    }
    if (written && (sketch->head.size() != static_cast<size_t>(sketch->dataStart) ||
                    sketch->size != sketch->dataEnd + static_cast<sf_count_t>(sketch->tail.size()))) {
        *reason = "the file's layout is not one that can be streamed";
        written = false;
    }
    if (written && (format.code & SF_FORMAT_TYPEMASK) == SF_FORMAT_WAV && sketch->head.size() >= 58) {
        unsigned char fixed[58];
        if (fixFloatHeader(sketch->head.data(), fixed)) std::memcpy(sketch->head.data(), fixed, sizeof fixed);
    }
    return written;
}

}  // namespace

// A target that cannot seek back (standard output, a FIFO, a device) as a file libsndfile writes.
// Bytes are sent once, in order, through a buffer. For a Sized format the bytes before and after
// the samples come from the sketch of the finished file (what libsndfile writes there, a header
// with sizes still 0, is not sent), and the samples must arrive in order from where the sketch
// says they start; for an InOrder format every byte must arrive where the last one ended. A
// write that breaks that order, or that the target refuses, fails, with the reason kept.
class StreamTarget {
public:
    StreamTarget(int fd, bool owned) : fd_(fd), owned_(owned) { buffer_.reserve(kBufferBytes); }
    ~StreamTarget() {
        if (owned_) close(fd_);
    }
    StreamTarget(const StreamTarget&) = delete;
    StreamTarget& operator=(const StreamTarget&) = delete;

    void expect(Sketch sketch) {
        sketch_ = std::move(sketch);
        sized_ = true;
    }
    // What libsndfile writes while opening the file is its first header, which for a Sized
    // format the sketch's replaces; every write counts once it is open.
    void opened() { opening_ = false; }
    sf_count_t dataStart() const { return sketch_.dataStart; }
    sf_count_t at() const { return at_; }
    const std::string& error() const { return error_; }

    // Sends the rest (a Sized format's trailer) and empties the buffer; false on failure.
    bool finish() {
        if (sized_) {
            if (!headSent_ && !sendHead()) return false;
            if (sent_ != sketch_.dataEnd) return broken("the render ended before all its frames were written");
            if (!send(sketch_.tail.data(), sketch_.tail.size())) return false;
        }
        return drain() && closeOwned();
    }

    static sf_count_t length(void* f) { return static_cast<StreamTarget*>(f)->size_; }
    static sf_count_t seek(sf_count_t offset, int whence, void* f) {
        StreamTarget& t = *static_cast<StreamTarget*>(f);
        t.at_ = (whence == SEEK_SET ? 0 : whence == SEEK_CUR ? t.at_ : t.size_) + offset;
        return t.at_;
    }
    static sf_count_t read(void*, sf_count_t, void*) { return 0; }
    static sf_count_t tell(void* f) { return static_cast<StreamTarget*>(f)->at_; }
    static sf_count_t write(const void* data, sf_count_t count, void* f) {
        StreamTarget& t = *static_cast<StreamTarget*>(f);
        if (!t.error_.empty() || !t.take(static_cast<const unsigned char*>(data), count)) return 0;
        t.at_ += count;
        t.size_ = std::max(t.size_, t.at_);
        return count;
    }

private:
    static constexpr size_t kBufferBytes = 1 << 16;

    bool take(const unsigned char* bytes, sf_count_t count) {
        sf_count_t from = at_, to = at_ + count;
        if (sized_) {
            if (opening_) return true;
            from = std::max(from, sketch_.dataStart);
            to = std::min(to, sketch_.dataEnd);
            if (from >= to) return true;  // header or trailer: the sketch's are sent instead
            if (!headSent_ && !sendHead()) return false;
        }
        if (from != sent_) return broken("the format cannot be written in order");
        return send(bytes + (from - at_), static_cast<size_t>(to - from));
    }

    bool sendHead() {
        headSent_ = true;
        return send(sketch_.head.data(), sketch_.head.size());
    }

    bool send(const unsigned char* bytes, size_t count) {
        sent_ += static_cast<sf_count_t>(count);
        if (buffer_.size() + count > kBufferBytes && !drain()) return false;
        if (count >= kBufferBytes) {
            if (!writeFully(fd_, bytes, count)) return broken(std::strerror(errno));
            return true;
        }
        buffer_.insert(buffer_.end(), bytes, bytes + count);
        return true;
    }

    bool drain() {
        if (!error_.empty()) return false;
        if (!buffer_.empty() && !writeFully(fd_, buffer_.data(), buffer_.size())) return broken(std::strerror(errno));
        buffer_.clear();
        return true;
    }

    bool closeOwned() {
        if (!owned_) return true;
        owned_ = false;
        if (close(fd_) != 0) return broken(std::strerror(errno));
        return true;
    }

    bool broken(const std::string& reason) {
        if (error_.empty()) error_ = reason;
        return false;
    }

    int fd_;
    bool owned_;
    bool sized_ = false, headSent_ = false, opening_ = true;
    Sketch sketch_;
    sf_count_t at_ = 0, size_ = 0;  // libsndfile's view: its position and the file's length
    sf_count_t sent_ = 0;           // the bytes of the file sent so far, buffered ones included
    std::vector<unsigned char> buffer_;
    std::string error_;
};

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
    std::string unstreamable;
    if (plan.kind == OutputPlan::Stream && streamingOf(format, &unstreamable) == Streaming::Impossible)
        refuse(unstreamable + ", written when the sound is done, which " +
               (out == "-" ? "standard output" : "a pipe or device") + " cannot take; write it to a regular file");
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

WavWriter::WavWriter(const OutputPlan& plan, const FileFormat& format, long rate, long long frames)
    : plan_(plan),
      clip_(!format.lossy && (format.sample == SampleFormat::S16 || format.sample == SampleFormat::S24)),
      floats_(format.sample == SampleFormat::F32 ? 2 * static_cast<size_t>(kGatherFrames) : 0),
      doubles_(format.sample == SampleFormat::F32 ? 0 : 2 * static_cast<size_t>(kGatherFrames)) {
    SF_INFO info{};
    info.samplerate = static_cast<int>(rate);
    info.channels = 2;
    info.format = format.code;
    if (plan.kind == OutputPlan::Stream) {
        Sketch sketch;
        std::string reason;
        const bool sized = streamingOf(format) == Streaming::Sized;
        if (sized && !sketchFile(format, rate, frames, &sketch, &reason)) fail(reason);
        int fd = STDOUT_FILENO;
        if (!plan.path.empty()) {
            fd = openForWriting(plan.path);  // a device or FIFO: never replaced
            if (fd < 0) fail(std::strerror(errno));
        }
        stream_ = std::make_unique<StreamTarget>(fd, !plan.path.empty());
        if (sized) stream_->expect(std::move(sketch));
        SF_VIRTUAL_IO io{StreamTarget::length, StreamTarget::seek, StreamTarget::read, StreamTarget::write,
                         StreamTarget::tell};
        file_ = sf_open_virtual(&io, SFM_WRITE, &info, stream_.get());
        if (file_ == nullptr) fail(writeError());
    } else {
        std::string name = tempNameBeside(plan.path);
        if (name.size() >= sizeof pendingTemp) fail("path too long");
        fd_ = createUniqueFile(&name);
        if (fd_ < 0) fail(std::strerror(errno));
        temp_ = name;
        std::strcpy(pendingTemp, temp_.c_str());
        watchInterrupts();
        mode_t mask = umask(0);
        umask(mask);
        if (plan.keepMode) takeOwnerOf(fd_, plan.path);  // before the mode, which changing owner can clear
        fchmod(fd_, plan.keepMode ? static_cast<mode_t>(plan.mode) : 0666 & ~mask);
        file_ = sf_open_fd(fd_, SFM_WRITE, &info, SF_FALSE);
        if (file_ == nullptr) fail(sf_strerror(nullptr));
    }
    // The PEAK chunk of float files carries the wall-clock time, which would make two renders of
    // the same seeded score differ.
    sf_command(file_, SFC_SET_ADD_PEAK_CHUNK, nullptr, SF_FALSE);
    if (stream_ != nullptr) {
        if (streamingOf(format) == Streaming::Sized && stream_->at() != stream_->dataStart())
            fail("the file's layout is not one that can be streamed");
        stream_->opened();
    }
}

WavWriter::~WavWriter() { discard(); }

void WavWriter::discard() {
    if (file_ != nullptr) sf_close(file_);
    file_ = nullptr;
    stream_.reset();
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
    if (!temp_.empty()) removeFile(temp_.c_str());
    temp_.clear();
    pendingTemp[0] = '\0';
}

// Why the last write failed: the target's own reason for a stream, else libsndfile's.
std::string WavWriter::writeError() const {
    if (stream_ != nullptr && !stream_->error().empty()) return stream_->error();
    return sf_strerror(file_);
}

void WavWriter::fail(std::string reason) {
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
    if (written != frames) fail(writeError());
}

void WavWriter::commit() {
    flush();
    if (stream_ != nullptr) {
        int error = sf_error(file_);
        if (error != SF_ERR_NO_ERROR) fail(sf_error_number(error));
        const bool closed = sf_close(file_) == 0;
        file_ = nullptr;
        if (!closed) fail(!stream_->error().empty() ? stream_->error() : "closing failed");
        if (!stream_->finish()) fail(stream_->error());
        discard();
        return;
    }
    sf_write_sync(file_);
    int error = sf_error(file_);
    if (error != SF_ERR_NO_ERROR) fail(sf_error_number(error));
    if (sf_close(file_) != 0) {
        file_ = nullptr;
        fail("closing failed");
    }
    file_ = nullptr;
    completeFloatHeader(fd_);
    clearPeakTime(fd_);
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
