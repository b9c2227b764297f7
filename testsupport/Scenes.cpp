// Tables and settings of the reference workloads.
#include "Scenes.h"

#include "zonDensity.h"
#include "zonPulsaret.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace zon::bench {
namespace {

// Builds the engines for the reference workloads and reduces their output to a digest. The source
// tables are computed once and shared, and engines see them only through non-owning views. A Scene
// picks its engine by id, applies the variant, seeds the random source and starts it; after that
// each processVector() call overwrites the scene's two output blocks. warmUp() and outputDigest()
// both advance a scene in these fixed steps. Tables and seeds are fixed, so the input is the same
// on every run.
constexpr double kPi = 3.14159265358979323846;

struct Tables {
    std::vector<float> sine;    // one cycle, 2048 frames
    std::vector<float> hann;    // periodic Hann, 1024 frames
    std::vector<float> bump;    // periodic Hann, 2048 frames: a second waveform to morph to
    std::vector<float> sample;  // 10 s at 44100 Hz, mono
};

// Divides by n, not n - 1, so the frame after the last would repeat frame 0 and the table loops
// without a doubled sample.
std::vector<float> makeSine(int n) {
    std::vector<float> t(n);
    for (int k = 0; k < n; ++k) t[k] = static_cast<float>(std::sin(2.0 * kPi * k / n));
    return t;
}

// Starts at exactly 0 and reaches 1 at frame n/2; the closing 0 is left out because it belongs to
// the next period.
std::vector<float> makeHann(int n) {
    std::vector<float> t(n);
    for (int k = 0; k < n; ++k) t[k] = static_cast<float>(0.5 - 0.5 * std::cos(2.0 * kPi * k / n));
    return t;
}

// Twenty plucked notes of a pentatonic line, half a second apart: a short noise burst and four
// decaying harmonics each, the tail of each note ringing under the next.
std::vector<float> makeSample() {
    const int frames = static_cast<int>(10 * kRate);
    std::vector<double> mix(frames, 0.0);
    const int steps[] = {0, 3, 5, 7, 10, 12, 10, 7};
    // The state carries on from note to note, so each burst differs while the whole sample stays
    // reproducible.
    uint32_t noise = 12345u;
    for (int note = 0; note < 20; ++note) {
        const int onset = static_cast<int>(note * 0.5 * kRate);
        // The steps are semitones above 110 Hz, and the integer division lifts each further group
        // of eight notes by half an octave. Note 9 takes step 3 in the second group: 110 * 2^(0.25
        // + 0.5), about 185 Hz.
        const double f0 = 110.0 * std::pow(2.0, steps[note % 8] / 12.0 + (note / 8) * 0.5);
        // Late notes are cut at the end of the sample: the last starts at 9.5 s and gets only half
        // a second.
        const int end = std::min(frames, onset + static_cast<int>(3.0 * kRate));  // rung out by then
        for (int k = onset; k < end; ++k) {
            const double t = (k - onset) / kRate;
            double v = 0.0;
            // Harmonic h starts at 1/h of the fundamental's level and decays h times as fast, so
            // the tone dulls as it rings. After 3 s the fundamental is down to exp(-9), about
            // 0.0001.
            for (int h = 1; h <= 4; ++h) v += std::exp(-t * 3.0 * h) * std::sin(2.0 * kPi * f0 * h * t) / h;
            if (t < 0.01) {
                noise = noise * 1664525u + 1013904223u;
                // The top 24 bits are scaled to the range from -1 up to but not including 1, then
                // faded linearly to nothing over the first 10 ms.
                v += (static_cast<double>(noise >> 8) / 8388608.0 - 1.0) * (1.0 - t / 0.01) * 0.3;
            }
            mix[k] += 0.3 * v;
        }
    }
    std::vector<float> out(frames);
    for (int k = 0; k < frames; ++k) out[k] = static_cast<float>(mix[k]);
    return out;
}

// Static storage keeps the vectors alive and in place, so the views that engines hold on them stay
// valid from scene to scene.
const Tables& tables() {
    static const Tables t{makeSine(2048), makeHann(1024), makeHann(2048), makeSample()};
    return t;
}

// The view borrows the vector's storage: the vector must outlive it and must not be resized. A
// temporary would leave it dangling.
BufferView viewOf(const std::vector<float>& t) {
    BufferView v;
    v.samples = t.data();
    v.frameCount = static_cast<int32_t>(t.size());
    v.channelCount = 1;
    v.bufferRate = kRate;
    return v;
}

// The window spans the whole grain (attack and decay each half of it), as in the peers' patches.
std::unique_ptr<zonGranulator> makePulsarCloud(bool morphing) {
    const Tables& t = tables();
    auto p = std::make_unique<zonPulsaret>(kRate);
    p->wave1 = viewOf(t.sine);
    // Without morphing both slots hold the same sine, so the second one is still bound to a valid
    // table.
    p->wave2 = viewOf(morphing ? t.bump : t.sine);
    p->windowing = viewOf(t.hann);
    p->setAttack(1.0);
    p->setDecay(1.0);
    if (morphing) p->setMorph(0.5);
    p->setCps(440.0);
    // 2000 grains a second, each lasting 250 ms, give 2000 * 0.25 = 500 sounding at once.
    p->setDensity(2000.0);
    p->setLength(250.0);
    p->setWidth(1.0);  // random placement: gains u and 1 - u
    return p;
}

std::unique_ptr<zonGranulator> makeSampleGranulation() {
    const Tables& t = tables();
    auto d = std::make_unique<zonDensity>(kRate);
    d->sample = viewOf(t.sample);
    d->windowing = viewOf(t.hann);
    // The duration is in seconds: 441000 frames at 44100 Hz make 10.
    d->sampleDuration.store(static_cast<double>(t.sample.size()) / kRate);
    // Overlap is density times length: 400 * 0.15 = 60 grains.
    d->setDensity(400.0);
    d->setLength(150.0);
    d->setPitch(7.0);
    d->setPhase(0.25);
    return d;
}

std::unique_ptr<zonGranulator> makeScene(SceneId id) {
    switch (id) {
        case SceneId::PulsarCloud:
            return makePulsarCloud(false);
        case SceneId::PulsarMorph:
            return makePulsarCloud(true);
        case SceneId::SampleGranulation:
            break;
    }
    return makeSampleGranulation();
}

}  // namespace

