// The objects' registration, message handling, buffer slots and Max services.
#include "AllocCounter.h"
#include "ObjectFixture.h"

#include <cstdio>
#include <cstring>
#include <memory>

namespace zon::test {
namespace {

using Messages = ObjectTest;

// One call of a message as the host would judge it: the class, the selector, the arguments sent
// with it, and in delivered whether the host should pass it on to the object's handler.
struct MessageRow {
    const char* className;
    const char* selector;
    Atoms args;
    bool delivered;
};

// The host is asked by class name alone, so no object is made and no handler runs. What is tested
// is the selector and the types and number of arguments, not whether a value is in range: "start"
// with 1.9 counts as delivered because a float converts to the integer argument.
TEST_F(Messages, EveryMessageIsRegisteredWithItsArgumentType) {
    const std::vector<MessageRow> rows = {
        // pulsaret: every message with an argument of its type
        {kPulsaret, "start", {longAtom(1)}, true},
        {kPulsaret, "setWave1", {symAtom("a")}, true},
        {kPulsaret, "setWave2", {symAtom("a")}, true},
        {kPulsaret, "setWindowing", {symAtom("a")}, true},
        {kPulsaret, "setbuf", {symAtom("a"), longAtom(3), floatAtom(1.5)}, true},
        {kPulsaret, "interp", {longAtom(1)}, true},
        {kPulsaret, "setLevel", {floatAtom(0.5)}, true},
        {kPulsaret, "setWidth", {floatAtom(0.5)}, true},
        {kPulsaret, "setPanningMode", {longAtom(0)}, true},
        {kPulsaret, "setAttack", {floatAtom(0.5)}, true},
        {kPulsaret, "setDecay", {floatAtom(0.5)}, true},
        {kPulsaret, "setLength", {floatAtom(50)}, true},
        {kPulsaret, "setRndLength", {floatAtom(0.1)}, true},
        {kPulsaret, "setDensity", {floatAtom(20)}, true},
        {kPulsaret, "setRndDensity", {floatAtom(0.1)}, true},
        {kPulsaret, "setCps", {floatAtom(220)}, true},
        {kPulsaret, "setRndCps", {floatAtom(1)}, true},
        {kPulsaret, "setGlisson", {floatAtom(12)}, true},
        {kPulsaret, "setRndGlisson", {floatAtom(1)}, true},
        {kPulsaret, "setMorph", {floatAtom(0.5)}, true},
        {kPulsaret, "setRndMorph", {floatAtom(0.5)}, true},
        {kPulsaret, "info", {}, true},
        {kPulsaret, "grain", {}, true},
        {kPulsaret, "seed", {longAtom(7)}, true},
        // Max converts: an integer to a float argument, a float to an integer one
        {kPulsaret, "setCps", {longAtom(220)}, true},
        {kPulsaret, "start", {floatAtom(1.9)}, true},
        // refused before any handler runs
        {kPulsaret, "dsp64", {}, false},
        {kPulsaret, "notify", {}, false},
        {kPulsaret, "assist", {}, false},
        {kPulsaret, "dblclick", {}, false},
        {kPulsaret, "setSample", {symAtom("a")}, false},
        {kPulsaret, "overlap", {longAtom(4)}, false},
        {kPulsaret, "reverse", {longAtom(1)}, false},
        {kPulsaret, "setCps", {symAtom("high")}, false},
        {kPulsaret, "setWave1", {floatAtom(1)}, false},
        {kPulsaret, "setCps", {}, false},
        {kPulsaret, "grain", {longAtom(1)}, false},
        // density
        {kDensity, "start", {longAtom(0)}, true},
        {kDensity, "setSample", {symAtom("a")}, true},
        {kDensity, "setWindowing", {symAtom("a")}, true},
        {kDensity, "setbuf", {symAtom("a"), symAtom("b")}, true},
        {kDensity, "interp", {longAtom(0)}, true},
        {kDensity, "overlap", {longAtom(8)}, true},
        {kDensity, "reverse", {longAtom(1)}, true},
        {kDensity, "setLevel", {floatAtom(1)}, true},
        {kDensity, "setWidth", {floatAtom(1)}, true},
        {kDensity, "setPanningMode", {longAtom(1)}, true},
        {kDensity, "setLength", {floatAtom(100)}, true},
        {kDensity, "setRndLength", {floatAtom(0.2)}, true},
        {kDensity, "setDensity", {floatAtom(30)}, true},
        {kDensity, "setRndDensity", {floatAtom(0.2)}, true},
        {kDensity, "setPitch", {floatAtom(7)}, true},
        {kDensity, "setRndPitch", {floatAtom(1)}, true},
        {kDensity, "setSamplePosition", {floatAtom(100)}, true},
        {kDensity, "setPhase", {floatAtom(0.25)}, true},
        {kDensity, "info", {}, true},
        {kDensity, "grain", {}, true},
        {kDensity, "seed", {longAtom(-7)}, true},
        {kDensity, "dsp64", {}, false},
        {kDensity, "seed", {symAtom("x")}, false},
        {kDensity, "setWave1", {symAtom("a")}, false},
        {kDensity, "setCps", {floatAtom(1)}, false},
        {kDensity, "setAttack", {floatAtom(1)}, false},
        {kDensity, "reverse", {symAtom("yes")}, false},
    };
    // Each row uses EXPECT, so one wrong registration does not hide the others. The host's own
    // reason for refusing is printed with a failing row.
    for (const MessageRow& row : rows) {
        std::string error;
        EXPECT_EQ(maxhost::checkMessage(row.className, row.selector, row.args, &error), row.delivered)
            << row.className << " " << row.selector << ": " << error;
    }
}

// The list and checked-number messages of masks, modes, sync and overload: what they refuse.
TEST_F(Messages, MaskModeAndOverloadMessagesPostTheirErrorWhenRefused) {
    // These texts are compared whole with what the object posts, so a change of wording in an
    // object has to be made here too. They are kept apart from the table because several rows
    // expect the same one.
    const std::string burst =
        "setBurst message: two whole numbers from 0: grains sounding, then grains muted (0 muted = off)";
    const std::string gains = "setGainMask message: up to 32 numbers, a gain for each grain in turn; none = off";
    const std::string positions =
        "setChannelMask message: up to 32 positions from 0 (left) to 1 (right), one for each grain in turn; none = off";
    const std::string duty = "setDuty message: from 0 (off) to 64 emission intervals";
    const std::string cycles = "setCycles message: from 0 (off) to 1024 periods of the pulsaret frequency";
    const std::string sync =
        "sync message: 0 = off; 1 = a grain on each rising edge of the input; 2 = also restart the timetable there";
    struct Row {
        const char* className;
        const char* selector;
        Atoms args;
        std::string error;  // empty: accepted silently
    };
    // One value more than the 32 a mask can hold. 0.5 is acceptable as a gain, so a refusal of
    // this list can only come from its length.
    const Atoms many(33, floatAtom(0.5));
    // Rows sit on and just past the limits: a duty of 64 is taken and 64.5 refused. Gains may be
    // negative while positions must stay within 0 to 1, and 2.7 passes as a whole number for
    // setBurst. 4294967296 is 2 to the 32nd, whose low 32 bits are 0: cut to 32 bits it would turn
    // into the valid "0 muted", so the row demands that the range be checked on the full value.
    const std::vector<Row> rows = {
        {kPulsaret, "setBurst", {longAtom(2), longAtom(1)}, ""},
        {kDensity, "setBurst", {floatAtom(2.7), longAtom(0)}, ""},
        {kPulsaret, "setBurst", {longAtom(2)}, burst},
        {kPulsaret, "setBurst", {longAtom(-1), longAtom(1)}, burst},
        {kDensity, "setBurst", {longAtom(1), symAtom("x")}, burst},
        {kDensity, "setBurst", {longAtom(1), longAtom(4294967296LL)}, burst},
        {kPulsaret, "setGainMask", {longAtom(1), floatAtom(-0.5), longAtom(0)}, ""},
        {kPulsaret, "setGainMask", {}, ""},
        {kDensity, "setGainMask", many, gains},
        {kDensity, "setGainMask", {floatAtom(1), symAtom("loud")}, gains},
        {kPulsaret, "setChannelMask", {longAtom(0), floatAtom(0.5), longAtom(1)}, ""},
        {kPulsaret, "setChannelMask", {floatAtom(1.5)}, positions},
        {kDensity, "setChannelMask", {floatAtom(-0.1)}, positions},
        {kPulsaret, "setDuty", {floatAtom(64)}, ""},
        {kPulsaret, "setDuty", {floatAtom(64.5)}, duty},
        {kPulsaret, "setDuty", {floatAtom(-1)}, duty},
        {kPulsaret, "setCycles", {floatAtom(0)}, ""},
        {kPulsaret, "setCycles", {floatAtom(2000)}, cycles},
        {kDensity, "sync", {longAtom(2)}, ""},
        {kDensity, "sync", {longAtom(3)}, sync},
        {kPulsaret,
         "setSteal",
         {longAtom(2)},
         "setSteal message: 0 = a grain that finds no room is dropped; 1 = it takes the oldest grain's place"},
        {kDensity, "setNormalize", {longAtom(-1)}, "setNormalize message: 0 = off; 1 = level follows the overlap"},
        {kDensity, "setMask", {floatAtom(7)}, ""},  // clamped to 1, as other number messages are
    };
    // Every row gets an object of its own, so a mask or mode set by one row cannot affect what the
    // next one accepts.
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.className) + " " + row.selector);
        // Cleared before the object is made, so that an error posted during creation would be
        // counted as well and fail the row.
        maxhost::clearConsole();
        t_object* x = make(row.className);
        send(x, row.selector, row.args);
        const auto errors = objectErrors(x);
        if (row.error.empty()) {
            EXPECT_TRUE(errors.empty());
        } else {
            // The count must stop the test when it is wrong, because the next line reads the first
            // element and an empty vector has none.
            ASSERT_EQ(errors.size(), 1u);
            EXPECT_EQ(errors[0], row.error);
        }
        maxhost::freeInstance(x);
    }
    // Density has no duty or cycles message. The refusal comes from the host before any handler
    // could post, so it is checked through checkMessage and not through the object's errors.
    std::string error;
    EXPECT_FALSE(maxhost::checkMessage(kDensity, "setDuty", {floatAtom(1)}, &error));
    EXPECT_FALSE(maxhost::checkMessage(kDensity, "setCycles", {floatAtom(1)}, &error));
}

