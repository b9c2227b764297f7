// zon.pulsaret~: the Max object around the pulsar voice. Messages go straight to the engine;
// once per vector the three buffers are locked, handed over as views, and the engine renders.
#include "ObjectShell.h"
#include "zonPulsaret.h"

namespace {

using zon::zonPulsaret;
// the object's data: the engine, three buffer~ slots (wave 1, window, wave 2), the info outlet
using Shell = zon::ObjectShell<zonPulsaret, 3>;
using Object = Shell::Object;

constexpr char kDutyError[] = "setDuty message: from 0 (off) to 64 emission intervals";
constexpr char kCyclesError[] = "setCycles message: from 0 (off) to 1024 periods of the pulsaret frequency";

void perform64(Object* x, t_object*, double** ins, long numins, double** outs, long numouts, long frames, long,
               void*) ZON_MAX_NONBLOCKING {
    if (!zon::clearOutputs(outs, numouts, frames)) return;
    const zon::LockedBuffers<3> buffers(x->slots);
    if (!buffers.usable()) return;
    x->engine->setViews(buffers[0], buffers[1], buffers[2]);
    x->engine->setSignals(numins > 0 ? ins[0] : nullptr, x->onsetOutlet && numouts > 2 ? outs[2] : nullptr);
    x->engine->process(outs[0], outs[1], static_cast<int32_t>(frames));
}

const zon::MessageSpec kMessages[] = {
    Shell::bindRow<0>("setWave1", "Name the buffer~ of waveform 1"),
    Shell::bindRow<2>("setWave2", "Name the buffer~ of waveform 2"),
    Shell::bindRow<1>("setWindowing", "Name the buffer~ of the window"),
    Shell::numberRow<&zonPulsaret::setAttack>("setAttack", "Set the attack of new grains", "0 to 1 (magnitude)",
                                              "0.25"),
    Shell::numberRow<&zonPulsaret::setDecay>("setDecay", "Set the decay of new grains", "0 to 1 (magnitude)", "0.25"),
    Shell::numberRow<&zonPulsaret::setCps>("setCps", "Set the pulsaret frequency in hertz", nullptr, "440"),
    Shell::numberRow<&zonPulsaret::setRndCps>("setRndCps", "Set the random frequency deviation in semitones", nullptr,
                                              "0"),
    Shell::numberRow<&zonPulsaret::setGlisson>("setGlisson", "Set the frequency glide of new grains, in semitones",
                                               nullptr, "0"),
    Shell::numberRow<&zonPulsaret::setRndGlisson>("setRndGlisson", "Set the random glide added to new grains", nullptr,
                                                  "0"),
    Shell::numberRow<&zonPulsaret::setMorph>("setMorph", "Cross-fade new grains from wave 1 to wave 2", "0 to 1", "0"),
    Shell::numberRow<&zonPulsaret::setRndMorph>("setRndMorph", "Set the random morph added to new grains", nullptr,
                                                "0"),
    Shell::checkedNumberRow<&zonPulsaret::setDuty, kDutyError>(
        "setDuty", "Make pulsarets this many times their emission interval long", "0 (off) to 64", "0 (off)"),
    Shell::checkedNumberRow<&zonPulsaret::setCycles, kCyclesError>(
        "setCycles", "Make pulsarets this many periods of their own frequency long", "0 (off) to 1024", "0 (off)"),
};

}  // namespace

extern "C" C74_EXPORT void ext_main(void*) {
    Shell::makeClass({"zon.pulsaret~",
                      {kMessages, sizeof kMessages / sizeof kMessages[0]},
                      perform64,
                      {"(signal) Output CH1 Signal", "(signal) Output CH2 Signal"}});
    post("zon.pulsaret~ 1.2 - pulsar synthesis: three buffers (wave 1, window, wave 2), up to %d grains",
         static_cast<int>(zonPulsaret::kPoolCapacity));
}
