// Both objects on two audio threads while two control threads (as Max's main and scheduler
// threads) send them everything, free and make them again, and another thread changes the
// buffer~s they read; at vectors of 1, 7, 64 and 4096 frames and several rates. Built with
// ThreadSanitizer by "./run test" and "./run stress".
#include "AllocCounter.h"
#include "HostileDriver.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace zon::test {
namespace {

// Steps of each control thread over all vector sizes; ZON_STRESS_STEPS sets another count.
long stressSteps() {
    const char* text = std::getenv("ZON_STRESS_STEPS");
    return text ? std::atol(text) : 100000;
}

TEST(ThreadStress, TwoControlThreadsTwoAudioThreadsAndBufferChanges) {
    struct Phase {
        long vectorSize;
        double rate;
    };
    const Phase phases[] = {{1, 44100.0}, {7, 96000.0}, {64, 48000.0}, {4096, 22050.0}};
    const long steps = stressSteps() / 4;
    for (const Phase& phase : phases) {
        SCOPED_TRACE("vectors of " + std::to_string(phase.vectorSize) + " frames");
        // On the audio threads, after every perform routine: nothing was allocated on the thread
        // since its last routine.
        std::atomic<long> audioAllocations{0};
        ThreadedRun run;
        run.steps = steps;
        run.vectorSize = phase.vectorSize;
        run.rate = phase.rate;
        run.seed = 20261216u + static_cast<uint32_t>(phase.vectorSize);
        run.onRoutine = [&](t_object*) {
            thread_local uint64_t seen = 0;
            thread_local bool first = true;
            const uint64_t now = zon::AllocCounter::allocations();
            if (!first && now != seen) audioAllocations += static_cast<long>(now - seen);
            first = false;
            seen = now;
        };
        const ThreadedResult result = runThreaded(run);
        for (const std::string& f : result.failures) ADD_FAILURE() << f;
        EXPECT_GT(result.vectors, 20u) << "the audio threads hardly ran";
        EXPECT_GT(result.sounding, 0) << "nothing sounded";
        if (zon::AllocCounter::available()) {
            EXPECT_EQ(audioAllocations.load(), 0);
        }
        std::printf(
            "stress, vectors of %ld frames: %ld messages, %llu vectors, %ld of %ld routines sounding (%.0f%%)\n",
            phase.vectorSize, result.messages, static_cast<unsigned long long>(result.vectors), result.sounding,
            result.routines,
            result.routines > 0 ? 100.0 * static_cast<double>(result.sounding) / result.routines : 0.0);
    }
}

}  // namespace
}  // namespace zon::test
