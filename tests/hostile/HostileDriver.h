// A hostile patch for both objects, driven through the stand-in host: every message of both
// objects with arguments of every kind and size, slots re-bound, buffer~s reloaded, resized,
// re-channelled, renamed, edited and deleted, the chain rebuilt and instances replaced. The
// choices come from a seeded generator (stress test, soak) or from a fuzzer's bytes, and the
// invariants that must hold whatever was sent are checked on the way. Several drivers, one a
// thread, may share one patch (runThreaded), as Max's main and scheduler threads share one.
#pragma once

#include "maxhost.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <random>
#include <string>
#include <vector>

namespace zon::test {

// Where the driver's choices come from.
class Choices {
public:
    virtual ~Choices() = default;
    // A number in [0, n), n >= 1.
    virtual uint32_t below(uint32_t n) = 0;
    // True once a finite source has nothing left (its choices are then all 0).
    virtual bool exhausted() const { return false; }
};

class RandomChoices : public Choices {
public:
    explicit RandomChoices(uint32_t seed) : generator(seed) {}
    uint32_t below(uint32_t n) override { return static_cast<uint32_t>(generator() % n); }

private:
    std::mt19937 generator;
};

// Reads a fuzzer's input a byte or two at a time.
class ByteChoices : public Choices {
public:
    ByteChoices(const uint8_t* data, size_t size) : data(data), size(size) {}
    uint32_t below(uint32_t n) override;
    bool exhausted() const override { return position >= size; }

private:
    const uint8_t* data;
    size_t size;
    size_t position = 0;
};

// A level beyond this may make a grain's samples overflow to infinity: the buffers hold at most
// 1e30, and a pool of 1024 grains of that size stays far below the largest double.
constexpr double kLoudLevel = 1e200;

// The objects of the patch, which every driver sharing it sends to.
struct Patch {
    std::atomic<long> vectorSize{64};  // of the chain builds
    std::atomic<t_object*> pulsaret{nullptr};
    std::atomic<t_object*> density{nullptr};
    // the cap the density object holds, as far as one thread's messages tell
    std::atomic<long> overlapCap{64};
    // Set before a level beyond kLoudLevel is sent to the object (0 the pulsaret, 1 the density
    // object), cleared when it is replaced: until then its outputs may overflow, honestly.
    std::atomic<bool> loud[2] = {};

    // May x's outputs hold infinities or NaN? Yes for an object no longer in the patch.
    bool mayOverflow(const t_object* x) const {
        if (x == pulsaret.load()) return loud[0].load();
        if (x == density.load()) return loud[1].load();
        return true;
    }
};

// What the outputs of the perform routines showed, counted from any thread.
struct OutputWatch {
    std::atomic<long> routines{0};
    std::atomic<long> sounding{0};   // routines with a sample other than 0 in their outputs
    std::atomic<long> nonFinite{0};  // routines with NaN or infinity where none may be
    std::atomic<bool> described{false};
    char first[160] = {};  // the first non-finite routine, written once `described` is taken

    void see(const Patch& patch, const t_object* x, const double* const* outs, long numouts, long frames);
    double soundingFraction() const {
        const long n = routines.load();
        return n > 0 ? static_cast<double>(sounding.load()) / static_cast<double>(n) : 0.0;
    }
};

class HostileDriver {
public:
    // A driver with a patch of its own, or one sharing `shared` with drivers on other threads.
    explicit HostileDriver(Choices& choices, Patch* shared = nullptr)
        : choices(choices), patch(shared ? *shared : ownPatch) {}

    // Loads both classes (once per process), resets the host, makes the buffers, a pulsaret and
    // a density object, and builds the chain at `rate` with vectors of `vectorSize` frames.
    // False with the reason in failures() if the classes cannot be loaded.
    bool setUp(long vectorSize = 64, double rate = 44100.0);

