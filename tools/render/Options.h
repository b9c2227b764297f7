// The command line of zon-render.
#pragma once

#include <cstdint>
#include <string>

namespace zonrender {

enum class SampleFormat { S16, S24, F32, F64 };

struct Options {
    bool help = false;
    bool haveScore = false;
    std::string score;  // "-" for standard input
    std::string out = "zon-render.wav";
    long rate = 44100;
    long vector = 64;
    bool haveDuration = false;
    double duration = 0.0;
    bool seeded = false;
    int32_t seed = 0;
    SampleFormat format = SampleFormat::F32;
    bool formatGiven = false;
    bool summary = false;
    bool strict = false;  // --strict: a warning about the score stops the render with status 2
    bool verbose = false;
    bool printDemo = false;     // --print-demo: write the demo's score instead of rendering
    bool printPhrase = false;   // --print-phrase: write the score of the phrase the demo reads
    bool listMessages = false;  // --messages CLASS: list its messages instead of rendering
    std::string messagesOf;
    std::string toPd;  // --to-pd DIR: write a Pd patch that plays the score instead of rendering
};

constexpr long kMaxRate = 1000000;
constexpr long kMaxVector = 65536;

// Throws Failure (bad input) naming the option at fault.
Options parseOptions(int argc, const char* const* argv);
std::string usage();

}  // namespace zonrender
