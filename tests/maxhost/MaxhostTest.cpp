// Tests of the Max stand-in: loading, message dispatch, outlets, the console, the signal chain and
// buffer~ objects, driven through the fixture module "mh.fixture~" as a patch would drive it.
#include "AllocCounter.h"
#include "Fixture.h"
#include "maxhost.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <set>
#include <string>
#include <thread>
#include <vector>

using namespace maxhost;

namespace {

// Checks the host by comparing two records of the same events: what the fixture object stored in
// its fields or posted, and what the host logged in its console, outlet events and counters. A
// test of the Host suite starts from a reset host, makes instances, sets their switches through
// the shared struct, then sends messages or builds the chain and runs vectors. The module is
// loaded once for the suite and its classes stay registered across resets. Switches that dsp64
// reads must be set before buildChain; those that perform reads work from the next vector on.
t_object* obj(MhFixture* x) { return &x->ob.z_ob; }

// Copies the texts of one kind in the order they were logged, so the result stays valid after
// clearConsole.
std::vector<std::string> lines(ConsoleLine::Kind kind) {
    std::vector<std::string> texts;
    for (const ConsoleLine& line : console())
        if (line.kind == kind) texts.push_back(line.text);
    return texts;
}
std::vector<std::string> posts() { return lines(ConsoleLine::Post); }
std::vector<std::string> hostErrors() { return lines(ConsoleLine::HostError); }

class Host : public ::testing::Test {
protected:
    // Runs once before the first test of the suite. Loading again for each test is not needed,
    // because reset keeps registered classes.
    static void SetUpTestSuite() {
        std::string error;
        ASSERT_TRUE(loadModule(MH_FIXTURE_PATH, &error)) << error;
    }
    void SetUp() override { reset(); }
    void TearDown() override {
        // The sinks may refer to locals of the test body, which are gone by now. They are removed
        // before reset so that nothing logged during it can reach them.
        setConsoleSink(nullptr);
        setOutletSink(nullptr);
        reset();
    }

