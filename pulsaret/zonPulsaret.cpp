// The pulsar voice's parameters, grain start and render plug-ins.
#include "zonPulsaret.h"

#include "simd/CpuFeatures.h"
#include "PulsaretLanes.h"
#include "RenderFrame.h"

#include <cmath>
#include <type_traits>

namespace zon {

namespace {

// What one render call of a pulsaret needs, computed once on entry, for one table read.
// Steady: the grain has no glisson, so that every increment of the call equals `increment`.
// SameWave: both waves are one table, so that one read gives both values; a type of its own, so
// that the fast run's loops carry neither the second table nor a test for it.
template <class Read, bool Steady, bool SameWave>
struct PulsaretFrame {
    double increment;
    double glisson;
    double attack;
    double attackScale;  // 0.5 / attack
    double decayScale;   // 0.5 / decay
    double holdEnd;      // attack + sustain
    double morph;
    double keep;  // 1 - morph
    Table wave1;
    Table windowing;
    Table wave2;
    bool sameGrid;  // the waves have the same frame count: one index serves both
    // Through the sustain the window is read at its midpoint on every sample; that read gives the
    // same value each time, so it is made once per call (not at all from an unusable view, which
    // only a call that renders nothing may come with).
    double heldWindow;

    PulsaretFrame(const Grain& g, const BufferView& w1, const BufferView& win, const BufferView& w2)
        : increment(g.increment),
          glisson(g.glisson),
          attack(g.attack),
          attackScale(0.5 / g.attack),
          decayScale(0.5 / g.decay),
          holdEnd(g.attack + g.sustain),
          morph(g.morph),
          keep(1.0 - g.morph),
          wave1(w1),
          windowing(win),
          wave2(w2),
          sameGrid(w1.frameCount == w2.frameCount),
          heldWindow(win.usable() ? Read::read(windowing, 0.5) : 0.0) {}

    double startIncrement() const { return increment; }
    double endIncrement() const { return pulsaret::endIncrement(glisson, increment); }
    double incrementAt(double progress) const {
        if (Steady) return increment;  // (0 × progress + 1) × increment, progress being finite
        return pulsaret::incrementAt(glisson, increment, progress);
    }
    bool advanceAllowed(double inc) const { return pulsaret::advances(inc); }

    enum Segment { kAttack, kSustain, kDecay };
    Segment segmentAt(double progress) const {
        return pulsaret::inAttack(attack, progress)       ? kAttack
               : pulsaret::beforeDecay(holdEnd, progress) ? kSustain
                                                          : kDecay;
    }
    // the window within one segment, for one sample or for two side by side
    template <class Value>
    Value window(Segment segment, Value progress) const {
        if (segment == kSustain) return Value(heldWindow);
        const Value position = segment == kAttack ? pulsaret::attackPosition(Value(attackScale), progress)
                                                  : pulsaret::decayPosition(Value(decayScale), progress);
        return pulsaret::windowAt<Read>(windowing, position);
    }

    template <class R>
    double voiceValue(double phase, double progress) const {
        static_assert(std::is_same<R, Read>::value, "the frame reads as the voice was built to");
        double a;
        double b;
        readWaves<Read, SameWave>(wave1, wave2, sameGrid, phase, a, b);
        const double w = window(segmentAt(progress), progress);
        return pulsaret::value(w, pulsaret::mix(a, b, keep, morph));
    }
    // Two samples side by side when they lie in one segment of the window (tested on each
    // progress as a single sample tests it), else one after the other.
    template <class R>
    Pair voiceValue(Pair phase, Pair progress) const {
        const Segment segment = segmentAt(progress.first());
        if (segment != segmentAt(progress.second())) return valueLaneByLane<R>(*this, phase, progress);
        return valueIn(segment, phase, progress);
    }
    Pair valueIn(Segment segment, Pair phase, Pair progress) const {
        const Pair a = Read::read(wave1, phase);
        const Pair b = SameWave ? a : Read::read(wave2, phase);
        return pulsaret::value(window(segment, progress), pulsaret::mix(a, b, Pair(keep), Pair(morph)));
    }

