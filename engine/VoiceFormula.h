// What every voice's formula is written with, once over the value type: a double (one sample of
// one grain), a Pair (two samples of one grain) or a Wide (one sample of each of a group's grains,
// see GrainGroup.h). A voice is one template over the type V of its per-grain constants (double
// for the single frame in RenderFrame.h, Wide for a group); its formulas take values of any type
// that V's constants broadcast to. Where the single frame branches, the lanes select between the
// two arms, each the same IEEE expression as the branch it stands for, so every lane holds what
// the frame computes, operation for operation.
//
// Included by the voices' sources, among them ones compiled for AVX2 and AVX-512: like Lanes.h,
// everything here is in an anonymous namespace.
#pragma once

#include "simd/Lanes.h"
#include "simd/TableReads.h"

#include <cstdint>
#include <cstring>
#include <type_traits>
#include <utility>

namespace zon {
namespace {

// One of two arms, chosen by a condition: a branch for one value (only the chosen arm is
// computed), a select of both arms for lanes.
template <class Mask, class A, class B>
auto either(Mask condition, A&& whereTrue, B&& whereFalse) {
    if constexpr (std::is_same<Mask, bool>::value) {
        return condition ? whereTrue() : whereFalse();
    } else {
        return select(condition, whereTrue(), whereFalse());
    }
}

// `m` where `o` does not hold, for one value or for lanes.
inline bool unless(bool m, bool o) { return m && !o; }
template <class Mask>
Mask unless(Mask m, Mask o) {
    return m.unless(o);
}

// Whether a condition holds in every lane, for one value (where & of two conditions is an int)
// or for lanes.
template <class Mask>
bool allLanes(Mask m) {
    if constexpr (std::is_arithmetic<Mask>::value) {
        return m != 0;
    } else {
        return m.all();
    }
}

// Lane j of a Wide in every lane (for one value, the value itself). Read from the Wide where it
// lies in memory: one broadcast load, where the Wide is a field of a voice.
inline double laneOf(double x, int32_t) { return x; }
inline Wide laneOf(const Wide& x, int32_t j) {
    double lane;
    std::memcpy(&lane, reinterpret_cast<const unsigned char*>(&x) + j * sizeof(double), sizeof lane);
    return Wide(lane);
}

// Whether Read reads two tables of one frame count at one position of type Value with one index.
template <class Read, class Value, class = void>
struct HasReadPair : std::false_type {};
template <class Read, class Value>
struct HasReadPair<
    Read, Value,
    std::void_t<decltype(Read::readPair(std::declval<const Table&>(), std::declval<const Table&>(),
                                        std::declval<Value>(), std::declval<Value&>(), std::declval<Value&>()))>>
    : std::true_type {};

// A voice's wave reads made at the phase, as they are made when nothing is scheduled: read(table),
// and readPair(a, b, ...) for two tables of one frame count (one index for both where the lane
// type has such a read; the values equal two separate reads).
template <class Read, class Value>
struct ReadsAt {
    Value phase;
    Value read(const Table& table) const { return Read::read(table, phase); }
    void readPair(const Table& a, const Table& b, Value& valueA, Value& valueB) const {
        if constexpr (HasReadPair<Read, Value>::value) {
            Read::readPair(a, b, phase, valueA, valueB);
        } else {
            valueA = read(a);
            valueB = read(b);
        }
    }
};

// The shape of a window read at the grain's progress itself and never held.
struct WholeWindow {
    static constexpr bool kHolds = false;
    template <class Value>
    Value position(Value progress) const {
        return progress;
    }
    WholeWindow ofLane(int32_t) const { return *this; }
};

// A voice's window at a progress: its shape says where the window table is read and where the
// window holds the voice's `heldWindow` instead (that read is then not made for one value).
template <class Voice, class Value>
Value windowOf(const Voice& voice, Value progress) {
    using Read = typename Voice::Read;
    const auto read = [&] { return Read::read(voice.windowing, voice.shape.position(progress)); };
    if constexpr (Voice::Shape::kHolds) {
        return either(
            voice.shape.holds(progress), [&] { return Value(voice.heldWindow); }, read);
    } else {
        return read();
    }
}

// What every voice computes from what it reads, written once: a voice (Voice, deriving from
// VoiceValue<Voice>) supplies its Read, waveFrom<Value>(reads), and for its window `windowing`,
// `shape` (and `heldWindow` where the shape holds); it gets wave(phase), window(progress) and its
// value, the window times the wave (in this order, for the single frame as for the lanes).
template <class Voice>
struct VoiceValue {
    template <class Value>
    Value wave(Value phase) const {
        return self().template waveFrom<Value>(ReadsAt<typename Voice::Read, Value>{phase});
    }
    template <class Value>
    Value window(Value progress) const {
        return windowOf(self(), progress);
    }
    template <class Value>
    static Value value(Value window, Value wave) {
        return window * wave;
    }
    template <class R, class Value>
    Value voiceValue(Value phase, Value progress) const {
        static_assert(std::is_same<R, typename Voice::Read>::value, "the frame reads as the voice was built to");
        return value(window(progress), wave(phase));
    }

private:
    const Voice& self() const { return static_cast<const Voice&>(*this); }
};

// f(Interpolated{}) or f(Truncated{}), as the voice's interpolation is set.
template <class F>
auto withRead(bool interpolate, F&& f) {
    return interpolate ? f(Interpolated{}) : f(Truncated{});
}

}  // namespace
}  // namespace zon
