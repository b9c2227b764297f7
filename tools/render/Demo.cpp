/*
 * Writes two scores as text and combines them into one that is ready to render. demoScore renders
 * the phrase score into memory, then parses the main score and gives it that sound as a data
 * buffer in place of the file it names. The exchange has to come before checkScore, which would
 * otherwise try to read the file from disk. Both texts are ordinary scores, mostly fixed lines
 * with a computed run of messages added in a loop.
 */
#include "Demo.h"

#include "Check.h"
#include "Ramps.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

namespace zonrender {
namespace {

// Covers the phrase's stop at 2.4 s and 0.2 s more for its last pulses. The -d 2.6 quoted in both
// score texts repeats this value, so they have to change together.
constexpr double kPhraseSeconds = 2.6;

// One line: "TIME NAME SELECTOR VALUE", times and values in thousandths.
std::string send(double time, const char* name, const char* selector, double value) {
    return decimalText(time, 3) + " " + name + " " + selector + " " + decimalText(value, 3) + "\n";
}

}  // namespace

std::string demoPhraseText() {
    std::string text =
        "# The phrase zon-render's demo granulates: eight pulsar notes, the formant rising. The demo\n"
        "# reads it as phrase.wav, rendered from this score with\n"
        "#   zon-render phrase.txt -d 2.6 -s 20261216 -o phrase.wav\n"
        "0 buffer sine sine 2048\n"
        "0 buffer window hann 2048\n"
        "0 object voice zon.pulsaret~ sine window sine\n"
        "0 voice setLevel 0.45\n"
        "0 voice setLength 16\n"
        "0 voice setGlisson -3\n"
        "0 voice start 1\n";
    // The loop below counts to 8 by itself, so a note added or removed here needs that bound
    // changed too.
    const double notes[] = {196.0, 246.9, 293.7, 392.0, 329.6, 293.7, 246.9, 220.0};
    for (int i = 0; i < 8; ++i) {
        // Multiplied from the index instead of summed, so rounding errors do not build up from
        // note to note.
        double t = 0.3 * i;
        text += send(t, "voice", "setDensity", notes[i]);
        // The ratio of setCps to setDensity grows by a half with each note, from 3 to 6.5: the
        // first note sends 196 * 3 = 588, the last 220 * 6.5 = 1430.
        text += send(t, "voice", "setCps", notes[i] * (3.0 + 0.5 * i));
    }
    // The last note starts at 2.1 s, so this stop gives it the same 0.3 s as the others.
    return text + "2.4 voice start 0\n";
}

// demoScore finds the file buffer by the name "phrase", so that line and its search must agree.
// The section times in the score's comments are plain text and have to be moved by hand along with
// the events.
std::string demoMainText() {
    std::string text =
        "# zon-render's demo: what each object is for, in about half a minute. It granulates a phrase,\n"
        "# phrase.wav beside this score: the built-in demo is this score and that phrase, rendered with\n"
        "#   zon-render --print-phrase > phrase.txt\n"
        "#   zon-render phrase.txt -d 2.6 -s 20261216 -o phrase.wav\n"
        "#   zon-render demo.txt -s 20261216 -o demo.wav\n"
        "# (without -s each render draws its random values afresh).\n"
        "0 buffer phrase file phrase.wav\n"
        "0 buffer sine sine 4096\n"
        "0 buffer square square 4096 9          # few harmonics: no aliasing at high formants\n"
        "0 buffer hann hann 4096\n"
        "0 buffer tukey tukey 4096 0.2\n"
        "#\n"
        "# 1. The pulsar continuum (0 to 9 s): pulses of a 1 kHz sine, 8 ms each, from two a second\n"
        "# (a rhythm) to 220 a second (a pitch, A3), the formant staying where it is.\n"
        "0 object pulsar zon.pulsaret~ sine hann square\n"
        "0 pulsar setLevel 0.5\n"
        "0 pulsar setWidth 0.3\n"
        "0 pulsar setLength 8\n"
        "0 pulsar setCps 1000\n"
        "0 pulsar setDensity 2\n"
        "0 pulsar start 1\n"
        "0.5 expramp pulsar setDensity 2 220 8 0.05   # equal ratios, heard as equal steps\n"
        "5 ramp pulsar setLevel 0.5 0.3 3.5 0.1\n"
        "#\n"
        "# 2. Formants (9 to 17 s): the pulse rate holds the pitch while the pulsaret's own frequency\n"
        "# sweeps up and back, moving the formant; then each pulse glides, and the waveform morphs\n"
        "# from the sine to a square of nine harmonics and back.\n"
        "9 pulsar setDensity 110\n"
        "9 pulsar setLength 6\n"
        "9 expramp pulsar setCps 400 2400 2.5 0.05\n"
        "11.5 expramp pulsar setCps 2400 700 1.5 0.05\n"
        "12.5 pulsar setGlisson 12               # every pulse glides up an octave\n"
        "12.5 pulsar setRndGlisson -18\n"
        "12.5 pulsar setWidth 0.8\n"
        "13 ramp pulsar setMorph 0 1 2 0.1\n"
        "15 ramp pulsar setMorph 1 0 1.5 0.1\n"
        "15.5 ramp pulsar setLevel 0.3 0 1.5 0.1\n"
        "17 pulsar start 0\n"
        "#\n"
        "# 3. Granulation (17 to 31 s) of the phrase: as it is, in one grain; then stretched to over\n"
        "# twice its length, shifted up a fifth, read backwards an octave down, and scattered across\n"
        "# pitch, time and space.\n"
        "17 object grains zon.density~ phrase tukey\n"
        "17 grains setLevel 0.33\n"
        "17 grains setLength 2600\n"
        "17 grains setWidth 0\n"
        "17 grains interp 1\n"
        "17 grains grain\n"
        "20 buffer grainwindow hann 4096\n"
        "20 grains setWindowing grainwindow\n"
        "20 grains setLevel 0.26\n"
        "20 grains setLength 120\n"
        "20 grains setRndLength 0.3\n"
        "20 grains setDensity 30\n"
        "20 grains setRndDensity 0.3\n"
        "20 grains setWidth 0.5\n"
        "20 grains setPhase 0\n"
        "20 grains start 1\n"
        "20 ramp grains setPhase 0 0.95 6 0.05\n"
        "23 grains setPitch 7\n"
        "26 grains reverse 1\n"
        "26 grains setPitch -12\n"
        "26 grains setLength 180\n"
        "26 ramp grains setPhase 0.95 0.05 2.5 0.05\n"
        "28.5 grains reverse 0\n"
        "28.5 grains setPitch 0\n"
        "28.5 grains setRndPitch 14\n"
        "28.5 grains setDensity 45\n"
        "28.5 grains setRndDensity 1\n"
        "28.5 grains setLength 70\n"
        "28.5 grains setRndLength 1\n"
        "28.5 grains setWidth 1\n"
        "# scattering: the start position jumps about the phrase\n";
    // a fixed sequence, so the demo is the same on every run
    uint32_t state = 12345;
    // Both ends count: 31 messages, 0.1 s apart, from 28.5 to 31.5 s.
    for (int i = 0; i <= 30; ++i) {
        // A linear congruential step; uint32_t arithmetic wraps modulo 2^32, so the sequence is
        // the same on every platform.
        state = state * 1664525u + 1013904223u;
        // The upper 24 bits divided by 2^24 give a fraction from 0 up to but not including 1,
        // scaled here to stay below 0.9. The low 8 bits are dropped because they vary least in
        // such a generator. The first state is 87628868, which gives 342300 / 16777216 * 0.9,
        // about 0.018.
        text += send(28.5 + 0.1 * i, "grains", "setPhase", 0.9 * static_cast<double>(state >> 8) / 16777216.0);
    }
    // This ramp at 30 s follows lines timed up to 31.5 s, so the text relies on the score reader
    // accepting lines out of time order.
    return text +
           "30 ramp grains setLevel 0.26 0 1.5 0.1\n"
           "31.5 grains start 0\n";
}

namespace {

// Keeps the middle of the two channels, as one mono buffer.
class MonoTake : public FrameSink {
public:
    void write(const double* left, const double* right, long frames) override {
        // Halving the sum keeps the result within the range of the two channels: 1.0 and 0.5 give
        // 0.75. Successive calls append, so blocks must arrive in time order.
        for (long i = 0; i < frames; ++i) samples.push_back(static_cast<float>(0.5 * (left[i] + right[i])));
    }
    std::vector<float> samples;
};

}  // namespace

// Renders the phrase on the caller's host before the main score is even parsed. The phrase has no
// ramps, so only the main score goes through expandRamps.
Score demoScore(const RenderSettings& settings, HostLink& host) {
    Score phrase = parseScore(demoPhraseText(), "<demo phrase>", "");
    checkScore(phrase);
    // A copy, so the changes below stay out of the caller's settings; rate and vector size carry
    // over, and the phrase comes out at the rate the main score uses.
    RenderSettings phraseSettings = settings;
    phraseSettings.countGrains = false;
    phraseSettings.stopAtDroppedGrain = false;
    // Rounded up to whole vectors so the phrase is not cut short: at a rate of 44100 and a vector
    // of 64, 114660 frames need 1791.6 vectors, so 1792 are rendered, 114688 frames.
    phraseSettings.vectors = static_cast<long long>(
        std::ceil(kPhraseSeconds * static_cast<double>(settings.rate) / static_cast<double>(settings.vector)));
    MonoTake take;
    renderScore(phrase, phraseSettings, host, take, nullptr);

    auto data = std::make_shared<SoundData>();
    // The size has to be read before the samples are moved out of take below.
    data->frames = static_cast<long>(take.samples.size());
    data->rate = static_cast<double>(settings.rate);
    data->samples = std::move(take.samples);
    Score main = parseScore(demoMainText(), "<demo>", "");
    for (Event& event : main.events)
        if (event.kind == Event::FileBuffer && event.name == "phrase") {
            // checkScore only marks a DataBuffer as existing, so no phrase.wav is looked for.
            event.kind = Event::DataBuffer;  // the phrase just rendered, instead of phrase.wav
            event.data = data;
        }
    // Expanded before the check, so that the ramps' messages are checked against their class like
    // those written out in the score.
    expandRamps(main, settings.rate, settings.vector);
    checkScore(main);
    return main;
}

}  // namespace zonrender
