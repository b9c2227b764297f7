// What zon-render writes: sound, info lines, console lines, for scores a user could write.
#include "RenderHarness.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <map>
#include <sstream>

namespace rendertest {
namespace {

const char* kTables = "0 buffer s sine 256\n0 buffer w hann 256\n";

// The whole number that ends `line` after `prefix`, or -1 if the line is not prefix + digits.
long countAfter(const std::string& line, const std::string& prefix) {
    if (line.compare(0, prefix.size(), prefix) != 0 || line.size() == prefix.size()) return -1;
    std::string digits = line.substr(prefix.size());
    if (digits.find_first_not_of("0123456789") != std::string::npos) return -1;
    return std::stol(digits);
}

bool silent(const Sound& sound, long long from, long long to) {
    for (long long f = from; f < to; ++f)
        if (sound.at(f, 0) != 0.0 || sound.at(f, 1) != 0.0) return false;
    return true;
}

TEST(RenderOutput, InfoLinesCarryTheTimeOfTheirVector) {
    Workspace work;
    work.write("score.txt", std::string(kTables) +
                                "0 object p zon.pulsaret~ s w s\n"
                                "0 object d zon.density~ s w\n"
                                "0 p setDensity 100\n0 p setLength 50\n0 p start 1\n"
                                "0 p info\n0.0155 p info\n0.5 p info\n0.5 d info\n0.6 free p\n0.7 d info\n");
    RunResult run = work.render({"score.txt", "-r", "1000", "-n", "10", "--summary"});
    ASSERT_EQ(run.status, 0) << run.err;
    std::vector<std::string> out = lines(run.out);
    ASSERT_EQ(out.size(), 9u) << run.out;
    EXPECT_EQ(out[0], "0.000000 p info 0");                          // before the first vector
    EXPECT_GT(countAfter(out[1], "0.020000 p info "), 0) << out[1];  // the vector the event reached
    EXPECT_GT(countAfter(out[2], "0.500000 p info "), 0) << out[2];
    EXPECT_EQ(out[3], "0.500000 d info 0");
    EXPECT_EQ(out[4], "0.700000 d info 0");
    EXPECT_EQ(out[5], "wrote " + work.path("zon-render.wav"));
    double peak = 0, rms = 0;
    int used = 0;
    ASSERT_EQ(std::sscanf(out[6].c_str(), "duration 2.700 s, peak %lf dBFS, RMS %lf dBFS, %n", &peak, &rms, &used), 2)
        << out[6];
    EXPECT_LT(rms, peak) << out[6];
    EXPECT_GT(countAfter(out[6].substr(static_cast<size_t>(used)), "most grains sounding "), 0) << out[6];
    EXPECT_EQ(out[7], "p: 0 grains not started");  // freed before the end, still listed
    EXPECT_EQ(out[8], "d: 0 grains not started");
}

TEST(RenderOutput, SilentWhileABufferIsMissing) {
    Workspace work;
    work.write("score.txt",
               "0 buffer s sine 256\n"
               "0 object p zon.pulsaret~ s w s\n"
               "0 p setDensity 200\n0 p setLength 20\n0 p start 1\n"
               "0.25 buffer w hann 256\n"
               "0.5 buffer w delete\n"
               "0.75 buffer w hann 256\n"
               "0.875 buffer w empty\n");
    ASSERT_EQ(work.render({"score.txt", "-r", "8000", "-n", "16", "-d", "1"}).status, 0);
    Sound sound = readSound(work.path("zon-render.wav"));
    ASSERT_EQ(sound.frames, 8000);
    EXPECT_TRUE(silent(sound, 0, 2000)) << "before the window exists";
    EXPECT_FALSE(silent(sound, 2000, 2016)) << "from the vector the window appears in";
    EXPECT_TRUE(silent(sound, 4000, 6000)) << "while the window is deleted";
    EXPECT_FALSE(silent(sound, 6000, 7000)) << "after it is defined again";
    EXPECT_TRUE(silent(sound, 7008, 8000)) << "while the window is empty (from the vector after 7000)";
}

TEST(RenderOutput, EventsArriveBeforeTheFirstVectorThatReachesTheirTime) {
    struct Row {
        long rate, vector;
        const char* time;
        long long firstFrame;  // first frame of the vector the grain starts in
    };
    const Row rows[] = {
        {1000, 10, "0.0155", 20}, {1000, 10, "0.02", 20}, {44100, 64, "0.01", 448}, {48000, 1, "1e-3", 48}};
    for (const Row& row : rows) {
        Workspace work;
        // With no attack a pulsaret starts at the window's middle: its second frame already sounds.
        work.write("score.txt", std::string(kTables) + "0 object p zon.pulsaret~ s w s\n0 p setAttack 0\n" + row.time +
                                    " p grain\n");
        RunResult run = work.render(
            {"score.txt", "-r", std::to_string(row.rate), "-n", std::to_string(row.vector), "-d", "0.05", "-f", "f64"});
        ASSERT_EQ(run.status, 0) << run.err;
        Sound sound = readSound(work.path("zon-render.wav"));
        std::string name = std::string("grain at ") + row.time + " s, rate " + std::to_string(row.rate);
        EXPECT_TRUE(silent(sound, 0, row.firstFrame)) << name;
        EXPECT_FALSE(silent(sound, row.firstFrame, row.firstFrame + std::max(row.vector, 4L))) << name;
    }
}

TEST(RenderOutput, LengthIsWholeVectorsCoveringTheDuration) {
    struct Row {
        const char* name;
        std::string score;
        std::vector<std::string> args;
        long long frames;
    };
    const std::vector<Row> rows = {
        {"duration rounded up to a vector", "", {"-r", "8000", "-n", "64", "-d", "0.01"}, 128},
        {"duration of exactly one vector", "", {"-r", "8000", "-n", "64", "-d", "0.008"}, 64},
        {"no duration at all", "", {"-d", "0"}, 0},
        {"last event plus two seconds", "0.5 buffer b empty\n0.1 buffer c empty\n", {"-r", "1000", "-n", "7"}, 2506},
        {"an empty score lasts two seconds", "# nothing\n", {"-r", "1000", "-n", "10"}, 2000},
    };
    for (const Row& row : rows) {
        Workspace work;
        work.write("score.txt", row.score);
        std::vector<std::string> args = {"score.txt"};
        args.insert(args.end(), row.args.begin(), row.args.end());
        RunResult run = work.render(args);
        ASSERT_EQ(run.status, 0) << row.name << ": " << run.err;
        Sound sound = readSound(work.path("zon-render.wav"));
        EXPECT_EQ(sound.frames, row.frames) << row.name;
        EXPECT_EQ(sound.channels, 2) << row.name;
    }
}

// Frames are gathered into large writes (as floats for a float file, else as doubles). Wherever a
// render ends, and whether a vector is shorter or longer than what is gathered for one write, the
// file holds every frame covered, and a longer render of the same score begins with exactly the
// frames of a shorter one.
TEST(RenderOutput, EveryFrameReachesTheFileWhereverTheRenderEnds) {
    struct Row {
        long vector;
        const char* format;
        std::vector<long> lengths;  // in frames, whole vectors, the longest last
    };
    const Row rows[] = {{1, "f32", {1, 4095, 4096, 4097, 8192, 10007}},
                        {1, "s16", {4095, 4097, 10007}},
                        {5000, "f32", {5000, 10000, 15000}},
                        {5000, "f64", {5000, 15000}}};
    Workspace work;
    work.write("score.txt", std::string(kTables) +
                                "0 object p zon.pulsaret~ s w s\n0 p setDensity 50\n0 p setRndCps 40\n"
                                "0 p setWidth 1\n0 p start 1\n");
    for (const Row& row : rows) {
        std::vector<Sound> sounds;
        for (long frames : row.lengths) {
            char seconds[32];
            std::snprintf(seconds, sizeof seconds, "%.10f", static_cast<double>(frames) / 1024.0);  // exact
            RunResult run = work.render({"score.txt", "-s", "5", "-r", "1024", "-n", std::to_string(row.vector), "-d",
                                         seconds, "-f", row.format, "-o", "out.wav"});
            ASSERT_EQ(run.status, 0) << run.err;
            sounds.push_back(readSound(work.path("out.wav")));
            EXPECT_EQ(sounds.back().frames, frames) << row.format << ", vector " << row.vector;
        }
        const Sound& longest = sounds.back();
        ASSERT_EQ(longest.frames, row.lengths.back());
        EXPECT_FALSE(silent(longest, longest.frames - 100, longest.frames)) << row.format << ", vector " << row.vector;
        for (const Sound& sound : sounds) {
            ASSERT_LE(sound.samples.size(), longest.samples.size());
            EXPECT_TRUE(std::equal(sound.samples.begin(), sound.samples.end(), longest.samples.begin()))
                << sound.frames << " frames of " << row.format << " in vectors of " << row.vector;
        }
    }
}

const char* kRandomVoice =
    "0 object p zon.pulsaret~ s w s\n"
    "0 p setRndCps 12\n0 p setRndDensity 1\n0 p setRndLength 1\n0 p setWidth 1\n"
    "0 p setDensity 40\n0 p start 1\n";

TEST(RenderOutput, SeedMakesRendersBitIdentical) {
    Workspace work;
    work.write("score.txt", std::string(kTables) + kRandomVoice + "1 p grain\n");
    for (const char* seed : {"7", "7", "8", "-2147483648"}) {
        std::string out = std::string("seed") + seed + ".wav";
        if (work.exists(out)) out = "again.wav";
        ASSERT_EQ(work.render({"score.txt", "--seed", seed, "-d", "1", "-o", out}).status, 0);
    }
    EXPECT_TRUE(work.read("seed7.wav") == work.read("again.wav")) << "the same seed twice";
    EXPECT_TRUE(work.read("seed7.wav") != work.read("seed8.wav")) << "seeds 7 and 8";
    EXPECT_TRUE(work.read("seed7.wav") != work.read("seed-2147483648.wav")) << "seeds 7 and -2147483648";
}

// Each channel is 0 plus every live instance's outlet, in creation order; an instance created or
// freed during the score joins or leaves the mix at that vector.
TEST(RenderOutput, ChannelsAreTheSumOfTheLiveInstances) {
    Workspace work;
    std::string a = "0 object a zon.pulsaret~ s w s\n0 a setRndCps 5\n0 a setWidth 1\n0 a start 1\n0.6 free a\n";
    std::string b = "0.3 object b zon.density~ s w\n0.3 b setRndPitch 7\n0.3 b setWidth 1\n0.3 b start 1\n";
    work.write("a.txt", kTables + a);
    work.write("b.txt", kTables + b);
    work.write("ab.txt", kTables + a + b);
    for (const char* name : {"a", "b", "ab"})
        ASSERT_EQ(work.render({std::string(name) + ".txt", "-s", "11", "-d", "1", "-f", "f64", "-o",
                               std::string(name) + ".wav"})
                      .status,
                  0);
    Sound sa = readSound(work.path("a.wav")), sb = readSound(work.path("b.wav")), mix = readSound(work.path("ab.wav"));
    ASSERT_EQ(mix.samples.size(), sa.samples.size());
    ASSERT_EQ(mix.samples.size(), sb.samples.size());
    for (size_t i = 0; i < mix.samples.size(); ++i)
        ASSERT_EQ(mix.samples[i], sa.samples[i] + sb.samples[i]) << "sample " << i;
    long long rate = mix.rate;
    EXPECT_TRUE(silent(sb, 0, rate * 3 / 10 - 64)) << "b sounds before it exists";
    EXPECT_FALSE(silent(sb, rate * 3 / 10, rate * 6 / 10));
    EXPECT_FALSE(silent(sa, 0, rate * 3 / 10));
    EXPECT_TRUE(silent(sa, rate * 6 / 10 + 64, sa.frames)) << "a sounds after it was freed";
}

TEST(RenderOutput, EachFormatWritesItsSampleTypeAndTheIntegerOnesClip) {
    struct Row {
        const char* format;
        int subformat;
        double tolerance;  // against the 64-bit render, clipped for the integer formats
    };
    const Row rows[] = {{"s16", SF_FORMAT_PCM_16, 1.0 / 16384},
                        {"s24", SF_FORMAT_PCM_24, 1.0 / 4194304},
                        {"f32", SF_FORMAT_FLOAT, 1e-6},
                        {"f64", SF_FORMAT_DOUBLE, 0.0}};
    Workspace work;
    work.write("score.txt", std::string(kTables) + kRandomVoice + "0 p setLevel 6\n");
    for (const Row& row : rows)
        ASSERT_EQ(
            work.render({"score.txt", "-s", "3", "-d", "0.5", "-f", row.format, "-o", std::string(row.format) + ".wav"})
                .status,
            0);
    Sound exact = readSound(work.path("f64.wav"));
    ASSERT_GT(exact.peak(), 1.0) << "the score is meant to exceed full scale";
    for (const Row& row : rows) {
        Sound sound = readSound(work.path(std::string(row.format) + ".wav"));
        EXPECT_EQ(sound.format, SF_FORMAT_WAV | row.subformat) << row.format;
        ASSERT_EQ(sound.samples.size(), exact.samples.size()) << row.format;
        bool clips = row.format[0] == 's';
        double worst = 0.0;
        for (size_t i = 0; i < exact.samples.size(); ++i) {
            double expected = clips ? std::min(1.0, std::max(-1.0, exact.samples[i])) : exact.samples[i];
            worst = std::max(worst, std::fabs(sound.samples[i] - expected));
        }
        EXPECT_LE(worst, row.tolerance) << row.format;
        // A float file's format chunk carries the size of its (empty) extension, as readers
        // such as sox expect; without it they warn about the header.
        std::string head = work.read(std::string(row.format) + ".wav").substr(12, 26);
        EXPECT_EQ(head.substr(0, 5), clips ? std::string("fmt \x10", 5) : std::string("fmt \x12", 5)) << row.format;
        if (!clips) {
            EXPECT_EQ(head.substr(24, 2), std::string("\0\0", 2)) << row.format;
        }
    }
}

// What would render otherwise than the score seems to ask is told on standard error with the
// line, in the words of the message table's ranges; --strict then stops with status 2 and writes
// nothing. The objects still do as documented: the render is the same with the warning.
TEST(RenderOutput, SilentFaultsOfAScoreDrawWarnings) {
    const std::string voices = std::string(kTables) +
                               "0 object p zon.pulsaret~ s w s\n"
                               "0 object d zon.density~ s w\n"
                               "0 p setDensity 50\n0 p start 1\n";  // lines 3 to 6
    struct Row {
        const char* name;
        std::string events;  // from line 7
        std::string warning;
    };
    const Row rows[] = {
        {"a buffer never defined", "0 object q zon.pulsaret~ s hann s\n",
         "score.txt:7: warning: q: buffer 'hann' is never defined in the score; q is silent while it reads it"},
        {"a buffer named by a message", "1 d setSample take\n",
         "score.txt:7: warning: d: buffer 'take' is never defined in the score; d is silent while it reads it"},
        {"a value ignored", "1 p setDensity 0\n",
         "score.txt:7: warning: p: setDensity 0 is ignored: setDensity takes above 0.00001 (below: ignored)"},
        {"a value ignored above", "1 d setPitch 200\n",
         "score.txt:7: warning: d: setPitch 200 is ignored: setPitch takes below 128 (above: ignored)"},
        {"a value clamped", "1 p setMorph 2.5\n",
         "score.txt:7: warning: p: setMorph 2.5 is clamped to the nearest end: setMorph takes 0 to 1 (beyond: "
         "clamped)"},
        {"a ramp beyond the range, told once", "1 ramp p setMorph 0.8 1.2 0.4 0.1\n",
         "score.txt:7: warning: p: setMorph 1.1 is clamped to the nearest end: setMorph takes 0 to 1 (beyond: "
         "clamped) (and 1 more messages of this line)"},
    };
    for (const Row& row : rows) {
        Workspace work;
        work.write("score.txt", voices + row.events);
        RunResult run = work.render({"score.txt", "-s", "1", "-d", "2", "-o", "plain.wav"});
        ASSERT_EQ(run.status, 0) << row.name << ": " << run.err;
        EXPECT_EQ(lines(run.err), std::vector<std::string>{row.warning}) << row.name;
        RunResult strict = work.render({"score.txt", "-s", "1", "-d", "2", "-o", "strict.wav", "--strict"});
        EXPECT_EQ(strict.status, 2) << row.name;
        EXPECT_NE(strict.err.find("--strict: 1 warning about score.txt; nothing rendered"), std::string::npos)
            << row.name << ": " << strict.err;
        EXPECT_FALSE(work.exists("strict.wav")) << row.name;
    }
    Workspace clean;
    clean.write("score.txt", voices + "1 p setMorph 1\n1 d setPitch 127.5\n");
    RunResult run = clean.render({"score.txt", "-d", "2", "--strict"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
}

// Grains an object could not start, its pool or overlap full, are told on standard error after
// the render (with the score's line that reached the object in that vector, where one did) unless
// the score set the object's overlap, and listed by --summary for every object: how many, and the
// vector of the first. --strict stops at the end of that vector with status 2 and writes nothing.
TEST(RenderOutput, GrainsThatCouldNotStartAreReported) {
    // 3000 grains a second, each a second long, at 44100 Hz: one every 14 frames (44100 / 3000,
    // truncated), so the pool of 1024 is full from frame 1024 x 14 = 14336 on. Of the 3150 grains
    // asked for in the second rendered (none ends within it), 2126 cannot start.
    const std::string flood = std::string(kTables) +
                              "0 object p zon.pulsaret~ s w s\n0 object q zon.pulsaret~ s w s\n"
                              "0 p setDensity 3000\n0 p setLength 1000\n0 p setLevel 0.001\n0 p start 1\n"
                              "0 q start 1\n0.9 p stats\n";
    const std::string floodCount = "p: 2126 grains not started, the first in the vector at ";
    const std::string floodWarning =
        "score.txt: warning: p: 2126 grains could not start (the object's pool or overlap was full), the first in "
        "the vector at ";
    // At 1000 Hz, a grain of ten seconds in every vector of ten frames: 60 sound when the
    // timetable stops, and of the five grains then asked for on lines 8 to 12 the last finds the
    // pool of 64 full.
    const std::string requests = std::string(kTables) +
                                 "0 object d zon.density~ s w\n0 d setLength 10000\n0 d setDensity 100\n"
                                 "0 d start 1\n0.6 d start 0\n0.7 d grain\n0.7 d grain\n0.7 d grain\n"
                                 "0.7 d grain\n0.7 d grain\n";
    // room for one grain of half a second, as the score asks: the second "grain" is counted, and
    // draws no warning
    const std::string overlap = std::string(kTables) +
                                "0 object d zon.density~ s w\n0 d overlap 1\n0 d setLength 500\n0.5 d grain\n"
                                "0.5 d grain\n";
    struct Row {
        const char* name;
        std::string score;
        std::vector<std::string> args;
        std::vector<std::string> warnings;
        std::vector<std::string> counts;  // the summary's lines after the levels
    };
    const Row rows[] = {
        {"a flood, vector 100",
         flood,
         {"-n", "100"},
         {floodWarning + "0.324263 s"},
         {floodCount + "0.324263 s", "q: 0 grains not started"}},  // frames 14300 to 14399
        {"a flood, vector 1",
         flood,
         {"-n", "1"},
         {floodWarning + "0.325079 s"},
         {floodCount + "0.325079 s", "q: 0 grains not started"}},  // frame 14336
        {"a request with no room",
         requests,
         {"-r", "1000", "-n", "10"},
         {"score.txt:12: warning: d: 1 grain could not start (the object's pool or overlap was full), the first in "
          "the vector at 0.700000 s"},
         {"d: 1 grain not started, the first in the vector at 0.700000 s"}},
        {"an overlap the score set",
         overlap,
         {"-r", "1000", "-n", "10"},
         {},
         {"d: 1 grain not started, the first in the vector at 0.500000 s"}},
        {"room for every grain",
         std::string(kTables) + "0 object p zon.pulsaret~ s w s\n0 p start 1\n",
         {},
         {},
         {"p: 0 grains not started"}},
    };
    for (const Row& row : rows) {
        Workspace work;
        work.write("score.txt", row.score);
        std::vector<std::string> args = {"score.txt", "-s", "1", "-d", "1", "--summary"};
        args.insert(args.end(), row.args.begin(), row.args.end());
        RunResult run = work.render(args);
        ASSERT_EQ(run.status, 0) << row.name << ": " << run.err;
        EXPECT_EQ(lines(run.err), row.warnings) << row.name;
        std::vector<std::string> out = lines(run.out);
        auto levels =
            std::find_if(out.begin(), out.end(), [](const std::string& l) { return l.rfind("duration", 0) == 0; });
        ASSERT_NE(levels, out.end()) << row.name << ": " << run.out;
        EXPECT_EQ(std::vector<std::string>(levels + 1, out.end()), row.counts) << row.name;
        if (row.score == flood) {
            // the score's own stats still count the grains not started: watching them took none
            long sounding = 0, most = 0, dropped = 0;
            ASSERT_EQ(std::sscanf(out[0].c_str(), "%*f p stats %ld %ld %ld", &sounding, &most, &dropped), 3) << out[0];
            EXPECT_EQ(most, 1024) << row.name;
            EXPECT_GT(dropped, 1000) << row.name;
        }

        args.push_back("--strict");
        args.insert(args.end(), {"-o", "strict.wav"});
        RunResult strict = work.render(args);
        if (row.warnings.empty()) {
            EXPECT_EQ(strict.status, 0) << row.name << ": " << strict.err;
            continue;
        }
        EXPECT_EQ(strict.status, 2) << row.name;
        const std::string warning = row.warnings[0];
        const std::string where = warning.substr(0, warning.find(" warning: "));
        const std::string when = warning.substr(warning.rfind(" the first in the vector at "));
        EXPECT_NE(strict.err.find(where + " --strict: " + row.counts[0].substr(0, 3)), std::string::npos)
            << row.name << ": " << strict.err;
        EXPECT_NE(strict.err.find(when + "; nothing written"), std::string::npos) << row.name << ": " << strict.err;
        EXPECT_FALSE(work.exists("strict.wav")) << row.name;
        // a stream may have sent the vectors before the stop: the message does not deny it
        args.back() = "-";
        RunResult streamed = work.render(args);
        EXPECT_EQ(streamed.status, 2) << row.name;
        EXPECT_NE(streamed.err.find(when + "; the stream is cut short there"), std::string::npos)
            << row.name << ": " << streamed.err;
    }
}

// The output's extension chooses the file format, in any case of letters; the sample format is the
// finest the container holds unless --format asks for one it holds. Others are refused with the list.
TEST(RenderOutput, TheExtensionChoosesTheFileFormat) {
    struct Row {
        const char* out;
        std::vector<std::string> more;
        int format;  // libsndfile's, or 0 for a refusal
        const char* error;
    };
    const Row rows[] = {
        {"a.flac", {}, SF_FORMAT_FLAC | SF_FORMAT_PCM_24, ""},
        {"b.FLAC", {"-f", "s16"}, SF_FORMAT_FLAC | SF_FORMAT_PCM_16, ""},
        {"c.aiff", {"-f", "s24"}, SF_FORMAT_AIFF | SF_FORMAT_PCM_24, ""},
        {"d.ogg", {}, SF_FORMAT_OGG | SF_FORMAT_VORBIS, ""},
        {"e", {"-f", "s16"}, SF_FORMAT_WAV | SF_FORMAT_PCM_16, ""},
        {"f.flac", {"-f", "f32"}, 0, "--out 'f.flac': a FLAC file holds s16 or s24 samples, not f32"},
        {"g.ogg", {"-f", "s16"}, 0, "--out 'g.ogg': an Ogg Vorbis file is encoded from floats"},
        {"h.wave",
         {},
         0,
         "--out 'h.wave': zon-render writes no '.wave' files; the extension chooses the format: .wav, "},
    };
    Workspace work;
    work.write("score.txt", std::string(kTables) + kRandomVoice);
    for (const Row& row : rows) {
        std::vector<std::string> args = {"score.txt", "-s", "3", "-d", "0.5", "-o", row.out};
        args.insert(args.end(), row.more.begin(), row.more.end());
        RunResult run = work.render(args);
        if (row.format == 0) {
            EXPECT_EQ(run.status, 2) << row.out;
            EXPECT_NE(run.err.find(row.error), std::string::npos) << row.out << ": " << run.err;
            EXPECT_FALSE(work.exists(row.out)) << row.out;
            continue;
        }
        ASSERT_EQ(run.status, 0) << row.out << ": " << run.err;
        Sound sound = readSound(work.path(row.out));
        EXPECT_EQ(sound.format, row.format) << row.out;
        EXPECT_EQ(sound.frames, 22080) << row.out;
        EXPECT_GT(sound.peak(), 0.05) << row.out;
    }
}

// Samples that are not numbers, or cut at full scale, are told of on standard error: how many,
// and when the first came. Float files keep what is beyond full scale, so that is no fault, but
// a 32-bit float file holds what is beyond the float range as infinite: counted as not finite.
TEST(RenderOutput, WarningsTellHowManySamplesWentWrongAndWhen) {
    struct Row {
        const char *level, *format;
        std::string warning;  // "" for none
        std::string rms;      // in the summary, for a float file with a warning
    };
    // Level 1e308 is finite, but two grains of it overflow to infinity, and two of -1e308 to
    // minus infinity: together, NaN, from where the window has risen far enough.
    const Row rows[] = {
        {"1e308", "f32", "samples are not finite (NaN or infinite), the first at 0.26", "RMS not a number"},
        {"1e308", "s24", "samples are not finite (NaN or infinite), the first at 0.26", ""},
        {"1e300", "f32", "samples are not finite (NaN or infinite), the first at 0.25", "RMS inf dBFS"},
        {"1e300", "f64", "", ""},
        {"4", "s16", "samples beyond full scale were clipped, the first at 0.25", ""},
        {"4", "f64", "", ""},
        {"0.5", "s16", "", ""},
    };
    for (const Row& row : rows) {
        Workspace work;
        const std::string level = row.level;
        const std::string opposite =
            level == "1e308" ? "0 object q zon.pulsaret~ s w s\n0 q setLevel -1e308\n0.25 q grain\n0.25 q grain\n"
                               "0.25 p grain\n"
                             : "";
        work.write("score.txt", std::string(kTables) + "0 object p zon.pulsaret~ s w s\n0 p setLevel " + level +
                                    "\n0.25 p grain\n" + opposite);
        RunResult run = work.render({"score.txt", "-d", "0.5", "-f", row.format, "--summary"});
        std::string name = std::string("level ") + row.level + ", " + row.format;
        ASSERT_EQ(run.status, 0) << name << ": " << run.err;
        std::vector<std::string> err = lines(run.err);
        if (row.warning.empty()) {
            EXPECT_TRUE(err.empty()) << name << ": " << run.err;
            continue;
        }
        ASSERT_EQ(err.size(), 1u) << name << ": " << run.err;
        EXPECT_EQ(err[0].rfind("zon-render: warning: ", 0), 0u) << name << ": " << err[0];
        const long counted = std::atol(err[0].c_str() + 21);
        EXPECT_GT(counted, 0) << name << ": " << err[0];
        EXPECT_NE(err[0].find(row.warning), std::string::npos) << name << ": " << err[0];
        if (row.format[0] == 'f') {  // what is not finite is written as it is, and counted as in the file
            EXPECT_NE(run.out.find(row.rms), std::string::npos) << name << ": " << run.out;
            const Sound sound = readSound(work.path("zon-render.wav"));
            EXPECT_EQ(
                std::count_if(sound.samples.begin(), sound.samples.end(), [](double v) { return !std::isfinite(v); }),
                counted)
                << name;
        }
    }
}

// A constant 16-bit sample of 16384 on channel 0 reads as 0.5: one grain under a Hann window
// peaks at 0.5, whatever channel 1 holds and whatever the file's rate.
TEST(RenderOutput, SoundFilesAreReadBesideTheScoreOrFromTheWorkingFolder) {
    Workspace work;
    ASSERT_EQ(mkdir(work.path("sub").c_str(), 0755), 0);
    std::vector<short> frames;
    for (int i = 0; i < 2205; ++i) frames.insert(frames.end(), {16384, 32767});
    writePcm16(work.path("sub/tone.wav"), 22050, 2, frames);
    auto score = [](const std::string& path) {
        return "0 buffer w hann 1024\n0 buffer t file " + path +
               "\n0 object d zon.density~ t w\n0 d setLevel 1\n0.1 d grain\n";
    };
    work.write("sub/score.txt", score("tone.wav"));
    struct Row {
        const char* name;
        std::vector<std::string> args;
        std::string input;
    } rows[] = {{"beside the score", {"sub/score.txt", "-d", "0.5"}, ""},
                {"from standard input", {"-", "-d", "0.5"}, score("sub/tone.wav")}};
    for (const Row& row : rows) {
        RunResult run = work.render(row.args, row.input);
        ASSERT_EQ(run.status, 0) << row.name << ": " << run.err;
        EXPECT_NEAR(readSound(work.path("zon-render.wav")).peak(), 0.5, 1e-3) << row.name;
    }
}

// Mean of each channel: what a listener cannot hear but a loudspeaker (and a mix) must carry.
double worstOffset(const Sound& sound) {
    double worst = 0.0;
    for (int channel = 0; channel < sound.channels; ++channel) {
        double sum = 0.0;
        for (long long f = 0; f < sound.frames; ++f) sum += sound.at(f, channel);
        worst = std::max(worst, std::fabs(sum / static_cast<double>(sound.frames)));
    }
    return worst;
}

// The demo is the same on every run unless a seed is given; it is stereo, below full scale, and
// without DC.
TEST(RenderOutput, WithoutAScoreTheDemoIsWrittenToTheDefaultFileTheSameEachTime) {
    Workspace work;
    RunResult run = work.render({});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    std::string first = work.read("zon-render.wav");
    ASSERT_EQ(work.render({"-o", "again.wav"}).status, 0);
    ASSERT_EQ(work.render({"-s", "1", "-o", "seeded.wav"}).status, 0);
    EXPECT_TRUE(work.read("again.wav") == first) << "two renders of the demo differ";
    EXPECT_TRUE(work.read("seeded.wav") != first) << "-s does not reach the demo";
    Sound sound = readSound(work.path("zon-render.wav"));
    EXPECT_EQ(sound.rate, 44100);
    EXPECT_EQ(sound.frames, 23084 * 64) << "the demo lasts 31.5 s and two more";
    EXPECT_GT(sound.peak(), 0.3);
    EXPECT_LT(sound.peak(), 0.9) << "within 1 dB of full scale";
    EXPECT_LT(worstOffset(sound), 1e-3);
    bool stereo = false;
    for (long long f = 0; f < sound.frames && !stereo; ++f) stereo = sound.at(f, 0) != sound.at(f, 1);
    EXPECT_TRUE(stereo);

    // The demo's score as printed, with the phrase it reads rendered as its header says, is the demo.
    RunResult demo = work.render({"--print-demo"});
    RunResult phrase = work.render({"--print-phrase"});
    ASSERT_EQ(demo.status, 0) << demo.err;
    ASSERT_EQ(phrase.status, 0) << phrase.err;
    work.write("demo.txt", demo.out);
    work.write("phrase.txt", phrase.out);
    ASSERT_EQ(work.render({"phrase.txt", "-d", "2.6", "-s", "20261216", "-o", "phrase.wav"}).status, 0);
    RunResult printed = work.render({"demo.txt", "-s", "20261216", "-o", "printed.wav"});
    ASSERT_EQ(printed.status, 0) << printed.err;
    EXPECT_TRUE(work.read("printed.wav") == first) << "the printed demo renders otherwise than the demo";
}

// A ramp renders exactly as the messages it stands for, written out by hand: in steps, in equal
// ratios, with a step evened out to divide the length, and at the start of every vector (at 1024 Hz
// with 64-frame vectors, every 62.5 ms).
TEST(RenderOutput, ARampIsTheMessagesItStandsFor) {
    const std::string voice = std::string(kTables) +
                              "0 object p zon.pulsaret~ s w s\n"
                              "0 p setDensity 40\n0 p setLength 20\n0 p start 1\n";
    struct Case {
        const char* name;
        std::string ramp, byHand;
    };
    const Case cases[] = {
        {"equal steps", "0.5 ramp p setLevel 0.1 0.5 1 0.25\n",
         "0.5 p setLevel 0.1\n0.75 p setLevel 0.2\n1 p setLevel 0.3\n1.25 p setLevel 0.4\n1.5 p setLevel 0.5\n"},
        {"equal ratios", "0 expramp p setCps 200 3200 1 0.25\n",
         "0 p setCps 200\n0.25 p setCps 400\n0.5 p setCps 800\n0.75 p setCps 1600\n1 p setCps 3200\n"},
        {"step evened out, values in thousandths", "0.1 ramp p setMorph 0 1 1 0.3\n",
         "0.1 p setMorph 0\n0.433333 p setMorph 0.333\n0.766667 p setMorph 0.667\n1.1 p setMorph 1\n"},
        {"every vector", "0.1 ramp p setCps 100 200 0.2\n",
         "0.1 p setCps 100\n0.1875 p setCps 143.75\n0.25 p setCps 175\n0.3 p setCps 200\n"},
    };
    Workspace work;
    for (const Case& c : cases) {
        work.write("ramp.txt", voice + c.ramp);
        work.write("hand.txt", voice + c.byHand);
        for (const char* name : {"ramp", "hand"}) {
            RunResult run = work.render(
                {std::string(name) + ".txt", "-r", "1024", "-s", "3", "-d", "2", "-o", std::string(name) + ".wav"});
            ASSERT_EQ(run.status, 0) << c.name << ": " << run.err;
        }
        EXPECT_TRUE(work.read("ramp.wav") == work.read("hand.wav")) << c.name;
    }
    // and the ramp is heard: without it the file differs
    work.write("hand.txt", voice);
    ASSERT_EQ(work.render({"hand.txt", "-r", "1024", "-s", "3", "-d", "2", "-o", "hand.wav"}).status, 0);
    EXPECT_FALSE(work.read("ramp.wav") == work.read("hand.wav"));
}

TEST(RenderOutput, BannersAreShownOnlyWhenVerbose) {
    Workspace work;
    work.write("score.txt", std::string(kTables) + "0 object p zon.pulsaret~ s w s\n0 object d zon.density~ s w\n");
    RunResult quiet = work.render({"score.txt", "-d", "0"});
    RunResult verbose = work.render({"score.txt", "-d", "0", "-v"});
    ASSERT_EQ(quiet.status, 0) << quiet.err;
    ASSERT_EQ(verbose.status, 0) << verbose.err;
    EXPECT_EQ(quiet.err, "");
    std::vector<std::string> banners = lines(verbose.err);
    ASSERT_EQ(banners.size(), 2u) << verbose.err;
    EXPECT_EQ(banners[0].rfind("zon.pulsaret~ ", 0), 0u) << banners[0];
    EXPECT_EQ(banners[1].rfind("zon.density~ ", 0), 0u) << banners[1];
}

// Every message --messages lists, sent with an argument of the kind it names, is one a score can
// send; those only Max sends are not listed. Indented lines under a message say what its value
// means: every random deviation has them, and setbuf's name its slots.
TEST(RenderOutput, MessageListingNamesWhatAScoreCanSend) {
    Workspace work;
    for (const char* className : {"zon.pulsaret~", "zon.density~"}) {
        RunResult run = work.render({"--messages", className});
        ASSERT_EQ(run.status, 0) << run.err;
        std::vector<std::string> listing = lines(run.out);
        ASSERT_GT(listing.size(), 20u) << run.out;
        std::string score = std::string(kTables) + "0 object x " + className + " s w s\n";
        EXPECT_NE(run.out.find("name the buffers in this order: those of set"), std::string::npos) << run.out;
        std::map<std::string, std::string> meanings;
        std::string selector;
        for (size_t i = 1; i < listing.size() && listing[i].rfind("  ", 0) == 0; ++i) {
            if (listing[i].rfind("   ", 0) == 0) {
                meanings[selector] += listing[i].substr(listing[i].find_first_not_of(' ')) + " ";
                continue;
            }
            std::istringstream words(listing[i]);
            std::string argument;
            words >> selector >> argument;
            meanings[selector];
            std::string value = argument == "INT"                              ? " 0"
                                : argument == "NUMBER"                         ? " 0.5"
                                : argument == "NAME" || argument == "WORDS..." ? " s"
                                                                               : "";
            score += "0 x " + selector + value + "\n";
            EXPECT_NE(selector, "dsp64") << className;
        }
        for (const auto& [name, meaning] : meanings) {
            if (name.rfind("setRnd", 0) == 0) {
                EXPECT_NE(meaning, "") << className << " " << name;
            }
        }
        EXPECT_NE(meanings["setbuf"].find(className == std::string("zon.density~")
                                              ? "the slots: those of setSample, setWindowing "
                                              : "the slots: those of setWave1, setWindowing, setWave2 "),
                  std::string::npos)
            << meanings["setbuf"];
        work.write("all.txt", score);
        RunResult all = work.render({"all.txt", "-d", "0.1"});
        EXPECT_EQ(all.status, 0) << className << ": " << all.err << "\n" << score;
    }
    RunResult unknown = work.render({"--messages", "zon.other~"});
    EXPECT_EQ(unknown.status, 2);
    EXPECT_NE(unknown.err.find("unknown class 'zon.other~'"), std::string::npos) << unknown.err;
}

std::vector<std::string> readmeScores() {
    std::ifstream in(std::string(ZON_SOURCE_DIR) + "/README.md");
    std::vector<std::string> scores;
    std::string line, block;
    bool inside = false;
    while (std::getline(in, line)) {
        if (!inside && line == "```score") {
            inside = true;
            block.clear();
        } else if (inside && line == "```") {
            inside = false;
            scores.push_back(block);
        } else if (inside) {
            block += line + "\n";
        }
    }
    return scores;
}

TEST(RenderOutput, ReadmeAndExampleScoresRenderCleanly) {
    std::vector<std::pair<std::string, std::string>> scores;  // name, path
    Workspace work;
    std::vector<std::string> readme = readmeScores();
    ASSERT_FALSE(readme.empty()) << "README.md has no score blocks";
    for (size_t i = 0; i < readme.size(); ++i)
        scores.emplace_back("README score " + std::to_string(i + 1),
                            work.write("readme" + std::to_string(i) + ".txt", readme[i]));
    std::string examples = std::string(ZON_SOURCE_DIR) + "/examples";
    DIR* folder = opendir(examples.c_str());
    ASSERT_NE(folder, nullptr);
    while (dirent* entry = readdir(folder)) {
        std::string name = entry->d_name;
        if (name.size() > 4 && name.compare(name.size() - 4, 4, ".txt") == 0)
            scores.emplace_back(name, examples + "/" + name);
    }
    closedir(folder);
    ASSERT_GE(scores.size(), readme.size() + 2) << "expected at least two example scores";
    for (const auto& score : scores) {
        RunResult run = work.render({score.second, "-s", "5"});
        EXPECT_EQ(run.status, 0) << score.first << ": " << run.err;
        EXPECT_EQ(run.err, "") << score.first;
        Sound sound = readSound(work.path("zon-render.wav"));
        EXPECT_GT(sound.peak(), 0.01) << score.first << " is silent";
        EXPECT_LT(sound.peak(), 0.9) << score.first << " comes within 1 dB of full scale";
        EXPECT_LT(worstOffset(sound), 2e-3) << score.first << " carries DC";
    }
}

}  // namespace
}  // namespace rendertest
