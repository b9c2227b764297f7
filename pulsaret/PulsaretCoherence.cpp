// The coherence factor of a pulsaret train (see PulsaretCoherence.h), and the pulsar voice's
// answer to the engine's question of how its grains add up.
#include "PulsaretCoherence.h"

#include "PulsaretFormula.h"
#include "zonPulsaret.h"

#include <cmath>

namespace zon {

namespace {

constexpr double kPi = 3.14159265358979323846;

// the expected cosine of a phase spread evenly over ±x radians
double sinc(double x) { return std::fabs(x) < 1.0e-9 ? 1.0 : std::sin(x) / x; }

// A value of a table sampled at the midpoints of `count` equal parts of [0, 1], at x in [0, 1]:
// linear between the midpoints; before the first one, linear from `start` at x = 0.
double between(const double* points, int32_t count, double x, double start) {
    const double position = x * static_cast<double>(count) - 0.5;
    if (position < 0.0) return start + (position + 0.5) * 2.0 * (points[0] - start);
    const int32_t index = static_cast<int32_t>(position);
    if (index >= count - 1) return points[count - 1];
    const double frac = position - static_cast<double>(index);
    return points[index] + frac * (points[index + 1] - points[index]);
}

// The window as the voice reads it at a progress x: its first half over the attack, its midpoint
// through the sustain, its second half over the decay (the voice's own formulas).
double windowAt(const PulsaretTrain& train, const BufferView& windowing, double x) {
    const double holdEnd = train.attack + (1.0 - (train.decay + train.attack));
    double position = 0.5;
    if (pulsaret::inAttack(train.attack, x)) {
        position = pulsaret::attackPosition(0.5 / train.attack, x);
    } else if (!pulsaret::beforeDecay(holdEnd, x)) {
        position = pulsaret::decayPosition(0.5 / train.decay, x);
    }
    return readInterpolated(windowing, zeroUnlessNonNegative(position));
}

// The expected cosine of a grain's phase deviation a frames in, where its phase runs
// f × (a + g a² / 2d) cycles and its frequency and glide deviate from their means by amounts
// spread evenly, independently of each other.
double deviationAt(const PulsaretTrain& train, double a) {
    const double d = train.frames;
    const double fromFrequency = train.incrementSpread * a * (1.0 + train.glisson * a / (2.0 * d));
    const double fromGlide = train.increment * train.glissonSpread * a * a / (2.0 * d);
    return sinc(2.0 * kPi * fromFrequency) * sinc(2.0 * kPi * fromGlide);
}

}  // namespace

// Whether the tables still read as sampled, at one in kCheckStride of the grid's points (each call
// the next ones: the whole grid within kCheckStride calls).
bool PulsaretCoherence::tablesSame(const PulsaretTrain& train, const BufferView& wave1, const BufferView& windowing,
                                   const BufferView& wave2) {
    const int32_t part = checkPart;
    checkPart = checkPart + 1 < kCheckStride ? checkPart + 1 : 0;
    for (int32_t i = part; i < kEnvelopePoints; i += kCheckStride) {
        if (windowAt(train, windowing, (static_cast<double>(i) + 0.5) / kEnvelopePoints) != envelope[i]) return false;
    }
    if (part == 0 && windowAt(train, windowing, 0.0) != envelopeStart) return false;
    for (int32_t n = part; n < kWavePoints; n += kCheckStride) {
        const double phase = static_cast<double>(n) / kWavePoints;
        if (readInterpolated(wave1, phase) != wave1Points[n] || readInterpolated(wave2, phase) != wave2Points[n])
            return false;
    }
    return true;
}

void PulsaretCoherence::sampleTables(const PulsaretTrain& train, const BufferView& wave1, const BufferView& windowing,
                                     const BufferView& wave2) {
    for (int32_t i = 0; i < kEnvelopePoints; ++i) {
        envelope[i] = windowAt(train, windowing, (static_cast<double>(i) + 0.5) / kEnvelopePoints);
    }
    envelopeStart = windowAt(train, windowing, 0.0);
    for (int32_t n = 0; n < kWavePoints; ++n) {
        const double phase = static_cast<double>(n) / kWavePoints;
        wave1Points[n] = readInterpolated(wave1, phase);
        wave2Points[n] = readInterpolated(wave2, phase);
    }
}

double PulsaretCoherence::factor(const PulsaretTrain& train, const BufferView& wave1, const BufferView& windowing,
                                 const BufferView& wave2, int64_t now) {
    if (!(train.frames > train.interval && train.interval > 0.0)) return 1.0;  // no two grains overlap
    if (!wave1.usable() || !windowing.usable() || !wave2.usable()) return 1.0;
    // the frames the longest grain sounds (while its progress, advanced by 1 / frames, is below 1)
    const double sounding = std::ceil(train.frames * (1.0 + train.lengthSpread));
    if (!valid || !(train == last) || !tablesSame(train, wave1, windowing, wave2)) {
        sampleTables(train, wave1, windowing, wave2);
        last = train;
        changedAt = now;
        // the earlier grains that sound at a grain's start
        double lags = std::ceil(sounding / train.interval) - 1.0;
        if (lags > kMostLags) lags = kMostLags;
        const double perLag = train.interval == std::floor(train.interval) ? 1.0 : 2.0;  // whole frames apart or not
        if (sounding <= kMostFrames && sounding * lags * perLag <= kMostTerms) {
            lastFactor =
                framewise(train, wave1, windowing, wave2, static_cast<int32_t>(sounding), static_cast<int32_t>(lags));
        } else {
            lastFactor = onGrids(train, windowing, static_cast<int32_t>(lags));
        }
        valid = true;
    }
    if (!(lastFactor < 1.0)) return lastFactor;
    // held at 1 until the longest grain has sounded through, then let down by half every grain
    // length, so that neighbouring grains' levels stay close enough to cancel as the sum says
    const double steady = static_cast<double>(now - changedAt) - sounding;
    if (steady < 0.0) return 1.0;
    const double least = std::exp2(-steady / sounding);
    return lastFactor > least ? lastFactor : least;
}

// The mean grain frame by frame, as the voice renders it: Σ_k R(k p) over the frames where two
// grains k intervals apart both sound, each frame's value weighted by the expected cosine of its
// phase deviation (for sines the expected product of two deviated grains exactly).
double PulsaretCoherence::framewise(const PulsaretTrain& train, const BufferView& wave1, const BufferView& windowing,
                                    const BufferView& wave2, int32_t frames, int32_t lags) {
    const double m = train.morph;
    const double m2 = train.morphSquare;
    const double d = train.frames;
    const bool deviates = train.incrementSpread != 0.0 || train.glissonSpread != 0.0;
    double energy = 0.0;
    for (int32_t t = 0; t < frames; ++t) {
        const double a = static_cast<double>(t);
        // the phase after t increments of (glisson × progress + 1) × increment
        double phase = train.increment * (a + train.glisson * a * (a - 1.0) / (2.0 * d));
        phase -= std::floor(phase);
        const double w1 = readInterpolated(wave1, phase);
        const double w2 = readInterpolated(wave2, phase);
        // each grain with its own length (drawn apart, so that two grains' product has the mean
        // window's) and its own morph: the means of the squares, and the mean window and wave
        double e = 0.0;
        double e2 = 0.0;
        if (train.lengthSpread == 0.0) {
            e = windowAt(train, windowing, a / d);
            e2 = e * e;
        } else {
            for (int32_t j = 0; j < kLengthDraws; ++j) {
                const double length = d * (1.0 + train.lengthSpread * ((2.0 * j + 1.0) / kLengthDraws - 1.0));
                if (!(a < length)) continue;
                const double value = windowAt(train, windowing, a / length);
                e += value;
                e2 += value * value;
            }
            e /= kLengthDraws;
            e2 /= kLengthDraws;
        }
        energy += e2 * ((1.0 - 2.0 * m + m2) * w1 * w1 + 2.0 * (m - m2) * w1 * w2 + m2 * w2 * w2);
        shaped[t] = e * ((1.0 - m) * w1 + m * w2) * (deviates ? deviationAt(train, a) : 1.0);
    }
    if (!(energy > 0.0)) return 1.0;
    // the autocorrelation of the mean grain at a lag of whole frames
    const auto at = [&](int32_t lag) {
        double sum = 0.0;
        for (int32_t t = lag; t < frames; ++t) sum += shaped[t] * shaped[t - lag];
        return sum;
    };
    // Random intervals: the lag of k intervals deviates by the sum of k deviations, which
    // multiplies the term by the k-th power of one interval's expected cosine (that of an even
    // spread of its width); the terms of the mean lags k × interval, between whole frames linear,
    // and those powers both form positive-definite sequences, so that C stays a mean power, never
    // below 0.
    const double perInterval = sinc(kPi * train.increment * train.intervalWidth);
    double cross = 0.0;
    double lagFactor = 1.0;
    for (int32_t k = 1; k <= lags; ++k) {
        lagFactor *= perInterval;
        const double lag = static_cast<double>(k) * train.interval;
        const double whole = std::floor(lag);
        if (whole >= frames) break;
        const int32_t below = static_cast<int32_t>(whole);
        double sum = at(below);
        if (lag > whole) sum = sum + (lag - whole) * (at(below + 1) - sum);
        cross += lagFactor * sum;
    }
    return 1.0 + 2.0 * cross / energy;
}

// Long grains on the grids: R(τ) ≈ Σ e(x) e(x - τ/d) S(Φ(x) - Φ(x - τ/d)) with S the mean-morph
// wave's circular autocorrelation relative to a grain's expected power (the products of the wave
// with itself at the sum of the two phases average out over a grain of many periods).
double PulsaretCoherence::onGrids(const PulsaretTrain& train, const BufferView& windowing, int32_t lagCount) {
    const double m = train.morph;
    const double m2 = train.morphSquare;
    double p11 = 0.0, p12 = 0.0, p22 = 0.0;
    for (int32_t n = 0; n < kWavePoints; ++n) {
        p11 += wave1Points[n] * wave1Points[n];
        p12 += wave1Points[n] * wave2Points[n];
        p22 += wave2Points[n] * wave2Points[n];
    }
    const double power = ((1.0 - 2.0 * m + m2) * p11 + 2.0 * (m - m2) * p12 + m2 * p22) / kWavePoints;
    if (!(power > 0.0)) return 1.0;
    double mean[kWavePoints];
    for (int32_t n = 0; n < kWavePoints; ++n) mean[n] = (1.0 - m) * wave1Points[n] + m * wave2Points[n];
    for (int32_t j = 0; j < kWavePoints; ++j) {
        double sum = 0.0;
        for (int32_t n = 0; n < kWavePoints; ++n) sum += mean[n] * mean[(n + j) % kWavePoints];
        correlation[j] = sum / (kWavePoints * power);
    }
    correlation[kWavePoints] = correlation[0];

    // the mean window over the lengths' draws, and its mean square, over the nominal length (the
    // longer grains' tails left out)
    double energy = 0.0;
    for (int32_t i = 0; i < kEnvelopePoints; ++i) {
        const double x = (static_cast<double>(i) + 0.5) / kEnvelopePoints;
        double e = envelope[i];
        double e2 = e * e;
        if (train.lengthSpread != 0.0) {
            e = 0.0;
            e2 = 0.0;
            for (int32_t j = 0; j < kLengthDraws; ++j) {
                const double stretch = 1.0 + train.lengthSpread * ((2.0 * j + 1.0) / kLengthDraws - 1.0);
                if (!(x < stretch)) continue;
                const double value = windowAt(train, windowing, x / stretch);
                e += value;
                e2 += value * value;
            }
            e /= kLengthDraws;
            e2 /= kLengthDraws;
        }
        envelopeMean[i] = e;
        envelopeSquare[i] = e2;
        energy += e2;
    }
    if (!(energy > 0.0)) return 1.0;

    const double d = train.frames;
    const double f = train.increment;
    for (int32_t i = 0; i < kEnvelopePoints; ++i) {
        deviation[i] = deviationAt(train, d * (static_cast<double>(i) + 0.5) / kEnvelopePoints);
    }
    const double perInterval = sinc(kPi * f * train.intervalWidth);
    const double want = static_cast<double>(lagCount) * kEnvelopePoints / kMostTerms;
    const int32_t stride = want > 1.0 ? static_cast<int32_t>(std::ceil(want)) : 1;

    double cross = 0.0;
    double lagFactor = 1.0;
    for (int32_t k = 1; k <= lagCount; ++k) {
        lagFactor *= perInterval;
        const double lag = static_cast<double>(k) * train.interval;
        const double shift = lag / d;  // in the grain's progress
        double from = std::ceil(shift * kEnvelopePoints - 0.5);
        if (from < 0.0) from = 0.0;
        double term = 0.0;
        for (int32_t i = static_cast<int32_t>(from); i < kEnvelopePoints; i += stride) {
            const double x = (static_cast<double>(i) + 0.5) / kEnvelopePoints;
            const double y = x - shift;  // the later grain's progress
            // the phase the earlier grain leads by, in cycles
            const double cycles = f * lag * (1.0 + train.glisson * (x + y) * 0.5);
            const double within = (cycles - std::floor(cycles)) * kWavePoints;
            int32_t j = static_cast<int32_t>(within);
            if (j >= kWavePoints) j = kWavePoints - 1;
            if (j < 0) j = 0;
            const double s = correlation[j] + (within - static_cast<double>(j)) * (correlation[j + 1] - correlation[j]);
            term += envelopeMean[i] * between(envelopeMean, kEnvelopePoints, y, envelopeStart) * s * deviation[i] *
                    between(deviation, kEnvelopePoints, y, 1.0);
        }
        cross += lagFactor * term * static_cast<double>(stride);
    }
    return 1.0 + 2.0 * cross / energy;
}

double zonPulsaret::coherence(const Stream& stream) {
    const double rate = sampleRate.load(std::memory_order_relaxed);
    const double start = cps.load(std::memory_order_relaxed) / rate;
    const double octaves = std::fabs(rndCps.load(std::memory_order_relaxed));
    const double low = start * std::pow(2.0, -octaves);
    const double high = start * std::pow(2.0, octaves);

    PulsaretTrain train;
    train.frames = stream.frames > 0.0 ? stream.frames : stream.cycles / std::fabs(start);
    train.interval = stream.interval;
    train.intervalWidth = stream.intervalWidth;
    train.increment = 0.5 * (low + high);
    train.incrementSpread = 0.5 * std::fabs(high - low);
    // a downward glide is halved, as initGrain does
    const double g0 = glisson.load(std::memory_order_relaxed);
    const double g1 = g0 + rndGlisson.load(std::memory_order_relaxed);
    const double glideFrom = g0 < 0.0 ? g0 * 0.5 : g0;
    const double glideTo = g1 < 0.0 ? g1 * 0.5 : g1;
    train.glisson = 0.5 * (glideFrom + glideTo);
    train.glissonSpread = 0.5 * std::fabs(glideTo - glideFrom);
    train.attack = attack.load(std::memory_order_relaxed);
    train.decay = decay.load(std::memory_order_relaxed);
    // the morph's mean and mean square over its draw (reflected at 1 and held to 0 .. 1 as
    // initGrain does), from 16 evenly spaced draws
    const double m0 = morph.load(std::memory_order_relaxed);
    const double spread = rndMorph.load(std::memory_order_relaxed);
    constexpr int32_t kDraws = 16;
    double sum = 0.0, square = 0.0;
    for (int32_t k = 0; k < kDraws; ++k) {
        double m = m0 + (static_cast<double>(k) + 0.5) / kDraws * spread;
        if (m > 1.0) m = 1.0 - (m - 1.0);
        if (!(m >= 0.0)) m = 0.0;
        if (m > 1.0) m = 1.0;
        sum += m;
        square += m * m;
    }
    train.morph = sum / kDraws;
    train.morphSquare = square / kDraws;
    train.lengthSpread = stream.lengthSpread;
    train.rate = stream.rate;
    return coherenceOf.factor(train, wave1, windowing, wave2, stream.now);
}

}  // namespace zon
