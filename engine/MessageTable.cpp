// The rows both voices share, and what hosts and tools do with a row.
#include "MessageTable.h"

#include "zonGranulator.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace zon {

namespace {

// The error texts have static storage because a Message keeps bare pointers to its strings, and
// the rows are copied into vectors that outlive the functions building them.
constexpr char kStartError[] = "start message: 0 = off; 1 = on";
constexpr char kInterpError[] = "interp message: 0 = no interp; 1 = two point interp.";
constexpr char kPanningModeError[] = "setPanningMode message: 0 = random width (use setWidth) 1 = manual (0 = L 1 = R)";
constexpr char kSeedError[] = "seed message: from -2147483648 to 2147483647";
constexpr char kBurstError[] =
    "setBurst message: two whole numbers from 0: grains sounding, then grains muted (0 muted = off)";
constexpr char kGainMaskError[] = "setGainMask message: up to 32 numbers, a gain for each grain in turn; none = off";
constexpr char kChannelMaskError[] =
    "setChannelMask message: up to 32 positions from 0 (left) to 1 (right), one for each grain in turn; none = off";
constexpr char kSyncError[] =
    "sync message: 0 = off; 1 = a grain on each rising edge of the input; 2 = also restart the timetable there";
constexpr char kStealError[] =
    "setSteal message: 0 = a grain that finds no room is dropped; 1 = it takes the oldest grain's place";
constexpr char kNormalizeError[] = "setNormalize message: 0 = off; 1 = level follows the overlap";
// The 32 is typed into both mask texts rather than built from the constant, so a changed limit
// stops the build here until kGainMaskError and kChannelMaskError are reworded.
static_assert(zonGranulator::kMaxMaskValues == 32, "the mask errors state the limit");
constexpr char kScaleError[] = "setScale message: up to 24 steps, in semitones";
static_assert(Scale::kMaxSteps == 24, "the setScale error states the limit");

// As a pair of range ends, -kLargest and kLargest leave every finite double inside and both
// infinities beyond. rangeText looks for exactly this pair and prints "finite".
constexpr double kLargest = std::numeric_limits<double>::max();

// IntCall needs a bool. Every int32_t is a valid state, and values that don't fit one are refused
// by sendInt before this runs, so the answer is always true.
bool seed(zonGranulator& engine, int32_t state) {
    engine.seed(state);
    return true;
}
// A row stores plain function pointers that take the engine first. The templates in `rows` only
// match members with one parameter, so calls without a value, or with a pointer and a count, get
// small functions like these.
void grain(zonGranulator& engine) { engine.grain(); }
int32_t info(const zonGranulator& engine) { return engine.info(); }
bool setScale(zonGranulator& engine, const double* steps, int32_t count) { return engine.setScale(steps, count); }

Message scaleRow() {
    // The range bounds how many steps are given, not their values. A count of 0 is inside it, so
    // an empty list reaches the engine, and that is how the scale is switched off.
    Message m{"setScale",
              ArgKind::Numbers,
              {0.0, Scale::kMaxSteps, Beyond::Refused, Beyond::Refused},
              "none (off)",
              "Round each grain's random transposition to the nearest step, repeating every octave (no steps: off)",
              "semitones",
              kScaleError};
    m.list = setScale;
    return m;
}

// Two whole numbers from 0 (a fraction truncated toward zero, as for an integer message).
bool burst(zonGranulator& engine, const double* v, int32_t count) {
    // This guards the reads of v[0] and v[1] for a caller that does not come through sendNumbers,
    // where the row's range of 2 to 2 has already settled the count.
    if (count != 2) return false;
    // The negated test also refuses NaN, for which both comparisons are false. The upper bound is
    // 2^31: 2147483647.9 still truncates into an int32_t, while converting 2147483648.0 would be
    // undefined. -0.5 is refused even though truncation would make it 0.
    for (int32_t k = 0; k < 2; ++k)
        if (!(v[k] >= 0.0 && v[k] < 2147483648.0)) return false;
    return engine.setBurst(static_cast<int32_t>(v[0]), static_cast<int32_t>(v[1]));
}
bool gainMask(zonGranulator& engine, const double* v, int32_t count) { return engine.setGainMask(v, count); }
bool channelMask(zonGranulator& engine, const double* v, int32_t count) { return engine.setChannelMask(v, count); }

// The receiver tells the numbers apart by position only, so their order has to match the row's
// description. Four values fill the room that kMaxReportValues promises; a fifth needs that
// constant raised first.
int32_t stats(zonGranulator& engine, int64_t* values) {
    const zonGranulator::Stats s = engine.stats();
    values[0] = s.sounding;
    values[1] = s.most;
    values[2] = s.dropped;
    values[3] = s.stolen;
    return 4;
}

// Plain decimals, no exponent: "0.00001", "128", "-2147483648".
std::string number(double x) {
    char text[64];
    // Ten decimals are always printed, then trailing zeros go: 0.00001 gives "0.0000100000", then
    // "0.00001". The decimal point stops the trimming, so zeros of the whole part survive: 10
    // gives "10.0000000000", then "10.", then "10".
    std::snprintf(text, sizeof text, "%.10f", x);
    std::string s = text;
    s.erase(s.find_last_not_of('0') + 1);
    if (s.back() == '.') s.pop_back();
    return s;
}

// There is no default case, so a compiler can warn when a new Beyond value lacks a text. Taken
// ends in the empty string; rangeText tests for it before asking.
const char* beyondText(Beyond b) {
    switch (b) {
        case Beyond::Refused:
            return "refused";
        case Beyond::Clamped:
            return "clamped";
        case Beyond::Folded:
            return "sign dropped";
        case Beyond::Ignored:
            return "ignored";
        case Beyond::Taken:
            break;
    }
    return "";
}

}  // namespace

