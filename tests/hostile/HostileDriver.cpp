#include "HostileDriver.h"

#include <cmath>
#include <cstdint>
#include <limits>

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
    {"record", Integer},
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

double HostileDriver::number() {
    if (choices.below(3) == 0) return (static_cast<double>(choices.below(40001)) - 20000.0) / 10.0;
    return kNumbers[choices.below(countOf(kNumbers))];
}

t_atom_long HostileDriver::integer() {
    if (choices.below(3) == 0) return static_cast<t_atom_long>(choices.below(201)) - 100;
    return kIntegers[choices.below(countOf(kIntegers))];
}

const char* HostileDriver::bufferName() { return kBufferNames[choices.below(countOf(kBufferNames))]; }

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
    maxhost::clearOutletEvents();
    std::string error;
    if (!maxhost::sendMessage(x, "info", {}, &error)) {
        fail(std::string(which) + ": info refused: " + error);
        return -1;
    }
    const auto& events = maxhost::outletEvents();
    if (events.size() != 1 || events.back().object != x || events.back().outlet != 2) {
        fail(std::string(which) + ": info sent no single count out of the third outlet");
        return -1;
    }
    const long count = static_cast<long>(events.back().value);
    const long pool = x == pulsaret ? kPulsaretPool : kDensityPool;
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

bool HostileDriver::setUp(long frames) {
    vectorSize = frames;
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
    pulsaret = maxhost::newInstance(kPulsaret, {symAtom("w1"), symAtom("win"), symAtom("w2")}, &error);
    density = maxhost::newInstance(kDensity, {symAtom("smp"), symAtom("win")}, &error);
    if (!pulsaret || !density) {
        fail("objects not made: " + error);
        return false;
    }
    overlapCap = kDensityPool;
    for (t_object* x : {pulsaret, density}) {
        maxhost::sendMessage(x, "setDensity", {floatAtom(200.0)}, &error);
        maxhost::sendMessage(x, "start", {longAtom(1)}, &error);
    }
    maxhost::buildChain(44100.0, vectorSize);
    return true;
}

void HostileDriver::message() {
    const bool toPulsaret = choices.below(2) == 0;
    t_object* x = toPulsaret ? pulsaret : density;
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
    std::string error;
    const bool delivered = maxhost::sendMessage(x, selector, args, &error);
    // the cap the density object now holds: overlap takes 1 to 64 and ignores the rest
    if (delivered && x == density && selector == "overlap") {
        const t_atom& a = args[0];
        // a float was delivered only if it truncates into the integer range
        const t_atom_long value =
            a.a_type == A_LONG ? a.a_w.w_long : static_cast<t_atom_long>(std::trunc(a.a_w.w_float));
        const int32_t asInt32 = static_cast<int32_t>(value);
        if (asInt32 >= 1 && asInt32 <= 64) overlapCap = asInt32;
    }
}

void HostileDriver::bufferEvent() {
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

void HostileDriver::patchEvent() {
    std::string error;
    switch (choices.below(3)) {
        case 0: {  // the pulsaret replaced by one made with any arguments
            maxhost::freeInstance(pulsaret);
            pulsaret = maxhost::newInstance(kPulsaret, atoms(4), &error);
            if (!pulsaret) fail("pulsaret not made again: " + error);
            break;
        }
        case 1: {
            maxhost::freeInstance(density);
            density = maxhost::newInstance(kDensity, atoms(3), &error);
            if (!density) fail("density not made again: " + error);
            overlapCap = kDensityPool;
            break;
        }
        default:
            break;
    }
    const double rates[] = {44100.0, 48000.0, 96000.0, 8000.0};
    maxhost::buildChain(rates[choices.below(4)], vectorSize);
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
    if (++steps % 256 == 0) maxhost::clearConsole();
}

void HostileDriver::checkLocks() {
    if (maxhost::outstandingLocks() != 0) fail("locks outstanding: " + std::to_string(maxhost::outstandingLocks()));
    if (maxhost::lockViolations() != 0)
        fail("vectors ended with a lock held: " + std::to_string(maxhost::lockViolations()));
    if (maxhost::unbalancedUnlocks() != 0)
        fail("unlocks without a lock: " + std::to_string(maxhost::unbalancedUnlocks()));
}

}  // namespace zon::test
