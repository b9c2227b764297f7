// zon-render --to-pd DIR: a checked score turned into a Pd patch that plays it with the Pd
// externals, writing what they send out as DIR/zon-pd.wav.
//
// DIR receives:
//   score.pd         the patch: a subpatch per instance and per array, a qlist that delivers
//                    the events, the sum of the instances into two arrays and the speakers;
//   score.qlist      the events, each on the 64-sample block zon-render delivers it before;
//   tables/          every buffer's contents as a mono 32-bit float WAV file (channel 0, the
//                    one the objects read), loaded into its array with soundfiler;
//   score-as-pd.txt  the score as Pd hears it: the same events, every number as the 32-bit
//                    float Pd holds, every buffer read from the WAV file Pd reads; rendered by
//                    zon-render it is what the patch must sound like, sample for sample.
//
// Opened in Pd (`pd -open DIR/score.pd`), the patch turns DSP on, plays the score and writes
// DIR/zon-pd.wav when done; sent "zon-quit 1" first (`-send "zon-quit 1"`) it then quits.
#pragma once

#include "Render.h"
#include "Score.h"

#include <string>

namespace zonrender {

// Block size of Pd's main patch; the score must be rendered with this vector size.
constexpr long kPdBlock = 64;

// Writes the patch for a checked score (ramps expanded) rendered with `settings`; throws Failure
// (bad input) for what Pd cannot carry (numbers that are not finite, names with blanks or Pd's
// special characters), (input/output) when a file cannot be written.
void writePdPatch(const Score& score, const RenderSettings& settings, const std::string& folder);

}  // namespace zonrender
