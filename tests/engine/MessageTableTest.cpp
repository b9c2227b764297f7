// The host-neutral message tables: every row is complete for its kind, and the values each row
// says it refuses, clamps, folds or ignores are the ones the engine refuses, clamps, folds or
// ignores.
#include "MessageTable.h"
#include "zonDensity.h"
#include "zonPulsaret.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace zon::test {
namespace {

// Stands in for "beyond the end" where a range has no usable finite bound, and serves as a refused
// input for the integer rows.
const double kInf = std::numeric_limits<double>::infinity();

// Every parameter a message can change, read back.
std::vector<double> stateOf(const zonGranulator& g) {
    // Flags and counts are widened to double so that one vector comparison covers the whole state.
    // The comparison is positional and exact: a parameter left out here could change without any
    // test below noticing, and a NaN in the state would make even two equal voices differ.
    std::vector<double> s = {g.level.load(),
                             g.width.load(),
                             g.grainLength.load(),
                             g.density.load(),
                             g.rndLength.load(),
                             g.rndDensity.load(),
                             double(g.running),
                             double(g.manualPanning),
                             double(g.interpolate),
                             double(g.maxActive),
                             double(g.pendingTriggers),
                             double(g.pendingSeed.load()),
                             g.lengthMode.load(),
                             g.maskProbability.load(),
                             double(g.syncMode),
                             double(g.stealing),
                             double(g.normalizing),
                             g.rndLevel.load(),
                             g.scaleRoot()};
    // The values particular to a voice type follow the shared ones, so states are comparable only
    // between voices made from the same table.
    if (auto* p = dynamic_cast<const zonPulsaret*>(&g)) {
        for (double v : {p->cps.load(), p->rndCps.load(), p->attack.load(), p->decay.load(), p->glisson.load(),
                         p->rndGlisson.load(), p->morph.load(), p->rndMorph.load()})
            s.push_back(v);
    }
    if (auto* d = dynamic_cast<const zonDensity*>(&g)) {
        for (double v : {d->pitch.load(), d->rndPitch.load(), d->position.load(), d->direction.load(),
                         d->rndPosition.load(), double(d->channel.load()), double(d->recording.load())})
            s.push_back(v);
    }
    return s;
}

// The table is recognized by its address, not its contents, so callers must pass the very objects
// the two accessor functions return. Any other table gets a zonDensity.
std::unique_ptr<zonGranulator> makeVoice(const MessageTable& table) {
    if (&table == &pulsaretMessages()) return std::make_unique<zonPulsaret>(44100.0);
    auto d = std::make_unique<zonDensity>(44100.0);
    d->sampleDuration.store(2.0);  // positions in milliseconds need a sample's length
    return d;
}

// The state a fresh voice is in after `m` with `value` (or unchanged, if nothing is sent).
std::vector<double> after(const MessageTable& table, const Message& m, const double* value) {
    // Each call builds its own voice, so two results differ only by the value sent and nothing
    // carries over from an earlier message.
    std::unique_ptr<zonGranulator> g = makeVoice(table);
    if (value != nullptr) m.number(*g, *value);
    return stateOf(*g);
}

const MessageTable* const kTables[] = {&pulsaretMessages(), &densityMessages()};

TEST(MessageTable, EveryRowCarriesWhatItsKindNeeds) {
    for (const MessageTable* table : kTables) {
        // Made anew for each table: a selector may appear in both tables, but not twice in one.
        std::set<std::string> selectors;
        for (const Message& m : *table) {
            SCOPED_TRACE(std::string(table->className) + " " + m.selector);
            EXPECT_TRUE(selectors.insert(m.selector).second) << "listed twice";
            EXPECT_TRUE(m.description != nullptr && *m.description != '\0');
            // Comparing two booleans checks both directions: a Number row must have this handler,
            // and a row of another kind must not. The next lines do the same for the other kinds.
            EXPECT_EQ(m.number != nullptr, m.arg == ArgKind::Number);
            EXPECT_EQ(m.integer != nullptr, m.arg == ArgKind::Int);
            EXPECT_EQ(m.action != nullptr || m.report != nullptr || m.listReport != nullptr, m.arg == ArgKind::None);
            EXPECT_EQ(m.list != nullptr, m.arg == ArgKind::Numbers);
            // Rows that take no name carry a negative slot, which also passes the upper check
            // below in a table with no slots.
            EXPECT_EQ(m.slot >= 0, m.arg == ArgKind::Name);
            EXPECT_LT(m.slot, table->slots);
            // a value refused is a value the user is told about (a list call may refuse any list)
            const bool refuses =
                m.range.below == Beyond::Refused || m.range.above == Beyond::Refused || m.arg == ArgKind::Numbers;
            // Also two-way: an error text on a row that refuses nothing fails just as a missing
            // one does.
            EXPECT_EQ(refuses, m.error != nullptr);
            EXPECT_LE(m.range.min, m.range.max);
        }
        EXPECT_EQ(table->find("setbuf")->arg, ArgKind::Names);
        EXPECT_EQ(table->find("nothing"), nullptr);
    }
}

// For each bounded end of every number message: a value beyond it does to a fresh voice what the
// row says, compared through every parameter the voice holds.
TEST(MessageTable, NumberRowsStateWhatTheEngineDoesBeyondTheirRange) {
    // Counts the ends really exercised, so that the test cannot pass by skipping every row.
    int checked = 0;
    for (const MessageTable* table : kTables) {
        for (const Message& m : *table) {
            if (m.arg != ArgKind::Number) continue;
            // `at` is the bound itself, `outside` a probe just beyond it, and `beyond` what the
            // row claims happens there.
            struct End {
                double at;
                Beyond beyond;
                double outside;
            };
            const Range& r = m.range;
            // An excluded bound is its own probe, since it already lies outside. Otherwise the
            // probe is 0.75 further out: a range of 0 to 1 gives -0.75 and 1.75. Bounds that are
            // infinite or as large as 1e300 use infinity, because adding 0.75 to such a number
            // would round back to the same number.
            const End ends[] = {
                {r.min, r.below,
                 r.minExcluded ? r.min : (std::isfinite(r.min) && r.min > -1e300 ? r.min - 0.75 : -kInf)},
                {r.max, r.above, r.maxExcluded ? r.max : (std::isfinite(r.max) && r.max < 1e300 ? r.max + 0.75 : kInf)},
            };
            for (const End& end : ends) {
                if (end.beyond == Beyond::Taken) continue;
                SCOPED_TRACE(std::string(table->className) + " " + m.selector + " " + std::to_string(end.outside));
                // Fatal on mismatch, because the case chosen below is only meaningful if the table
                // places the probe where the row says.
                ASSERT_EQ(placeOf(m, end.outside), end.beyond);
                const std::vector<double> got = after(*table, m, &end.outside);
                switch (end.beyond) {
                    case Beyond::Ignored:
                        EXPECT_EQ(got, after(*table, m, nullptr));
                        break;
                    // Beyond a maximum of 1, sending 1.75 must leave the same state as sending 1.
                    case Beyond::Clamped:
                        EXPECT_EQ(got, after(*table, m, &end.at));
                        break;
                    // For a minimum of 0 the probe -0.75 must act exactly like 0.75.
                    case Beyond::Folded: {
                        const double magnitude = -end.outside;
                        EXPECT_EQ(got, after(*table, m, &magnitude));
                        break;
                    }
                    case Beyond::Refused:  // and the host posts the row's error
                        EXPECT_EQ(got, after(*table, m, nullptr));
                        EXPECT_NE(m.error, nullptr);
                        break;
                    default:
                        ADD_FAILURE() << "no number message takes every value beyond an end";
                }
                ++checked;
            }
        }
    }
    EXPECT_GE(checked, 10);
}

// Whole numbers: both ends taken, one past each refused; a fraction is truncated toward zero, as
// Max hands a float to an integer method; a number that is not finite, or beyond 64 bits, refused.
TEST(MessageTable, IntRowsRefuseOutsideTheirRangeAndTruncateFractions) {
    for (const MessageTable* table : kTables) {
        for (const Message& m : *table) {
            if (m.arg != ArgKind::Int) continue;
            SCOPED_TRACE(std::string(table->className) + " " + m.selector);
            auto g = makeVoice(*table);
            // Worked in 64 bits so that one past a 32-bit end is still representable: for "seed",
            // lo - 1 is -2147483649.
            const auto lo = static_cast<int64_t>(m.range.min), hi = static_cast<int64_t>(m.range.max);
            EXPECT_TRUE(sendInt(m, *g, lo));
            EXPECT_TRUE(sendInt(m, *g, hi));
            // Taken after both ends were accepted, so the voice holds the effect of `hi`, and the
            // single comparison after the refusals covers all of them.
            const std::vector<double> before = stateOf(*g);
            EXPECT_FALSE(sendInt(m, *g, lo - 1));
            EXPECT_FALSE(sendInt(m, *g, hi + 1));
            // 0x1p63 is one more than the largest 64-bit integer. Converting it, an infinity or
            // NaN to int64_t is undefined in C++, so these must be refused before any conversion.
            // The negative probe is -0x1p64 because -0x1p63 itself still fits.
            for (double bad : {kInf, -kInf, std::nan(""), 0x1p63, -0x1p64}) EXPECT_FALSE(sendIntFromNumber(m, *g, bad));
            EXPECT_EQ(stateOf(*g), before);
        }
    }
    // Named rows pin down the order of the steps: truncation comes first, then the range check. So
    // 1.9 counts as 1 and -0.9 as 0, both accepted, while 2.0 and -1.0 are refused.
    const Message& start = *pulsaretMessages().find("start");
    zonPulsaret p(44100.0);
    EXPECT_TRUE(sendIntFromNumber(start, p, 1.9));
    EXPECT_TRUE(p.running);
    EXPECT_TRUE(sendIntFromNumber(start, p, -0.9));  // toward zero: 0
    EXPECT_FALSE(p.running);
    EXPECT_FALSE(sendIntFromNumber(start, p, 2.0));
    EXPECT_FALSE(sendIntFromNumber(start, p, -1.0));
    const Message& overlap = *densityMessages().find("overlap");
    zonDensity d(44100.0);
    // Truncates to 0, below the minimum of 1, although rounding would have made it acceptable.
    EXPECT_FALSE(sendIntFromNumber(overlap, d, 0.99));
    // Lies above the maximum of 64 as a fraction, but is accepted because it truncates to 64.
    EXPECT_TRUE(sendIntFromNumber(overlap, d, 64.5));
    EXPECT_EQ(d.maxActive, 64);
}

// Pins the exact wording users read: a two-sided range, one with a single bound, the same rule at
// both ends merged into "beyond", and differing rules listed separately. The last two rows must
// give an empty text.
TEST(MessageTable, RangeTexts) {
    const MessageTable& p = pulsaretMessages();
    const MessageTable& d = densityMessages();
    const struct {
        const Message* m;
        const char* text;
    } cases[] = {
        {p.find("start"), "0 or 1"},
        {d.find("overlap"), "1 to 64"},
        {p.find("seed"), "-2147483648 to 2147483647"},
        {p.find("setWidth"), "0 to 1 (negative: sign dropped; above: clamped)"},
        {p.find("setMorph"), "0 to 1 (beyond: clamped)"},
        {p.find("setDensity"), "above 0.00001 (below: ignored)"},
        {d.find("setPitch"), "below 128 (above: ignored)"},
        {p.find("setLevel"), "finite (beyond: ignored)"},
        {p.find("setCps"), ""},
        {p.find("setWave1"), ""},
    };
    for (const auto& c : cases) EXPECT_EQ(rangeText(*c.m), c.text) << c.m->selector;
}

}  // namespace
}  // namespace zon::test
