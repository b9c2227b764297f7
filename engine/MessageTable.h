// The messages of a voice as one table that knows no host: per message its selector, the kind of
// its argument, the values it accepts and what the object does with one beyond them, its default,
// a description, units, what the value means where units and range do not say it, the error text
// posted when it refuses a value, and the engine call that carries it out. Each host's shell registers its messages
// from the table (one handler per row) and tools read it to list or check what a score sends. One row per message: a
// new message is a new row in its voice's table.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <string>
#include <vector>

namespace zon {

class zonGranulator;

enum class ArgKind : uint8_t {
    None,     // no argument
    Int,      // a whole number (a host that sends a fraction truncates it toward zero)
    Number,   // a number
    Name,     // the name of a sample buffer, bound to the row's slot
    Names,    // names bound to the slots in order; a word that is not a name leaves its slot as it was
    Numbers,  // a list of numbers, from range.min to range.max of them; a word that is not a number refuses it
};

constexpr int32_t kMaxReportValues = 4;

// What the object does with a value beyond one end of a message's range.
enum class Beyond : uint8_t {
    Taken,    // nothing lies beyond this end: every value is taken
    Refused,  // not taken; the object posts the message's error text
    Clamped,  // taken as that end
    Folded,   // below a lower end of 0: its sign is dropped (then the upper end applies)
    Ignored,  // not taken, silently
};

// The values a message takes. An end at an infinity bounds nothing; an excluded end is itself
// beyond the range.
struct Range {
    static constexpr double kNone = std::numeric_limits<double>::infinity();
    double min = -kNone;
    double max = kNone;
    Beyond below = Beyond::Taken;
    Beyond above = Beyond::Taken;
    bool minExcluded = false;
    bool maxExcluded = false;
};

// The engine calls, one of which a row carries (by its argument kind). A voice's own rows cast
// the engine to the voice: a table is only ever used with engines of its voice.
using NumberCall = void (*)(zonGranulator&, double);
using IntCall = bool (*)(zonGranulator&, int32_t);  // false when the engine refuses the value
using ActionCall = void (*)(zonGranulator&);
using ReportCall = int32_t (*)(const zonGranulator&);               // a number the host sends out of its info outlet
using ListCall = bool (*)(zonGranulator&, const double*, int32_t);  // false when the engine refuses the list
// Numbers the host sends out of its info outlet as one list: fills `values` (room for
// kMaxReportValues) and returns how many.
using ListReportCall = int32_t (*)(zonGranulator&, int64_t* values);

struct Message {
    const char* selector;
    ArgKind arg;
    Range range;
    const char* byDefault;    // the state at creation; null where the message sets none
    const char* description;  // one line
    const char* units;        // of the argument; null where it has none
    const char* error;        // posted when the value is refused; null if never
    NumberCall number = nullptr;
    IntCall integer = nullptr;
    ActionCall action = nullptr;
    ReportCall report = nullptr;
    int slot = -1;  // the buffer slot a Name row binds
    ListCall list = nullptr;
    ListReportCall listReport = nullptr;
    // What a value does, where the units and range leave it open (how a random width spreads the
    // grains around the set value, the scale of a glide); null where they say it all.
    const char* meaning = nullptr;
};

struct MessageTable {
    const char* className;
    const Message* rows;
    size_t count;
    int slots;  // named sample buffers, bound in this order by creation arguments and Names rows

    const Message* begin() const { return rows; }
    const Message* end() const { return rows + count; }
    // the row of a selector, or null
    const Message* find(const char* selector) const;
};

// The rows every voice's table starts with: the messages of the engine itself, followed by
// `own`, the voice's rows.
std::vector<Message> withCommonMessages(std::initializer_list<Message> own);

// Each voice's whole table, defined with the voice (zon_pulsaret_voice, zon_density_voice).
const MessageTable& pulsaretMessages();
const MessageTable& densityMessages();

// Where a number falls against a message's range: Taken when inside it, else what the object
// does with it. NaN counts as inside (each number message states what it makes of one).
Beyond placeOf(const Message& m, double value);

// Carries out an Int message with a whole number already truncated: false when it is refused
// (outside the range, or refused by the engine), and the host then posts m.error.
bool sendInt(const Message& m, zonGranulator& engine, int64_t value);
// Carries out a Numbers message: false when the count is outside the range or the engine refuses
// the list, and the host then posts m.error.
bool sendNumbers(const Message& m, zonGranulator& engine, const double* values, int32_t count);
// The same for a number given by a host without integers: truncated toward zero as Max truncates
// a float sent to an integer method; a value that is not finite is refused.
bool sendIntFromNumber(const Message& m, zonGranulator& engine, double value);

// The accepted values as a short text ("0 or 1", "1 to 64", "below 128 (beyond: ignored)"), with
// what a number message does beyond them; empty where every value is taken.
std::string rangeText(const Message& m);

// ---- building rows ------------------------------------------------------------------------------

namespace rows {

template <class>
struct MemberOf;
template <class C, class R, class A>
struct MemberOf<R (C::*)(A)> {
    using type = C;
};

template <auto Set>
void callNumber(zonGranulator& engine, double x) {
    using Voice = typename MemberOf<decltype(Set)>::type;
    (static_cast<Voice&>(engine).*Set)(x);
}
template <auto Set>
bool callMode(zonGranulator& engine, int32_t x) {
    using Voice = typename MemberOf<decltype(Set)>::type;
    return (static_cast<Voice&>(engine).*Set)(x);
}

template <auto Set>
constexpr Message number(const char* selector, const char* description, const char* units, const char* byDefault,
                         Range range = {}) {
    Message m{selector, ArgKind::Number, range, byDefault, description, units, nullptr};
    m.number = callNumber<Set>;
    return m;
}

// A mode: a whole number from min to max, refused with `error` outside them.
template <auto Set>
constexpr Message mode(const char* selector, const char* description, int32_t min, int32_t max, const char* byDefault,
                       const char* error) {
    const Range range{static_cast<double>(min), static_cast<double>(max), Beyond::Refused, Beyond::Refused};
    Message m{selector, ArgKind::Int, range, byDefault, description, nullptr, error};
    m.integer = callMode<Set>;
    return m;
}

// A number refused with `error` outside [min, max].
template <auto Set>
constexpr Message checkedNumber(const char* selector, const char* description, const char* units, const char* byDefault,
                                double min, double max, const char* error) {
    Message m{selector, ArgKind::Number, {min, max, Beyond::Refused, Beyond::Refused}, byDefault, description, units,
              error};
    m.number = callNumber<Set>;
    return m;
}

// The row with what its value means.
constexpr Message means(Message m, const char* meaning) {
    m.meaning = meaning;
    return m;
}

constexpr Message slot(const char* selector, int index, const char* description) {
    Message m{selector, ArgKind::Name, {}, nullptr, description, nullptr, nullptr};
    m.slot = index;
    return m;
}

// 0 to 1; a negative value counts without its sign, one above 1 as 1.
constexpr Range kUnitMagnitude{0.0, 1.0, Beyond::Folded, Beyond::Clamped};
constexpr Range kUnitClamped{0.0, 1.0, Beyond::Clamped, Beyond::Clamped};

}  // namespace rows

}  // namespace zon
