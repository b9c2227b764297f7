#include "Demo.h"

#include "Check.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

namespace zonrender {
namespace {

constexpr double kPhraseSeconds = 2.6;

std::string number(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", v);
    std::string s = text;
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    return s == "-0" ? "0" : s;
}

// One line: "TIME NAME SELECTOR VALUE".
std::string send(double time, const char* name, const char* selector, double value) {
    return number(time) + " " + name + " " + selector + " " + number(value) + "\n";
}

// A message sent every `step` seconds from t0 to t1, its value moving from v0 to v1: in equal
// steps, or in equal ratios when `geometric` (for rates and frequencies, heard as equal steps).
std::string ramp(double t0, double t1, double step, const char* name, const char* selector, double v0, double v1,
                 bool geometric = false) {
    std::string lines;
    int steps = static_cast<int>(std::lround((t1 - t0) / step));
    for (int i = 0; i <= steps; ++i) {
        double x = static_cast<double>(i) / steps;
        double v = geometric ? v0 * std::pow(v1 / v0, x) : v0 + (v1 - v0) * x;
        lines += send(t0 + i * step, name, selector, v);
    }
    return lines;
}

}  // namespace

std::string demoPhraseText() {
    std::string text =
        "# A pulsar phrase for the granulator to read: eight notes, the formant rising.\n"
        "0 buffer sine sine 2048\n"
        "0 buffer window hann 2048\n"
        "0 object voice zon.pulsaret~ sine window sine\n"
        "0 voice setLevel 0.45\n"
        "0 voice setLength 16\n"
        "0 voice setGlisson -3\n"
        "0 voice start 1\n";
    const double notes[] = {196.0, 246.9, 293.7, 392.0, 329.6, 293.7, 246.9, 220.0};
    for (int i = 0; i < 8; ++i) {
        double t = 0.3 * i;
        text += send(t, "voice", "setDensity", notes[i]);
        text += send(t, "voice", "setCps", notes[i] * (3.0 + 0.5 * i));
    }
    return text + "2.4 voice start 0\n";
}

std::string demoMainText() {
    std::string text =
        "# zon-render's demo: what each object is for, in about half a minute.\n"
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
        "0 pulsar start 1\n";
    text += ramp(0.5, 8.5, 0.05, "pulsar", "setDensity", 2.0, 220.0, true);
    text += ramp(5.0, 8.5, 0.1, "pulsar", "setLevel", 0.5, 0.3);
    text +=
        "#\n"
        "# 2. Formants (9 to 17 s): the pulse rate holds the pitch while the pulsaret's own frequency\n"
        "# sweeps up and back, moving the formant; then each pulse glides, and the waveform morphs\n"
        "# from the sine to a square of nine harmonics and back.\n"
        "9 pulsar setDensity 110\n"
        "9 pulsar setLength 6\n";
    text += ramp(9.0, 11.5, 0.05, "pulsar", "setCps", 400.0, 2400.0, true);
    text += ramp(11.5, 13.0, 0.05, "pulsar", "setCps", 2400.0, 700.0, true);
    text +=
        "12.5 pulsar setGlisson 12               # every pulse glides up an octave\n"
        "12.5 pulsar setRndGlisson -18\n"
        "12.5 pulsar setWidth 0.8\n";
    text += ramp(13.0, 15.0, 0.1, "pulsar", "setMorph", 0.0, 1.0);
    text += ramp(15.0, 16.5, 0.1, "pulsar", "setMorph", 1.0, 0.0);
    text += ramp(15.5, 17.0, 0.1, "pulsar", "setLevel", 0.3, 0.0);
    text +=
        "17 pulsar start 0\n"
        "#\n"
        "# 3. Granulation (17 to 31 s) of a phrase rendered first: the phrase as it is, in one grain;\n"
        "# then stretched to over twice its length, shifted up a fifth, read backwards an octave\n"
        "# down, and scattered across pitch, time and space.\n"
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
        "20 grains start 1\n";
    text += ramp(20.0, 26.0, 0.05, "grains", "setPhase", 0.0, 0.95);
    text +=
        "23 grains setPitch 7\n"
        "26 grains reverse 1\n"
        "26 grains setPitch -12\n"
        "26 grains setLength 180\n";
    text += ramp(26.0, 28.5, 0.05, "grains", "setPhase", 0.95, 0.05);
    text +=
        "28.5 grains reverse 0\n"
        "28.5 grains setPitch 0\n"
        "28.5 grains setRndPitch 14\n"
        "28.5 grains setDensity 45\n"
        "28.5 grains setRndDensity 1\n"
        "28.5 grains setLength 70\n"
        "28.5 grains setRndLength 1\n"
        "28.5 grains setWidth 1\n";
    // Scattering: the start position jumps about the phrase, from a fixed sequence.
    uint32_t state = 12345;
    for (int i = 0; i <= 30; ++i) {
        state = state * 1664525u + 1013904223u;
        text += send(28.5 + 0.1 * i, "grains", "setPhase", 0.9 * static_cast<double>(state >> 8) / 16777216.0);
    }
    text += ramp(30.0, 31.5, 0.1, "grains", "setLevel", 0.26, 0.0);
    return text + "31.5 grains start 0\n";
}

namespace {

// Keeps the middle of the two channels, as one mono buffer.
class MonoTake : public FrameSink {
public:
    void write(const double* left, const double* right, long frames) override {
        for (long i = 0; i < frames; ++i) samples.push_back(static_cast<float>(0.5 * (left[i] + right[i])));
    }
    std::vector<float> samples;
};

}  // namespace

Score demoScore(const RenderSettings& settings, HostLink& host) {
    Score phrase = parseScore(demoPhraseText(), "<demo phrase>", "");
    checkScore(phrase);
    RenderSettings phraseSettings = settings;
    phraseSettings.countGrains = false;
    phraseSettings.vectors = static_cast<long long>(
        std::ceil(kPhraseSeconds * static_cast<double>(settings.rate) / static_cast<double>(settings.vector)));
    MonoTake take;
    renderScore(phrase, phraseSettings, host, take, nullptr);

    auto data = std::make_shared<SoundData>();
    data->frames = static_cast<long>(take.samples.size());
    data->rate = static_cast<double>(settings.rate);
    data->samples = std::move(take.samples);
    Score main = parseScore(demoMainText(), "<demo>", "");
    Event buffer;
    buffer.kind = Event::DataBuffer;
    buffer.name = "phrase";
    buffer.data = data;
    main.events.insert(main.events.begin(), buffer);
    checkScore(main);
    return main;
}

}  // namespace zonrender
