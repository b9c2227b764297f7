// What both Max objects do alike: bind their named buffer~ slots to references, re-point them,
// forward buffer notifications, open buffer windows, answer assist and post refused modes. Each
// object keeps its references and names as its own atomic fields and hands them here as a list.
#pragma once

#include "ext.h"
#include "ext_buffer.h"
#include "ext_obex.h"

#include <atomic>
#include <cstdio>
#include <new>

namespace zon {

// One slot of an object: its buffer reference and the name last bound to it. The message
// handlers store them; the perform routine loads each once per vector.
struct BufferSlot {
    std::atomic<t_buffer_ref*>* ref;
    std::atomic<t_symbol*>* name;
};

// The object's memory comes zeroed from object_alloc; start the atomics' lives explicitly.
inline void initSlot(BufferSlot slot) {
    new (slot.ref) std::atomic<t_buffer_ref*>(nullptr);
    new (slot.name) std::atomic<t_symbol*>(nullptr);
}

// A slot gets its reference the first time a name is bound; later bindings re-point it. No check
// is made that a buffer of that name exists: the reference resolves once one does.
inline void bindSlot(t_object* owner, BufferSlot slot, t_symbol* name) {
    slot.name->store(name);
    t_buffer_ref* ref = slot.ref->load();
    if (ref == nullptr) {
        slot.ref->store(buffer_ref_new(owner, name));
    } else {
        buffer_ref_set(ref, name);
    }
}

// Binds atoms by position (creation arguments, "setbuf"); a non-symbol leaves its slot as it
// was, atoms past the last slot are ignored.
template <int N>
void bindPositional(t_object* owner, const BufferSlot (&slots)[N], long argc, t_atom* argv) {
    for (long i = 0; i < N && i < argc; ++i) {
        if (atom_gettype(argv + i) == A_SYM) bindSlot(owner, slots[i], atom_getsym(argv + i));
    }
}

// On every chain build each named slot is pointed at its name again.
template <int N>
void repointSlots(const BufferSlot (&slots)[N]) {
    for (const BufferSlot& slot : slots) {
        t_buffer_ref* ref = slot.ref->load();
        t_symbol* name = slot.name->load();
        if (ref != nullptr && name != nullptr) buffer_ref_set(ref, name);
    }
}

// A buffer's notification goes to every slot bound to that buffer's name.
template <int N>
void forwardNotify(const BufferSlot (&slots)[N], t_symbol* s, t_symbol* msg, void* sender, void* data) {
    if (sender == nullptr) return;
    t_symbol* bufferName = static_cast<t_symbol*>(object_method(sender, gensym("getname")));
    if (bufferName == nullptr) return;
    for (const BufferSlot& slot : slots) {
        t_buffer_ref* ref = slot.ref->load();
        if (ref != nullptr && slot.name->load() == bufferName) buffer_ref_notify(ref, s, msg, sender, data);
    }
}

// Double-click opens the window of every bound buffer that exists.
template <int N>
void viewSlots(const BufferSlot (&slots)[N]) {
    for (const BufferSlot& slot : slots) {
        t_buffer_ref* ref = slot.ref->load();
        if (ref == nullptr) continue;
        t_buffer_obj* buffer = buffer_ref_getobject(ref);
        if (buffer != nullptr) buffer_view(buffer);
    }
}

template <int N>
void freeSlots(const BufferSlot (&slots)[N]) {
    for (const BufferSlot& slot : slots) {
        t_buffer_ref* ref = slot.ref->load();
        if (ref != nullptr) object_free(ref);
    }
}

// Assist: the inlet's text for any inlet index, one text per outlet, nothing for an outlet index
// past the last. Texts go into the host's buffer as snprintf writes them, at most 500 bytes.
inline void writeAssist(long kind, long index, char* text, const char* const (&signalOutlets)[2]) {
    const char* chosen = "(message) Configure Granulator";
    if (kind == ASSIST_OUTLET) {
        if (index < 0 || index > 2) return;
        chosen = index < 2 ? signalOutlets[index] : "(message) Output Granulator Informations";
    }
    std::snprintf(text, 500, "%s", chosen);
}

// Posts a refused mode message's text on the object.
inline void postIfRefused(t_object* x, bool accepted, const char* text) {
    if (!accepted) object_error(x, "%s", text);
}

}  // namespace zon
