// Drives the two objects only as Max would, through the stand-in host: load, create, message,
// build the chain, perform, free.
#pragma once

#include "maxhost.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace zon::test {

using maxhost::Atoms;
using maxhost::floatAtom;
using maxhost::longAtom;
using maxhost::symAtom;

constexpr const char* kPulsaret = "zon.pulsaret~";
constexpr const char* kDensity = "zon.density~";

struct Render {
    std::vector<double> left, right;
    // The comparison is exact, so one tiny nonzero value on either side makes the render count as
    // sounding. A render with no frames counts as silent. The loop takes its bound from the left
    // side, so both sides must have the same length.
    bool silent() const {
        for (size_t i = 0; i < left.size(); ++i) {
            if (left[i] != 0.0 || right[i] != 0.0) return false;
        }
        return true;
    }
};

class ObjectTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        for (const char* name : {kPulsaret, kDensity}) {
            // googletest calls this once per suite, so another suite on the same fixture finds the
            // classes registered and skips them. The console is cleared before each load, which
            // keeps lines posted earlier out of the banners.
            if (maxhost::classRegistered(name)) continue;
            maxhost::clearConsole();
            std::string error;
            ASSERT_TRUE(maxhost::loadClass(maxhost::defaultModuleFolder(), name, &error)) << error;
            for (const auto& line : maxhost::console()) {
                if (line.kind == maxhost::ConsoleLine::Post) banners().push_back(line.text);
            }
        }
    }

    // what the console showed while the classes were loaded
    static std::vector<std::string>& banners() {
        // A function-local static lives until the process ends, so banners gathered by the first
        // suite are still there for later ones.
        static std::vector<std::string> lines;
        return lines;
    }

    void SetUp() override {
        maxhost::reset();
        maxhost::setSystemSampleRate(44100.0);
    }

    void TearDown() override {
        // The lock counters are compared before the reset, so each test on this fixture also
        // checks that its buffer locks were balanced.
        EXPECT_EQ(maxhost::outstandingLocks(), 0);
        EXPECT_EQ(maxhost::lockViolations(), 0);
        EXPECT_EQ(maxhost::unbalancedUnlocks(), 0);
        maxhost::reset();
    }

    static t_object* make(const char* className, const Atoms& args = {}) {
        std::string error;
        t_object* x = maxhost::newInstance(className, args, &error);
        // ASSERT needs a function returning void, so a failed creation is only recorded here and
        // the null pointer goes back to the caller.
        EXPECT_NE(x, nullptr) << error;
        return x;
    }

    static void send(t_object* x, const std::string& selector, const Atoms& args = {}) {
        std::string error;
        EXPECT_TRUE(maxhost::sendMessage(x, selector, args, &error)) << selector << ": " << error;
    }

    // one cycle of a sine, mono, at the rate of the output
    static void sineBuffer(const std::string& name, long frames) {
        maxhost::createBuffer(name, frames, 1, 44100.0);
        float* s = maxhost::bufferSamples(name);
        for (long k = 0; k < frames; ++k) s[k] = static_cast<float>(std::sin(2.0 * M_PI * k / frames));
    }

    // periodic Hann window, mono
    static void hannBuffer(const std::string& name, long frames) {
        maxhost::createBuffer(name, frames, 1, 44100.0);
        float* s = maxhost::bufferSamples(name);
        // The window is 0 at frame 0 and 1 at the middle. With 256 frames the peak is at k = 128,
        // and k = 255 gives about 0.00015, not 0, because the closing zero belongs to the next
        // period.
        for (long k = 0; k < frames; ++k) s[k] = static_cast<float>(0.5 - 0.5 * std::cos(2.0 * M_PI * k / frames));
    }

    // Builds the chain and runs `vectors` vectors, collecting the object's two signal outlets.
    static Render run(t_object* x, int vectors, long frames = 64, double rate = 44100.0, bool build = true) {
        // With build = false the existing chain runs on and the rate argument has no effect, so a
        // test can continue a render across several calls.
        if (build) maxhost::buildChain(rate, frames);
        Render r;
        for (int v = 0; v < vectors; ++v) {
            maxhost::runVector(frames);
            const double* l = maxhost::signalOutput(x, 0);
            const double* rr = maxhost::signalOutput(x, 1);
            EXPECT_NE(l, nullptr);
            EXPECT_NE(rr, nullptr);
            if (l == nullptr || rr == nullptr) return r;
            r.left.insert(r.left.end(), l, l + frames);
            r.right.insert(r.right.end(), rr, rr + frames);
        }
        return r;
    }

    // the last count the object sent out of its info outlet in answer to "info"
    static t_atom_long info(t_object* x) {
        // Older events are dropped first, so the single event expected below can only be the
        // answer to this request.
        maxhost::clearOutletEvents();
        send(x, "info");
        const auto& events = maxhost::outletEvents();
        EXPECT_EQ(events.size(), 1u);
        if (events.empty()) return -1;
        EXPECT_EQ(events.back().outlet, 2);
        return events.back().value;
    }

    static std::vector<std::string> objectErrors(t_object* x) {
        std::vector<std::string> lines;
        for (const auto& line : maxhost::console()) {
            if (line.kind == maxhost::ConsoleLine::ObjectError && line.object == x) lines.push_back(line.text);
        }
        return lines;
    }
};

}  // namespace zon::test
