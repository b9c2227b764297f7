// The pulsar voice's parameters, grain start and render plug-ins.
#include "zonPulsaret.h"

#include "RenderFrame.h"

#include <cmath>

namespace {

// What one render call of a pulsaret needs, computed once on entry.
struct PulsaretFrame {
    double increment;
    double glisson;
    double attack;
    double attackScale;  // 0.5 / attack
    double decayScale;   // 0.5 / decay
    double holdEnd;      // attack + sustain
    double morph;
    double keep;         // 1 - morph
    Table wave1;
    Table windowing;
    Table wave2;
    bool sameGrid;       // the waves have the same frame count: one index serves both

    PulsaretFrame(const Grain& g, const BufferView& w1, const BufferView& win, const BufferView& w2)
        : increment(g.increment), glisson(g.glisson), attack(g.attack), attackScale(0.5 / g.attack),
          decayScale(0.5 / g.decay), holdEnd(g.attack + g.sustain), morph(g.morph), keep(1.0 - g.morph),
          wave1(w1), windowing(win), wave2(w2), sameGrid(w1.frameCount == w2.frameCount) {}

    double startIncrement() const { return increment; }
    double endIncrement() const { return (glisson + 1.0) * increment; }
    double incrementAt(double progress) const { return (glisson * progress + 1.0) * increment; }
    // a frequency above the output rate holds the phase; negative increments always apply
    bool advanceAllowed(double inc) const { return !(inc > 1.0); }

    // the window's first half spans the attack, its midpoint holds through the sustain and its
    // second half spans the decay
    double windowPosition(double progress) const {
        double position;
        if (attack > progress) {
            position = attackScale * progress;
        } else if (holdEnd > progress) {
            position = 0.5;
        } else {
            position = 1.0 - (1.0 - progress) * decayScale;
        }
        return position >= 0.0 ? position : 0.0;  // below 0 or NaN
    }

    template <class Read>
    double voiceValue(double phase, double progress) const {
        double a;
        double b;
        if (sameGrid) {
            Read::readPair(wave1, wave2, phase, a, b);
        } else {
            a = Read::read(wave1, phase);
            b = Read::read(wave2, phase);
        }
        const double w = Read::read(windowing, windowPosition(progress));
        return w * (a * keep + b * morph);
    }
};

}  // namespace

zonPulsaret::zonPulsaret(double sampleRate) : zonGranulator(sampleRate, kPoolCapacity) {}

zonPulsaret::~zonPulsaret() = default;

void zonPulsaret::setAttack(double x) {
    attack.exchange(std::isnan(x) ? 0.0 : 0.5 * std::fmin(std::fabs(x), 1.0));
}

void zonPulsaret::setDecay(double x) {
    decay.exchange(std::isnan(x) ? 0.0 : 0.5 * std::fmin(std::fabs(x), 1.0));
}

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

bool zonPulsaret::initGrain(Grain& grain) {
    const double d1 = nextBipolar();
    const double factor = std::pow(2.0, d1 * rndCps.load(std::memory_order_relaxed));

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
    const PulsaretFrame frame(grain, wave1, windowing, wave2);
    if (interpolate.load(std::memory_order_relaxed)) {
        return renderFrame<Interpolated>(frame, grain, left, right, frames, fastRuns);
    }
    return renderFrame<Truncated>(frame, grain, left, right, frames, fastRuns);
}