    // The fast run's pieces are the window's segments, in which the segment is a constant.
    static constexpr bool kPieces = true;
    template <Segment S>
    struct Piece {
        const PulsaretFrame& frame;
        template <class R>
        Pair voiceValue(Pair phase, Pair progress) const {
            return frame.valueIn(S, phase, progress);
        }
    };
    // A growing progress that has left the attack or the sustain does not return to it, and
    // a segment whose bound is NaN is never chosen.
    template <class F>
    void visitPiece(double progress, F& f) const {
        switch (segmentAt(progress)) {
            case kAttack:
                f(Piece<kAttack>{*this}, Below{attack});
                break;
            case kSustain:
                f(Piece<kSustain>{*this}, Below{holdEnd});
                break;
            case kDecay:
                f(Piece<kDecay>{*this}, Always{});
                break;
        }
    }
};

// One frame type per combination of the call's constant properties.
template <class Read, bool Steady, bool SameWave>
bool renderWith(const zonPulsaret& voice, Grain& grain, double* left, double* right, int32_t frames) {
    const PulsaretFrame<Read, Steady, SameWave> frame(grain, voice.wave1, voice.windowing, voice.wave2);
    return renderFrame<Read>(frame, grain, left, right, frames, voice.fastRuns);
}

template <class Read>
bool renderPulsaret(const zonPulsaret& voice, Grain& grain, double* left, double* right, int32_t frames) {
    // Without glisson, (glisson × progress + 1) × increment is exactly increment whenever
    // progress is finite (0 × progress is a zero, and a zero plus 1 is 1). The frame consults
    // incrementAt only at a progress below 1 reached from the entry progress by adding the step,
    // so a finite entry progress and a finite, non-negative step keep it finite.
    const bool steady = grain.glisson == 0.0 && std::isfinite(grain.progress) && std::isfinite(grain.progressStep) &&
                        grain.progressStep >= 0.0;
    const bool sameWave = sameFrames(voice.wave1, voice.wave2);
    if (steady) {
        return sameWave ? renderWith<Read, true, true>(voice, grain, left, right, frames)
                        : renderWith<Read, true, false>(voice, grain, left, right, frames);
    }
    return sameWave ? renderWith<Read, false, true>(voice, grain, left, right, frames)
                    : renderWith<Read, false, false>(voice, grain, left, right, frames);
}

}  // namespace

zonPulsaret::zonPulsaret(double sampleRate) : zonGranulator(sampleRate, kPoolCapacity), lanes(cpuLaneSet()) {
    groupsGrains = true;  // a grain finishes in renderFrame, when its progress reaches 1
}

zonPulsaret::~zonPulsaret() = default;

void zonPulsaret::setAttack(double x) { attack.exchange(std::isnan(x) ? 0.0 : 0.5 * std::fmin(std::fabs(x), 1.0)); }

void zonPulsaret::setDecay(double x) { decay.exchange(std::isnan(x) ? 0.0 : 0.5 * std::fmin(std::fabs(x), 1.0)); }

void zonPulsaret::setCps(double x) {
    if (!std::isnan(x)) cps.exchange(x);
}

void zonPulsaret::setRndCps(double x) {
    if (!std::isnan(x)) rndCps.exchange(x / 24.0);
}

void zonPulsaret::setGlisson(double x) {
    if (!std::isnan(x)) glisson.exchange(x / 12.0);
}

void zonPulsaret::setRndGlisson(double x) {
    if (!std::isnan(x)) rndGlisson.exchange(x / 12.0);
}

void zonPulsaret::setMorph(double x) {
    if (!std::isnan(x)) morph.exchange(x < 0.0 ? 0.0 : std::fmin(x, 1.0));
}

void zonPulsaret::setRndMorph(double x) {
    if (!std::isnan(x)) rndMorph.exchange(x);
}

bool zonPulsaret::setDuty(double d) {
    if (!(d >= 0.0 && d <= kMaxDuty)) return false;
    lengthMode.exchange(d);
    return true;
}

bool zonPulsaret::setCycles(double n) {
    if (!(n >= 0.0 && n <= kMaxCycles)) return false;
    lengthMode.exchange(-n);
    return true;
}

double zonPulsaret::cycleFrames(const Grain& grain) const { return 1.0 / std::fabs(grain.increment); }

bool zonPulsaret::initGrain(Grain& grain) {
    const double d1 = nextBipolar();
    const double deviation = d1 * rndCps.load(std::memory_order_relaxed);  // octaves
    const double factor = std::pow(2.0, scaleActive() ? onScale(deviation * 12.0) / 12.0 : deviation);

    const double d2 = nextUnipolar();
    double g = glisson.load(std::memory_order_relaxed) + d2 * rndGlisson.load(std::memory_order_relaxed);
    if (g < 0.0) g = g * 0.5;

    const double d3 = nextUnipolar();
    double m = morph.load(std::memory_order_relaxed) + d3 * rndMorph.load(std::memory_order_relaxed);
    if (m > 1.0) m = 1.0 - (m - 1.0);  // reflected at 1
    if (!(m >= 0.0)) m = 0.0;
    if (m > 1.0) m = 1.0;

    if (!wave1.usable() || !windowing.usable() || !wave2.usable()) return false;

    const double a = attack.load(std::memory_order_relaxed);
    const double d = decay.load(std::memory_order_relaxed);
    grain.phase = 0.0;
    grain.glisson = g;
    grain.morph = m;
    grain.increment = (factor * cps.load(std::memory_order_relaxed)) / sampleRate.load(std::memory_order_relaxed);
    grain.attack = a;
    grain.decay = d;
    grain.sustain = 1.0 - (d + a);
    return true;
}

bool zonPulsaret::renderGrain(Grain& grain, double* left, double* right, int32_t frames) {
    if (interpolate.load(std::memory_order_relaxed)) {
        return renderPulsaret<Interpolated>(*this, grain, left, right, frames);
    }
    return renderPulsaret<Truncated>(*this, grain, left, right, frames);
}

void zonPulsaret::renderGroup(Grain* const* group, int32_t count, double* left, double* right, int32_t frames) {
    const PulsaretTables tables{wave1, windowing, wave2, interpolate.load(std::memory_order_relaxed)};
    renderGroupOn<PulsaretGroups>(narrower(lanes, widestLanes), tables, group, count, left, right, frames);
}

static_assert(rendersLanesOf<LaneSet::Baseline>(), "this source is compiled for the baseline");

void PulsaretGroups::baseline(const Tables& tables, Grain* const* grains, int32_t count, double* left, double* right,
                              int32_t frames) {
    renderPulsaretGroup(tables, grains, count, left, right, frames);
}

}  // namespace zon
