// The messages of zon.pulsaret~: the engine's, then the pulsar voice's own.
#include "MessageTable.h"
#include "zonPulsaret.h"

namespace zon {

namespace {
// The upper bound is written out as text here, while the setDuty row passes zonPulsaret::kMaxDuty
// as its limit. The two are not tied together, so a change of the constant needs the 64 changed by
// hand.
constexpr char kDutyError[] = "setDuty message: from 0 (off) to 64 emission intervals";
// As with kDutyError, the 1024 repeats in words the limit that the setCycles row takes from
// zonPulsaret::kMaxCycles.
constexpr char kCyclesError[] = "setCycles message: from 0 (off) to 1024 periods of the pulsaret frequency";
}  // namespace

// Both the rows and the table are function-local statics: the first call builds them, which
// allocates for the vector, and later calls return the same table. C++ makes that first
// initialisation happen once even if threads race to it.
const MessageTable& pulsaretMessages() {
    using namespace rows;
    // Static and const because the table below is given this vector's data pointer and size: a
    // local vector, or one that grew later, would leave that pointer dangling. It must also stay
    // declared before the table. The number in each slot row is the buffer's index, not its place
    // in the list: setWave2 comes second but names slot 2, and setWindowing third but names slot
    // 1.
    static const std::vector<Message> all = withCommonMessages({
        slot("setWave1", 0, "Name the buffer of waveform 1"),
        slot("setWave2", 2, "Name the buffer of waveform 2"),
        slot("setWindowing", 1, "Name the buffer of the window"),
        number<&zonPulsaret::setAttack>("setAttack", "Set the attack of new grains", nullptr, "0.25", kUnitMagnitude),
        number<&zonPulsaret::setDecay>("setDecay", "Set the decay of new grains", nullptr, "0.25", kUnitMagnitude),
        number<&zonPulsaret::setCps>("setCps", "Set the pulsaret frequency", "Hz", "440"),
        means(number<&zonPulsaret::setRndCps>("setRndCps", "Set the random frequency deviation", "semitones", "0"),
              "a width W: each grain's frequency is drawn evenly from W/2 semitones below to W/2 above setCps "
              "(then rounded to the steps of setScale, if any); a negative W spreads as much as the positive one"),
        means(number<&zonPulsaret::setGlisson>("setGlisson", "Set the frequency glide of new grains", nullptr, "0"),
              "G: the frequency moves in a straight line from setCps at the grain's start to (1 + G/12) times it at "
              "its end (12: an octave up, 24: three times); a negative G glides half as steeply, to (1 + G/24) "
              "times (-12: an octave down, -24: to 0 Hz)"),
        means(number<&zonPulsaret::setRndGlisson>("setRndGlisson", "Set the random glide added to new grains", nullptr,
                                                  "0"),
              "W: adds to setGlisson an amount drawn evenly from 0 to W, not W/2 either way (a positive W only "
              "raises the glide, a negative one only lowers it); the sum glides as setGlisson says"),
        number<&zonPulsaret::setMorph>("setMorph", "Cross-fade new grains from wave 1 to wave 2", nullptr, "0",
                                       kUnitClamped),
        means(
            number<&zonPulsaret::setRndMorph>("setRndMorph", "Set the random morph added to new grains", nullptr, "0"),
            "W: adds to setMorph an amount drawn evenly from 0 to W, not W/2 either way; a sum above 1 folds back "
            "below it (1.4 becomes 0.6), then the morph is kept within 0 to 1"),
        checkedNumber<&zonPulsaret::setDuty>("setDuty", "Make pulsarets this many times their emission interval long",
                                             "emission intervals", "0 (off)", 0.0, zonPulsaret::kMaxDuty, kDutyError),
        checkedNumber<&zonPulsaret::setCycles>("setCycles",
                                               "Make pulsarets this many periods of their own frequency long",
                                               "periods", "0 (off)", 0.0, zonPulsaret::kMaxCycles, kCyclesError),
    });
    // slots: wave 1, window, wave 2
    static const MessageTable table{"zon.pulsaret~", all.data(), all.size(), 3};
    // The reference stays good until static destruction, so callers need not copy the table.
    return table;
}

}  // namespace zon