// A single integer argument passes the host's type check whatever its value, so the range check
// tested here is the object's own. A refusal has to show up as exactly one error belonging to that
// object.
TEST_F(Messages, ModeMessagesPostTheirErrorOnTheObjectAndOthersPostNothing) {
    struct Row {
        const char* className;
        const char* selector;
        t_atom_long value;
        const char* error;  // null: accepted silently
    };
    // The large values are chosen by their low 32 bits. 4294967297 and -4294967295 would both
    // narrow to 1, and 4294967296 to 0, each a value that "start", "interp" or "reverse" accepts,
    // so a handler that narrows first would stay silent and fail the row. The seed rows take both
    // ends of the 32-bit range and the first value beyond each.
    const std::vector<Row> rows = {
        {kPulsaret, "start", 2, "start message: 0 = off; 1 = on"},
        {kPulsaret, "start", -1, "start message: 0 = off; 1 = on"},
        {kPulsaret, "start", 1, nullptr},
        {kPulsaret, "interp", 3, "interp message: 0 = no interp; 1 = two point interp."},
        {kPulsaret, "setPanningMode", 2,
         "setPanningMode message: 0 = random width (use setWidth) 1 = manual (0 = L 1 = R)"},
        {kDensity, "start", 5, "start message: 0 = off; 1 = on"},
        {kDensity, "interp", -2, "interp message: 0 = no interp; 1 = two point interp."},
        {kDensity, "setPanningMode", 7,
         "setPanningMode message: 0 = random width (use setWidth) 1 = manual (0 = L 1 = R)"},
        {kDensity, "overlap", 65, "overlap message: from 1 to 64"},
        {kDensity, "overlap", 0, "overlap message: from 1 to 64"},
        {kDensity, "overlap", 64, nullptr},
        {kDensity, "reverse", 2, "reverse message: 0 = normal; 1 = read backward samples"},
        {kDensity, "reverse", -1, "reverse message: 0 = normal; 1 = read backward samples"},
        {kDensity, "reverse", 1, nullptr},
        // beyond 32 bits: refused, not narrowed into a value that would be taken
        {kPulsaret, "start", 4294967297LL, "start message: 0 = off; 1 = on"},
        {kPulsaret, "interp", 4294967296LL, "interp message: 0 = no interp; 1 = two point interp."},
        {kPulsaret, "setPanningMode", -4294967295LL,
         "setPanningMode message: 0 = random width (use setWidth) 1 = manual (0 = L 1 = R)"},
        {kDensity, "overlap", 4294967297LL, "overlap message: from 1 to 64"},
        {kDensity, "reverse", 4294967296LL, "reverse message: 0 = normal; 1 = read backward samples"},
        {kPulsaret, "seed", 2147483648LL, "seed message: from -2147483648 to 2147483647"},
        {kDensity, "seed", -2147483649LL, "seed message: from -2147483648 to 2147483647"},
        {kPulsaret, "seed", -2147483648LL, nullptr},
        {kDensity, "seed", 2147483647LL, nullptr},
    };
    for (const Row& row : rows) {
        // The value is part of the trace because several rows share a class and selector and
        // differ in nothing else.
        SCOPED_TRACE(std::string(row.className) + " " + row.selector + " " + std::to_string(row.value));
        maxhost::clearConsole();
        t_object* x = make(row.className);
        send(x, row.selector, {longAtom(row.value)});
        const auto errors = objectErrors(x);
        if (row.error == nullptr) {
            EXPECT_TRUE(errors.empty());
        } else {
            ASSERT_EQ(errors.size(), 1u);
            EXPECT_EQ(errors[0], row.error);
        }
        maxhost::freeInstance(x);
    }
    // number messages never report, whatever they get
    maxhost::clearConsole();
    // One object receives all ten messages, and its errors are looked at once at the end, so a
    // single report from any of them fails the test.
    t_object* x = make(kDensity);
    for (const char* selector : {"setLevel", "setDensity", "setPitch", "setSamplePosition", "setPhase"}) {
        // NaN compares false with every limit and -1e300 lies far below any usable one. The test
        // looks only at what is posted, not at the value the object ends up using.
        send(x, selector, {floatAtom(NAN)});
        send(x, selector, {floatAtom(-1e300)});
    }
    EXPECT_TRUE(objectErrors(x).empty());
}

