// What a Max object registers: the messages only Max sends (A_CANT) and one registration per row
// of its voice's host-neutral message table, with Max's argument type for the row's kind. The
// object hands this list to whoever asks it "zonmessages" (the package check and zon-render's
// listing read it through the stand-in), so the listing and the registrations cannot drift apart.
#pragma once

#include "MessageTable.h"
#include "ext.h"
#include "ext_obex.h"

#include <cstddef>
#include <cstdint>

namespace zon {

struct MaxMessage {
    const char* selector;
    short argType;  // A_LONG, A_FLOAT, A_SYM, A_GIMME, A_CANT, or A_NOTHING for none
    method handler;
    const Message* message;   // the table's row; null for a message only Max sends
    const char* description;  // of a message only Max sends
};

struct MaxMessageTable {
    const MaxMessage* rows;
    size_t count;
};

// The A_CANT method through which an object hands out its list; answers a const MaxMessageTable*.
constexpr const char* kDescribeSelector = "zonmessages";

// The A_CANT method through which an object hands out its running totals of grains: called as
// object_method(x, sym, GrainTotals*), it fills the record and answers it. The totals count from
// the object's creation and are never reset, so reading them takes nothing from "stats".
constexpr const char* kTotalsSelector = "zontotals";
struct GrainTotals {
    int64_t dropped;  // grains that found the pool or overlap full
    int64_t stolen;   // grains that took a sounding grain's place
};

// Max's argument type for a row's kind.
inline short maxArgType(ArgKind kind) {
    switch (kind) {
        case ArgKind::Int:
            return A_LONG;
        case ArgKind::Number:
            return A_FLOAT;
        case ArgKind::Name:
            return A_SYM;
        case ArgKind::Names:
        case ArgKind::Numbers:
            return A_GIMME;
        case ArgKind::None:
            break;
    }
    return A_NOTHING;
}

template <class F>
method asMethod(F f) {
    return reinterpret_cast<method>(f);
}

inline void registerMessages(t_class* c, const MaxMessageTable& table) {
    for (size_t i = 0; i < table.count; ++i) {
        const MaxMessage& m = table.rows[i];
        if (m.argType == A_NOTHING) {
            class_addmethod(c, m.handler, m.selector, 0);
        } else {
            class_addmethod(c, m.handler, m.selector, m.argType, 0);
        }
    }
}

}  // namespace zon
