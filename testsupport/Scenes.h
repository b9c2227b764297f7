// The reference workloads of the benchmarks and of the output digest test: fixed tables and fixed engine settings,
// rendered through the real process() at 44100 Hz in vectors of 64 frames.
#pragma once

#include "zonGranulator.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace zon::bench {

constexpr double kRate = 44100.0;
constexpr int32_t kVector = 64;
constexpr int32_t kSeed = 20260101;

enum class SceneId {
    PulsarCloud,        // P1: ~500 pulsarets of a 440 Hz sine, randomly placed, Hann window
    PulsarMorph,        // P1 morphing half-way from the sine to a second waveform (a Hann cycle)
    SampleGranulation,  // D1: ~60 grains of a 10 s sample, +7 semitones, from a quarter in
};

struct Variant {
    SceneId scene;
    bool interpolating;
    bool fastRuns;
};

constexpr SceneId kScenes[] = {SceneId::PulsarCloud, SceneId::PulsarMorph, SceneId::SampleGranulation};

const char* sceneName(SceneId id);
const char* readName(bool interpolating);
const char* modeName(bool fastRuns);

// One engine set up for a scene, with its tables (shared, built once) bound to its views and
// its random source seeded with kSeed.
class Scene {
public:
    explicit Scene(const Variant& v);

    zonGranulator& engine() { return *granulator; }
    // Renders until every grain sounding started after the first grain ended, so the number of
    // grains sounding has settled (the timetable is regular: no random length or density).
    void warmUp();
    // Renders one vector into the scene's own output blocks.
    void processVector() { granulator->process(left.data(), right.data(), kVector); }
    const std::vector<double>& outLeft() const { return left; }
    const std::vector<double>& outRight() const { return right; }
    double grainSeconds() const { return grainLength; }

private:
    std::unique_ptr<zonGranulator> granulator;
    double grainLength;
    std::vector<double> left;
    std::vector<double> right;
};

// FNV-1a over the bytes of every output sample, left then right, vector by vector, of `seconds`
// of a scene rendered from its start: a digest of the exact bits of its output.
uint64_t outputDigest(const Variant& v, double seconds);

}  // namespace zon::bench