TEST_F(Messages, AnExhaustedHeapRefusesTheObjectInsteadOfThrowing) {
    // Without a way to refuse allocations the object would simply be created and the null check
    // below would fail, so such builds skip the test.
    if (!zon::ScopedAllocCount::available()) GTEST_SKIP() << "allocation refusal is not available in this build";
    for (const char* name : {kPulsaret, kDensity}) {
        SCOPED_TRACE(name);
        maxhost::createBuffer("b", 16, 1, 44100.0);
        std::string error;
        t_object* x = nullptr;
        {
            // the grain pools (about 6.5 kB and 100 kB) cannot be had; the host's own records can
            zon::ScopedAllocRefusal refusal(4096);
            // Creation is the only call made while the refusal is in force. It ends with the
            // enclosing braces, so the checks and the second object below can allocate as usual.
            // Both pool sizes given above are over the limit of 4096 bytes.
            x = maxhost::newInstance(name, {symAtom("b"), symAtom("b"), symAtom("b")}, &error);
        }
        // Refusal has two signs, and both are required: no object, and a text that says why. An
        // exception leaving newInstance would fail the test before this line.
        EXPECT_EQ(x, nullptr);
        EXPECT_FALSE(error.empty());
        // nothing of the refused object is left in the chain
        maxhost::buildChain(44100.0, 64);
        // The chain is built first, so an object left half registered would either be called by
        // that build or be listed here.
        EXPECT_TRUE(maxhost::chainObjects().empty());
        // and the next one is made as usual
        t_object* y = make(name, {symAtom("b")});
        // Shows that the failed attempt has not spoiled the class for later objects. It stops the
        // test on null, so that freeInstance below is given a real object.
        ASSERT_NE(y, nullptr);
        // Needed for the next pass of the loop, which expects an empty chain after its own
        // refusal: an object still alive from this pass would be listed there.
        maxhost::freeInstance(y);
    }
}