    // The cast back to MhFixture works because the object header is the struct's first member; obj
    // goes the other way. A failed creation is recorded as a test failure but does not stop the
    // caller, which then gets null.
    static MhFixture* make(const Atoms& args = {}) {
        std::string error;
        t_object* x = newInstance("mh.fixture~", args, &error);
        EXPECT_NE(x, nullptr) << error;
        return reinterpret_cast<MhFixture*>(x);
    }
    static MhFixture* makeWithBuffer(const char* name) { return make({symAtom(name)}); }
};

// ---- symbols and atoms ------------------------------------------------------------------------

TEST(Symbols, OneSymbolPerTextForTheProcess) {
    t_symbol* a = gensym("zon.a");
    // A second copy of the text at another address: equal pointers then show that symbols are
    // found by content.
    std::string sameText = "zon.a";
    EXPECT_EQ(gensym(sameText.c_str()), a);
    EXPECT_NE(gensym("zon.b"), a);
    EXPECT_STREQ(a->s_name, "zon.a");
    for (int i = 0; i < 2000; ++i) gensym(("filler" + std::to_string(i)).c_str());  // the table grows
    EXPECT_EQ(gensym("zon.a"), a);
    EXPECT_STREQ(a->s_name, "zon.a");

    const t_atom l = longAtom(3), s = symAtom("x");
    EXPECT_EQ(atom_gettype(&l), A_LONG);
    EXPECT_EQ(atom_getsym(&s), gensym("x"));
    // An atom that holds no symbol, or no atom at all, gives the empty symbol and not null.
    // fixtureNew relies on this when its first argument is a number.
    EXPECT_EQ(atom_getsym(&l), gensym(""));
    EXPECT_EQ(atom_getsym(nullptr), gensym(""));
}

// ---- loading ----------------------------------------------------------------------------------

TEST_F(Host, ModulesLoadOnceAndBadFilesAreRefused) {
    std::string error;
    // Remembers which class instances belong to. If ext_main ran a second time it would make a new
    // class, and the comparison at the end of the link check would differ.
    auto* before = obj(make())->o_messlist;
    EXPECT_TRUE(loadModule(MH_FIXTURE_PATH, &error));
    // The same file under another name is the same module: ext_main is not called again.
    const std::string link = ::testing::TempDir() + "/mh_fixture_link" + std::to_string(getpid()) + moduleSuffix();
    // symlink fails when the name exists, so a link left by an interrupted run with the same
    // process id is removed first.
    std::remove(link.c_str());
    ASSERT_EQ(symlink(MH_FIXTURE_PATH, link.c_str()), 0);
    EXPECT_TRUE(loadModule(link, &error)) << error;
    std::remove(link.c_str());
    EXPECT_TRUE(posts().empty()) << "ext_main ran again";
    EXPECT_EQ(obj(make())->o_messlist, before);

    EXPECT_FALSE(loadModule("/nonexistent/mh.none.so", &error));
    EXPECT_NE(error.find("/nonexistent/mh.none.so"), std::string::npos) << error;
    // This file loads but has no ext_main, which is a different failure from a missing file; the
    // error text has to tell the two apart.
    EXPECT_FALSE(loadModule(MH_HOST_LIBRARY_PATH, &error));
    EXPECT_NE(error.find("ext_main"), std::string::npos) << error;

    EXPECT_EQ(modulePath("/a/b", "zon.x~"), "/a/b/zon.x~.so");
    EXPECT_EQ(modulePath(defaultModuleFolder(), "mh.fixture~"), std::string(MH_FIXTURE_PATH));
    // The folder does not exist, so success can only come from the class being registered, without
    // a look at the disk.
    EXPECT_TRUE(loadClass("/nonexistent", "mh.fixture~", &error));  // registered already
    EXPECT_FALSE(loadClass(defaultModuleFolder(), "mh.none", &error));
    EXPECT_FALSE(classRegistered("mh.none"));
}

// ---- instances --------------------------------------------------------------------------------

TEST_F(Host, CreationArgumentsReachNewAsTheyAre) {
    MhFixture* x = make({symAtom("buf"), floatAtom(2.0), longAtom(7)});
    ASSERT_EQ(x->createArgc, 3);
    EXPECT_EQ(x->createArgv[0].a_type, A_SYM);
    EXPECT_EQ(x->createArgv[0].a_w.w_sym, gensym("buf"));
    EXPECT_EQ(x->createArgv[1].a_type, A_FLOAT);  // not narrowed although integral
    EXPECT_EQ(x->createArgv[1].a_w.w_float, 2.0);
    EXPECT_EQ(x->createArgv[2].a_type, A_LONG);
    EXPECT_EQ(x->createArgv[2].a_w.w_long, 7);
    EXPECT_EQ(obj(x)->o_messlist, obj(make())->o_messlist);

    std::string error;
    EXPECT_EQ(newInstance("mh.none", {}, &error), nullptr);
    EXPECT_NE(error.find("mh.none"), std::string::npos);

    // A constructor that frees its object and returns null: refused, nothing left behind.
    EXPECT_EQ(newInstance("mh.fixture~", {symAtom("fail")}, &error), nullptr);
    EXPECT_TRUE(hostErrors().empty());
    // One that returns null and keeps its object: the host reports and frees it.
    EXPECT_EQ(newInstance("mh.fixture~", {symAtom("leak")}, &error), nullptr);
    ASSERT_EQ(hostErrors().size(), 1u);
    EXPECT_NE(hostErrors()[0].find("without freeing"), std::string::npos);
}

TEST_F(Host, ObjectFreeReleasesTheObjectAndRefusesWhatItDoesNotOwn) {
    MhFixture* x = makeWithBuffer("t");
    freeInstance(obj(x));
    // The object is gone here and its address only serves as the key to its counts, which the host
    // keeps after the free.
    EXPECT_EQ(refStats(obj(x)).created, 1);
    EXPECT_EQ(refStats(obj(x)).freed, 1);
    EXPECT_TRUE(hostErrors().empty());

    // An object that forgets its reference: reported, and released by the host.
    MhFixture* leaky = makeWithBuffer("t");
    leaky->keepRef = 1;
    freeInstance(obj(leaky));
    ASSERT_EQ(hostErrors().size(), 1u);
    EXPECT_NE(hostErrors()[0].find("buffer reference"), std::string::npos);
    // keepRef made fixtureFree skip the reference. The host's own clean-up is not counted as a
    // free by the object, so the count stays 0.
    EXPECT_EQ(refStats(obj(leaky)).freed, 0);

    clearConsole();
    // Two things object_free must refuse: an object on the stack that the host never allocated,
    // and a buffer, which belongs to the host and goes only through deleteBuffer. Each refusal
    // logs one error.
    t_object stranger{};
    EXPECT_EQ(object_free(&stranger), MAX_ERR_GENERIC);
    createBuffer("t", 4, 1, 44100);
    EXPECT_EQ(object_free(bufferObject("t")), MAX_ERR_GENERIC);
    EXPECT_TRUE(bufferExists("t"));
    EXPECT_EQ(hostErrors().size(), 2u);
}

// ---- messages ---------------------------------------------------------------------------------

TEST_F(Host, MessagesAreCheckedAndConvertedAsMaxDoes) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* selector;
        Atoms args;
        const char* delivered;  // the handler's post, or null when refused
        const char* refusal;    // part of the error text when refused
    };
    // The limits of the conversions: floats are cut toward zero, so 2.9 gives 2 and -2.9 gives -2.
    // The value -2^63 is the smallest 64-bit integer and passes, while 2^63 is one above the
    // largest and is refused. In the other direction 2^53 + 1 has no exact double and arrives as
    // 9007199254740992.
    const Case cases[] = {
        {"int", {longAtom(5)}, "int 5", nullptr},
        {"int", {floatAtom(2.9)}, "int 2", nullptr},
        {"int", {floatAtom(-2.9)}, "int -2", nullptr},
        {"int", {floatAtom(-0x1p63)}, "int -9223372036854775808", nullptr},
        {"int", {floatAtom(0x1p63)}, nullptr, "range"},
        {"int", {floatAtom(-1e300)}, nullptr, "range"},
        {"int", {floatAtom(inf)}, nullptr, "finite"},
        {"int", {floatAtom(nan)}, nullptr, "finite"},
        {"int", {symAtom("a")}, nullptr, "must be a number"},
        {"int", {}, nullptr, "takes 1"},
        {"int", {longAtom(1), longAtom(2)}, nullptr, "takes 1"},
        {"float", {floatAtom(2.5)}, "float 2.5", nullptr},
        {"float", {longAtom(3)}, "float 3", nullptr},
        {"float", {longAtom((1LL << 53) + 1)}, "float 9007199254740992", nullptr},
        {"float", {symAtom("a")}, nullptr, "must be a number"},
        {"name", {symAtom("foo")}, "name foo", nullptr},
        {"name", {longAtom(1)}, nullptr, "must be a symbol"},
        {"bang", {}, "bang", nullptr},
        {"bang", {longAtom(1)}, nullptr, "takes 0"},
        // mixed kinds: each argument must arrive in its own register
        {"mixed", {symAtom("s"), longAtom(1), floatAtom(-7.5)}, "mixed s 1 -7", nullptr},
        {"mixed", {floatAtom(1), longAtom(1), floatAtom(1)}, nullptr, "argument 1 must be a symbol"},
        {"optional", {longAtom(4)}, "optional 4 ''", nullptr},
        {"optional", {longAtom(4), symAtom("z")}, "optional 4 'z'", nullptr},
        {"optional", {}, nullptr, "takes 1 to 2"},
        {"gimme", {}, "gimme gimme 0", nullptr},
        {"gimme", {longAtom(1), floatAtom(2.5), symAtom("q")}, "gimme gimme 3 l1 f2.5 sq", nullptr},
        {"nosuch", {}, nullptr, "doesn't understand \"nosuch\""},
        {"dsp64", {}, nullptr, "sent by Max only"},
        {"notify", {}, nullptr, "sent by Max only"},
        {"assist", {}, nullptr, "sent by Max only"},
        {"dblclick", {}, nullptr, "sent by Max only"},
    };
    MhFixture* x = make();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.selector) + " with " + std::to_string(c.args.size()) + " atom(s)");
        // Each case starts with an empty console, so the exact comparisons below see only what
        // this one message produced.
        clearConsole();
        std::string checkError, sendError;
        const bool accepted = checkMessage("mh.fixture~", c.selector, c.args, &checkError);
        // checkMessage works from the class name without an instance, sendMessage on a real
        // object. Both must reach the same verdict, and for a refusal the same text, so a caller
        // can check a message without sending it.
        EXPECT_EQ(sendMessage(obj(x), c.selector, c.args, &sendError), accepted);
        if (c.delivered) {
            EXPECT_TRUE(accepted) << sendError;
            EXPECT_EQ(posts(), std::vector<std::string>{c.delivered});
            EXPECT_TRUE(hostErrors().empty());
        } else {
            EXPECT_FALSE(accepted);
            EXPECT_NE(sendError.find(c.refusal), std::string::npos) << sendError;
            EXPECT_EQ(checkError, sendError);
            EXPECT_TRUE(posts().empty()) << "the handler ran";
            // A refusal logs exactly one line, tied to the object it was sent to. The assertion is
            // fatal because the next lines index the first entry.
            ASSERT_EQ(console().size(), 1u);
            EXPECT_EQ(console()[0].kind, ConsoleLine::HostError);
            EXPECT_EQ(console()[0].object, obj(x));
            EXPECT_EQ(console()[0].text, sendError);
        }
    }
    std::string error;
    EXPECT_FALSE(checkMessage("mh.none", "bang", {}, &error));
    EXPECT_TRUE(checkMessage("mh.plain", "bang", {}, &error));
}