namespace {

// A list row taking from `fewest` to `most` numbers.
Message list(const char* selector, ListCall call, double fewest, double most, const char* description,
             const char* units, const char* byDefault, const char* error) {
    // `fewest` and `most` become the range, which sendNumbers compares with the count. A `fewest`
    // of 0 lets an empty list through, which turns a mask off.
    Message m{selector,  ArgKind::Numbers, {fewest, most, Beyond::Refused, Beyond::Refused},
              byDefault, description,      units,
              error};
    m.list = call;
    return m;
}

Message report(const char* selector, ListReportCall call, const char* description) {
    Message m{selector, ArgKind::None, {}, nullptr, description, nullptr, nullptr};
    m.listReport = call;
    return m;
}

}  // namespace

// MessageTable::rows is a bare pointer, so a table pointing into the returned vector needs that
// vector kept alive and not resized. The rows written as bare braces (seed, info, grain) reach
// their function pointer by position, counted with nullptrs, so the order of Message's fields
// matters here.
std::vector<Message> withCommonMessages(std::initializer_list<Message> own) {
    using namespace rows;
    std::vector<Message> all = {
        mode<&zonGranulator::start>("start", "Start or stop the grain timetable", 0, 1, "0", kStartError),
        mode<&zonGranulator::interp>("interp", "Switch table interpolation on or off", 0, 1, "0", kInterpError),
        mode<&zonGranulator::setPanningMode>("setPanningMode", "Choose random width (0) or a manual position (1)", 0, 1,
                                             "0", kPanningModeError),
        means({"setbuf", ArgKind::Names, {}, nullptr, "Name the buffers at once, in slot order", nullptr, nullptr},
              "the words name the buffers in slot order, as the creation arguments do; a word that is not a name "
              "leaves its buffer as it was, words past the last slot are not read"),
        means(number<&zonGranulator::setLevel>("setLevel", "Set the amplitude of new grains", "linear gain", "0.5",
                                               {-kLargest, kLargest, Beyond::Ignored, Beyond::Ignored}),
              "a gain on each grain: 1 plays the tables at full scale, below 0 inverts the polarity; overlapping "
              "grains add up"),
        means(number<&zonGranulator::setWidth>("setWidth", "Set the stereo width, or the position in manual mode",
                                               nullptr, "0", kUnitMagnitude),
              "random mode (setPanningMode 0): a width W, each grain placed at random within W around the centre "
              "(0 all in the centre, 1 anywhere from left to right); manual mode: 0 left, 0.5 centre, 1 right"),
        number<&zonGranulator::setLength>("setLength", "Set the grain length", "ms", "85",
                                          {0.0, Range::kNone, Beyond::Folded, Beyond::Taken}),
        means(number<&zonGranulator::setRndLength>("setRndLength", "Set the random deviation of the grain length",
                                                   nullptr, "0", kUnitMagnitude),
              "a width W: each grain's length is drawn evenly from W/2 below to W/2 above the set length, as "
              "fractions of it (1: from half to one and a half times)"),
        number<&zonGranulator::setDensity>("setDensity", "Set the grain rate", "grains per second", "10",
                                           {0.00001, Range::kNone, Beyond::Ignored, Beyond::Taken, true}),
        means(number<&zonGranulator::setRndDensity>("setRndDensity", "Set the random deviation of the grain rate",
                                                    nullptr, "0", kUnitMagnitude),
              "a width W: the rate up to each next grain is drawn evenly from W/2 below to W/2 above the set rate, as "
              "fractions of it (1: from half to one and a half times)"),
        means(number<&zonGranulator::setRndLevel>("setRndLevel", "Set the random deviation of the level of new grains",
                                                  "dB", "0", {0.0, 1000.0, Beyond::Folded, Beyond::Clamped}),
              "a width W: each grain's level is drawn evenly from W/2 dB below to W/2 dB above setLevel"),
        scaleRow(),
        number<&zonGranulator::setScaleRoot>("setScaleRoot", "Set where the scale's octaves start", "semitones", "0",
                                             {-kLargest, kLargest, Beyond::Ignored, Beyond::Ignored}),
        {"seed",
         ArgKind::Int,
         {INT32_MIN, INT32_MAX, Beyond::Refused, Beyond::Refused},
         "the clock, apart for each object",
         "Set the random state that the next grains draw from",
         nullptr,
         kSeedError,
         nullptr,
         seed},
        {"info",
         ArgKind::None,
         {},
         nullptr,
         "Report the number of grains sounding",
         nullptr,
         nullptr,
         nullptr,
         nullptr,
         nullptr,
         info},
        {"grain", ArgKind::None, {}, nullptr, "Start one grain now", nullptr, nullptr, nullptr, nullptr, grain},
        list("setBurst", burst, 2, 2, "Sound ON grains, then mute OFF, repeating", "grains", "0 0 (off)", kBurstError),
        number<&zonGranulator::setMask>("setMask", "Set the probability that a grain is muted", nullptr, "0",
                                        kUnitClamped),
        list("setGainMask", gainMask, 0, zonGranulator::kMaxMaskValues,
             "Give successive grains these gains in turn (0 mutes, below 0 inverts)", nullptr, "none (off)",
             kGainMaskError),
        list("setChannelMask", channelMask, 0, zonGranulator::kMaxMaskValues,
             "Place successive grains at these positions (0 left, 1 right) in turn", nullptr, "none (off)",
             kChannelMaskError),
        mode<&zonGranulator::sync>("sync", "Start grains on rising edges of the signal input", 0, 2, "0", kSyncError),
        mode<&zonGranulator::setSteal>("setSteal", "Let a new grain take the oldest one's place when full", 0, 1, "0",
                                       kStealError),
        mode<&zonGranulator::setNormalize>("setNormalize", "Scale new grains' level by their overlap", 0, 1, "0",
                                           kNormalizeError),
        report("stats", stats, "Report grains sounding, most at once, not started and stolen since the last stats"),
    };
    // The voice's rows come last and nothing checks for duplicates. find stops at the first match,
    // so a voice row that reuses a common selector would never be reached through it.
    all.insert(all.end(), own.begin(), own.end());
    return all;
}

