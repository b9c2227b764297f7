// A hostile patch for both objects, driven through the stand-in host: every message of both
// objects with arguments of every kind and size, slots re-bound, buffer~s reloaded, resized,
// re-channelled, renamed, edited and deleted, the chain rebuilt and instances replaced. The
// choices come from a seeded generator (stress test, soak) or from a fuzzer's bytes, and the
// invariants that must hold whatever was sent are checked on the way.
#pragma once

#include "maxhost.h"

#include <cstddef>
#include <cstdint>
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

class HostileDriver {
public:
    explicit HostileDriver(Choices& choices) : choices(choices) {}

    // Loads both classes (once per process), resets the host, makes the buffers, a pulsaret and
    // a density object, and builds the chain at 44100 Hz with vectors of `vectorSize` frames.
    // False with the reason in failures() if the classes cannot be loaded.
    bool setUp(long vectorSize = 64);

    // One random message to one of the objects: a number, mode, binding or trigger message,
    // "info" (whose answer is checked), or a message Max would refuse.
    void message();
    // One random change to a buffer~ the objects read (or to one they do not).
    void bufferEvent();
    // The chain rebuilt, at times after an instance was freed and made again.
    void patchEvent();
    // One of the three, mostly messages.
    void step();

    // Control-side checks that hold whenever the objects are asked: the counts "info" sends are
    // within the pool of each object. With no audio thread running (runVector called by the
    // caller), also that no lock is outstanding, no vector ended with one held and no unlock came
    // without a lock.
    void checkLocks();
    // With messages paused: two "info" answers a few vectors apart show the density object
    // starting no grain beyond its "overlap" cap. `settle` runs the vectors in between (the
    // caller's runVector, or waiting for the audio thread).
    template <class Settle>
    void checkOverlapCap(Settle settle) {
        settle();
        const long before = info(density, "density");
        settle();
        const long after = info(density, "density");
        if (after > before && after > overlapCap)
            fail("density: " + std::to_string(after) + " grains after " + std::to_string(before) +
                 " with an overlap cap of " + std::to_string(overlapCap));
    }

    const std::vector<std::string>& failures() const { return failed; }
    t_object* pulsaretObject() const { return pulsaret; }
    t_object* densityObject() const { return density; }
    long messagesSent() const { return sent; }

private:
    double number();
    t_atom_long integer();
    const char* bufferName();
    t_atom atom();
    maxhost::Atoms atoms(size_t most);
    long info(t_object* x, const char* which);
    void fail(const std::string& what);
    void fillBuffer(const std::string& name);

    Choices& choices;
    t_object* pulsaret = nullptr;
    t_object* density = nullptr;
    long vectorSize = 64;
    long overlapCap = 64;
    long sent = 0;
    long steps = 0;
    std::vector<std::string> failed;
};

}  // namespace zon::test