TEST_F(Host, MethodRegistrationRefusesWhatCannotBeCalled) {
    t_class* c = class_new("mh.inline", nullptr, nullptr, static_cast<long>(sizeof(t_object)), nullptr, A_GIMME, 0);
    // Any function will do as the handler, since the class is never registered and nothing calls
    // it; only the type lists are under test.
    method m = reinterpret_cast<method>(reinterpret_cast<void (*)()>(&post));
    EXPECT_EQ(class_addmethod(c, m, "ok", A_LONG, A_FLOAT, A_SYM, A_LONG, A_FLOAT, 0), MAX_ERR_NONE);
    // Five typed arguments are the most that is accepted. The other refusals are A_GIMME beside
    // another type, a type the host does not pass, and a required argument after an optional one.
    // Each of the four logs an error.
    EXPECT_EQ(class_addmethod(c, m, "six", A_LONG, A_LONG, A_LONG, A_LONG, A_LONG, A_LONG, 0), MAX_ERR_GENERIC);
    EXPECT_EQ(class_addmethod(c, m, "mixedgimme", A_LONG, A_GIMME, 0), MAX_ERR_GENERIC);
    EXPECT_EQ(class_addmethod(c, m, "object", A_OBJ, 0), MAX_ERR_GENERIC);
    EXPECT_EQ(class_addmethod(c, m, "order", A_DEFLONG, A_LONG, 0), MAX_ERR_GENERIC);
    EXPECT_EQ(hostErrors().size(), 4u);
}

// ---- outlets and the console ------------------------------------------------------------------

TEST_F(Host, EachNewOutletGoesLeftOfTheEarlierOnes) {
    MhFixture* x = make();  // makes intout, then two signal outlets
    ASSERT_EQ(outletCount(obj(x)), 3);
    EXPECT_EQ(outletType(obj(x), 0), "signal");
    EXPECT_EQ(outletType(obj(x), 1), "signal");
    EXPECT_EQ(outletType(obj(x), 2), "int");
    // An index past the last outlet gives an empty text, so callers can ask without checking the
    // count first.
    EXPECT_EQ(outletType(obj(x), 3), "");
    EXPECT_EQ(signalInletCount(obj(x)), 2);

    std::vector<OutletEvent> seen;
    // The sink is called as events happen, while outletEvents keeps the record. The emit below has
    // to show up in both.
    setOutletSink([&](const OutletEvent& e) { seen.push_back(e); });
    ASSERT_TRUE(sendMessage(obj(x), "emit", {longAtom(-7)}, nullptr));
    ASSERT_EQ(outletEvents().size(), 1u);
    EXPECT_EQ(outletEvents()[0].object, obj(x));
    // The int outlet was made first, and the two signal outlets made after it pushed it to index
    // 2.
    EXPECT_EQ(outletEvents()[0].outlet, 2);
    EXPECT_EQ(outletEvents()[0].value, -7);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].outlet, 2);
    clearOutletEvents();
    EXPECT_TRUE(outletEvents().empty());

    outlet_int(x->signalOut[0], 1);  // ints do not go out of a signal outlet
    EXPECT_TRUE(outletEvents().empty());
    EXPECT_EQ(hostErrors().size(), 1u);
}

