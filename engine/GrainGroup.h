// Grains rendered side by side, one in each lane of a Wide (four lanes, or eight in a source
// compiled for AVX-512).
//
// A grain on its own is bound by the latency of its running sums (progress and phase, one addition
// a sample each). Several grains' sums side by side keep each chain exactly as it is, in its own
// lane, and fill the time one chain waits for its last addition with the work of the others. Every
// lane takes the guarded step of renderFrame (RenderFrame.h), operation for operation, with
// selects where the step branches; the samples of each grain are then added into the outputs in
// the order of the group, so every output sample is the same sum, in the same order, as rendering
// the grains one after the other gives.
//
// A group holds only grains that start at the block's first frame and do not end within it, so
// that no lane needs an end test or a start offset (the engine renders the others on their own).
//
// The voice (its template instantiated over Wide, see VoiceFormula.h) supplies: startIncrement()
// and endIncrement() (as renderFrame's voices do), incrementAt(progress), advanced(phase,
// increment) (the phase plus the increment where the voice allows the advance, else the phase as
// it was), and the two factors of the voice's value, window(progress) × wave(phase), each lane as
// the voice's scalar formula gives it. It also tells what it reads where, and this driver decides
// how to schedule those reads for the lane layer it is built for (see simd/LaneSchedule.h):
// - the window: the table `windowing`, read where `shape.position(progress)` says, except where
//   the shape holds (Shape::kHolds, shape.holds(progress)) the voice's `heldWindow`; shape.ofLane(j)
//   is the shape of lane j's grain alone, for reading one grain's window at several progresses;
// - the wave: waveFrom<Wide>(at), the voice's wave from the reads `at` makes of its tables;
//   wavePlaceable() where one index, that of waveIndexTable() at the phase, serves every one of
//   those reads (so that they may be placed ahead of time); kCloseWaveReads where the wave is one
//   read of waveIndexTable() and a grain's reads of consecutive frames lie close together.
//
// Included by the voices' sources, among them ones compiled for AVX2 and AVX-512 (see zon.cmake):
// like Lanes.h, everything here is in an anonymous namespace.
#pragma once

#include "Grain.h"
#include "simd/LaneSchedule.h"
#include "simd/Lanes.h"
#include "simd/Table.h"  // ZON_OUT_OF_LINE
#include "RenderFrame.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace zon {
namespace {

// Frames rendered into the group's own buffer before they are added into the outputs.
constexpr int32_t kGroupChunk = 64;
// How many frames ahead of its reads a chunk's wave reads are placed.
constexpr int32_t kPlaceAhead = 16;

// The phase after the guarded step's wrap, each lane as renderFrame wraps it: a phase of at
// least 1 loses 1, one below 0 gains 1, and one still outside [0, 1) is reduced with floor (or
// set to 0 where even that fails), which only a huge or non-finite phase needs.
inline Wide wrapPhase(Wide phase) {
    const Wide wrapped = wrapOnce(phase);
    if (((wrapped >= Wide(0.0)) & (wrapped < Wide(1.0))).all()) return wrapped;
    alignas(64) double lanes[kWideLanes];
    wrapped.store(lanes);
    for (double& p : lanes) p = wrapStray(p);
    return Wide::load(lanes);
}

// The same wrap for a phase known to lie in [-1/16, 1 + 1/16): a phase inside [0, 1) plus an
// increment smaller than kFastIncrementLimit. Losing 1 then lands exactly in [0, 1/16]; gaining 1
// lands in [15/16, 1], where only a phase that rounds up to 1 fails the range test, and floor
// takes that to 0. No lane ever leaves [0, 1), so the result needs no test.
inline Wide wrapBoundedPhase(Wide phase) {
    const Wide wrapped = wrapOnce(phase);
    return select(wrapped >= Wide(1.0), Wide(0.0), wrapped);
}

// The wrap of a bounded phase whose increments are all above 0: only the first test of
// wrapBoundedPhase can hold. A shorter chain from one phase to the next: on the sample granulation
// benchmark with eight lanes, about 7 % less time than wrapBoundedPhase. (The phase plus such an
// increment lies in [0, 1 + 1/16) and is never -0, as lessOneFromOne needs.)
inline Wide wrapRisingPhase(Wide phase) { return lessOneFromOne(phase); }

// Whether every lane's guarded step may take the bounded form: a phase inside [0, 1), a progress
// inside [0, 1) and a finite step that is not negative (so that the progress stays inside [0, 1)
// through a block in which the grain does not end), and increments smaller than
// kFastIncrementLimit, which every voice allows. Over such a progress the increments lie between
// the grain's start and end values (rounding is monotonic), so the phase stays inside [0, 1) at
// every step and wrapBoundedPhase wraps it as wrapPhase would. Rising: the bounded form where
// both of those values, and so every increment, are above 0 (wrapRisingPhase).
enum class Steps { Guarded, Bounded, Rising };

template <class Lanes>
Steps stepsFor(const Lanes& voice, Wide phase, Wide progress, Wide progressStep) {
    const Wide limit(kFastIncrementLimit);
    const Wide negativeLimit(-kFastIncrementLimit);
    const Wide start = voice.startIncrement();
    const Wide end = voice.endIncrement();
    // NaN fails every one of these comparisons
    const WideMask ok = (start < limit) & (negativeLimit < start) & (end < limit) & (negativeLimit < end) &
                        (phase >= Wide(0.0)) & (phase < Wide(1.0)) & (progress < Wide(1.0)) & (progress >= Wide(0.0)) &
                        (progressStep >= Wide(0.0)) & (progressStep < Wide(1.0));
    if (!ok.all()) return Steps::Guarded;
    return ((start > Wide(0.0)) & (end > Wide(0.0))).all() ? Steps::Rising : Steps::Bounded;
}

// Every field of up to kWideLanes grains as lanes; missing grains repeat the first, whose lanes
// are computed and never used.
struct GrainLanes {
    Wide phase, progress, increment, progressStep, amplitude, gainLeft, gainRight, glisson;
    Wide morph, attack, decay, sustain;

