// The messages of an object as one table: what Max dispatches (selector, argument type, handler)
// and what a user is told about each (the text posted when its argument is refused, a short
// description, the accepted values, the value at creation). The object registers its messages
// from the table, and hands the table to whoever asks it "zonmessages" (the package check and
// zon-render's listing read it through the stand-in), so the two cannot drift apart.
#pragma once

#include "ext.h"
#include "ext_obex.h"

#include <cstddef>

namespace zon {

struct MessageSpec {
    const char* selector;
    short argType;  // A_LONG, A_FLOAT, A_SYM, A_GIMME, A_CANT, or A_NOTHING for none
    method handler;
    const char* error;        // posted when the argument is refused (may hold one %d); null if never
    const char* description;  // one line
    const char* range;        // accepted values; null where any value of the type is taken
    const char* byDefault;    // the state at creation; null where the message sets none
};

struct MessageTable {
    const MessageSpec* rows;
    size_t count;
};

// The A_CANT method through which an object hands out its table; answers a const MessageTable*.
constexpr const char* kDescribeSelector = "zonmessages";

template <class F>
method asMethod(F f) {
    return reinterpret_cast<method>(f);
}

inline void registerMessages(t_class* c, const MessageTable& table) {
    for (size_t i = 0; i < table.count; ++i) {
        const MessageSpec& m = table.rows[i];
        if (m.argType == A_NOTHING) {
            class_addmethod(c, m.handler, m.selector, 0);
        } else {
            class_addmethod(c, m.handler, m.selector, m.argType, 0);
        }
    }
}

}  // namespace zon
