#include "HostileDriver.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <thread>

namespace zon::test {

using maxhost::Atoms;
using maxhost::floatAtom;
using maxhost::longAtom;
using maxhost::symAtom;

namespace {

constexpr const char* kPulsaret = "zon.pulsaret~";
constexpr const char* kDensity = "zon.density~";
constexpr long kPulsaretPool = 1024;
constexpr long kDensityPool = 64;

enum Kind { Number, Integer, Name, Nothing, Any };

struct Selector {
    const char* name;
    Kind kind;
};

// Every message each object registers, with the kind of its argument.
const Selector kPulsaretMessages[] = {
    {"start", Integer},        {"interp", Integer},    {"setPanningMode", Integer},
    {"setWave1", Name},        {"setWave2", Name},     {"setWindowing", Name},
    {"setbuf", Any},           {"setLevel", Number},   {"setWidth", Number},
    {"setAttack", Number},     {"setDecay", Number},   {"setLength", Number},
    {"setRndLength", Number},  {"setDensity", Number}, {"setRndDensity", Number},
    {"setCps", Number},        {"setRndCps", Number},  {"setGlisson", Number},
    {"setRndGlisson", Number}, {"setMorph", Number},   {"setRndMorph", Number},
    {"info", Nothing},         {"grain", Nothing},     {"seed", Integer},
    {"setRndLevel", Number},   {"setScale", Any},      {"setScaleRoot", Number},
};
const Selector kDensityMessages[] = {
    {"start", Integer},
    {"interp", Integer},
    {"setPanningMode", Integer},
    {"overlap", Integer},
    {"reverse", Integer},
    {"setSample", Name},
    {"setWindowing", Name},
    {"setbuf", Any},
    {"setLevel", Number},
    {"setWidth", Number},
    {"setLength", Number},
    {"setRndLength", Number},
    {"setDensity", Number},
    {"setRndDensity", Number},
    {"setPitch", Number},
    {"setRndPitch", Number},
    {"setSamplePosition", Number},
    {"setPhase", Number},
    {"info", Nothing},
    {"grain", Nothing},
    {"seed", Integer},
    {"setRndLevel", Number},
    {"setScale", Any},
    {"setScaleRoot", Number},
    {"setRndPosition", Number},
    {"setChannel", Integer},
#if !defined(__SANITIZE_THREAD__)
    // Recording writes sample data that objects on other audio threads read at the same time, as a
    // recording and a player of one buffer~ do in Max (its sample lock is shared): a race of sample
    // values by design, which ThreadSanitizer reports. The plain stress test and the soak send it.
    {"record", Integer},
#endif
};
// Selectors no object takes as a message: unknown, or sent by Max alone.
const char* const kRefused[] = {"dsp64", "notify", "assist", "dblclick", "bang", "setCPS", ""};

const char* const kBufferNames[] = {"w1", "w2", "win", "smp", "spare", "gone"};

const double kNumbers[] = {
    std::numeric_limits<double>::quiet_NaN(),
    std::numeric_limits<double>::infinity(),
    -std::numeric_limits<double>::infinity(),
    0.0,
    -0.0,
    1.0,
    -1.0,
    0.5,
    1e-300,
    1e308,
    -1e308,
    std::numeric_limits<double>::denorm_min(),
    64.0,
    1e6,
    12.0,
    85.0,
    440.0,
    0.25,
};
const t_atom_long kIntegers[] = {0,
                                 1,
                                 -1,
                                 2,
                                 3,
                                 64,
                                 65,
                                 std::numeric_limits<t_atom_long>::min(),
                                 std::numeric_limits<t_atom_long>::max(),
                                 1LL << 31,
                                 1LL << 32};
const long kFrames[] = {0, 1, 2, 3, 7, 64, 512, 2048, 16384};

template <class T, size_t N>
constexpr uint32_t countOf(const T (&)[N]) {
    return static_cast<uint32_t>(N);
}

}  // namespace

uint32_t ByteChoices::below(uint32_t n) {
    if (n <= 1) return 0;
    uint32_t value = 0;
    // one byte for small ranges, two for larger ones
    const int bytes = n <= 256 ? 1 : 2;
    for (int k = 0; k < bytes; ++k) value = (value << 8) | (position < size ? data[position++] : 0u);
    return value % n;
}

namespace {

// 64 bits, 16 at a time.
uint64_t anyBits(Choices& choices) {
    uint64_t bits = 0;
    for (int k = 0; k < 4; ++k) bits = (bits << 16) | choices.below(65536);
    return bits;
}

}  // namespace

double HostileDriver::number() {
    switch (choices.below(9)) {
        case 0:  // a grid over the useful ranges
            return (static_cast<double>(choices.below(40001)) - 20000.0) / 10.0;
        case 1: {  // any bit pattern: every class of double, NaN payloads and subnormals included
            const uint64_t bits = anyBits(choices);
            double d;
            std::memcpy(&d, &bits, sizeof d);
            return d;
        }
        case 2: {  // any magnitude, from the subnormals to the largest, either sign
            const double v = std::pow(10.0, -323.0 + 631.0 * static_cast<double>(choices.below(65536)) / 65535.0);
            return choices.below(2) == 0 ? v : -v;
        }
        case 3:
        case 4:
        case 5:  // fine steps from 0 to 1000
            return static_cast<double>(choices.below(65536)) / 65.536;
        default:
            return kNumbers[choices.below(countOf(kNumbers))];
    }
}

t_atom_long HostileDriver::integer() {
    switch (choices.below(4)) {
        case 0:
            return static_cast<t_atom_long>(choices.below(201)) - 100;
        case 1:
            return static_cast<t_atom_long>(anyBits(choices));
        default:
            return kIntegers[choices.below(countOf(kIntegers))];
    }
}

// Mostly the names the objects were made with, so that their slots mostly name buffers that exist.
const char* HostileDriver::bufferName() {
    return kBufferNames[choices.below(2) == 0 ? choices.below(4) : choices.below(countOf(kBufferNames))];
}

t_atom HostileDriver::atom() {
    switch (choices.below(3)) {
        case 0:
            return floatAtom(number());
        case 1:
            return longAtom(integer());
        default:
            return symAtom(bufferName());
    }
}

Atoms HostileDriver::atoms(size_t most) {
    Atoms list;
    const size_t n = choices.below(static_cast<uint32_t>(most + 1));
    for (size_t k = 0; k < n; ++k) list.push_back(atom());
    return list;
}

void HostileDriver::fail(const std::string& what) {
    if (failed.size() < 20) failed.push_back(what);
}

long HostileDriver::info(t_object* x, const char* which) {
    maxhost::takeThreadOutletEvents();
    std::string error;
    if (!maxhost::sendMessage(x, "info", {}, &error)) {
        // another thread is replacing it, or freed it in between
        if (!x || (x != pulsaretObject() && x != densityObject())) return -1;
        fail(std::string(which) + ": info refused: " + error);
        return -1;
    }
    const auto events = maxhost::takeThreadOutletEvents();
    if (events.size() != 1 || events.back().object != x || events.back().outlet != 2) {
        fail(std::string(which) + ": info sent no single count out of the third outlet");
        return -1;
    }
    const long count = static_cast<long>(events.back().value);
    const long pool = std::strcmp(which, "pulsaret") == 0 ? kPulsaretPool : kDensityPool;
    if (count < 0 || count > pool)
        fail(std::string(which) + ": info " + std::to_string(count) + " outside 0.." + std::to_string(pool));
    return count;
}

void HostileDriver::fillBuffer(const std::string& name) {
    const uint32_t shape = choices.below(4);
    maxhost::editBufferSamples(name, [shape](float* samples, long frames, long channels) {
        const long n = frames * channels;
        for (long k = 0; k < n; ++k) {
            const double x = static_cast<double>(k) / static_cast<double>(n);
            switch (shape) {
                case 0:
                    samples[k] = static_cast<float>(std::sin(6.283185307179586 * x));
                    break;
                case 1:
                    samples[k] = static_cast<float>(0.5 - 0.5 * std::cos(6.283185307179586 * x));
                    break;
                case 2:
                    samples[k] = (k % 2) ? 1.0f : -1.0f;
                    break;
                default:
                    samples[k] = 1e30f;
                    break;
            }
        }
    });
}

bool HostileDriver::setUp(long frames, double rate) {
    patch.vectorSize = frames;
    for (const char* name : {kPulsaret, kDensity}) {
        std::string error;
        if (!maxhost::classRegistered(name) && !maxhost::loadClass(maxhost::defaultModuleFolder(), name, &error)) {
            fail(error);
            return false;
        }
    }
    maxhost::reset();
    for (const char* name : {"w1", "w2", "smp"}) {
        maxhost::createBuffer(name, 512, 1, 44100.0);
        fillBuffer(name);
    }
    maxhost::createBuffer("win", 512, 1, 44100.0);
    maxhost::editBufferSamples("win", [](float* s, long frames, long) {
        for (long k = 0; k < frames; ++k)
            s[k] = static_cast<float>(0.5 - 0.5 * std::cos(6.283185307179586 * k / frames));
    });
    std::string error;
    t_object* pulsaret = maxhost::newInstance(kPulsaret, {symAtom("w1"), symAtom("win"), symAtom("w2")}, &error);
    t_object* density = maxhost::newInstance(kDensity, {symAtom("smp"), symAtom("win")}, &error);
    if (!pulsaret || !density) {
        fail("objects not made: " + error);
        return false;
    }
    patch.pulsaret = pulsaret;
    patch.density = density;
    patch.overlapCap = kDensityPool;
    patch.loud[0] = patch.loud[1] = false;
    for (t_object* x : {pulsaret, density}) {
        maxhost::sendMessage(x, "setDensity", {floatAtom(200.0)}, &error);
        maxhost::sendMessage(x, "start", {longAtom(1)}, &error);
    }
    maxhost::buildChain(rate, frames);
    return true;
}

void HostileDriver::message() {
    const bool toPulsaret = choices.below(2) == 0;
    t_object* x = toPulsaret ? pulsaretObject() : densityObject();
    const Selector& m = toPulsaret ? kPulsaretMessages[choices.below(countOf(kPulsaretMessages))]
                                   : kDensityMessages[choices.below(countOf(kDensityMessages))];
    std::string selector = m.name;
    Atoms args;
    const uint32_t shape = choices.below(10);
    if (shape == 0) {
        args = atoms(3);  // any kinds, any count: Max refuses what does not fit
    } else if (shape == 1) {
        selector = kRefused[choices.below(countOf(kRefused))];
        args = atoms(2);
    } else {
        switch (m.kind) {
            case Number:
                args = {floatAtom(number())};
                break;
            case Integer:
                // a patch mostly keeps its objects running
                if (selector == "start" && choices.below(4) != 0)
                    args = {longAtom(1)};
                else
                    args = {choices.below(4) == 0 ? floatAtom(number()) : longAtom(integer())};
                break;
            case Name:
                args = {symAtom(bufferName())};
                break;
            case Any:
                args = atoms(4);
                break;
            case Nothing:
                break;
        }
    }
    ++sent;
    if (selector == "info" && args.empty()) {
        info(x, toPulsaret ? "pulsaret" : "density");
        return;
    }
    // a level that may overflow the outputs is announced before it can reach them
    if (selector == "setLevel" && !args.empty() && args[0].a_type != A_SYM) {
        const double v = args[0].a_type == A_FLOAT ? args[0].a_w.w_float : static_cast<double>(args[0].a_w.w_long);
        if (std::fabs(v) > kLoudLevel) patch.loud[toPulsaret ? 0 : 1] = true;
    }
    std::string error;
    const bool delivered = maxhost::sendMessage(x, selector, args, &error);
    // the cap the density object now holds: overlap takes 1 to 64 and ignores the rest
    if (delivered && !toPulsaret && selector == "overlap") {
        const t_atom& a = args[0];
        // a float was delivered only if it truncates into the integer range
        const t_atom_long value =
            a.a_type == A_LONG ? a.a_w.w_long : static_cast<t_atom_long>(std::trunc(a.a_w.w_float));
        const int32_t asInt32 = static_cast<int32_t>(value);
        if (asInt32 >= 1 && asInt32 <= 64) patch.overlapCap = asInt32;
    }
}

void HostileDriver::bufferEvent() {
    // Every other event on average makes the buffers the objects were made with whole again (a
    // user fixing a patch), so that most vectors sound while the others keep breaking them.
    if (choices.below(2) == 0) {
        for (const char* name : {"w1", "w2", "win", "smp"}) {
            maxhost::createBuffer(name, 512, 1, 44100.0);
            fillBuffer(name);
            maxhost::setBufferLockFails(name, false);
        }
        return;
    }
    const std::string name = bufferName();
    const long frames = kFrames[choices.below(countOf(kFrames))];
    switch (choices.below(9)) {
        case 0:  // reloaded with new contents
        case 1: {
            const double rates[] = {44100.0,
                                    22050.0,
                                    96000.0,
                                    0.0,
                                    -1.0,
                                    std::numeric_limits<double>::quiet_NaN(),
                                    std::numeric_limits<double>::infinity(),
                                    1e9};
            maxhost::createBuffer(name, frames, static_cast<long>(choices.below(4)), rates[choices.below(8)]);
            if (maxhost::bufferExists(name)) fillBuffer(name);
            break;
        }
        case 2:
            maxhost::resizeBuffer(name, frames);
            break;
        case 3:
            maxhost::setBufferChannels(name, static_cast<long>(choices.below(4)));
            break;
        case 4:
            maxhost::setBufferRate(name, number());
            break;
        case 5:
            maxhost::renameBuffer(name, bufferName());
            break;
        case 6:
            maxhost::deleteBuffer(name);
            break;
        case 7:
            if (maxhost::bufferExists(name)) fillBuffer(name);
            break;
        default:
            maxhost::setBufferLockFails(name, choices.below(4) == 0);
            break;
    }
}

// Frees the object in `slot` and makes another with any arguments, started. A thread that finds
// the slot empty (another is replacing it) frees nothing; one that finds it filled again when its
// own is made keeps the other's and frees its own.
void HostileDriver::replace(std::atomic<t_object*>& slot, int role, const char* className, const Atoms& names) {
    t_object* old = slot.exchange(nullptr);
    if (old) maxhost::freeInstance(old);
    patch.loud[role] = false;
    if (role == 1) patch.overlapCap = kDensityPool;
    std::string error;
    t_object* made = maxhost::newInstance(className, choices.below(4) != 0 ? names : atoms(names.size() + 1), &error);
    if (!made) {
        fail(std::string(className) + " not made again: " + error);
        return;
    }
    maxhost::sendMessage(made, "start", {longAtom(1)}, &error);
    t_object* expected = nullptr;
    if (!slot.compare_exchange_strong(expected, made)) maxhost::freeInstance(made);
}

void HostileDriver::patchEvent() {
    switch (choices.below(3)) {
        case 0:  // the pulsaret replaced by one made with any arguments, or with its buffers' names
            replace(patch.pulsaret, 0, kPulsaret, {symAtom("w1"), symAtom("win"), symAtom("w2")});
            break;
        case 1:
            replace(patch.density, 1, kDensity, {symAtom("smp"), symAtom("win")});
            break;
        default:
            break;
    }
    const double rates[] = {44100.0, 48000.0, 96000.0, 8000.0, 22050.0, 192000.0};
    maxhost::buildChain(rates[choices.below(countOf(rates))], patch.vectorSize.load());
}

void HostileDriver::step() {
    const uint32_t what = choices.below(100);
    if (what < 80) {
        message();
    } else if (what < 98) {
        bufferEvent();
    } else {
        patchEvent();
    }
    // the records grow with every refused message; a long run keeps them short
    if (++steps % 256 == 0) checkConsole();
}

void OutputWatch::see(const Patch& patch, const t_object* x, const double* const* outs, long numouts, long frames) {
    bool sounds = false, finite = true;
    for (long c = 0; c < numouts && c < 2; ++c) {
        for (long i = 0; i < frames; ++i) {
            sounds = sounds || outs[c][i] != 0.0;
            finite = finite && std::isfinite(outs[c][i]);
        }
    }
    ++routines;
    if (sounds) ++sounding;
    if (finite || patch.mayOverflow(x)) return;
    ++nonFinite;
    if (!described.exchange(true))
        std::snprintf(first, sizeof first, "an output of %s holds NaN or infinity (vector of %ld frames)",
                      x == patch.pulsaret.load() ? "the pulsaret" : "the density object", frames);
}

void HostileDriver::checkOutputs(long frames) {
    for (t_object* x : {pulsaretObject(), densityObject()}) {
        const double* outs[2] = {maxhost::signalOutput(x, 0), maxhost::signalOutput(x, 1)};
        if (outs[0] && outs[1]) watch.see(patch, x, outs, 2, frames);
    }
    if (watch.nonFinite.load() > 0 && !nonFiniteReported) {
        nonFiniteReported = true;
        fail(watch.first);
    }
}

void HostileDriver::checkConsole() {
    const char* const faults[] = {"did not free", "perform routine", "without freeing", "not a live"};
    for (const maxhost::ConsoleLine& line : maxhost::takeConsole()) {
        if (line.kind != maxhost::ConsoleLine::HostError) continue;
        for (const char* fault : faults)
            if (line.text.find(fault) != std::string::npos) fail("host: " + line.text);
    }
}

void HostileDriver::checkLocks() {
    if (maxhost::outstandingLocks() != 0) fail("locks outstanding: " + std::to_string(maxhost::outstandingLocks()));
    if (maxhost::lockViolations() != 0)
        fail("vectors ended with a lock held: " + std::to_string(maxhost::lockViolations()));
    if (maxhost::unbalancedUnlocks() != 0)
        fail("unlocks without a lock: " + std::to_string(maxhost::unbalancedUnlocks()));
}

}  // namespace zon::test