    // One random message to one of the objects: a number, mode, binding or trigger message,
    // "info" (whose answer is checked), or a message Max would refuse.
    void message();
    // One random change to a buffer~ the objects read (or to one they do not).
    void bufferEvent();
    // The chain rebuilt, at times after an instance was freed and made again.
    void patchEvent();
    // The chain rebuilt at `rate` with vectors of `vectorSize` frames, as patchEvent's later.
    void rebuild(long vectorSize, double rate) {
        patch.vectorSize = vectorSize;
        maxhost::buildChain(rate, vectorSize);
    }
    // One of the three, mostly messages.
    void step();

    // Control-side checks that hold whenever the objects are asked: the counts "info" sends are
    // within the pool of each object. With no audio thread running (runVector called by the
    // caller), also that no lock is outstanding, no vector ended with one held and no unlock came
    // without a lock.
    void checkLocks();
    // With messages paused: two "info" answers a few vectors apart show the density object
    // starting no grain beyond its "overlap" cap. `settle` runs the vectors in between (the
    // caller's runVector, or waiting for the audio thread). With `setCap`, sends a cap first
    // (when other threads' messages may have left one it cannot know).
    template <class Settle>
    void checkOverlapCap(Settle settle, bool setCap = false) {
        t_object* density = patch.density.load();
        if (setCap) {
            const long cap = 1 + static_cast<long>(choices.below(64));
            std::string error;
            if (maxhost::sendMessage(density, "overlap", {maxhost::longAtom(cap)}, &error)) patch.overlapCap = cap;
        }
        settle();
        const long before = info(density, "density");
        settle();
        const long after = info(density, "density");
        const long cap = patch.overlapCap.load();
        if (after > before && after > cap)
            fail("density: " + std::to_string(after) + " grains after " + std::to_string(before) +
                 " with an overlap cap of " + std::to_string(cap));
    }
    // After runVector: no output of either object holds NaN or infinity where none may be.
    void checkOutputs(long frames);
    // Empties the console (which grows with every refused message), failing on what the host
    // reports of an object's own faults: a reference made twice or freed twice, a control-side
    // call from a perform routine, an object left behind by a failed new.
    void checkConsole();

    const std::vector<std::string>& failures() const { return failed; }
    t_object* pulsaretObject() const { return patch.pulsaret.load(); }
    t_object* densityObject() const { return patch.density.load(); }
    long messagesSent() const { return sent; }
    OutputWatch& outputs() { return watch; }

private:
    double number();
    t_atom_long integer();
    const char* bufferName();
    t_atom atom();
    maxhost::Atoms atoms(size_t most);
    long info(t_object* x, const char* which);
    void fail(const std::string& what);
    void fillBuffer(const std::string& name);

    void replace(std::atomic<t_object*>& slot, int role, const char* className, const maxhost::Atoms& names);

    Choices& choices;
    Patch ownPatch;
    Patch& patch;
    OutputWatch watch;
    bool nonFiniteReported = false;
    long sent = 0;
    long steps = 0;
    std::vector<std::string> failed;
};

// Both objects played by `audioThreads` audio threads (each running objects of its own, all
// reading the same buffers) while two control threads, as Max's main and scheduler threads, send
// them messages at once, free and make them again and rebuild the chain, and a third changes
// their buffers (whose notifications meet the messages and the frees). Each control thread runs
// `steps` steps. Every perform routine's outputs are watched; `onRoutine`, if set, is also called
// on the audio thread after each one.
struct ThreadedRun {
    long steps = 10000;
    long vectorSize = 64;
    double rate = 44100.0;
    int audioThreads = 2;
    uint32_t seed = 20261216;
    std::function<void(t_object*)> onRoutine;
};
struct ThreadedResult {
    long messages = 0;
    uint64_t vectors = 0;
    long routines = 0;
    long sounding = 0;
    long locksHeldAfterRoutine = 0;
    std::vector<std::string> failures;
};
ThreadedResult runThreaded(const ThreadedRun& run);

}  // namespace zon::test
