// The tables a score can generate by name: waveforms and windows.
#pragma once

#include "Score.h"

#include <functional>
#include <string>
#include <vector>

namespace zonrender {

// Largest frame count of the shapes summed from harmonics, whose cost grows with its square.
constexpr long kMaxHarmonicFrames = 1L << 15;

// A generated table: `buffer NAME SHAPE FRAMES [PARAMETERS...]` in a score. Frame k of a table
// of n frames is the shape at x = k / n: a waveform is one cycle, a window runs from its start
// to (not quite) its end, as a periodic table does.
struct TableParameter {
    const char* name;
    double low, high;
    double fallback;  // the value when the parameter is left out
    bool integer;
};

struct TableShape {
    const char* name;
    std::vector<TableParameter> parameters;  // optional, in order
    const char* description;
    std::function<std::vector<float>(long frames, const std::vector<double>& parameters)> make;
    long maxFrames = kMaxTableFrames;
    // A fault of the parameters taken together, or "".
    std::function<std::string(const std::vector<double>& parameters)> refuse = nullptr;
};

const std::vector<TableShape>& tableShapes();
const TableShape* findTableShape(const std::string& name);
std::string tableShapeNames();  // "sine, saw, ..."

}  // namespace zonrender
