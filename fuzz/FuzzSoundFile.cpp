// Sound files read as buffers: any bytes are handed to zon-render's sound file reader as a file;
// what it reads is loaded into a buffer~ that a density object then plays for a few vectors.
#include "Tables.h"

#include "maxhost.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

void require(bool condition, const char* what) {
    if (condition) return;
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

// Plays the data as the sample of a density object and checks that every lock was released.
void play(const zonrender::SoundData& data) {
    static const bool loaded = [] {
        std::string error;
        return maxhost::loadClass(maxhost::defaultModuleFolder(), "zon.density~", &error);
    }();
    require(loaded, "zon.density~ not loaded");
    maxhost::reset();
    maxhost::createBuffer("smp", data.frames, data.channels, data.rate);
    float* samples = maxhost::bufferSamples("smp");
    if (samples != nullptr && !data.samples.empty())
        std::memcpy(samples, data.samples.data(), data.samples.size() * sizeof(float));
    maxhost::createBuffer("win", 64, 1, 44100.0);
    std::fill(maxhost::bufferSamples("win"), maxhost::bufferSamples("win") + 64, 1.0f);
    std::string error;
    t_object* x = maxhost::newInstance("zon.density~", {maxhost::symAtom("smp"), maxhost::symAtom("win")}, &error);
    require(x != nullptr, "zon.density~ not made");
    maxhost::sendMessage(x, "setDensity", {maxhost::floatAtom(2000.0)}, &error);
    maxhost::sendMessage(x, "start", {maxhost::longAtom(1)}, &error);
    maxhost::sendMessage(x, "interp", {maxhost::longAtom(1)}, &error);
    maxhost::buildChain(44100.0, 64);
    for (int v = 0; v < 8; ++v) maxhost::runVector(64);
    require(maxhost::outstandingLocks() == 0 && maxhost::lockViolations() == 0 && maxhost::unbalancedUnlocks() == 0,
            "a buffer lock left over");
    maxhost::reset();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    // the file lives in memory only, under a path of this process
    const int fd = memfd_create("zon-fuzz-sound", 0);
    require(fd >= 0, "memfd_create failed");
    size_t written = 0;
    while (written < size) {
        const ssize_t n = write(fd, bytes + written, size - written);
        require(n > 0, "write failed");
        written += static_cast<size_t>(n);
    }
    const std::string path = "/proc/self/fd/" + std::to_string(fd);
    std::string error;
    auto data = zonrender::readSoundFile(path, &error);
    close(fd);
    if (!data) {
        require(!error.empty(), "a refused sound file without a message");
        return 0;
    }
    require(data->frames >= 0 && data->channels >= 1, "a sound file read with no channels or negative frames");
    require(data->samples.size() == static_cast<size_t>(data->frames) * static_cast<size_t>(data->channels),
            "samples and shape disagree");
    // large files are read but not played: the host's buffers hold at most 2^28 samples, and
    // playing one costs the fuzzer time
    if (data->samples.size() <= (1u << 20)) play(*data);
    return 0;
}