    // (G: Grain, a parameter so that the schedule's shuffles are looked up only where it has them)
    template <class G>
    GrainLanes(G* const* grains, int32_t count) {
        using Schedule = ScheduleOf<G>;
        const G* g[kWideLanes];
        for (int32_t j = 0; j < kWideLanes; ++j) g[j] = grains[j < count ? j : 0];
        if constexpr (Schedule::kRecordsAsRows) {
            // The grains' records turned into lanes eight fields at a time: the first eight fields
            // and the four after them, which lie side by side in each record.
            static_assert(offsetof(Grain, glisson) - offsetof(Grain, phase) == 7 * sizeof(double) &&
                              offsetof(Grain, morph) - offsetof(Grain, phase) == 8 * sizeof(double) &&
                              offsetof(Grain, sustain) - offsetof(Grain, morph) == 3 * sizeof(double),
                          "the fields read together lie side by side");
            static_assert(!Schedule::kRecordsAsRows || kWideLanes == 8, "a record a lane");
            const double* records[8];
            Wide lanes[8];
            for (int j = 0; j < 8; ++j) records[j] = &g[j]->phase;
            Schedule::lanesOfRecords(records, lanes);
            phase = lanes[0], progress = lanes[1], increment = lanes[2], progressStep = lanes[3];
            amplitude = lanes[4], gainLeft = lanes[5], gainRight = lanes[6], glisson = lanes[7];
            for (int j = 0; j < 8; ++j) records[j] = &g[j]->morph;
            Schedule::lanesOfFours(records, lanes);
            morph = lanes[0], attack = lanes[1], decay = lanes[2], sustain = lanes[3];
        } else {
            const auto field = [&g](double Grain::*f) {
                alignas(64) double lanes[kWideLanes];
                for (int32_t j = 0; j < kWideLanes; ++j) lanes[j] = g[j]->*f;
                return Wide::load(lanes);
            };
            phase = field(&Grain::phase), progress = field(&Grain::progress), increment = field(&Grain::increment);
            progressStep = field(&Grain::progressStep), amplitude = field(&Grain::amplitude);
            gainLeft = field(&Grain::gainLeft), gainRight = field(&Grain::gainRight);
            glisson = field(&Grain::glisson), morph = field(&Grain::morph), attack = field(&Grain::attack);
            decay = field(&Grain::decay), sustain = field(&Grain::sustain);
        }
    }
};

// Adds the group's scaled values of one chunk into both outputs: at each frame, lane 0 first, each
// lane's value times its gain plus what the output holds, as renderFrame adds one grain's sample.
// `scaled` holds kWideLanes values a frame. (T: any type, so that the schedule's shuffles are
// looked up only where it has them.)
template <class T = void>
void addLanes(const double* scaled, const double* gainLeft, const double* gainRight, double* outLeft, double* outRight,
              int32_t frames, int32_t count) {
    using Schedule = ScheduleOf<T>;
    int32_t k = 0;
    if constexpr (Schedule::kFourFrameColumns) {
        // Four frames at a time: the four frames' lanes turned into each lane's four frames, which
        // are then added into the outputs one lane after the other. (With eight lanes, addColumns
        // adds whole blocks of eight frames and leaves only fewer to this.)
        static_assert(!Schedule::kFourFrameColumns || kWideLanes == 4, "four lanes a frame");
        for (; k + 4 <= frames; k += 4) {
            Quad lane[4];
            Schedule::lanesOfFourFrames(scaled + k * kWideLanes, lane);
            Quad left = Quad::load(outLeft + k);
            Quad right = Quad::load(outRight + k);
            for (int32_t j = 0; j < count; ++j) {
                left = addedInto(lane[j], Quad(gainLeft[j]), left);
                right = addedInto(lane[j], Quad(gainRight[j]), right);
            }
            left.store(outLeft + k);
            right.store(outRight + k);
        }
    }
    for (; k < frames; ++k) {
        const double* p = scaled + k * kWideLanes;
        double left = outLeft[k];
        double right = outRight[k];
        for (int32_t j = 0; j < count; ++j) {
            left = addedInto(p[j], gainLeft[j], left);
            right = addedInto(p[j], gainRight[j], right);
        }
        outLeft[k] = left;
        outRight[k] = right;
    }
}

// The lanes' running state through one render call.
struct GroupRun {
    Wide phase;
    Wide progress;
    Wide progressStep;
    Wide amplitude;
    alignas(64) double amplitudes[kWideLanes];
    alignas(64) double gainLeft[kWideLanes];
    alignas(64) double gainRight[kWideLanes];
};

// A voice's wave reads made from indices and fractions placed ahead of time (one index serves
// every table the voice reads its wave from: see wavePlaceable).
template <class Read>
struct PlacedReads {
    const int32_t* index;
    const double* frac;
    Wide read(const Table& table) const { return Read::readPlaced(table, index, frac); }
    void readPair(const Table& a, const Table& b, Wide& valueA, Wide& valueB) const {
        valueA = read(a);
        valueB = read(b);
    }
};

// What a chunk's rows keep of each frame's progress: for a window that never holds, the window's
// position, worked out a row at a time with the shape of each lane's grain (in the steps' loop,
// whose additions leave time for it: on the pulsar cloud benchmark with eight lanes, 2 % less
// time than working it out for each lane's frames together, 4 % on its morphing form); else the
// progress itself, from which addColumns works out both where the window is read and where it
// holds.
template <class Voice>
Wide windowRow(const Voice& voice, Wide progress) {
    if constexpr (Voice::Shape::kHolds) {
        return progress;
    } else {
        return voice.shape.position(progress);
    }
}
// The window at the frames of such a row.
template <class Voice>
Wide windowOfRow(const Voice& voice, Wide row) {
    if constexpr (Voice::Shape::kHolds) {
        return voice.window(row);
    } else {
        return Voice::Read::read(voice.windowing, row);
    }
}

// Adds frames `from` .. frames-1 of a chunk into both outputs a row at a time, as addColumns adds
// the others (a chunk of fewer than eight frames, or the few past its last eight).
template <class Voice>
ZON_OUT_OF_LINE void addRows(const Voice& voice, const GroupRun& run, const double* progresses, const double* waves,
                             double* outLeft, double* outRight, int32_t from, int32_t frames, int32_t count) {
    alignas(64) double scaled[kGroupChunk * kWideLanes];
    for (int32_t f = from; f < frames; ++f) {
        Wide wave = Wide::load(waves + f * kWideLanes);
        if constexpr (Voice::kCloseWaveReads) wave = voice.wave(wave);  // the rows hold phases
        const Wide value = windowOfRow(voice, Wide::load(progresses + f * kWideLanes)) * wave;
        (value * run.amplitude).store(scaled + (f - from) * kWideLanes);
    }
    addLanes(scaled, run.gainLeft, run.gainRight, outLeft + from, outRight + from, frames - from, count);
}

// Adds one chunk into both outputs from the lanes' progress (or window positions: see windowRow)
// and wave values (or, for a voice with kCloseWaveReads, their phases), frame by frame in rows of
// kWideLanes: as addLanes adds their
// values, which are the window at the progress times the wave value. Eight frames at a time, the
// rows are turned into each lane's eight frames, and the window (and the wave, with
// kCloseWaveReads) is read for those eight frames of all eight lanes together (see
// Read::readRuns), each lane's window where the shape of its own grain says; the frames
// left over are read a row at a time.
template <class Voice>
void addColumns(const Voice& voice, const GroupRun& run, const double* progresses, const double* waves, double* outLeft,
                double* outRight, int32_t frames, int32_t count) {
    using Read = typename Voice::Read;
    using Schedule = ScheduleOf<Voice>;
    constexpr bool runs = Voice::kCloseWaveReads;
    constexpr bool holding = Voice::Shape::kHolds;
    // a value of the call, not a field behind the reference that every store to the outputs may
    // have changed
    Wide held(0.0);
    if constexpr (holding) held = voice.heldWindow;
    int32_t k = 0;
    for (; k + 8 <= frames; k += 8) {
        Wide progress[8];
        Wide wave[8];
        Schedule::lanesOfFrames(progresses + k * kWideLanes, progress);
        Schedule::lanesOfFrames(waves + k * kWideLanes, wave);
        if constexpr (runs) {
            const Wide phase[8] = {wave[0], wave[1], wave[2], wave[3], wave[4], wave[5], wave[6], wave[7]};
            Read::readRuns(voice.waveIndexTable(), phase, wave);
        }
        Wide window[8];
        WideMask holds[8];
        Wide position[8];
        for (int32_t j = 0; j < 8; ++j) {
            if constexpr (holding) {
                const auto shape = voice.shape.ofLane(j);  // lane j's grain's window shape alone
                position[j] = shape.position(progress[j]);
                holds[j] = shape.holds(progress[j]);
            } else {
                position[j] = progress[j];  // the rows hold the window's positions (windowRow)
            }
        }
        Read::readRuns(voice.windowing, position, window);
        Wide left = Wide::load(outLeft + k);
        Wide right = Wide::load(outRight + k);
        for (int32_t j = 0; j < count; ++j) {
            Wide w = window[j];
            if constexpr (holding) w = select(holds[j], held, w);
            const Wide scaled = w * wave[j] * Wide(run.amplitudes[j]);
            left = addedInto(scaled, Wide(run.gainLeft[j]), left);
            right = addedInto(scaled, Wide(run.gainRight[j]), right);
        }
        left.store(outLeft + k);
        right.store(outRight + k);
    }
    if (k < frames) addRows(voice, run, progresses, waves, outLeft, outRight, k, frames, count);
}

// Renders the group's frames, every step in the given form (see stepsFor).
template <Steps Form, class Lanes>
ZON_FRAME_INLINE void renderSteps(const Lanes& voice, GroupRun& run, int32_t count, double* outLeft, double* outRight,
                                  int32_t frames) {
    Wide phase = run.phase;
    Wide progress = run.progress;
    const Wide progressStep = run.progressStep;
    // Rising phases far enough below 1 need no wrap for a whole chunk: the step is then a single
    // addition, the shortest chain from one phase to the next (on the sample granulation
    // benchmark with eight lanes, 18 % less time; a pulsaret's phase wraps too often for it).
    bool wrapless = false;
    const Wide largest = Form == Steps::Rising ? maxLanes(voice.startIncrement(), voice.endIncrement()) : Wide(0.0);
    const auto staysBelowOne = [&](int32_t n) {
        if (Form != Steps::Rising) return false;
        // as fastRunLength bounds a run: each step moves the phase by at most the largest
        // increment plus kRoundingAllowance, and two steps of margin remain
        const Wide steps = stepsWithin(Wide(1.0) - phase, largest) - Wide(kMarginSteps);
        return (steps >= Wide(static_cast<double>(n))).all();
    };
    const auto step = [&] {
        progress = progress + progressStep;
        const Wide increment = voice.incrementAt(progress);
        if (Form == Steps::Rising && wrapless) {
            phase = phase + increment;
        } else if (Form == Steps::Rising) {
            phase = wrapRisingPhase(phase + increment);
        } else if (Form == Steps::Bounded) {
            phase = wrapBoundedPhase(phase + increment);
        } else {
            phase = wrapPhase(voice.advanced(phase, increment));
        }
    };
    using Schedule = ScheduleOf<Lanes>;
    if constexpr (Schedule::kReadsInRuns) {
        using Read = typename Lanes::Read;
        alignas(64) double progresses[kGroupChunk * kWideLanes];
        alignas(64) double waves[kGroupChunk * kWideLanes];
        alignas(64) int32_t indices[kGroupChunk * kWideLanes];
        // a voice whose wave reads lie close together has them read in runs (see addColumns)
        const bool placed = Schedule::kPlacedReads && !Lanes::kCloseWaveReads && voice.wavePlaceable();
        for (int32_t start = 0; start < frames; start += kGroupChunk) {
            const int32_t n = frames - start < kGroupChunk ? frames - start : kGroupChunk;
            wrapless = staysBelowOne(n);
            if (placed) {
                // Each frame's wave reads are placed, and made kPlaceAhead frames later: the reads
                // then find their indices in memory, stored long before, and fill the time in which
                // each addition of the running sums waits for the one before (on the pulsar cloud,
                // 10 % less time than placing a whole chunk before reading it).
                const auto place = [&](int32_t k) {
                    step();
                    windowRow(voice, progress).store(progresses + k * kWideLanes);
                    Read::place(voice.waveIndexTable(), phase, indices + k * kWideLanes, waves + k * kWideLanes);
                };
                const auto read = [&](int32_t k) {
                    const PlacedReads<Read> at{indices + k * kWideLanes, waves + k * kWideLanes};
                    voice.template waveFrom<Wide>(at).store(waves + k * kWideLanes);
                };
                const int32_t lead = n < kPlaceAhead ? n : kPlaceAhead;
                for (int32_t k = 0; k < lead; ++k) place(k);
                for (int32_t k = lead; k < n; ++k) {
                    place(k);
                    read(k - lead);
                }
                for (int32_t k = n - lead; k < n; ++k) read(k);
            } else {
                for (int32_t k = 0; k < n; ++k) {
                    step();
                    windowRow(voice, progress).store(progresses + k * kWideLanes);
                    // with wave runs, the phases: their reads are made eight frames at a time
                    if constexpr (Lanes::kCloseWaveReads) {
                        phase.store(waves + k * kWideLanes);
                    } else {
                        voice.wave(phase).store(waves + k * kWideLanes);
                    }
                }
            }
            addColumns(voice, run, progresses, waves, outLeft + start, outRight + start, n, count);
        }
    } else {
        const Wide amplitude = run.amplitude;
        alignas(64) double scaled[kGroupChunk * kWideLanes];
        for (int32_t start = 0; start < frames; start += kGroupChunk) {
            const int32_t n = frames - start < kGroupChunk ? frames - start : kGroupChunk;
            wrapless = staysBelowOne(n);
            for (int32_t k = 0; k < n; ++k) {
                step();
                (voice.window(progress) * voice.wave(phase) * amplitude).store(scaled + k * kWideLanes);
            }
            addLanes(scaled, run.gainLeft, run.gainRight, outLeft + start, outRight + start, n, count);
        }
    }
    run.phase = phase;
    run.progress = progress;
}

// Renders `count` (1 to kWideLanes) grains, none of which ends within `frames`, into the blocks,
// adding to what is there as renderFrame would one grain after the other, in their order.
template <class Lanes>
void renderGroup(const Lanes& voice, const GrainLanes& lanes, Grain* const* grains, int32_t count, double* outLeft,
                 double* outRight, int32_t frames) {
    GroupRun run;
    run.phase = lanes.phase;
    run.progress = lanes.progress;
    run.progressStep = lanes.progressStep;
    run.amplitude = lanes.amplitude;
    run.amplitude.store(run.amplitudes);
    lanes.gainLeft.store(run.gainLeft);
    lanes.gainRight.store(run.gainRight);

    switch (stepsFor(voice, run.phase, run.progress, run.progressStep)) {
        case Steps::Rising:
            renderSteps<Steps::Rising>(voice, run, count, outLeft, outRight, frames);
            break;
        case Steps::Bounded:
            renderSteps<Steps::Bounded>(voice, run, count, outLeft, outRight, frames);
            break;
        case Steps::Guarded:
            renderSteps<Steps::Guarded>(voice, run, count, outLeft, outRight, frames);
            break;
    }

    alignas(64) double phases[kWideLanes];
    alignas(64) double progresses[kWideLanes];
    run.phase.store(phases);
    run.progress.store(progresses);
    for (int32_t j = 0; j < count; ++j) {
        grains[j]->phase = phases[j];
        grains[j]->progress = progresses[j];
    }
}

}  // namespace
}  // namespace zon