const Message* MessageTable::find(const char* selector) const {
    // The comparison is exact, including case. The pointer returned leads into the table's own
    // rows and is good for as long as they are.
    for (const Message& m : *this) {
        if (std::strcmp(m.selector, selector) == 0) return &m;
    }
    return nullptr;
}

// Taken has two meanings: the value is inside, or it lies past an end that takes everything. NaN
// fails every comparison and so falls through to Taken. The lower end is tested first, so for a
// range of 0 to 1 that folds below and clamps above, -3 answers Folded, although its magnitude
// also passes the upper end.
Beyond placeOf(const Message& m, double value) {
    const Range& r = m.range;
    if (value < r.min || (r.minExcluded && value == r.min)) return r.below;
    if (value > r.max || (r.maxExcluded && value == r.max)) return r.above;
    return Beyond::Taken;
}

bool sendInt(const Message& m, zonGranulator& engine, int64_t value) {
    const double v = static_cast<double>(value);  // rounding keeps every order against the ends
    // The range test must come before the narrowing: 4294967297 cast first would become 1 and
    // switch a mode on. The cast below is exact only because an Int row's ends lie within int32_t.
    // Any answer but Taken counts as a refusal, so Int rows use Refused at both ends.
    if (placeOf(m, v) != Beyond::Taken) return false;
    return m.integer(engine, static_cast<int32_t>(value));
}