TEST_F(Host, ConsoleRecordsPostsAndObjectErrors) {
    MhFixture* x = make();
    std::vector<ConsoleLine> seen;
    setConsoleSink([&](const ConsoleLine& line) { seen.push_back(line); });
    post("%d-%s", 12, "ab");
    ASSERT_TRUE(sendMessage(obj(x), "warn", {symAtom("loud")}, nullptr));
    ASSERT_EQ(console().size(), 2u);
    EXPECT_EQ(console()[0].kind, ConsoleLine::Post);
    EXPECT_EQ(console()[0].object, nullptr);
    EXPECT_EQ(console()[0].text, "12-ab");
    EXPECT_EQ(console()[1].kind, ConsoleLine::ObjectError);
    EXPECT_EQ(console()[1].object, obj(x));
    EXPECT_EQ(console()[1].text, "warn loud");
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].text, "warn loud");

    setConsoleSink(nullptr);
    // With the sink removed, a post still works but seen keeps its two entries.
    post("quiet");
    EXPECT_EQ(seen.size(), 2u);
    clearConsole();
    EXPECT_TRUE(console().empty());
}

TEST_F(Host, MaxOnlyMethodsAreCalledWithTheirSignatures) {
    MhFixture* x = makeWithBuffer("t");
    char text[256] = "";
    // sendMessage refuses these A_CANT methods, so the host has a separate call with the right
    // signature for each of them.
    callAssist(obj(x), ASSIST_INLET, 1, text);
    EXPECT_STREQ(text, "inlet 1");
    callAssist(obj(x), ASSIST_OUTLET, 2, text);
    EXPECT_STREQ(text, "outlet 2");

    // Only the address of this variable matters: it must come back unchanged in lastSender.
    int sender = 0;
    EXPECT_EQ(callNotify(obj(x), gensym("a"), gensym("b"), &sender, nullptr), MAX_ERR_NONE);
    EXPECT_EQ(posts(), std::vector<std::string>{"notify a b"});
    EXPECT_EQ(x->lastSender, &sender);
    EXPECT_EQ(refStats(obj(x)).notified, 1);
    t_object* plain = newInstance("mh.plain", {}, nullptr);
    // mh.plain registers no notify method, which is reported as an error code and not as a crash.
    EXPECT_EQ(callNotify(plain, gensym("a"), gensym("b"), nullptr, nullptr), MAX_ERR_GENERIC);

    createBuffer("t", 4, 1, 44100);
    // The handler resolves its reference and asks for the buffer's view, so a count of 1 shows
    // that the whole path from double-click to buffer ran.
    callDblclick(obj(x));
    EXPECT_EQ(bufferStats("t").views, 1);
}

// ---- the signal chain -------------------------------------------------------------------------

TEST_F(Host, ChainCallsDsp64InCreationOrderAndRunsEveryRoutine) {
    setSystemSampleRate(48000);
    EXPECT_EQ(sys_getsr(), 48000.0f);
    MhFixture* a = make();
    t_object* plain = newInstance("mh.plain", {}, nullptr);
    MhFixture* b = make();
    // Must be set before buildChain, because dsp64 reads it there to decide how many routines to
    // add.
    b->routines = 2;
    buildChain(48000, 16);

    // Three objects exist but only two calls are made: mh.plain has no dsp64 method and is passed
    // over.
    ASSERT_EQ(dsp64Calls().size(), 2u);
    EXPECT_EQ(dsp64Calls()[0].object, obj(a));
    EXPECT_EQ(dsp64Calls()[1].object, obj(b));
    EXPECT_EQ(dsp64Calls()[1].sampleRate, 48000);
    EXPECT_EQ(dsp64Calls()[1].vectorSize, 16);
    EXPECT_EQ(a->dspCount[0], 0);  // nothing connected
    EXPECT_EQ(a->dspCount[1], 0);
    EXPECT_EQ(chainObjects(), (std::vector<t_object*>{obj(a), obj(b)}));
    EXPECT_EQ(performCount(obj(a)), 1);
    EXPECT_EQ(performCount(obj(b)), 2);
    EXPECT_EQ(performCount(plain), 0);

    runVector(16);
    EXPECT_EQ(a->performs, 1);
    EXPECT_EQ(b->performs, 2);
    EXPECT_EQ(a->lastNumIns, 2);
    EXPECT_EQ(a->lastNumOuts, 2);
    EXPECT_EQ(a->lastFrames, 16);
    EXPECT_EQ(a->lastFlags, MH_FIXTURE_FLAGS);
    EXPECT_EQ(a->lastUserparam, a);
    // The flag holds what the last routine saw. The first routine of b wrote 99 into its inputs,
    // so a 1 here means they were silent again for the second.
    EXPECT_EQ(b->inputsWereZero, 1) << "the second routine got the inputs the first one wrote";
    const double *left = signalOutput(obj(a), 0), *right = signalOutput(obj(a), 1);
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(left[i], i + 1);
        EXPECT_EQ(right[i], -1.0);  // no buffer
    }
    EXPECT_EQ(signalOutput(obj(a), 2), nullptr);
    EXPECT_EQ(signalOutput(plain, 0), nullptr);

    // A routine that writes nothing leaves silence, not the last vector.
    a->quiet = 1;
    // A vector shorter than the chain's 16 frames is allowed, and the routine is told the real
    // length.
    runVector(8);
    EXPECT_EQ(a->lastFrames, 8);
    EXPECT_EQ(signalOutput(obj(a), 0)[0], 0.0);

    freeInstance(obj(b));
    EXPECT_EQ(chainObjects(), std::vector<t_object*>{obj(a)});
    runVector(16);
    // The third run of a, after vectors of 16 and 8 frames. The refused vector of 17 below must
    // leave this count as it is and log one error.
    EXPECT_EQ(a->performs, 3);

    runVector(17);  // longer than the chain's vectors
    EXPECT_EQ(a->performs, 3);
    EXPECT_EQ(hostErrors().size(), 1u);

    clearChain();
    EXPECT_TRUE(chainObjects().empty());
    // Output vectors belong to the chain, so after clearChain there is none to return. Pointers
    // taken from signalOutput earlier must not be used past this point.
    EXPECT_EQ(signalOutput(obj(a), 0), nullptr);
}

