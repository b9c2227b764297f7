// Both objects on a real audio thread while a message thread sends them everything and another
// thread changes the buffer~s they read. Built with ThreadSanitizer by "./run test".
#include "AllocCounter.h"
#include "HostileDriver.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <thread>

namespace zon::test {
namespace {

// Steps of the message thread; ZON_STRESS_STEPS sets another count.
long stressSteps() {
    const char* text = std::getenv("ZON_STRESS_STEPS");
    return text ? std::atol(text) : 100000;
}

TEST(ThreadStress, MessagesAndBufferChangesWhileTheAudioThreadRuns) {
    RandomChoices messageChoices(20261216), bufferChoices(777);
    HostileDriver messages(messageChoices), buffers(bufferChoices);
    ASSERT_TRUE(messages.setUp(64)) << messages.failures()[0];

    // On the audio thread, after every perform routine: every lock it took is released, and
    // nothing was allocated since the last routine.
    std::atomic<long> routines{0}, heldAfterRoutine{0}, audioAllocations{0}, sounding{0};
    uint64_t allocationsSeen = 0;  // audio thread only
    bool first = true;
    maxhost::setPerformObserver([&](t_object*, double* const* outs, long numouts, long frames) {
        for (long c = 0; c < numouts && c < 2; ++c) {
            for (long i = 0; i < frames; ++i) {
                if (outs[c][i] != 0.0) {
                    ++sounding;
                    c = numouts;
                    break;
                }
            }
        }
        const uint64_t now = zon::AllocCounter::allocations();
        if (!first && now != allocationsSeen) audioAllocations += static_cast<long>(now - allocationsSeen);
        first = false;
        allocationsSeen = now;
        if (maxhost::outstandingLocks() != 0) ++heldAfterRoutine;
        ++routines;
    });
    ASSERT_TRUE(maxhost::startAudioThread(64));

    const long steps = stressSteps();
    std::atomic<bool> done{false};
    std::thread bufferThread([&] {
        while (!done.load()) {
            buffers.bufferEvent();
            maxhost::waitForVectors(4);
        }
    });
    std::thread messageThread([&] {
        for (long k = 0; k < steps; ++k) {
            if (messageChoices.below(50) == 0) {
                messages.patchEvent();
            } else {
                messages.message();
            }
            // a few messages a vector, as a busy patch sends them
            if (k % 4 == 3) maxhost::waitForVectors(1);
            if (k % 1000 == 999) {
                messages.checkOverlapCap([] { maxhost::waitForVectors(3); });
                maxhost::clearConsole();
            }
        }
        done = true;
    });
    messageThread.join();
    bufferThread.join();
    const uint64_t vectors = maxhost::vectorsRun();
    maxhost::stopAudioThread();
    maxhost::setPerformObserver(nullptr);

    messages.checkLocks();
    for (const std::string& f : messages.failures()) ADD_FAILURE() << f;
    for (const std::string& f : buffers.failures()) ADD_FAILURE() << f;
    EXPECT_GT(vectors, 100u) << "the audio thread hardly ran";
    EXPECT_GT(sounding.load(), 0) << "nothing sounded";
    EXPECT_EQ(heldAfterRoutine.load(), 0);
    if (zon::AllocCounter::available()) {
        EXPECT_EQ(audioAllocations.load(), 0);
    }
    for (const auto& line : maxhost::console()) {
        EXPECT_EQ(line.text.find("perform routine"), std::string::npos) << line.text;
    }
    std::printf("stress: %ld messages, %llu vectors, %ld routines sounding\n", messages.messagesSent(),
                static_cast<unsigned long long>(vectors), sounding.load());
    maxhost::reset();
}

}  // namespace
}  // namespace zon::test
