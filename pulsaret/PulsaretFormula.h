// The pulsar voice's formulas, each written once over the value type: a double (one sample of one
// grain), a Pair (two samples of one grain) or the lanes of a group (one sample of four or eight
// grains), for the one template of the voice (PulsaretVoice.h) that serves the single frame and
// the lanes.
#pragma once

#include "simd/Lanes.h"
#include "simd/TableReads.h"

namespace zon {
namespace {
namespace pulsaret {

// The phase increment at a progress of the grain's life: the frequency glides linearly by the
// factor glisson + 1 over the grain.
template <class V>
V incrementAt(V glisson, V increment, V progress) {
    return (glisson * progress + V(1.0)) * increment;
}
// ... at the end of the grain's life (progress 1).
template <class V>
V endIncrement(V glisson, V increment) {
    return (glisson + V(1.0)) * increment;
}
// Whether an increment moves the phase: a frequency above the output rate holds it; negative
// increments always apply.
template <class V>
auto advances(V increment) {
    return notAbove(increment, V(1.0));
}

// The window's first half spans the attack, its midpoint holds through the sustain and its
// second half spans the decay: which part a progress lies in,
template <class V>
auto inAttack(V attack, V progress) {
    return attack > progress;
}
template <class V>
auto beforeDecay(V holdEnd, V progress) {  // attack + sustain
    return holdEnd > progress;
}
// and where the window is read in the attack and in the decay (scale: 0.5 / attack or decay).
template <class V>
V attackPosition(V attackScale, V progress) {
    return attackScale * progress;
}
template <class V>
V decayPosition(V decayScale, V progress) {
    return V(1.0) - (V(1.0) - progress) * decayScale;
}
// The two waves mixed (keep: 1 - morph).
template <class V>
V mix(V wave1, V wave2, V keep, V morph) {
    return wave1 * keep + wave2 * morph;
}

}  // namespace pulsaret
}  // namespace
}  // namespace zon