// Without Z_NO_INPLACE an object's leftmost outlet may be its leftmost inlet's vector, as in Max:
// what the routine writes into one, the other holds.
TEST_F(Host, SignalsAreInPlaceUnlessTheObjectSaysNo) {
    for (const bool inPlace : {true, false}) {
        clearChain();
        MhFixture* x = make();
        // Cleared before buildChain, so that the flag is already in its tested state when the
        // chain is made.
        if (inPlace) x->ob.z_misc &= ~Z_NO_INPLACE;
        x->quiet = 1;  // the routine writes 99 into its inputs and nothing into its outputs
        buildChain(44100, 8);
        runVector(8);
        // In place, outlet 0 shows the 99 that the routine wrote into inlet 0. With separate
        // vectors it stays silent. Outlet 1 is silent both times, since only the leftmost pair
        // shares a vector.
        EXPECT_EQ(signalOutput(obj(x), 0)[0], inPlace ? 99.0 : 0.0) << inPlace;
        EXPECT_EQ(signalOutput(obj(x), 1)[0], 0.0) << inPlace;
        freeInstance(obj(x));
    }
}

TEST_F(Host, PerformWithHandsTheCallersVectorsAsTheyAre) {
    MhFixture* x = make();
    MhFixture* outside = make();
    buildChain(44100, 16);
    // The value 7 is a marker. With a single output the fixture returns before it writes, as it
    // needs two, so any other value afterwards would have come from the host.
    std::vector<double> out(16, 7.0);
    double* outs[] = {out.data()};
    EXPECT_TRUE(performWith(obj(x), outs, 1, 16));
    EXPECT_EQ(x->performs, 1);
    // performWith runs one object's routines and not the whole chain, so the other object in it
    // must stay at 0.
    EXPECT_EQ(outside->performs, 0);
    EXPECT_EQ(x->lastNumOuts, 1);
    EXPECT_EQ(x->lastNumIns, 2);
    EXPECT_EQ(out, std::vector<double>(16, 7.0)) << "the host must not clear the caller's vectors";

    EXPECT_FALSE(performWith(obj(x), outs, 1, 17));
    freeInstance(obj(outside));
    t_object* plain = newInstance("mh.plain", {}, nullptr);
    // mh.plain has no perform routine, so there is nothing to run. The refusal above is for 17
    // frames in a chain built for 16. Neither may reach x, whose count stays 1.
    EXPECT_FALSE(performWith(plain, outs, 1, 16));
    EXPECT_EQ(x->performs, 1);
}

TEST_F(Host, RunningTheChainNeitherAllocatesNorCallsControlSide) {
    createBuffer("t", 100, 2, 44100);
    MhFixture* x = makeWithBuffer("t");
    buildChain(44100, 64);
    // Without a working counter the zero below would prove nothing, so the test stops here.
    ASSERT_TRUE(zon::ScopedAllocCount::available());
    {
        // The count covers only the four vectors. The chain, the buffer and the object were made
        // before it, as all of these may allocate.
        zon::ScopedAllocCount count;
        for (int i = 0; i < 4; ++i) runVector(64);
        EXPECT_EQ(count.allocations(), 0u);
    }
    // One claim for each of the four vectors, which also shows that the measured run did reach the
    // buffer.
    EXPECT_EQ(bufferStats("t").locks, 4);
    EXPECT_TRUE(console().empty());

    x->postInPerform = 1;
    runVector(64);
    ASSERT_EQ(hostErrors().size(), 1u);
    EXPECT_NE(hostErrors()[0].find("post called from a perform routine"), std::string::npos);
}

// ---- buffers and references -------------------------------------------------------------------

TEST_F(Host, ReferencesResolveLazilyAndFollowRepointing) {
    MhFixture* x = makeWithBuffer("t");
    MhFixture* other = makeWithBuffer("elsewhere");
    // Naming a buffer that does not exist yet is no error: the reference is made and resolves to
    // null until the buffer appears.
    EXPECT_EQ(buffer_ref_getobject(x->ref), nullptr);
    EXPECT_EQ(refStats(obj(x)).created, 1);

    createBuffer("t", 4, 2, 22050);  // made after the reference: found all the same
    t_buffer_obj* t = bufferObject("t");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(buffer_ref_getobject(x->ref), t);
    EXPECT_EQ(posts(), std::vector<std::string>{"notify t buffer_modified"});
    EXPECT_EQ(x->lastSender, t);
    EXPECT_EQ(refStats(obj(x)).notified, 1);
    // The other object's reference names something else, so the news about this buffer must not
    // reach it.
    EXPECT_EQ(refStats(obj(other)).notified, 0);
    EXPECT_EQ(object_method(t, gensym("getname")), gensym("t"));
    EXPECT_EQ(object_method(t, gensym("frobnicate")), nullptr);

    float* samples = bufferSamples("t");  // frames of two interleaved channels
    for (int frame = 0; frame < 4; ++frame) {
        // The first channel counts 1 to 4 and the second holds 50 throughout, so a reader that
        // steps by samples and not by frames would show a 50.
        samples[frame * 2] = static_cast<float>(frame + 1);
        samples[frame * 2 + 1] = 50.0f;
    }
    buildChain(44100, 8);
    runVector(8);
    const double* right = signalOutput(obj(x), 1);
    // Eight output frames read four buffer frames twice. For i = 5 the fixture takes frame 1,
    // whose value is 2, the same as 5 % 4 + 1.
    for (int i = 0; i < 8; ++i) EXPECT_EQ(right[i], i % 4 + 1);

    ASSERT_TRUE(sendMessage(obj(x), "set", {symAtom("u")}, nullptr));
    EXPECT_EQ(refStats(obj(x)).repointed, 1);
    EXPECT_EQ(buffer_ref_getobject(x->ref), nullptr);
    clearConsole();
    createBuffer("t", 4, 1, 44100);  // x looks elsewhere now: not told
    EXPECT_TRUE(posts().empty());
    createBuffer("u", 2, 1, 44100);
    EXPECT_EQ(posts(), std::vector<std::string>{"notify u buffer_modified"});
    EXPECT_EQ(buffer_ref_getobject(x->ref), bufferObject("u"));
}