const char* sceneName(SceneId id) {
    switch (id) {
        case SceneId::PulsarCloud:
            return "P1_pulsar_cloud";
        case SceneId::PulsarMorph:
            return "P1_morph";
        case SceneId::SampleGranulation:
            break;
    }
    return "D1_sample_granulation";
}

const char* readName(bool interpolating) { return interpolating ? "interpolating" : "truncating"; }
const char* modeName(bool fastRuns) { return fastRuns ? "fast_runs" : "guarded_only"; }

// The grain length is read from the new engine, which relies on granulator being declared before
// grainLength, since members are initialised in declaration order. Both blocks hold exactly the
// kVector frames that process() is asked for.
Scene::Scene(const Variant& v)
    : granulator(makeScene(v.scene)), grainLength(granulator->grainLength.load()), left(kVector), right(kVector) {
    granulator->interp(v.interpolating ? 1 : 0);
    granulator->fastRuns = v.fastRuns;
    granulator->seedRandom(kSeed);
    granulator->start(1);
}

void Scene::warmUp() {
    // Two grain lengths plus one vector. For 250 ms grains that is 22050 + 64 = 22114 frames,
    // which the loop rounds up to 346 whole vectors.
    const int64_t frames = static_cast<int64_t>(2.0 * grainLength * kRate) + kVector;
    for (int64_t done = 0; done < frames; done += kVector) processVector();
}

uint64_t outputDigest(const Variant& v, double seconds) {
    // A fresh scene each time, without a warm-up, so the digest covers the onset and owes nothing
    // to earlier rendering.
    Scene scene(v);
    uint64_t hash = 14695981039346656037ull;
    // A partial last vector is dropped: one second gives 689 vectors, or 44096 frames.
    const int64_t vectors = static_cast<int64_t>(seconds * kRate / kVector);
    for (int64_t n = 0; n < vectors; ++n) {
        scene.processVector();
        for (const std::vector<double>* block : {&scene.outLeft(), &scene.outRight()}) {
            for (double x : *block) {
                unsigned char bytes[sizeof x];
                // Hashing the stored bytes tells apart values that compare equal, such as 0.0 and
                // -0.0. It also ties the digest to the machine's byte order.
                std::memcpy(bytes, &x, sizeof x);
                for (unsigned char b : bytes) hash = (hash ^ b) * 1099511628211ull;
            }
        }
    }
    return hash;
}

}  // namespace zon::bench