// The info outlet takes any message: "info" sends a count, "stats" a list. "@onset 1" adds a
// signal outlet to the right of it and leaves the others where they are.
TEST_F(Messages, OutletsAreSignalSignalInfoWithOneSignalInletAndOnsetOnRequest) {
    for (const char* name : {kPulsaret, kDensity}) {
        t_object* x = make(name);
        // Stops the test on a wrong count, since the lines below ask for outlets by index.
        ASSERT_EQ(maxhost::outletCount(x), 3) << name;
        EXPECT_EQ(maxhost::outletType(x, 0), "signal");
        EXPECT_EQ(maxhost::outletType(x, 1), "signal");
        EXPECT_EQ(maxhost::outletType(x, 2), "anything");
        EXPECT_EQ(maxhost::signalInletCount(x), 1);
        EXPECT_EQ(info(x), 0);  // before any processed vector

        // The attribute follows an ordinary buffer name, so this also shows that "@onset" and its
        // value are taken as an attribute without an error. The info outlet must stay at index 2,
        // because patches connect to outlets by position; the new signal outlet therefore comes
        // last, at 3.
        t_object* y = make(name, {symAtom("a"), symAtom("@onset"), longAtom(1)});
        ASSERT_EQ(maxhost::outletCount(y), 4) << name;
        EXPECT_EQ(maxhost::outletType(y, 2), "anything");
        EXPECT_EQ(maxhost::outletType(y, 3), "signal");
        EXPECT_EQ(info(y), 0);
        EXPECT_TRUE(objectErrors(y).empty());

        // A value other than 0 or 1, a missing value, and a different attribute name. None of them
        // prevents creation: the object comes out with its usual three outlets and posts one
        // error.
        for (const Atoms& args :
             {Atoms{symAtom("@onset"), longAtom(2)}, Atoms{symAtom("@onset")}, Atoms{symAtom("@mode"), longAtom(1)}}) {
            maxhost::clearConsole();
            t_object* z = make(name, args);
            EXPECT_EQ(maxhost::outletCount(z), 3) << name;
            EXPECT_EQ(objectErrors(z).size(), 1u) << name;
        }
    }
}