TEST_F(Host, BufferChangesKeepTheObjectAndNotifyItsClients) {
    MhFixture* x = makeWithBuffer("t");
    createBuffer("t", 4, 2, 44100);
    t_buffer_obj* t = bufferObject("t");
    for (int i = 0; i < 8; ++i) bufferSamples("t")[i] = static_cast<float>(i + 1);
    // Looks the buffer up and reads its shape at every call, because each change below may move
    // the samples as well as alter their number.
    auto contents = [] {
        const long n =
            static_cast<long>(buffer_getframecount(bufferObject("t")) * buffer_getchannelcount(bufferObject("t")));
        return std::vector<float>(bufferSamples("t"), bufferSamples("t") + n);
    };

    resizeBuffer("t", 6);  // grows: the old frames stay, the new ones are silent
    EXPECT_EQ(contents(), (std::vector<float>{1, 2, 3, 4, 5, 6, 7, 8, 0, 0, 0, 0}));
    resizeBuffer("t", 2);
    EXPECT_EQ(contents(), (std::vector<float>{1, 2, 3, 4}));
    setBufferChannels("t", 3);  // each frame keeps the channels it had
    EXPECT_EQ(contents(), (std::vector<float>{1, 2, 0, 3, 4, 0}));
    // Going down to one channel keeps the first of each frame: 1, 2, 0 and 3, 4, 0 become 1 and 3.
    setBufferChannels("t", 1);
    EXPECT_EQ(contents(), (std::vector<float>{1, 3}));
    setBufferChannels("t", 0);  // hides the samples but keeps them
    EXPECT_EQ(buffer_getchannelcount(t), 0);
    // Zero channels is not a failed claim: the lock gives a pointer, and the caller has to read
    // the channel count before it uses a sample. A successful lock needs its unlock even then.
    EXPECT_NE(buffer_locksamples(t), nullptr);
    buffer_unlocksamples(t);
    setBufferChannels("t", 1);
    EXPECT_EQ(contents(), (std::vector<float>{1, 3}));
    setBufferRate("t", 96000);
    EXPECT_EQ(buffer_getsamplerate(t), 96000.0);
    createBuffer("t", 3, 2, 8000);  // a reload: new contents, zeroed, same object
    EXPECT_EQ(bufferObject("t"), t);
    EXPECT_EQ(contents(), std::vector<float>(6, 0.0f));
    EXPECT_EQ(buffer_getframecount(t), 3);
    EXPECT_EQ(buffer_getchannelcount(t), 2);
    EXPECT_EQ(buffer_getsamplerate(t), 8000.0);
    // One notice for each change: the creation, two resizes, four channel changes, the new rate
    // and the reload make nine. Writing samples through bufferSamples and locking send none.
    EXPECT_EQ(posts(), std::vector<std::string>(9, "notify t buffer_modified"));
    EXPECT_EQ(refStats(obj(x)).notified, 9);

    clearConsole();
    deleteBuffer("t");
    EXPECT_EQ(posts(), std::vector<std::string>{"notify t globalsymbol_unbinding"});
    EXPECT_FALSE(bufferExists("t"));
    EXPECT_EQ(bufferObject("t"), nullptr);
    EXPECT_EQ(bufferSamples("t"), nullptr);
    EXPECT_EQ(buffer_ref_getobject(x->ref), nullptr);
    buildChain(44100, 4);
    runVector(4);
    // The routine runs on with no buffer behind its reference and writes its fallback value.
    EXPECT_EQ(signalOutput(obj(x), 1)[0], -1.0);

    clearConsole();
    // Changing a missing buffer and making one with a negative length are both refused with an
    // error each, and neither creates anything.
    resizeBuffer("t", 4);
    createBuffer("bad", -1, 1, 44100);
    EXPECT_EQ(hostErrors().size(), 2u);
    EXPECT_FALSE(bufferExists("bad"));
}

