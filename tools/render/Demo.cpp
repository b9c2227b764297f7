#include "Demo.h"

#include "Check.h"

#include <cmath>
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
    return s;
}

// One line: "TIME NAME SELECTOR VALUE".
std::string send(double time, const char *name, const char *selector, double value) {
    return number(time) + " " + name + " " + selector + " " + number(value) + "\n";
}

// A message sent every `step` seconds from t0 to t1, its value moving from v0 to v1 along a
// curve (1 = straight, above 1 slow at first).
std::string ramp(double t0, double t1, double step, const char *name, const char *selector, double v0, double v1,
                 double curve = 1.0) {
    std::string lines;
    int steps = static_cast<int>(std::lround((t1 - t0) / step));
    for (int i = 0; i <= steps; ++i) {
        double x = std::pow(static_cast<double>(i) / steps, curve);
        lines += send(t0 + i * step, name, selector, v0 + (v1 - v0) * x);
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
        "0 buffer sine sine 4096\n"
        "0 buffer window hann 4096\n"
        "0 buffer bump hann 4096\n"
        "# A pulsar voice: a buzzing formant that rises, glides and morphs.\n"
        "0 object pulsar zon.pulsaret~ sine window bump\n"
        "0 pulsar setLevel 0.2\n"
        "0 pulsar setWidth 0.6\n"
        "0 pulsar setDensity 110\n"
        "0 pulsar setLength 12\n"
        "0 pulsar setRndCps 1\n"
        "0 pulsar interp 1\n"
        "0 pulsar start 1\n";
    text += ramp(0.0, 4.0, 0.05, "pulsar", "setCps", 330.0, 1320.0, 2.0);
    text += ramp(1.0, 4.0, 0.1, "pulsar", "setMorph", 0.0, 0.6);
    text +=
        "# Chirps: long grains that glide, at random pitches.\n"
        "4 pulsar setDensity 14\n"
        "4 pulsar setLength 110\n"
        "4 pulsar setRndLength 0.5\n"
        "4 pulsar setRndDensity 0.4\n"
        "4 pulsar setGlisson 9\n"
        "4 pulsar setRndGlisson -18\n"
        "4 pulsar setRndCps 14\n"
        "4 pulsar setCps 880\n"
        "4 pulsar setMorph 0\n"
        "4 pulsar setRndMorph 0.7\n"
        "4 pulsar setWidth 1\n"
        "# The granulator over the phrase, transposed down, then reversed and up.\n"
        "6 object grains zon.density~ phrase window\n"
        "6 grains setLevel 0.3\n"
        "6 grains setWidth 1\n"
        "6 grains setDensity 26\n"
        "6 grains setLength 150\n"
        "6 grains setRndLength 0.5\n"
        "6 grains setRndDensity 0.4\n"
        "6 grains setPitch -5\n"
        "6 grains setRndPitch 0.4\n"
        "6 grains interp 1\n"
        "6 grains start 1\n";
    text += ramp(6.0, 11.0, 0.1, "grains", "setPhase", 0.0, 0.95);
    text += ramp(7.0, 9.0, 0.1, "pulsar", "setLevel", 0.2, 0.08);
    text +=
        "9 pulsar setDensity 55\n"
        "9 pulsar setLength 30\n"
        "9 pulsar setGlisson 0\n"
        "9 pulsar setRndGlisson 0\n"
        "9 pulsar setRndCps 0.5\n"
        "9 pulsar setRndMorph 0\n"
        "9 pulsar setCps 440\n"
        "11 grains reverse 1\n"
        "11 grains setPitch 7\n"
        "11 grains setDensity 40\n"
        "11 grains setLength 90\n";
    text += ramp(11.0, 15.0, 0.1, "grains", "setPhase", 0.95, 0.05);
    text += ramp(11.0, 15.0, 0.1, "pulsar", "setMorph", 0.5, 0.0);
    text +=
        "# A cloud: a couple of hundred pulsarets at once, at random pitches across two octaves,\n"
        "# each under the whole window, spread across the stereo field.\n"
        "12.5 object cloud zon.pulsaret~ sine window bump\n"
        "12.5 cloud setLevel 0\n"
        "12.5 cloud setWidth 1\n"
        "12.5 cloud setDensity 1600\n"
        "12.5 cloud setRndDensity 0.5\n"
        "12.5 cloud setLength 120\n"
        "12.5 cloud setRndLength 0.5\n"
        "12.5 cloud setAttack 1\n"
        "12.5 cloud setDecay 1\n"
        "12.5 cloud setCps 660\n"
        "12.5 cloud setRndCps 24\n"
        "12.5 cloud setRndMorph 1\n"
        "12.5 cloud interp 1\n"
        "12.5 cloud start 1\n";
    text += ramp(12.5, 15.5, 0.1, "cloud", "setLevel", 0.0, 0.012);
    text += ramp(13.0, 17.0, 0.1, "cloud", "setCps", 660.0, 330.0);
    text += ramp(15.6, 17.9, 0.1, "cloud", "setLevel", 0.012, 0.0);
    text +=
        "15 grains setPitch -12\n"
        "15 grains setRndPitch 2\n"
        "15 grains setLength 220\n"
        "15 grains setDensity 18\n";
    text += ramp(15.0, 17.5, 0.1, "pulsar", "setLevel", 0.08, 0.0);
    text += ramp(15.5, 17.9, 0.1, "grains", "setLevel", 0.3, 0.0);
    return text + "18 pulsar start 0\n18 grains start 0\n18 cloud start 0\n";
}

namespace {

// Keeps the middle of the two channels, as one mono buffer.
class MonoTake : public FrameSink {
public:
    void write(const double *left, const double *right, long frames) override {
        for (long i = 0; i < frames; ++i) samples.push_back(static_cast<float>(0.5 * (left[i] + right[i])));
    }
    std::vector<float> samples;
};

}  // namespace

Score demoScore(const RenderSettings &settings, HostLink &host) {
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