// Inlet 5 gives the same text as inlet 0, so the index is not held against the number of inlets.
// An outlet index outside 0 to 2 must write nothing at all, not even an empty string.
TEST_F(Messages, AssistTexts) {
    struct Row {
        const char* className;
        long kind;
        long index;
        const char* text;  // null: the buffer is left untouched
    };
    const std::vector<Row> rows = {
        {kPulsaret, ASSIST_INLET, 0, "(message) Configure Granulator"},
        {kPulsaret, ASSIST_INLET, 5, "(message) Configure Granulator"},
        {kPulsaret, ASSIST_OUTLET, 0, "(signal) Output CH1 Signal"},
        {kPulsaret, ASSIST_OUTLET, 1, "(signal) Output CH2 Signal"},
        {kPulsaret, ASSIST_OUTLET, 2, "(message) Output Granulator Informations"},
        {kPulsaret, ASSIST_OUTLET, 3, nullptr},
        {kPulsaret, ASSIST_OUTLET, -1, nullptr},
        {kDensity, ASSIST_INLET, 0, "(message) Configure Granulator"},
        {kDensity, ASSIST_OUTLET, 0, "(signal) Output Left Signal"},
        {kDensity, ASSIST_OUTLET, 1, "(signal) Output Right Signal"},
        {kDensity, ASSIST_OUTLET, 2, "(message) Output Granulator Informations"},
        {kDensity, ASSIST_OUTLET, 3, nullptr},
    };
    for (const Row& row : rows) {
        t_object* x = make(row.className);
        char text[512];
        // A known text is put in first, so that a call which writes nothing can be told from one
        // which writes something wrong.
        std::strcpy(text, "untouched");
        maxhost::callAssist(x, row.kind, row.index, text);
        EXPECT_STREQ(text, row.text ? row.text : "untouched") << row.className << " " << row.kind << " " << row.index;
    }
}