// An edit keeps the buffer's claims closed while it lasts; a renamed buffer answers to its new
// name only; a buffer deleted while no vector runs goes at once.
TEST_F(Host, EditsCloseClaimsAndRenamesRebind) {
    MhFixture* x = makeWithBuffer("t");
    createBuffer("t", 4, 1, 44100);
    t_buffer_obj* t = bufferObject("t");
    clearConsole();
    // Starts as true, so the check below also fails if the edit never calls its function.
    bool claimedDuringEdit = true;
    EXPECT_TRUE(editBufferSamples("t", [&](float* samples, long frames, long channels) {
        claimedDuringEdit = buffer_locksamples(t) != nullptr;
        for (long i = 0; i < frames * channels; ++i) samples[i] = static_cast<float>(i + 1);
    }));
    EXPECT_FALSE(claimedDuringEdit);
    // The claim tried inside the edit is counted as a failed lock, so it needs no unlock.
    EXPECT_EQ(bufferStats("t").failedLocks, 1);
    float* samples = buffer_locksamples(t);
    ASSERT_NE(samples, nullptr);
    EXPECT_EQ(std::vector<float>(samples, samples + 4), (std::vector<float>{1, 2, 3, 4}));
    buffer_unlocksamples(t);
    // However many samples an edit writes, clients are told once.
    EXPECT_EQ(posts(), std::vector<std::string>{"notify t buffer_modified"});

    clearConsole();
    EXPECT_TRUE(renameBuffer("t", "u"));
    // A reference follows the name and not the object: it still asks for "t", which nothing
    // answers to now, while the same buffer is found under "u".
    EXPECT_EQ(buffer_ref_getobject(x->ref), nullptr);
    EXPECT_EQ(bufferObject("u"), t);
    EXPECT_FALSE(bufferExists("t"));
    EXPECT_EQ(posts(), std::vector<std::string>{"notify t globalsymbol_unbinding"});
    createBuffer("t", 2, 1, 44100);
    EXPECT_FALSE(renameBuffer("u", "t"));  // taken
    EXPECT_FALSE(renameBuffer("none", "v"));
    EXPECT_FALSE(editBufferSamples("none", [](float*, long, long) {}));
    // The name already taken, the rename of a missing buffer and the edit of a missing buffer log
    // one error each.
    EXPECT_EQ(hostErrors().size(), 3u);
    deleteBuffer("u");
    EXPECT_EQ(bufferObject("u"), nullptr);
}

// A claiming thread, as an audio thread, resolves a name the moment a buffer is made under it (the
// host pausing right after the binding, so that the claims meet it there): the claim either fails
// and holds nothing, or it finds the buffer's samples.
TEST_F(Host, AClaimNeverFindsABufferBeingMade) {
    MhFixture* x = makeWithBuffer("none yet");
    setBindPause(50);
    std::atomic<bool> done{false};
    std::atomic<long> heldByFailedClaims{0}, claims{0};
    std::thread claimer([&] {
        while (!done.load()) {
            t_buffer_obj* b = buffer_ref_getobject(x->ref);
            if (!b) continue;
            // The lock count is kept per thread, so comparing it before and after a failed claim
            // shows whether that claim left something held. Claims on other threads do not disturb
            // it.
            const long before = locksHeldByThisThread();
            if (buffer_locksamples(b)) {
                ++claims;
                buffer_unlocksamples(b);
            } else if (locksHeldByThisThread() != before) {
                ++heldByFailedClaims;
            }
        }
    });
    for (int i = 0; i < 200; ++i) {
        const std::string name = "fresh" + std::to_string(i);
        // The reference is pointed at the name before the buffer is made, so the claimer is
        // already asking for it when the name is bound. A fresh name each round makes every
        // creation a first binding.
        buffer_ref_set(x->ref, gensym(name.c_str()));
        createBuffer(name, 4, 1, 44100);
    }
    done = true;
    // The thread uses x and the counters, so it must end before they are judged and before
    // TearDown frees the object.
    claimer.join();
    setBindPause(0);
    // Guards against an empty pass: with no successful claim the two threads would never have met.
    EXPECT_GT(claims.load(), 0);
    EXPECT_EQ(heldByFailedClaims.load(), 0);
    EXPECT_EQ(outstandingLocks(), 0);
}

// The chain on an audio thread of its own while this thread changes what it reads.
TEST_F(Host, TheAudioThreadRunsTheChainUntilStopped) {
    MhFixture* x = makeWithBuffer("t");
    createBuffer("t", 16, 1, 44100);
    buildChain(44100, 8);
    // Atomic because the observer counts on the audio thread while this thread reads. It only
    // counts and leaves the checks to the end, when the audio thread has stopped.
    std::atomic<long> observed{0}, wrongShape{0};
    setPerformObserver([&](t_object* object, double* const*, long numouts, long frames) {
        if (object != obj(x) || numouts != 2 || frames != 8) ++wrongShape;
        ++observed;
    });
    const uint64_t before = vectorsRun();
    ASSERT_TRUE(startAudioThread(8));
    // Only one audio thread may run the chain at a time, so a second start is refused and the
    // first goes on.
    EXPECT_FALSE(startAudioThread(8));
    EXPECT_TRUE(audioThreadRunning());
    // The sizes include 0, where the fixture gets a claim but no frames and must not index into
    // the samples. Waiting for five vectors after each change makes sure that the chain really ran
    // with that size.
    for (long frames : {4, 64, 0, 16}) {
        resizeBuffer("t", frames);
        waitForVectors(5);
    }
    deleteBuffer("t");
    waitForVectors(5);
    createBuffer("t", 8, 2, 48000);
    buildChain(44100, 8);  // waits for the vector in progress
    waitForVectors(5);
    stopAudioThread();
    EXPECT_FALSE(audioThreadRunning());
    // Six waits of five vectors each ran while the thread was active: four in the loop, one after
    // the deletion and one after the rebuild.
    EXPECT_GE(vectorsRun() - before, 30u);
    EXPECT_GE(observed.load(), 30);
    EXPECT_EQ(wrongShape.load(), 0);
    EXPECT_EQ(outstandingLocks(), 0);
    EXPECT_EQ(lockViolations(), 0);
    EXPECT_EQ(unbalancedUnlocks(), 0);
    waitForVectors(5);  // returns at once with no audio thread
}

