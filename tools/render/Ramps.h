// Ramps: one score line that moves a message's number from one value to another, expanded into
// the messages a score would otherwise spell out line by line.
//
//   TIME ramp NAME SELECTOR FROM TO SECONDS [STEP]      equal steps
//   TIME expramp NAME SELECTOR FROM TO SECONDS [STEP]   equal ratios (rates, frequencies)
//
// Without STEP a message goes out at TIME with FROM, at the start of every signal vector after it
// while the ramp lasts, and at TIME + SECONDS with TO. With STEP the messages are SECONDS / STEP
// (rounded to a whole count) equal steps apart, from TIME to TIME + SECONDS. Each message is what
// a hand-written line would say: its time in microseconds, its value in thousandths, written out
// as decimal text and read back (so a whole value is an integer, as `2` is in a score).
#pragma once

#include "Score.h"

namespace zonrender {

// The most messages one ramp may send.
constexpr long long kMaxRampMessages = 1000000;

// Replaces every ramp of the score by its messages for that rate and vector size, in delivery
// order; throws Failure (bad input) naming the line of a ramp that would send too many.
void expandRamps(Score& score, long rate, long vector);

// A number as a score line would write it with `decimals` decimals: trailing zeros dropped, -0
// written as 0.
std::string decimalText(double v, int decimals);

}  // namespace zonrender
