// How a train of pulsarets adds up, for the level rule of setNormalize.
//
// A train of identical grains g (d frames long) emitted every p frames has the mean power
// (1/p) × Σ_k R_g(k p), R_g being g's autocorrelation: the power of uncorrelated grains (the k = 0
// term) times the coherence factor C = Σ_k R_g(k p) / R_g(0). The engine divides each grain's level
// by sqrt(overlap) and glides a gain on the voice's output to 1 / sqrt(C); this class estimates C
// from the voice's settings and tables.
//
// A pulsaret is a window e stretched over d frames times a wave w read at a phase Φ(a) (cycles,
// a frames into the grain), so that for a grain emitted τ frames after another one, while both
// sound, R(τ) ≈ Σ_a e(a) e(a - τ) S(Φ(a) - Φ(a - τ)), with S the wave's circular autocorrelation
// (the products of the wave with itself at twice its frequency average out over a grain of a few
// cycles). Random deviations make the grains differ; their expected cross terms are those of the
// mean settings times the expected cosine of each grain's own phase deviation (a sinc for a
// deviation spread evenly) and, for random intervals, of the lag's: the terms fall smoothly to 0
// and C to 1, the uncorrelated rule, as the deviations widen.
//
// Everything runs on the audio thread at a grain's start, within a fixed bound: the window and the
// waves are sampled on fixed grids (kEnvelopePoints, kWavePoints), and the sum is recomputed only
// when a setting changed or a sample read again (one in kCheckStride on each call) differs.
#pragma once

#include "BufferView.h"
#include "Realtime.h"

#include <cstdint>

namespace zon {

// What sets the coherence of a pulsaret train: the settings each grain is drawn around.
struct PulsaretTrain {
    double frames = 0.0;           // grain length
    double interval = 0.0;         // mean frames between emissions
    double intervalWidth = 0.0;    // full width of the intervals' range (0: every one is `interval`)
    double increment = 0.0;        // mean cycles per frame at the grain's start
    double incrementSpread = 0.0;  // half the width of the increments' range
    double glisson = 0.0;          // mean glide: the frequency ends (glisson + 1) times higher
    double glissonSpread = 0.0;    // half the width of the glides' range
    double attack = 0.0;           // proportions of the grain
    double decay = 0.0;
    double morph = 0.0;         // mean morph
    double morphSquare = 0.0;   // mean of the morph's square
    double lengthSpread = 0.0;  // half the width of the lengths' range, relative to `frames`
    // The nominal rate: not in the sum (`interval` is), but a ramp of the rate that leaves the
    // truncated interval as it was for a while is still a change.
    double rate = 0.0;

    bool operator==(const PulsaretTrain& o) const {
        return frames == o.frames && interval == o.interval && intervalWidth == o.intervalWidth &&
               increment == o.increment && incrementSpread == o.incrementSpread && glisson == o.glisson &&
               glissonSpread == o.glissonSpread && attack == o.attack && decay == o.decay && morph == o.morph &&
               morphSquare == o.morphSquare && lengthSpread == o.lengthSpread && rate == o.rate;
    }
};

class PulsaretCoherence {
public:
    static constexpr int32_t kEnvelopePoints = 256;  // samples of the window over the grain
    static constexpr int32_t kWavePoints = 128;      // samples of each wave over its cycle
    // Each call reads one in kCheckStride of those samples again to tell a changed table.
    static constexpr int32_t kCheckStride = 8;
    // Grains of at most kMostFrames frames whose frames times the earlier grains that overlap a
    // new one come to at most kMostTerms are summed frame by frame, as the voice renders them;
    // longer ones (many periods, where the wave's autocorrelation tells all) on the grids, with a
    // stride through the envelope's grid past kMostTerms (grid point, lag) pairs.
    static constexpr int32_t kMostFrames = 8192;
    static constexpr int32_t kMostTerms = 65536;
    // Most earlier grains summed against a new one: as many as the voice's pool holds.
    static constexpr int32_t kMostLags = 1024;

    // Lengths are drawn at kLengthDraws evenly spaced points of their range.
    static constexpr int32_t kLengthDraws = 8;

    // C for the train of a grain starting `now` frames into the stream (1 for a train whose
    // grains do not overlap, or where it cannot be told). Cancellation is fragile: it needs every
    // grain sounding to be drawn from the same settings and tables. So from a change of either
    // until the longest grain has sounded through (while a ramp moves a setting: all along), C is
    // held at 1 or above: no grain is then raised above the rule for uncorrelated grains. After
    // that C's floor halves once a grain length, so that neighbouring grains' levels stay close.
    double factor(const PulsaretTrain& train, const BufferView& wave1, const BufferView& windowing,
                  const BufferView& wave2, int64_t now) ZON_NONBLOCKING;

private:
    bool tablesSame(const PulsaretTrain& train, const BufferView& wave1, const BufferView& windowing,
                    const BufferView& wave2) ZON_NONBLOCKING;
    void sampleTables(const PulsaretTrain& train, const BufferView& wave1, const BufferView& windowing,
                      const BufferView& wave2) ZON_NONBLOCKING;
    double framewise(const PulsaretTrain& train, const BufferView& wave1, const BufferView& windowing,
                     const BufferView& wave2, int32_t frames, int32_t lags) ZON_NONBLOCKING;
    double onGrids(const PulsaretTrain& train, const BufferView& windowing, int32_t lags) ZON_NONBLOCKING;

    bool valid = false;
    PulsaretTrain last;
    double lastFactor = 1.0;
    int64_t changedAt = 0;  // `now` of the last change of the settings or the tables
    int32_t checkPart = 0;  // the samples tablesSame reads next
    // the window as the grain reads it, at the midpoints of kEnvelopePoints equal parts of the grain
    double envelope[kEnvelopePoints] = {};
    double envelopeStart = 0.0;  // and at the grain's start
    // each wave at kWavePoints equal steps of its cycle
    double wave1Points[kWavePoints] = {};
    double wave2Points[kWavePoints] = {};
    // scratch of onGrids: the mean-morph wave's circular autocorrelation at j / kWavePoints cycles
    // (one more point closing the cycle), and the expected cosine of a grain's phase deviation at
    // each grid point, both refilled for each estimate
    double correlation[kWavePoints + 1] = {};
    double deviation[kEnvelopePoints] = {};
    // the window's mean and mean square over the lengths' draws, on the envelope's grid
    double envelopeMean[kEnvelopePoints] = {};
    double envelopeSquare[kEnvelopePoints] = {};
    // scratch of framewise: the mean grain's value times the expected cosine of its phase
    // deviation, at each frame
    double shaped[kMostFrames] = {};
};

}  // namespace zon
