// The built-in demo: about 20 seconds that show both objects. A pulsar voice first plays a
// short phrase, rendered to memory; the main score then has a pulsar voice with glisson, morph
// and random frequency, and a sample granulator that reads that phrase transposed and reversed.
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
Score demoScore(const RenderSettings &settings, HostLink &host);

// The score texts, for reading and for tests.
std::string demoPhraseText();
std::string demoMainText();

}  // namespace zonrender
