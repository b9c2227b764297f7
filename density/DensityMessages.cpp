// The messages of zon.density~: the engine's, then the sample voice's own.
#include "MessageTable.h"
#include "zonDensity.h"

namespace zon {

namespace {
// These texts go to the mode rows below and spell out the range each row accepts, so a changed
// limit has to be changed in both places. Only the overlap limit is checked at compile time.
constexpr char kOverlapError[] = "overlap message: from 1 to 64";
static_assert(zonDensity::kMaxOverlap == 64, "the overlap error states the limit");
constexpr char kReverseError[] = "reverse message: 0 = normal; 1 = read backward samples";
constexpr char kChannelError[] = "setChannel message: -1 = channels 0 and 1 to left and right; 0 or more = one channel";
constexpr char kRecordError[] = "record message: 0 = off; 1 = record the signal inlet into the sample";
}  // namespace

// The first call builds the rows and the table, and later calls return the same object. The
// building allocates memory, which later calls do not.
const MessageTable& densityMessages() {
    using namespace rows;
    // Rows name their setter as a template argument, so a renamed method fails to compile here. A
    // range gives the lower and upper bound, then what happens below and above them: setPitch
    // ignores 130 because it lies above 128, and setSamplePosition clamps -5 to 0. The upper limit
    // of setChannel does not depend on how many channels the sample has.
    static const std::vector<Message> all = withCommonMessages({
        slot("setSample", 0, "Name the buffer of the sample"),
        slot("setWindowing", 1, "Name the buffer of the window"),
        mode<&zonDensity::overlap>("overlap", "Set the most grains that may sound at once", 1, zonDensity::kMaxOverlap,
                                   "64", kOverlapError),
        mode<&zonDensity::reverse>("reverse", "Read the sample forwards (0) or backwards (1)", 0, 1, "0",
                                   kReverseError),
        number<&zonDensity::setPitch>("setPitch", "Set the transposition of new grains", "semitones", "0",
                                      {-Range::kNone, 128.0, Beyond::Taken, Beyond::Ignored, false, true}),
        means(
            number<&zonDensity::setRndPitch>("setRndPitch", "Set the random transposition deviation", "semitones", "0"),
            "a width W: each grain's transposition is drawn evenly from W/2 semitones below to W/2 above setPitch "
            "(then rounded to the steps of setScale, if any); a negative W spreads as much as the positive one"),
        number<&zonDensity::setSamplePosition>("setSamplePosition",
                                               "Set the start position of new grains, at most the sample's length",
                                               "ms", "0", {0.0, Range::kNone, Beyond::Clamped, Beyond::Taken}),
        number<&zonDensity::setPhase>("setPhase", "Set the start position of new grains as a fraction of the sample",
                                      nullptr, "0", kUnitClamped),
        means(
            number<&zonDensity::setRndPosition>("setRndPosition",
                                                "Set the random deviation of the start position (a width)", "ms", "0",
                                                {0.0, Range::kNone, Beyond::Folded, Beyond::Taken}),
            "a width W: each grain starts at a point drawn evenly from W/2 ms before to W/2 ms after the set "
            "position, wrapping around the sample's ends (once recording has started, kept behind the recording head)"),
        mode<&zonDensity::setChannel>("setChannel",
                                      "Read one channel of the sample, or channels 0 and 1 into left and right (-1)",
                                      -1, INT32_MAX, "0", kChannelError),
        mode<&zonDensity::record>("record",
                                  "Record the signal inlet into the sample, grains reading behind it (1), or stop (0)",
                                  0, 1, "0", kRecordError),
    });
    // slots: sample, window
    static const MessageTable table{"zon.density~", all.data(), all.size(), 2};
    // The table is given a pointer into the vector and a count, so the vector is static and const
    // too, and has to be declared first. The closing 2 is the number of slots and must cover the
    // indices 0 and 1 used by the slot rows.
    return table;
}

}  // namespace zon