// An argument's position chooses the slot, and only a symbol binds it: a number holds its place
// and leaves that slot as it was. Arguments beyond the last slot are ignored.
TEST_F(Messages, CreationArgumentsAndSetbufBindSlotsByPosition) {
    struct Row {
        const char* name;
        const char* className;
        Atoms creation;
        Atoms setbuf;  // sent after creation when not empty
        // References made for slots that had none, as against repointed, which counts existing
        // references set to a name again. Each slot makes at most one, so created cannot exceed 3
        // for pulsaret or 2 for density.
        long created;
        long repointed;
    };
    // In "setbuf re-points", creation names three slots and makes 3 references. The setbuf that
    // follows has symbols at positions 1 and 3 and a number at 2, so two references are set again
    // and none is made: created stays 3 and repointed is 2.
    const std::vector<Row> rows = {
        {"no arguments", kPulsaret, {}, {}, 0, 0},
        {"symbols at 1 and 3", kPulsaret, {symAtom("w1"), longAtom(2), symAtom("w2")}, {}, 2, 0},
        {"extra arguments ignored", kPulsaret, {symAtom("a"), symAtom("b"), symAtom("c"), symAtom("d")}, {}, 3, 0},
        {"setbuf binds three of four", kPulsaret, {}, {symAtom("a"), symAtom("b"), symAtom("c"), symAtom("d")}, 3, 0},
        {"setbuf re-points",
         kPulsaret,
         {symAtom("a"), symAtom("b"), symAtom("c")},
         {symAtom("x"), floatAtom(1), symAtom("y")},
         3,
         2},
        {"density number then symbol", kDensity, {longAtom(1), symAtom("win")}, {}, 1, 0},
        {"density setbuf binds two of three", kDensity, {}, {symAtom("s"), symAtom("w"), symAtom("z")}, 2, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        t_object* x = make(row.className, row.creation);
        // An empty list means that the row tests creation alone, so no "setbuf" is sent, not even
        // one without arguments.
        if (!row.setbuf.empty()) send(x, "setbuf", row.setbuf);
        const maxhost::RefStats stats = maxhost::refStats(x);
        EXPECT_EQ(stats.created, row.created);
        EXPECT_EQ(stats.repointed, row.repointed);
    }
}

// The first name given to a slot makes its reference, and later names reuse it. For density, "s1"
// makes one, "s2" re-points it and "w" makes the window's, hence 2 created and 1 re-pointed.
// Making a new reference at each message would raise created instead.
TEST_F(Messages, RebindingASlotRepointsItsOneReference) {
    t_object* x = make(kPulsaret);
    send(x, "setWave1", {symAtom("first")});
    send(x, "setWave1", {symAtom("second")});
    EXPECT_EQ(maxhost::refStats(x).created, 1);
    EXPECT_EQ(maxhost::refStats(x).repointed, 1);

    t_object* d = make(kDensity);
    send(d, "setSample", {symAtom("s1")});
    send(d, "setSample", {symAtom("s2")});
    send(d, "setWindowing", {symAtom("w")});
    EXPECT_EQ(maxhost::refStats(d).created, 2);
    EXPECT_EQ(maxhost::refStats(d).repointed, 1);
}

// The object must not filter by name or by sender. In the first row only two of the three slots
// are named after the sending buffer, yet all three references have to be told.
TEST_F(Messages, EveryNotificationReachesEverySlotsReference) {
    // the reference tells whether a notification concerns its buffer~, so each one gets all
    maxhost::createBuffer("shared", 16, 1, 44100.0);
    maxhost::createBuffer("other", 16, 1, 44100.0);
    struct Row {
        const char* className;
        maxhost::Atoms names;
        long references;
    };
    const Row rows[] = {
        {kPulsaret, {symAtom("shared"), symAtom("shared"), symAtom("other")}, 3},
        {kPulsaret, {symAtom("shared")}, 1},  // two slots not yet named: no reference to tell
        {kDensity, {symAtom("other"), symAtom("shared")}, 2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.className);
        t_object* x = make(row.className, row.names);
        // Taken after creation, so that only the notifications sent below are counted.
        const long before = maxhost::refStats(x).notified;
        EXPECT_EQ(maxhost::callNotify(x, gensym("buffer~"), gensym("buffer_modified"), maxhost::bufferObject("shared"),
                                      nullptr),
                  0);
        EXPECT_EQ(maxhost::refStats(x).notified - before, row.references);
        // a sender that answers to no name (a buffer~ on its way out) is passed on as well
        EXPECT_EQ(maxhost::callNotify(x, gensym("buffer~"), gensym("globalsymbol_unbinding"), nullptr, nullptr), 0);
        // The count runs on from before the first call, so two notifications make twice the number
        // of references.
        EXPECT_EQ(maxhost::refStats(x).notified - before, 2 * row.references);
        maxhost::freeInstance(x);
    }
}

// The missing buffer sits in the middle slot on purpose: an object that stopped at the first
// buffer it could not find would open "w1" and never reach "w2".
TEST_F(Messages, DoubleClickOpensEveryBoundBufferThatExists) {
    maxhost::createBuffer("w1", 16, 1, 44100.0);
    maxhost::createBuffer("w2", 16, 1, 44100.0);
    t_object* x = make(kPulsaret, {symAtom("w1"), symAtom("missing"), symAtom("w2")});
    maxhost::callDblclick(x);
    EXPECT_EQ(maxhost::bufferStats("w1").views, 1);
    EXPECT_EQ(maxhost::bufferStats("w2").views, 1);
}

// Two named slots mean two references to free. Nothing may be freed earlier, and the final count
// is exact, so both a leaked reference and one freed twice would show.
TEST_F(Messages, FreeReleasesEveryReference) {
    t_object* x = make(kDensity, {symAtom("s"), symAtom("w")});
    const maxhost::RefStats before = maxhost::refStats(x);
    EXPECT_EQ(before.freed, 0);
    maxhost::freeInstance(x);
    EXPECT_EQ(maxhost::refStats(x).freed, 2);
}

TEST_F(Messages, LoadingPostsOneBannerLinePerClass) {
    // The size is settled first because the lines below index both entries.
    ASSERT_EQ(banners().size(), 2u);
    // rfind with a start position of 0 can match only at the very beginning, so this is a "starts
    // with" test: class name and version must match, and the rest of the line is free.
    EXPECT_EQ(banners()[0].rfind("zon.pulsaret~ 1.2", 0), 0u) << banners()[0];
    EXPECT_EQ(banners()[1].rfind("zon.density~ 1.2", 0), 0u) << banners()[1];
}

// Each module exports exactly one symbol, its entry point.
TEST(ObjectModules, ExportOnlyTheEntryPoint) {
    // Works on the module files themselves and needs no object, which is why it is a plain TEST
    // without the fixture.
    for (const char* className : {kPulsaret, kDensity}) {
        const std::string path = maxhost::modulePath(maxhost::defaultModuleFolder(), className);
        // The dynamic table is listed without the symbols a module merely imports, leaving what it
        // offers to the host. The quotes keep a path with spaces in one piece, and nm's error
        // output is joined to the pipe so that it can be read here too.
        const std::string command = "nm -D --defined-only '" + path + "' 2>&1";
        // The smart pointer calls pclose however the loop body is left, including through a
        // failing ASSERT, and does not call it when popen returned null.
        std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
        ASSERT_NE(pipe, nullptr);
        std::vector<std::string> symbols;
        char line[512];
        while (std::fgets(line, sizeof line, pipe.get()) != nullptr) {
            char address[64], type[8], name[400];
            // A defined symbol is printed as address, type letter and name, so lines with fewer
            // than three fields are passed over. Each width is one less than its array, which
            // leaves room for the terminating zero.
            if (std::sscanf(line, "%63s %7s %399s", address, type, name) == 3) symbols.push_back(name);
        }
        // The message is built only on failure, and that may be with no symbols at all, so it
        // tests for an empty list before naming the first one.
        ASSERT_EQ(symbols.size(), 1u) << className << ": " << (symbols.empty() ? "" : symbols[0]);
        // Max looks this function up by name when it loads an external, so the name must be
        // exported exactly as written, without C++ name mangling.
        EXPECT_EQ(symbols[0], "ext_main");
    }
}

}  // namespace
}  // namespace zon::test
