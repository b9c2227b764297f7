// Helpers shared by the engine and voice tests: random-state arithmetic, bit comparison and
// small in-memory tables.
#pragma once

#include "BufferView.h"
#include "EngineProbe.h"
#include "Grain.h"

#include <cstdint>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <initializer_list>
#include <vector>

namespace zon::test {

// One step of the engine's generator, written out independently of the engine.
inline int32_t advance(int32_t state) { return static_cast<int32_t>(static_cast<uint32_t>(state) * 16807u); }

inline int32_t advance(int32_t state, int steps) {
    for (int k = 0; k < steps; ++k) state = advance(state);
    return state;
}

// The state that `steps` advances turn into `target` (16807 is odd, so it has an inverse mod 2^32).
inline int32_t precede(int32_t target, int steps = 1) {
    uint32_t inverse = 16807u;
    for (int k = 0; k < 5; ++k) inverse *= 2u - 16807u * inverse;  // Newton: doubles the correct bits
    uint32_t state = static_cast<uint32_t>(target);
    for (int k = 0; k < steps; ++k) state *= inverse;
    return static_cast<int32_t>(state);
}

inline uint64_t bits(double x) {
    uint64_t b;
    std::memcpy(&b, &x, sizeof b);
    return b;
}

// Owns the samples of one test buffer and hands out a view of them.
struct TestBuffer {
    std::vector<float> samples;
    int32_t channels = 1;
    double rate = 44100.0;
    int32_t stride = 0;   // floats from one frame to the next; 0: the channel count
    int32_t channel = 0;  // the channel the view starts at, as a voice reading that channel sees it

    TestBuffer() = default;
    TestBuffer(std::initializer_list<float> frames, int32_t channelCount = 1, double bufferRate = 44100.0)
        : samples(frames), channels(channelCount), rate(bufferRate) {}

    // frame k holds k / frames: an interpolated read returns its argument below the last frame
    static TestBuffer ramp(int32_t frames, double bufferRate = 44100.0) {
        TestBuffer b;
        b.rate = bufferRate;
        for (int32_t k = 0; k < frames; ++k) b.samples.push_back(static_cast<float>(k) / static_cast<float>(frames));
        return b;
    }
    static TestBuffer constant(float value, int32_t frames = 1) {
        TestBuffer b;
        b.samples.assign(static_cast<size_t>(frames), value);
        return b;
    }

    BufferView view() const {
        BufferView v;
        v.channelCount = channels;
        v.stride = stride > 0 ? stride : channels;
        v.samples = samples.data() + channel;
        v.frameCount = static_cast<int32_t>(samples.size()) / v.stride;
        v.bufferRate = rate;
        return v;
    }
};

// A record with a distinct value in every field, to show which fields an operation writes.
inline Grain sentinelGrain() {
    Grain g;
    g.phase = 0.11;
    g.progress = 0.22;
    g.increment = 0.33;
    g.progressStep = 0.44;
    g.amplitude = 0.55;
    g.gainLeft = 0.66;
    g.gainRight = 0.77;
    g.glisson = 0.88;
    g.morph = 0.99;
    g.attack = 1.1;
    g.decay = 1.2;
    g.sustain = 1.3;
    g.startOffset = 9;
    return g;
}

inline std::vector<double> fields(const Grain& g) {
    return {g.phase,
            g.progress,
            g.increment,
            g.progressStep,
            g.amplitude,
            g.gainLeft,
            g.gainRight,
            g.glisson,
            g.morph,
            g.attack,
            g.decay,
            g.sustain,
            static_cast<double>(g.startOffset)};
}

// One spoilt buffer per row: a fresh voice must refuse the grain, leave the record as it was and
// still have made the `draws` draws its initGrain always makes.
template <class Voice, class Base>
struct Refusal {
    const char* name;
    std::function<void(Base&)> spoil;
};

template <class Voice, class Base, size_t N>
void expectRefusalsKeepGrainAndDraws(const Refusal<Voice, Base> (&rows)[N], int draws) {
    for (const auto& row : rows) {
        Voice voice;
        row.spoil(voice);
        const int32_t seed = EngineProbe::randState(voice);
        Grain g = sentinelGrain();
        EXPECT_FALSE(voice.initGrain(g)) << row.name;
        EXPECT_EQ(fields(g), fields(sentinelGrain())) << row.name;
        EXPECT_EQ(EngineProbe::randState(voice), advance(seed, draws)) << row.name;
    }
}

}  // namespace zon::test
