// zon.density~: the Max object around the sample-granulation voice. Messages go straight to the
// engine; once per vector the sample and window buffers are locked, handed over as views, and
// the engine renders.
#include "ObjectShell.h"
#include "zonDensity.h"

namespace {

using zon::zonDensity;
// the object's data: the engine, two buffer~ slots (sample, window), the info outlet
using Shell = zon::ObjectShell<zonDensity, 2>;
using Object = Shell::Object;

constexpr char kOverlapError[] = "overlap message: from 1 to 64";
static_assert(zonDensity::kMaxOverlap == 64, "the overlap error states the limit");
constexpr char kReverseError[] = "reverse message: 0 = normal; 1 = read backward samples";

void perform64(Object* x, t_object*, double** ins, long numins, double** outs, long numouts, long frames, long,
               void*) ZON_MAX_NONBLOCKING {
    if (!zon::clearOutputs(outs, numouts, frames)) return;
    const zon::LockedBuffers<2> buffers(x->slots);
    if (!buffers.usable()) return;
    x->engine->setViews(buffers[0], buffers[1]);
    x->engine->setSignals(numins > 0 ? ins[0] : nullptr, x->onsetOutlet && numouts > 2 ? outs[2] : nullptr);
    x->engine->process(outs[0], outs[1], static_cast<int32_t>(frames));
}

const zon::MessageSpec kMessages[] = {
    Shell::bindRow<0>("setSample", "Name the buffer~ of the sample"),
    Shell::bindRow<1>("setWindowing", "Name the buffer~ of the window"),
    Shell::modeRow<&zonDensity::overlap, kOverlapError>("overlap", "Set the most grains that may sound at once",
                                                        "1 to 64", "64"),
    Shell::modeRow<&zonDensity::reverse, kReverseError>("reverse", "Read the sample forwards (0) or backwards (1)",
                                                        "0 or 1", "0"),
    Shell::numberRow<&zonDensity::setPitch>("setPitch", "Set the transposition of new grains in semitones", "below 128",
                                            "0"),
    Shell::numberRow<&zonDensity::setRndPitch>("setRndPitch", "Set the random transposition deviation in semitones",
                                               nullptr, "0"),
    Shell::numberRow<&zonDensity::setSamplePosition>(
        "setSamplePosition", "Set the start position of new grains in milliseconds", nullptr, "0"),
    Shell::numberRow<&zonDensity::setPhase>("setPhase", "Set the start position of new grains as a fraction", "0 to 1",
                                            "0"),
};

}  // namespace

extern "C" C74_EXPORT void ext_main(void*) {
    Shell::makeClass({"zon.density~",
                      {kMessages, sizeof kMessages / sizeof kMessages[0]},
                      perform64,
                      {"(signal) Output Left Signal", "(signal) Output Right Signal"}});
    post("zon.density~ 1.2 - sample granulation: two buffers (sample, window), up to %d grains",
         static_cast<int>(zonDensity::kPoolCapacity));
}