namespace zon::test {

namespace {

// Spins until `flag` is `value` or `gaveUp` is set, then yields between looks.
void awaitFlag(const std::atomic<int>& flag, int value, const std::atomic<bool>& gaveUp) {
    for (int spins = 0; flag.load() != value && !gaveUp.load(); ++spins)
        if (spins > 20000) std::this_thread::yield();
}

// A short busy wait that sweeps 0 to 31 steps of some 40 spins from one round to the next.
void stagger(long round) {
    for (volatile long k = 0; k < (round / 2 % 32) * 40; k = k + 1) {
    }
}

}  // namespace

ThreadedResult runThreaded(const ThreadedRun& run) {
    ThreadedResult result;
    Patch patch;
    RandomChoices mainChoices(run.seed), schedulerChoices(run.seed + 1), bufferChoices(run.seed + 2);
    HostileDriver main(mainChoices, &patch), scheduler(schedulerChoices, &patch), buffers(bufferChoices, &patch);
    if (!main.setUp(run.vectorSize, run.rate)) {
        result.failures = main.failures();
        return result;
    }

    OutputWatch& watch = main.outputs();
    std::atomic<long> held{0};
    maxhost::setPerformObserver([&](t_object* x, double* const* outs, long numouts, long frames) {
        watch.see(patch, x, outs, numouts, frames);
        if (maxhost::locksHeldByThisThread() != 0) ++held;
        if (run.onRoutine) run.onRoutine(x);
    });
    const uint64_t vectorsBefore = maxhost::vectorsRun();
    if (!maxhost::startAudioThread(run.vectorSize, run.audioThreads)) {
        result.failures.push_back("the audio threads did not start");
        return result;
    }

    // a few messages a vector of 64 frames, as a busy patch sends them; as many a 64 frames of
    // longer vectors
    const long perVector = std::max(1L, 4 * run.vectorSize / 64);
    std::atomic<bool> done{false}, schedulerDone{false};
    std::atomic<int> pause{0};  // 1: the main thread asks the scheduler thread to wait; 2: it waits
    // A fresh object whose first slot both control threads bind at once: 1 the main thread asks,
    // 2 the scheduler thread is ready, 3 both go, 4 the scheduler thread has sent its binding.
    std::atomic<int> freshBind{0};
    std::atomic<t_object*> fresh{nullptr};
    std::atomic<bool> freshIsPulsaret{false};
    // the main thread names the first slot with "setbuf", the scheduler thread with its own message
    auto bindFresh = [&](bool isMain, const char* name) {
        std::string error;
        const char* selector = isMain ? "setbuf" : freshIsPulsaret.load() ? "setWave1" : "setSample";
        maxhost::sendMessage(fresh.load(), selector, {symAtom(name)}, &error);
    };
    std::thread bufferThread([&] {
        while (!done.load()) {
            buffers.bufferEvent();
            maxhost::waitForVectors(4);
        }
    });
    auto control = [&](HostileDriver& driver, Choices& choices, bool isMain) {
        for (long k = 0; k < run.steps; ++k) {
            if (!isMain && pause.load() == 1) {
                pause = 2;
                while (pause.load() != 0) std::this_thread::yield();
            }
            if (!isMain && freshBind.load() == 1) {
                freshBind = 2;
                awaitFlag(freshBind, 3, done);
                if (k % 2 == 1) stagger(k);
                bindFresh(false, "w2");
                freshBind = 4;
            }
            if (isMain && k % 5 == 4) {
                // a fresh object, its first slot bound by both threads at once, then freed: a
                // reference made twice shows when it is freed (checkConsole)
                freshIsPulsaret = k % 10 == 9;
                std::string error;
                fresh = maxhost::newInstance(freshIsPulsaret.load() ? kPulsaret : kDensity, {}, &error);
                freshBind = 1;
                awaitFlag(freshBind, 2, schedulerDone);
                if (freshBind.load() == 2) {
                    freshBind = 3;
                    if (k % 2 == 0) stagger(k);
                    bindFresh(true, "w1");
                    awaitFlag(freshBind, 4, schedulerDone);
                }
                freshBind = 0;
                maxhost::freeInstance(fresh.exchange(nullptr));
            }
            if (choices.below(50) == 0) {
                driver.patchEvent();
            } else {
                driver.message();
            }
            if (k % perVector == perVector - 1) maxhost::waitForVectors(1);
            if (isMain && k % 1000 == 999) {
                // the cap is checked with the scheduler thread's messages paused
                pause = 1;
                while (pause.load() == 1 && !schedulerDone.load()) std::this_thread::yield();
                driver.checkOverlapCap([] { maxhost::waitForVectors(3); }, true);
                pause = 0;
            }
            if (isMain && k % 256 == 255) driver.checkConsole();
        }
    };
    std::thread schedulerThread([&] {
        control(scheduler, schedulerChoices, false);
        schedulerDone = true;
    });
    control(main, mainChoices, true);
    schedulerThread.join();
    done = true;
    bufferThread.join();
    result.vectors = maxhost::vectorsRun() - vectorsBefore;
    maxhost::stopAudioThread();
    maxhost::setPerformObserver(nullptr);

    main.checkConsole();
    main.checkLocks();
    result.messages = main.messagesSent() + scheduler.messagesSent();
    result.routines = watch.routines.load();
    result.sounding = watch.sounding.load();
    result.locksHeldAfterRoutine = held.load();
    for (const HostileDriver* d : {&main, &scheduler, &buffers})
        result.failures.insert(result.failures.end(), d->failures().begin(), d->failures().end());
    if (watch.nonFinite.load() > 0)
        result.failures.push_back(std::to_string(watch.nonFinite.load()) + " routines with NaN or infinity; " +
                                  watch.first);
    if (result.locksHeldAfterRoutine > 0)
        result.failures.push_back(std::to_string(result.locksHeldAfterRoutine) + " routines left a lock held");
    maxhost::reset();
    return result;
}

}  // namespace zon::test
