// Max's main thread and its scheduler thread may both send an object messages at the same time:
// the objects' control paths hold up when two threads meet inside them.
#include "ObjectFixture.h"

#include <atomic>
#include <functional>
#include <thread>

namespace zon::test {
namespace {

using ControlThreads = ObjectTest;

// Waits until `flag` reaches `value`: spinning first, so that two threads released together
// start together, then yielding, so that a thread not running yet gets its turn.
void waitFor(const std::atomic<int>& flag, int value) {
    for (int spins = 0; flag.load() < value; ++spins)
        if (spins > 20000) std::this_thread::yield();
}

// A short busy wait: 0 to 31 steps of some 40 spins, by round.
void stagger(int round) {
    for (volatile int k = 0; k < (round / 2 % 32) * 40; k = k + 1) {
    }
}

// Runs `first` on this thread and `second` on another, released at the same moment, once for
// every round; `between` runs alone before each round. One of the two starts a little later, by
// a delay that sweeps a range from round to round, so that whatever the threads' usual offset,
// some rounds have them inside the same stretch of code.
void raceRounds(int rounds, const std::function<void(int)>& between, const std::function<void(int)>& first,
                const std::function<void(int)>& second) {
    std::atomic<int> go{-1}, done{-1};
    std::thread other([&] {
        for (int r = 0; r < rounds; ++r) {
            waitFor(go, r);
            if (r % 2 == 1) stagger(r);
            second(r);
            done.store(r);
        }
    });
    for (int r = 0; r < rounds; ++r) {
        between(r);
        go.store(r);
        if (r % 2 == 0) stagger(r);
        first(r);
        waitFor(done, r);
    }
    other.join();
}

// Which of buffers "a" and "b" a double-click on x opens: 'a', 'b', or '?' when not exactly one.
char opened(t_object* x) {
    const long a = maxhost::bufferStats("a").views, b = maxhost::bufferStats("b").views;
    maxhost::callDblclick(x);
    const long da = maxhost::bufferStats("a").views - a, db = maxhost::bufferStats("b").views - b;
    return da + db != 1 ? '?' : da == 1 ? 'a' : 'b';
}

// Two threads bind the same slot of a new object at once, one to "a", the other to "b": the slot
// ends with one reference, which the object frees, and it reads the buffer the slot is named
// after, before a chain build re-points it as after.
TEST_F(ControlThreads, AFreshSlotBoundFromTwoThreadsAtOnceGetsOneReferenceAndOneName) {
    for (const char* name : {"a", "b"}) sineBuffer(name, 64);
    struct Case {
        const char* className;
        const char* selector;  // binds the first slot, as "setbuf" with one name does
    };
    for (const Case& c : {Case{kPulsaret, "setWave1"}, Case{kDensity, "setSample"}}) {
        SCOPED_TRACE(c.className);
        constexpr int kObjects = 2000;
        t_object* x = nullptr;
        long leaked = 0, split = 0;
        auto check = [&] {
            const char before = opened(x);
            maxhost::buildChain(44100.0, 64);  // points every slot at its name again
            if (before == '?' || opened(x) != before) ++split;
            maxhost::freeInstance(x);
            const maxhost::RefStats refs = maxhost::refStats(x);
            if (refs.created != 1 || refs.freed != 1) ++leaked;
        };
        raceRounds(
            kObjects,
            [&](int) {
                if (x) check();
                x = make(c.className);
            },
            [&](int) { send(x, c.selector, {symAtom("a")}); }, [&](int) { send(x, "setbuf", {symAtom("b")}); });
        check();
        EXPECT_EQ(leaked, 0) << "objects freed with a reference they made twice";
        EXPECT_EQ(split, 0) << "objects whose reference and slot name disagree";
        std::vector<std::string> errors;
        for (const auto& line : maxhost::console())
            if (line.kind != maxhost::ConsoleLine::Post) errors.push_back(line.text);
        EXPECT_TRUE(errors.empty()) << errors.size() << " errors, the first: " << errors.front();
        maxhost::clearConsole();
    }
}

}  // namespace
}  // namespace zon::test
