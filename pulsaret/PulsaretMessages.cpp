// The messages of zon.pulsaret~: the engine's, then the pulsar voice's own.
#include "MessageTable.h"
#include "zonPulsaret.h"

namespace zon {

namespace {
constexpr char kDutyError[] = "setDuty message: from 0 (off) to 64 emission intervals";
constexpr char kCyclesError[] = "setCycles message: from 0 (off) to 1024 periods of the pulsaret frequency";
}  // namespace

const MessageTable& pulsaretMessages() {
    using namespace rows;
    static const std::vector<Message> all = withCommonMessages({
        slot("setWave1", 0, "Name the buffer of waveform 1"),
        slot("setWave2", 2, "Name the buffer of waveform 2"),
        slot("setWindowing", 1, "Name the buffer of the window"),
        number<&zonPulsaret::setAttack>("setAttack", "Set the attack of new grains", nullptr, "0.25", kUnitMagnitude),
        number<&zonPulsaret::setDecay>("setDecay", "Set the decay of new grains", nullptr, "0.25", kUnitMagnitude),
        number<&zonPulsaret::setCps>("setCps", "Set the pulsaret frequency", "Hz", "440"),
        number<&zonPulsaret::setRndCps>("setRndCps", "Set the random frequency deviation", "semitones", "0"),
        number<&zonPulsaret::setGlisson>("setGlisson", "Set the frequency glide of new grains", "semitones", "0"),
        number<&zonPulsaret::setRndGlisson>("setRndGlisson", "Set the random glide added to new grains", "semitones",
                                            "0"),
        number<&zonPulsaret::setMorph>("setMorph", "Cross-fade new grains from wave 1 to wave 2", nullptr, "0",
                                       kUnitClamped),
        number<&zonPulsaret::setRndMorph>("setRndMorph", "Set the random morph added to new grains", nullptr, "0"),
        checkedNumber<&zonPulsaret::setDuty>("setDuty", "Make pulsarets this many times their emission interval long",
                                             "emission intervals", "0 (off)", 0.0, zonPulsaret::kMaxDuty, kDutyError),
        checkedNumber<&zonPulsaret::setCycles>("setCycles",
                                               "Make pulsarets this many periods of their own frequency long",
                                               "periods", "0 (off)", 0.0, zonPulsaret::kMaxCycles, kCyclesError),
    });
    // slots: wave 1, window, wave 2
    static const MessageTable table{"zon.pulsaret~", all.data(), all.size(), 3};
    return table;
}

}  // namespace zon
