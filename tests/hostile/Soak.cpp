// zon-soak MINUTES [SEED]: both objects played for MINUTES of audio (at 44100 Hz, vectors of 64),
// a random message every vector and the buffers they read changed underneath every 16 vectors,
// with the invariants checked throughout and the memory the process holds compared between the
// first tenth of the run and its end. Exit status 0 when all held, 1 otherwise.
#include "HostileDriver.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace {

// AddressSanitizer keeps freed memory in quarantine, so resident memory grows under it whatever
// the program does; there its leak check at exit stands in for the comparison.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kMemoryMeasured = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kMemoryMeasured = false;
#else
constexpr bool kMemoryMeasured = true;
#endif
#else
constexpr bool kMemoryMeasured = true;
#endif

// Resident memory of this process in bytes.
long residentBytes() {
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

}  // namespace

int main(int argc, char** argv) {
    const double minutes = argc > 1 ? std::atof(argv[1]) : 60.0;
    const unsigned seed = argc > 2 ? static_cast<unsigned>(std::strtoul(argv[2], nullptr, 10)) : 20261216u;
    constexpr long kFrames = 64;
    constexpr double kRate = 44100.0;
    const long vectors = static_cast<long>(minutes * 60.0 * kRate / kFrames);
    if (!(minutes > 0.0) || vectors < 100) {
        std::fprintf(stderr, "usage: zon-soak MINUTES [SEED], MINUTES of audio, at least 0.01\n");
        return 2;
    }

    zon::test::RandomChoices choices(seed);
    zon::test::HostileDriver driver(choices);
    if (!driver.setUp(kFrames)) {
        std::fprintf(stderr, "%s\n", driver.failures().front().c_str());
        return 1;
    }
    const auto started = std::chrono::steady_clock::now();
    long baseline = 0;
    long peakGrowth = 0;
    for (long v = 0; v < vectors; ++v) {
        driver.message();
        if (v % 16 == 15) driver.bufferEvent();
        if (v % 8192 == 8191) driver.patchEvent();
        maxhost::runVector(kFrames);
        driver.checkLocks();
        if (v % 2048 == 2047) driver.checkOverlapCap([] { maxhost::runVector(kFrames); });
        if (v % 256 == 255) maxhost::clearConsole();
        if (!driver.failures().empty()) break;
        if (v == vectors / 10) baseline = residentBytes();
        if (v > vectors / 10 && v % 65536 == 0) {
            const long growth = residentBytes() - baseline;
            if (growth > peakGrowth) peakGrowth = growth;
        }
    }
    const long growth = residentBytes() - baseline;
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf(
        "soak: %.1f minutes of audio (%ld vectors, %ld messages) in %.1f s; resident memory %.1f MB after "
        "the first tenth, %+.2f MB at the end (at most %+.2f MB on the way)\n",
        minutes, vectors, driver.messagesSent(), seconds, static_cast<double>(baseline) / 1048576.0,
        static_cast<double>(growth) / 1048576.0, static_cast<double>(peakGrowth) / 1048576.0);
    for (const std::string& f : driver.failures()) std::fprintf(stderr, "invariant: %s\n", f.c_str());
    // The buffers are reloaded at up to 16384 x 3 samples, so the heap may hold a few of those
    // more at the end than it did early on; anything beyond that has grown with the run.
    constexpr long kSlack = 4L << 20;
    const bool grew = kMemoryMeasured && growth > kSlack;
    if (grew) std::fprintf(stderr, "memory grew by %ld bytes\n", growth);
    if (!kMemoryMeasured) std::printf("soak: resident memory not compared under AddressSanitizer\n");
    maxhost::reset();
    return driver.failures().empty() && !grew ? 0 : 1;
}
