// zon-soak MINUTES [SEED]: both objects played for MINUTES of audio (a quarter each in vectors of
// 64, 1, 7 and 4096 frames, at several rates), a random message every 64 frames and the buffers
// they read changed underneath every 1024, with the invariants checked throughout (every output
// vector finite, unless a level was sent that may overflow it) and the memory the process holds
// compared between the first tenth of the run and its end; then the same number of 64-frame
// blocks' messages from two control threads to objects on two audio threads (runThreaded).
// Exit status 0 when all held, 1 otherwise.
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
    // The run is counted in blocks of 64 frames at 44100 Hz: a message each, a buffer change every
    // 16, a patch change every 8192. Each quarter plays them in vectors of another size, at
    // another rate.
    constexpr long kBlock = 64;
    const long blocks = static_cast<long>(minutes * 60.0 * 44100.0 / kBlock);
    if (!(minutes > 0.0) || blocks < 100) {
        std::fprintf(stderr, "usage: zon-soak MINUTES [SEED], MINUTES of audio, at least 0.01\n");
        return 2;
    }
    struct Phase {
        long vectorSize;
        double rate;
    };
    const Phase phases[] = {{64, 44100.0}, {1, 48000.0}, {7, 96000.0}, {4096, 22050.0}};

    zon::test::RandomChoices choices(seed);
    zon::test::HostileDriver driver(choices);
    if (!driver.setUp(kBlock)) {
        std::fprintf(stderr, "%s\n", driver.failures().front().c_str());
        return 1;
    }
    const auto started = std::chrono::steady_clock::now();
    long baseline = 0;
    long peakGrowth = 0;
    long vectors = 0, owed = 0, frames = kBlock;
    int phase = -1;
    for (long b = 0; b < blocks; ++b) {
        if (b * 4 / blocks != phase) {
            phase = static_cast<int>(b * 4 / blocks);
            frames = phases[phase].vectorSize;
            driver.rebuild(frames, phases[phase].rate);
        }
        driver.message();
        if (b % 16 == 15) driver.bufferEvent();
        if (b % 8192 == 8191) driver.patchEvent();
        for (owed += kBlock; owed >= frames; owed -= frames, ++vectors) {
            maxhost::runVector(frames);
            driver.checkOutputs(frames);
            driver.checkLocks();
        }
        if (b % 2048 == 2047) driver.checkOverlapCap([frames] { maxhost::runVector(frames); });
        if (b % 256 == 255) driver.checkConsole();
        if (!driver.failures().empty()) break;
        if (b == blocks / 10) baseline = residentBytes();
        if (b > blocks / 10 && b % 65536 == 0) {
            const long growth = residentBytes() - baseline;
            if (growth > peakGrowth) peakGrowth = growth;
        }
    }
    driver.checkConsole();
    const long growth = residentBytes() - baseline;
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    const zon::test::OutputWatch& watch = driver.outputs();
    std::printf(
        "soak: %.1f minutes of audio (%ld vectors of 64, 1, 7 and 4096 frames, %ld messages) in %.1f s, %.0f%% of "
        "the routines sounding; resident memory %.1f MB after the first tenth, %+.2f MB at the end (at most "
        "%+.2f MB on the way)\n",
        minutes, vectors, driver.messagesSent(), seconds, 100.0 * watch.soundingFraction(),
        static_cast<double>(baseline) / 1048576.0, static_cast<double>(growth) / 1048576.0,
        static_cast<double>(peakGrowth) / 1048576.0);
    for (const std::string& f : driver.failures()) std::fprintf(stderr, "invariant: %s\n", f.c_str());
    // The buffers are reloaded at up to 16384 x 3 samples, so the heap may hold a few of those
    // more at the end than it did early on; anything beyond that has grown with the run.
    constexpr long kSlack = 4L << 20;
    const bool grew = kMemoryMeasured && growth > kSlack;
    if (grew) std::fprintf(stderr, "memory grew by %ld bytes\n", growth);
    if (!kMemoryMeasured) std::printf("soak: resident memory not compared under AddressSanitizer\n");
    maxhost::reset();
    bool held = driver.failures().empty() && !grew;

    // Then as long again with two control threads and two audio threads (vectors of 64 frames,
    // about four messages each), with the memory compared before and after.
    const auto threadedStart = std::chrono::steady_clock::now();
    const long before = residentBytes();
    zon::test::ThreadedRun run;
    run.steps = blocks / 4;
    run.seed = seed;
    const zon::test::ThreadedResult result = zon::test::runThreaded(run);
    const long threadedGrowth = residentBytes() - before;
    std::printf(
        "soak, two control and two audio threads: %ld messages, %llu vectors in %.1f s, %ld of %ld routines "
        "sounding; resident memory %+.2f MB\n",
        result.messages, static_cast<unsigned long long>(result.vectors),
        std::chrono::duration<double>(std::chrono::steady_clock::now() - threadedStart).count(), result.sounding,
        result.routines, static_cast<double>(threadedGrowth) / 1048576.0);
    for (const std::string& f : result.failures) std::fprintf(stderr, "invariant (threads): %s\n", f.c_str());
    const bool threadedGrew = kMemoryMeasured && threadedGrowth > kSlack;
    if (threadedGrew) std::fprintf(stderr, "memory grew by %ld bytes with threads\n", threadedGrowth);
    held = held && result.failures.empty() && !threadedGrew;
    return held ? 0 : 1;
}