TEST_F(Host, EmptyBuffersStillLock) {
    const struct { long frames, channels; } shapes[] = {{0, 1}, {0, 2}, {5, 0}};
    for (const auto& shape : shapes) {
        SCOPED_TRACE(std::to_string(shape.frames) + "x" + std::to_string(shape.channels));
        createBuffer("e", shape.frames, shape.channels, 44100);
        t_buffer_obj* e = bufferObject("e");
        // A lock must give a pointer even when there is nothing to read, because null means that
        // the claim failed. A user therefore has to check both counts before reading.
        EXPECT_NE(buffer_locksamples(e), nullptr);
        EXPECT_EQ(buffer_getframecount(e), shape.frames);
        EXPECT_EQ(buffer_getchannelcount(e), shape.channels);
        buffer_unlocksamples(e);
    }
    // Making "e" again reuses the same buffer, so the counts add up over the three shapes.
    EXPECT_EQ(bufferStats("e").locks, 3);
    EXPECT_EQ(bufferStats("e").unlocks, 3);
    EXPECT_EQ(outstandingLocks(), 0);
    EXPECT_EQ(buffer_locksamples(nullptr), nullptr);
}

TEST_F(Host, LockFailuresViolationsAndUnbalancedUnlocksAreCounted) {
    createBuffer("t", 8, 1, 44100);
    MhFixture* x = makeWithBuffer("t");
    buildChain(44100, 8);

    setBufferLockFails("t", true);
    runVector(8);
    EXPECT_EQ(signalOutput(obj(x), 1)[0], -1.0);  // the object saw no samples
    EXPECT_EQ(bufferStats("t").failedLocks, 1);
    EXPECT_EQ(bufferStats("t").locks, 0);
    // After a failed claim the fixture does not unlock, as there is nothing to release. An unlock
    // here would be counted as unbalanced.
    EXPECT_EQ(unbalancedUnlocks(), 0);
    EXPECT_EQ(lockViolations(), 0);

    setBufferLockFails("t", false);
    x->holdLock = 1;
    runVector(8);
    runVector(8);
    // Each of the two vectors leaves one more lock held when its routine returns. That makes two
    // violations and two outstanding locks, which the test releases by hand below.
    EXPECT_EQ(lockViolations(), 2);
    EXPECT_EQ(outstandingLocks(), 2);
    x->holdLock = 0;
    t_buffer_obj* t = bufferObject("t");
    buffer_unlocksamples(t);
    buffer_unlocksamples(t);
    EXPECT_EQ(outstandingLocks(), 0);
    runVector(8);
    EXPECT_EQ(lockViolations(), 2);  // a clean vector adds none

    buffer_unlocksamples(t);  // nothing to release
    buffer_unlocksamples(nullptr);
    // Unlocking a buffer with no lock held and unlocking null both count as unbalanced, and
    // neither pushes the number of outstanding locks below zero.
    EXPECT_EQ(unbalancedUnlocks(), 2);
    EXPECT_EQ(outstandingLocks(), 0);

    // Counts of a deleted buffer stay readable; a held lock goes with it.
    ASSERT_NE(buffer_locksamples(t), nullptr);
    deleteBuffer("t");
    EXPECT_EQ(outstandingLocks(), 0);
    const BufferStats stats = bufferStats("t");
    // Four locks: two held vectors, one normal vector and the direct one above. Four unlocks: two
    // by hand, one by the routine and one by the deletion. The unbalanced calls are not among
    // them.
    EXPECT_EQ(stats.locks, 4);
    EXPECT_EQ(stats.unlocks, 4);
    EXPECT_EQ(stats.failedLocks, 1);
}

// ---- reset ------------------------------------------------------------------------------------

TEST_F(Host, ResetFreesEverythingButKeepsTheClasses) {
    setSystemSampleRate(96000);
    createBuffer("t", 8, 1, 44100);
    MhFixture* x = makeWithBuffer("t");
    // Leaves a lock held when reset runs, so that reset has to cope with a buffer still in use as
    // well as with objects, a chain, outlet events and console lines.
    x->holdLock = 1;
    buildChain(44100, 8);
    runVector(8);
    ASSERT_TRUE(sendMessage(obj(x), "emit", {longAtom(1)}, nullptr));
    post("something");

    reset();
    EXPECT_TRUE(chainObjects().empty());
    EXPECT_TRUE(dsp64Calls().empty());
    EXPECT_TRUE(console().empty());
    EXPECT_TRUE(outletEvents().empty());
    EXPECT_FALSE(bufferExists("t"));
    EXPECT_EQ(bufferStats("t").locks, 0);
    EXPECT_EQ(lockViolations(), 0);
    EXPECT_EQ(outstandingLocks(), 0);
    // x was freed by reset. Its address is only looked up among the live instances, and an unknown
    // one has 0 outlets.
    EXPECT_EQ(outletCount(obj(x)), 0);  // no longer an instance
    // Back at the default rate and not the 96000 set above, so no test inherits another's rate.
    EXPECT_EQ(sys_getsr(), 44100.0f);
    EXPECT_TRUE(classRegistered("mh.fixture~"));
    EXPECT_NE(make(), nullptr);
}

// ---- the module's exports ---------------------------------------------------------------------

TEST(ModuleExports, OnlyExtMain) {
    // Lists the names the module defines in its dynamic symbol table. Any helper or global that
    // became visible would appear as an extra name and fail the comparison.
    const std::string command = std::string("nm -D --defined-only '") + MH_FIXTURE_PATH + "'";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::set<std::string> names;
    char line[512];
    while (std::fgets(line, sizeof line, pipe)) {
        std::string text(line);
        while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
        const size_t space = text.rfind(' ');
        // The name is the last field of a line: from an address, a type letter and "ext_main" only
        // the last is kept. A line without a space is taken whole.
        names.insert(space == std::string::npos ? text : text.substr(space + 1));
    }
    // pclose returns the command's exit status, so an nm that is missing or fails is reported as
    // such and not as a wrong set of names.
    ASSERT_EQ(pclose(pipe), 0) << command;
    EXPECT_EQ(names, std::set<std::string>{"ext_main"});
}

}  // namespace
