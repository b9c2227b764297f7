// The built-in demo: about half a minute that shows what each object is for. A pulsar voice
// first plays a short phrase, rendered to memory. The main score then takes a pulsar voice from
// rhythm to pitch, moves its formant, glides and morphs its pulses, and has a sample granulator
// play that phrase, stretch it, shift it, reverse it and scatter it.
#pragma once

#include "HostLink.h"
#include "Render.h"
#include "Score.h"

#include <cstdint>

namespace zonrender {

// The seed the demo is rendered with unless another is given.
constexpr int32_t kDemoSeed = 20261216;

// Renders the phrase with the rate, vector size and seed of `settings` and returns the checked
// main score, whose buffer "phrase" holds it.
Score demoScore(const RenderSettings& settings, HostLink& host);

// The score texts, for reading and for tests.
std::string demoPhraseText();
std::string demoMainText();

}  // namespace zonrender
