// The objects' perform routines: silence and locking rules, the sample rate and buffer
// information they hand over, and their output against the engines rendered directly.
#include "AllocCounter.h"
#include "ObjectFixture.h"
#include "zonDensity.h"
#include "zonPulsaret.h"

#include <functional>

namespace zon::test {
namespace {

using Rendering = ObjectTest;

// The view borrows the buffer's sample memory and copies nothing, so it must not outlive the
// buffer. Frames, channels and rate are taken on trust from the caller and have to match what
// createBuffer was given. Samples are interleaved, so the stride from one frame to the next equals
// the channel count.
BufferView viewOf(const std::string& name, long frames, long channels, double rate) {
    BufferView view;
    view.samples = maxhost::bufferSamples(name);
    view.frameCount = static_cast<int32_t>(frames);
    view.channelCount = static_cast<int32_t>(channels);
    view.stride = view.channelCount;
    view.bufferRate = rate;
    return view;
}

// Renders an engine directly in blocks, as the perform routine would.
Render renderEngine(zonGranulator& engine, int vectors, int32_t frames) {
    Render r;
    std::vector<double> l(frames), rr(frames);
    for (int v = 0; v < vectors; ++v) {
        engine.process(l.data(), rr.data(), frames);
        r.left.insert(r.left.end(), l.begin(), l.end());
        r.right.insert(r.right.end(), rr.begin(), rr.end());
    }
    return r;
}

// Both sides must agree bit for bit, without a tolerance. A failed ASSERT leaves only this helper,
// and the calling test carries on. Two silent renders would be equal too, so at least one nonzero
// left value is also required.
void expectIdentical(const Render& a, const Render& b) {
    ASSERT_EQ(a.left.size(), b.left.size());
    bool sounded = false;
    for (size_t i = 0; i < a.left.size(); ++i) {
        ASSERT_EQ(a.left[i], b.left[i]) << "left frame " << i;
        ASSERT_EQ(a.right[i], b.right[i]) << "right frame " << i;
        sounded = sounded || a.left[i] != 0.0;
    }
    EXPECT_TRUE(sounded) << "both renders are silent: the comparison shows nothing";
}

// One way to make an object's buffers unusable, and the way back. breakIt runs after the object
// has been created; repair receives the object because some repairs are messages to it and others
// only touch a buffer.
struct BrokenRow {
    const char* name;
    const char* className;
    Atoms creation;
    std::function<void()> breakIt;
    std::function<void(t_object*)> repair;
};

// Each row creates an object, breaks a buffer, asks for a grain and expects silence with no grain
// counted. It then repairs the fault and expects that same request to sound. Rows whose breakIt is
// empty are already broken by their creation arguments.
TEST_F(Rendering, SilentAndFrozenWhileABufferIsUnusableWithEveryLockReleased) {
    const std::vector<BrokenRow> rows = {
        {"pulsaret slot unbound",
         kPulsaret,
         {symAtom("w1"), symAtom("win")},
         [] {},
         [](t_object* x) { send(x, "setWave2", {symAtom("w2")}); }},
        {"pulsaret window missing",
         kPulsaret,
         {symAtom("w1"), symAtom("nowin"), symAtom("w2")},
         [] {},
         [](t_object* x) { send(x, "setWindowing", {symAtom("win")}); }},
        {"pulsaret window empty",
         kPulsaret,
         {symAtom("w1"), symAtom("win"), symAtom("w2")},
         [] { maxhost::resizeBuffer("win", 0); },
         [](t_object*) { hannBuffer("win", 256); }},
        {"pulsaret wave 2 cannot lock",
         kPulsaret,
         {symAtom("w1"), symAtom("win"), symAtom("w2")},
         [] { maxhost::setBufferLockFails("w2", true); },
         [](t_object*) { maxhost::setBufferLockFails("w2", false); }},
        {"pulsaret wave 1 without channels",
         kPulsaret,
         {symAtom("w1"), symAtom("win"), symAtom("w2")},
         [] { maxhost::setBufferChannels("w1", 0); },
         [](t_object*) { maxhost::setBufferChannels("w1", 1); }},
        {"density no arguments",
         kDensity,
         {},
         [] {},
         [](t_object* x) {
             send(x, "setbuf", {symAtom("smp"), symAtom("win")});
         }},
        {"density window empty",
         kDensity,
         {symAtom("smp"), symAtom("win")},
         [] { maxhost::resizeBuffer("win", 0); },
         [](t_object*) { hannBuffer("win", 256); }},
        {"density sample cannot lock",
         kDensity,
         {symAtom("smp"), symAtom("win")},
         [] { maxhost::setBufferLockFails("smp", true); },
         [](t_object*) { maxhost::setBufferLockFails("smp", false); }},
        {"density window cannot lock",
         kDensity,
         {symAtom("smp"), symAtom("win")},
         [] { maxhost::setBufferLockFails("win", true); },
         [](t_object*) { maxhost::setBufferLockFails("win", false); }},
        {"density sample deleted",
         kDensity,
         {symAtom("smp"), symAtom("win")},
         [] { maxhost::deleteBuffer("smp"); },
         [](t_object*) { sineBuffer("smp", 4096); }},
    };
    for (const BrokenRow& row : rows) {
        SCOPED_TRACE(row.name);
        // Every row starts from a clean host with all four buffers made anew, so a resize,
        // deletion or failing lock from the row before cannot leak into this one.
        maxhost::reset();
        sineBuffer("w1", 2048);
        sineBuffer("w2", 2048);
        sineBuffer("smp", 4096);
        hannBuffer("win", 256);
        t_object* x = make(row.className, row.creation);
        row.breakIt();
        send(x, "grain");
        // 20 ms is 882 frames at 44100 Hz, far more than one 64-frame vector, so the grain is
        // still alive when it is counted after the repair.
        send(x, "setLength", {floatAtom(20)});

        EXPECT_TRUE(run(x, 8).silent());
        EXPECT_EQ(info(x), 0);
        for (const char* name : {"w1", "w2", "smp", "win"}) {
            const maxhost::BufferStats stats = maxhost::bufferStats(name);
            // When one buffer fails, those already locked must still be released. Buffers the
            // class does not use are checked as well.
            EXPECT_EQ(stats.locks, stats.unlocks) << name;
        }

        // the request made while silent is still pending: it starts at the first usable vector
        row.repair(x);
        const Render after = run(x, 1);
        EXPECT_FALSE(after.silent());
        // Exactly one grain: the eight silent vectors neither lost the request nor multiplied it.
        EXPECT_EQ(info(x), 1);
    }
}

TEST_F(Rendering, PulsaretMatchesItsEngineRenderedDirectly) {
    sineBuffer("w1", 2048);
    maxhost::createBuffer("w2", 600, 2, 22050.0);  // stereo: only channel 0 is read
    float* w2 = maxhost::bufferSamples("w2");
    // k counts interleaved floats, 600 frames of two. Even entries are channel 0, a ramp from -1
    // to about 0.997; odd ones are channel 1, a constant 0.9. Reading the wrong channel would
    // therefore change the output.
    for (long k = 0; k < 1200; ++k) w2[k] = static_cast<float>((k % 2 == 0) ? (k / 2) / 300.0 - 1.0 : 0.9);
    hannBuffer("win", 1024);

    t_object* x = make(kPulsaret, {symAtom("w1"), symAtom("win"), symAtom("w2")});
    // The object and the engine need the same seed, because the random settings below make the
    // output depend on the sequence of draws.
    send(x, "seed", {longAtom(1234)});
    zonPulsaret engine(44100.0);
    engine.seedRandom(1234);
    // The engine reads the same host buffers as the object, so a difference can't come from the
    // sample data.
    engine.wave1 = viewOf("w1", 2048, 1, 44100.0);
    engine.windowing = viewOf("win", 1024, 1, 44100.0);
    engine.wave2 = viewOf("w2", 600, 2, 22050.0);

    send(x, "start", {longAtom(1)});
    send(x, "interp", {longAtom(1)});
    send(x, "setDensity", {floatAtom(300)});
    send(x, "setLength", {floatAtom(30)});
    send(x, "setRndLength", {floatAtom(0.5)});
    send(x, "setCps", {floatAtom(330)});
    send(x, "setRndCps", {floatAtom(7)});
    send(x, "setGlisson", {floatAtom(-6)});
    send(x, "setRndGlisson", {floatAtom(10)});
    send(x, "setMorph", {floatAtom(0.3)});
    send(x, "setRndMorph", {floatAtom(0.9)});
    send(x, "setWidth", {floatAtom(1)});
    send(x, "setAttack", {floatAtom(0.1)});
    send(x, "grain");
    // These calls mirror the messages above, value for value and in the same order. A setting
    // added to one list has to be added to the other, or the renders diverge.
    engine.start(1);
    engine.interp(1);
    engine.setDensity(300);
    engine.setLength(30);
    engine.setRndLength(0.5);
    engine.setCps(330);
    engine.setRndCps(7);
    engine.setGlisson(-6);
    engine.setRndGlisson(10);
    engine.setMorph(0.3);
    engine.setRndMorph(0.9);
    engine.setWidth(1);
    engine.setAttack(0.1);
    engine.grain();

    // the chain's rate reaches the engine
    engine.setSampleRate(48000.0);
    // 300 vectors of 64 frames are 19200 frames, 0.4 s at 48000 Hz. The engine is given the same
    // block size as the object.
    expectIdentical(run(x, 300, 64, 48000.0), renderEngine(engine, 300, 64));
    EXPECT_EQ(info(x), engine.info());
}

TEST_F(Rendering, DensityMatchesItsEngineRenderedDirectly) {
    // The sample's rate differs from the output rate, so the comparison also covers the buffer
    // rate being handed over. 30000 frames at 32000 Hz last 0.9375 s.
    maxhost::createBuffer("smp", 30000, 1, 32000.0);
    float* s = maxhost::bufferSamples("smp");
    // The decay makes each cycle of the sine differ from the last, so a wrong read position shows
    // up in the output.
    for (long k = 0; k < 30000; ++k) s[k] = static_cast<float>(std::sin(0.01 * k) * std::exp(-k / 20000.0));
    hannBuffer("win", 512);

    t_object* x = make(kDensity, {symAtom("smp"), symAtom("win")});
    send(x, "seed", {longAtom(-77)});
    zonDensity engine(44100.0);
    engine.seedRandom(-77);
    engine.sample = viewOf("smp", 30000, 1, 32000.0);
    engine.windowing = viewOf("win", 512, 1, 44100.0);

    for (zonDensity* e : {&engine}) {
        e->start(1);
        e->setDensity(150);
        e->setLength(60);
        e->setPitch(7);
        e->setRndPitch(5);
        e->setPhase(0.4);
        e->setWidth(0.7);
        e->setPanningMode(1);
        e->overlap(12);
    }
    send(x, "start", {longAtom(1)});
    send(x, "setDensity", {floatAtom(150)});
    send(x, "setLength", {floatAtom(60)});
    send(x, "setPitch", {floatAtom(7)});
    send(x, "setRndPitch", {floatAtom(5)});
    send(x, "setPhase", {floatAtom(0.4)});
    send(x, "setWidth", {floatAtom(0.7)});
    send(x, "setPanningMode", {longAtom(1)});
    send(x, "overlap", {longAtom(12)});

    // a chain built with no rate leaves the engine at the rate it was made with
    const Render first = run(x, 100, 64, 0.0);
    ASSERT_EQ(maxhost::performCount(x), 1);
    Render direct = renderEngine(engine, 100, 64);
    expectIdentical(first, direct);

    // reversing reaches the sounding grains
    send(x, "reverse", {longAtom(1)});
    engine.reverse(1);
    // Neither side restarts: build = false keeps the object's chain, and the engine carries its
    // state on. The comparison covers frames 6400 to 12799, including grains begun before the
    // reversal.
    expectIdentical(run(x, 100, 64, 0.0, false), renderEngine(engine, 100, 64));
    EXPECT_EQ(info(x), engine.info());
}

// sync 1 reads the signal inlet, "@onset 1" counts the grains starting at each frame on the
// fourth outlet, and "stats" answers on the info outlet with one list.
TEST_F(Rendering, SyncInputOnsetOutletAndStatsThroughTheObjects) {
    sineBuffer("sine", 512);
    hannBuffer("win", 512);
    for (const char* name : {kPulsaret, kDensity}) {
        SCOPED_TRACE(name);
        t_object* x =
            name == std::string(kPulsaret)
                ? make(name, {symAtom("sine"), symAtom("win"), symAtom("sine"), symAtom("@onset"), longAtom(1)})
                : make(name, {symAtom("sine"), symAtom("win"), symAtom("@onset"), longAtom(1)});
        send(x, "setLength", {floatAtom(10)});
        send(x, "sync", {longAtom(1)});
        long frame = 0;  // an edge at frames 200 and 300
        // The callback keeps a reference to frame, which counts on across vectors. The input rises
        // at frame 200, in vector 3 at offset 8, and at frame 300, in vector 4 at offset 44, so
        // both onsets fall inside a vector and not on its edge.
        maxhost::setSignalInput(x, [&frame](double* in, long frames) {
            for (long i = 0; i < frames; ++i, ++frame)
                in[i] = (frame >= 200 && frame < 250) || frame >= 300 ? 1.0 : 0.0;
        });
        maxhost::buildChain(44100.0, 64);
        std::vector<long> onsets;
        for (int v = 0; v < 8; ++v) {
            maxhost::runVector(64);
            // Index 2 counts signal outlets only, so it skips the info outlet. In the outlet
            // events further down, 2 is the info outlet itself.
            const double* o = maxhost::signalOutput(x, 2);
            ASSERT_NE(o, nullptr);
            for (long i = 0; i < 64; ++i)
                if (o[i] != 0.0) onsets.push_back(v * 64 + i);
        }
        EXPECT_EQ(onsets, (std::vector<long>{200, 300}));

        maxhost::clearOutletEvents();
        send(x, "stats");
        ASSERT_EQ(maxhost::outletEvents().size(), 1u);
        const maxhost::OutletEvent& e = maxhost::outletEvents()[0];
        EXPECT_EQ(e.outlet, 2);
        ASSERT_EQ(e.list.size(), 4u);
        const std::vector<t_atom_long> values{e.list[0].a_w.w_long, e.list[1].a_w.w_long, e.list[2].a_w.w_long,
                                              e.list[3].a_w.w_long};
        // 10 ms is 441 frames, so the grains run to about frames 641 and 741, while the render
        // stops at 512.
        EXPECT_EQ(values, (std::vector<t_atom_long>{2, 2, 0, 0}));  // both 10 ms grains still sound
        // The callback refers to a local variable of this loop pass, so it is removed before that
        // variable goes out of scope.
        maxhost::setSignalInput(x, nullptr);
        maxhost::freeInstance(x);
    }
}

TEST_F(Rendering, SamplePositionInMillisecondsFollowsTheSampleBuffer) {
    // a ramp sample under a flat one-frame window: a grain's first value shows where it reads
    auto ramp = [](long frames) {
        maxhost::createBuffer("ramp", frames, 1, 44100.0);
        float* s = maxhost::bufferSamples("ramp");
        // Each value is its own position as a fraction of the buffer, whatever the length: frame
        // 11025 of 44100 holds 0.25, and so does a quarter of the way through any other ramp.
        for (long k = 0; k < frames; ++k) s[k] = static_cast<float>(k) / static_cast<float>(frames);
    };
    ramp(44100);
    maxhost::createBuffer("flat", 1, 1, 44100.0);
    maxhost::bufferSamples("flat")[0] = 1.0f;
    t_object* x = make(kDensity, {symAtom("ramp"), symAtom("flat")});
    // 1 ms is about 44 frames, less than the vector of 64, so no earlier grain overlaps the next
    // one measured.
    send(x, "setLength", {floatAtom(1)});  // grains end within the vector they start in

    auto firstValueOfAGrain = [&] {
        // The grain starts at the first frame of the next vector, so left[0] is its first value.
        // The chain is not rebuilt.
        send(x, "grain");
        return run(x, 1, 64, 44100.0, false).left[0];
    };
    // Building the chain runs no vector, so the object has not yet met its sample when the first
    // position arrives.
    maxhost::buildChain(44100.0, 64);

    send(x, "setSamplePosition", {floatAtom(500)});  // no duration known yet: ignored
    EXPECT_NEAR(firstValueOfAGrain(), 0.0, 1e-3);

    send(x, "setSamplePosition", {floatAtom(250)});  // 1 s of sample
    // 250 ms of 1000 ms is position 0.25, where the ramp holds 0.25. The factor 0.5 is the gain of
    // the grain on the left outlet with these settings.
    EXPECT_NEAR(firstValueOfAGrain(), 0.5 * 0.25, 1e-3);

    ramp(22050);  // reloaded at half the length: half a second from the next vector on
    // The duration is learned while a vector runs, so one must pass before the message. After it,
    // 250 ms of 500 ms is position 0.5; with the old duration it would be 0.25.
    run(x, 1, 64, 44100.0, false);
    send(x, "setSamplePosition", {floatAtom(250)});
    EXPECT_NEAR(firstValueOfAGrain(), 0.5 * 0.5, 1e-3);

    send(x, "setSamplePosition", {floatAtom(3000)});  // past the end: the end
    EXPECT_NEAR(firstValueOfAGrain(), 0.0, 1e-3);     // one increment past 1 wraps to the start
}

TEST_F(Rendering, PerformWithOneOutputVectorClearsItAndDoesNothingElse) {
    sineBuffer("w1", 64);
    hannBuffer("win", 64);
    for (const char* className : {kPulsaret, kDensity}) {
        SCOPED_TRACE(className);
        t_object* x = make(className, {symAtom("w1"), symAtom("win"), symAtom("w1")});
        send(x, "grain");
        maxhost::buildChain(44100.0, 64);
        // Prefilled with 7.0, so the zeros expected below can only have been written by the
        // perform routine.
        std::vector<double> out(64, 7.0);
        double* outs[] = {out.data()};
        ASSERT_TRUE(maxhost::performWith(x, outs, 1, 64));
        for (double v : out) EXPECT_EQ(v, 0.0);
        // No lock was taken and the requested grain was not started, so the routine left before
        // reaching buffers or engine.
        EXPECT_EQ(maxhost::bufferStats("w1").locks, 0);
        EXPECT_EQ(info(x), 0);
        maxhost::freeInstance(x);
    }
}

TEST_F(Rendering, ObjectsMadeTogetherPlayApartUntilSeededAlike) {
    for (const char* className : {kPulsaret, kDensity}) {
        SCOPED_TRACE(className);
        maxhost::reset();
        sineBuffer("w1", 2048);
        hannBuffer("win", 1024);
        // made within the same clock second; every grain draws its pitch and place at random
        t_object* a = make(className, {symAtom("w1"), symAtom("win"), symAtom("w1")});
        t_object* b = make(className, {symAtom("w1"), symAtom("win"), symAtom("w1")});
        for (t_object* x : {a, b}) {
            send(x, "start", {longAtom(1)});
            send(x, "setDensity", {floatAtom(200)});
            send(x, "setWidth", {floatAtom(1)});
            // Comparing pointers works here because className was copied from kPulsaret itself. A
            // name from elsewhere would need a comparison of the text.
            send(x, className == kPulsaret ? "setRndCps" : "setRndPitch", {floatAtom(12)});
        }
        // Both objects run in the same chain and are read after the same vectors, so their outputs
        // line up frame by frame.
        const auto both = [&](int vectors) {
            std::vector<double> outputs[2];
            maxhost::buildChain(44100.0, 64);
            for (int v = 0; v < vectors; ++v) {
                maxhost::runVector(64);
                for (int k : {0, 1}) {
                    const double* left = maxhost::signalOutput(k == 0 ? a : b, 0);
                    outputs[k].insert(outputs[k].end(), left, left + 64);
                }
            }
            return std::make_pair(outputs[0], outputs[1]);
        };
        const auto apart = both(50);
        EXPECT_NE(apart.first, apart.second);
        // stopped until every grain has ended, seeded alike and started again: the same stream
        for (t_object* x : {a, b}) send(x, "start", {longAtom(0)});
        // 70 vectors are 4480 frames, about 102 ms. A grain left over from the unseeded part would
        // still differ between the objects and spoil the comparison.
        both(70);
        for (t_object* x : {a, b}) {
            // The seed is set while no grains are being made, so both objects begin their draws
            // from the same state once started.
            send(x, "seed", {longAtom(-5)});
            send(x, "start", {longAtom(1)});
        }
        const auto alike = both(50);
        EXPECT_EQ(alike.first, alike.second);
        // Two silent outputs would also be equal, so the shared stream must contain sound.
        EXPECT_NE(alike.first, std::vector<double>(alike.first.size(), 0.0));
    }
}

TEST_F(Rendering, PerformAllocatesNothing) {
    if (!zon::ScopedAllocCount::available()) GTEST_SKIP() << "allocation counting is not available in this build";
    sineBuffer("w1", 2048);
    hannBuffer("win", 1024);
    t_object* p = make(kPulsaret, {symAtom("w1"), symAtom("win"), symAtom("w1")});
    t_object* d = make(kDensity, {symAtom("w1"), symAtom("win")});
    for (t_object* x : {p, d}) {
        send(x, "start", {longAtom(1)});
        send(x, "interp", {longAtom(1)});
        send(x, "setDensity", {floatAtom(4000)});
        send(x, "setLength", {floatAtom(300)});
    }
    // The chain is built before counting begins, so only the running of vectors is measured.
    maxhost::buildChain(44100.0, 64);
    uint64_t allocations = 0;
    {
        zon::ScopedAllocCount count;
        // 400 vectors are 25600 frames, about 0.58 s. That is longer than the 300 ms grains, so
        // the counted stretch covers grains ending as well as starting.
        for (int v = 0; v < 400; ++v) maxhost::runVector(64);
        // The count is copied out before the scope closes, so the checks below run outside the
        // measurement.
        allocations = count.allocations();
    }
    EXPECT_EQ(allocations, 0u);
    EXPECT_GT(info(p), 900);  // the pool is nearly full: the test covered many grains
    EXPECT_EQ(info(d), 64);
}

}  // namespace
}  // namespace zon::test