bool sendNumbers(const Message& m, zonGranulator& engine, const double* values, int32_t count) {
    // Only the count is checked here; judging the values themselves is left to the row's list
    // call. The row must be a Numbers row, since `list` is null in the others.
    if (placeOf(m, static_cast<double>(count)) != Beyond::Taken) return false;
    return m.list(engine, values, count);
}

bool sendIntFromNumber(const Message& m, zonGranulator& engine, double value) {
    // -2^63 is itself an int64_t, but 2^63 is the first value past the largest, hence one closed
    // and one open end. Converting anything outside them would be undefined.
    if (!(value >= -0x1p63 && value < 0x1p63)) return false;  // not finite, or beyond any integer
    // Truncation comes before the range test, so a mode of 0 to 1 takes 1.9 as 1 and -0.5 as 0,
    // while -1 is refused.
    return sendInt(m, engine, static_cast<int64_t>(std::trunc(value)));
}

std::string rangeText(const Message& m) {
    const Range& r = m.range;
    const bool low = r.min > -Range::kNone;
    const bool high = r.max < Range::kNone;
    if (m.arg == ArgKind::Numbers) return "up to " + number(r.max) + " numbers";
    if (m.arg == ArgKind::Int) {
        // Ends one apart read as a choice, "0 or 1"; others as a span, "0 to 2".
        return number(r.min) + (r.max - r.min == 1.0 ? " or " : " to ") + number(r.max);
    }
    if (m.arg != ArgKind::Number || (!low && !high)) return "";
    std::string text;
    // This has to come before the general case, which would try to print the largest double as
    // plain decimals.
    if (r.min == -kLargest && r.max == kLargest) {
        text = "finite";
    } else if (low && high && !r.minExcluded && !r.maxExcluded) {
        text = number(r.min) + " to " + number(r.max);
    } else {
        // Reached with one open or excluded end: setDensity gives "above 0.00001", and a lone
        // excluded upper end of 128 gives "below 128".
        if (low) text = (r.minExcluded ? "above " : "from ") + number(r.min);
        if (high) text += (low ? ", " : "") + std::string(r.maxExcluded ? "below " : "to ") + number(r.max);
    }
    // One note serves both ends when they act alike, as in "0 to 1 (beyond: clamped)". Otherwise
    // each end gets its own: setRndLevel reads "0 to 1000 (negative: sign dropped; above:
    // clamped)".
    if (r.below == r.above && r.below != Beyond::Taken) return text + " (beyond: " + beyondText(r.below) + ")";
    std::string notes;
    // a folded lower end is 0: what lies below it is negative
    if (r.below != Beyond::Taken)
        notes = std::string(r.below == Beyond::Folded ? "negative: " : "below: ") + beyondText(r.below);
    if (r.above != Beyond::Taken) notes += (notes.empty() ? "" : "; ") + std::string("above: ") + beyondText(r.above);
    return notes.empty() ? text : text + " (" + notes + ")";
}

}  // namespace zon
