// One grain's state, held by value in the engine's pool.
#pragma once

#include <cstdint>

namespace zon {

struct Grain {
    double phase = 0.0;         // read position 0..1 in the voice's table
    double progress = 0.0;      // position 0..1 in the grain's life
    double increment = 0.0;     // phase advance per output frame
    double progressStep = 1.0;  // progress advance per output frame
    double amplitude = 0.0;
    double gainLeft = 0.0;
    double gainRight = 0.0;
    // Pulsaret voice only. They live here rather than in a record of the voice's own so that
    // the pool stays one array of one type, allocated once by the engine when the object is
    // made: the engine copies, starts and retires grains without knowing the voice, and the
    // sample voice leaves these fields unused (a few bytes per grain of a 64-grain pool).
    double glisson = 0.0;
    double morph = 0.0;
    double attack = 0.25;
    double decay = 0.25;
    double sustain = 0.5;
    // frame of the current block at which the grain begins; consumed by the block that set it
    int32_t startOffset = 0;
};

}  // namespace zon
