// The named buffer~ slots of a Max object: binding them to references, re-pointing them,
// forwarding buffer notifications, opening buffer windows, and locking every slot's buffer for
// one signal vector.
//
// Max's main thread and its scheduler thread may both send the object messages at the same
// time, and buffer~ notifications arrive on either. Every control-side use of the slots (binding,
// re-pointing, forwarding, opening windows, freeing) therefore runs inside Max's global critical
// region, the lock Max provides for what those two threads share: a slot's reference is made
// once, a slot's name and the name its reference follows change together, and Max's reference
// calls on one reference never run on two threads at once. The perform routine takes no lock: it
// loads each slot's reference, published whole by an atomic store once it is made.
#pragma once

#include "BufferView.h"
#include "MaxRealtime.h"
#include "ext.h"
#include "ext_buffer.h"
#include "ext_critical.h"
#include "ext_obex.h"

#include <atomic>
#include <cstdint>
#include <new>

namespace zon {

// One slot of an object: its buffer reference and the name last bound to it. The message
// handlers store them; the perform routine loads each once per vector.
struct BufferSlot {
    std::atomic<t_buffer_ref*> ref;
    std::atomic<t_symbol*> name;
};

// The object's memory comes zeroed from object_alloc; start the atomics' lives explicitly.
template <int N>
void initSlots(BufferSlot (&slots)[N]) {
    for (BufferSlot& slot : slots) {
        new (&slot.ref) std::atomic<t_buffer_ref*>(nullptr);
        new (&slot.name) std::atomic<t_symbol*>(nullptr);
    }
}

// Max's global critical region, held for a scope (control side only; it nests on one thread).
class ControlRegion {
public:
    ControlRegion() { critical_enter(0); }
    ~ControlRegion() { critical_exit(0); }
    ControlRegion(const ControlRegion&) = delete;
    ControlRegion& operator=(const ControlRegion&) = delete;
};

// A slot gets its reference the first time a name is bound; later bindings re-point it. No check
// is made that a buffer of that name exists: the reference resolves once one does.
inline void bindSlot(t_object* owner, BufferSlot& slot, t_symbol* name) {
#ifdef ZON_PLANT_BIND_RACE
    // A test build only (ZON_PLANT_BIND_RACE=ON): the unguarded check-then-create, which two
    // threads binding a fresh slot at once get wrong; the thread stress test must catch it.
    slot.name.store(name);
    if (t_buffer_ref* ref = slot.ref.load()) {
        buffer_ref_set(ref, name);
        return;
    }
    slot.ref.store(buffer_ref_new(owner, name));
#else
    ControlRegion region;
    slot.name.store(name);
    t_buffer_ref* ref = slot.ref.load();
    if (ref == nullptr) {
        slot.ref.store(buffer_ref_new(owner, name));
    } else {
        buffer_ref_set(ref, name);
    }
#endif
}

// Binds atoms by position (creation arguments, "setbuf"), all of them before another thread binds
// any; a non-symbol leaves its slot as it was, atoms past the last slot are ignored.
template <int N>
void bindPositional(t_object* owner, BufferSlot (&slots)[N], long argc, t_atom* argv) {
    ControlRegion region;
    for (long i = 0; i < N && i < argc; ++i) {
        if (atom_gettype(argv + i) == A_SYM) bindSlot(owner, slots[i], atom_getsym(argv + i));
    }
}

// On every chain build each named slot is pointed at its name again.
template <int N>
void repointSlots(BufferSlot (&slots)[N]) {
    ControlRegion region;
    for (BufferSlot& slot : slots) {
        t_buffer_ref* ref = slot.ref.load();
        t_symbol* name = slot.name.load();
        if (ref != nullptr && name != nullptr) buffer_ref_set(ref, name);
    }
}

// Every notification goes to the reference of every slot, as the buffer reference API asks of a
// notify method: the reference itself tells whether the notification concerns its buffer~. A
// filter on the sender's name would miss a buffer~ that is being freed or renamed, whose
// notifications need not come from an object answering to the slot's name.
template <int N>
void forwardNotify(BufferSlot (&slots)[N], t_symbol* s, t_symbol* msg, void* sender, void* data) {
    ControlRegion region;
    for (BufferSlot& slot : slots) {
        t_buffer_ref* ref = slot.ref.load();
        if (ref != nullptr) buffer_ref_notify(ref, s, msg, sender, data);
    }
}

// Double-click opens the window of every bound buffer that exists.
template <int N>
void viewSlots(BufferSlot (&slots)[N]) {
    ControlRegion region;
    for (BufferSlot& slot : slots) {
        t_buffer_ref* ref = slot.ref.load();
        if (ref == nullptr) continue;
        t_buffer_obj* buffer = buffer_ref_getobject(ref);
        if (buffer != nullptr) buffer_view(buffer);
    }
}

// Max calls an object's free method once no other call into it is in progress.
template <int N>
void freeSlots(BufferSlot (&slots)[N]) {
    ControlRegion region;
    for (BufferSlot& slot : slots) {
        t_buffer_ref* ref = slot.ref.exchange(nullptr);
        if (ref != nullptr) object_free(ref);
    }
}

// Every slot's buffer locked for one vector, released when this goes out of scope, whatever
// path the perform routine leaves by. Nothing is locked unless every slot names an existing
// buffer; a lock that fails leaves the set incomplete (the others are still released).
template <int N>
class LockedBuffers {
public:
    explicit LockedBuffers(BufferSlot (&slots)[N]) {
        for (int i = 0; i < N; ++i) {
            if (slots[i].ref.load() == nullptr) return;
        }
        for (int i = 0; i < N; ++i) {
            buffers_[i] = buffer_ref_getobject(slots[i].ref.load());
            if (buffers_[i] == nullptr) return;
        }
        complete_ = true;
        for (int i = 0; i < N; ++i) {
            BufferView& view = views_[i];
            writable_[i] = buffer_locksamples(buffers_[i]);
            view.samples = writable_[i];
            view.frameCount = static_cast<int32_t>(buffer_getframecount(buffers_[i]));
            view.channelCount = static_cast<int32_t>(buffer_getchannelcount(buffers_[i]));
            view.stride = view.channelCount;  // interleaved
            view.bufferRate = buffer_getsamplerate(buffers_[i]);
            complete_ = complete_ && view.samples != nullptr;
        }
    }
    ~LockedBuffers() {
        for (int i = 0; i < N; ++i) {
            if (views_[i].samples != nullptr) buffer_unlocksamples(buffers_[i]);
        }
    }
    LockedBuffers(const LockedBuffers&) = delete;
    LockedBuffers& operator=(const LockedBuffers&) = delete;

    // every buffer locked, with at least one frame and one channel
    bool usable() const {
        if (!complete_) return false;
        for (const BufferView& view : views_) {
            if (view.frameCount < 1 || view.channelCount < 1) return false;
        }
        return true;
    }
    const BufferView& operator[](int i) const { return views_[i]; }
    // For an object that writes into a buffer while it holds the lock (then marks it dirty).
    float* writable(int i) const { return writable_[i]; }
    t_buffer_obj* object(int i) const { return buffers_[i]; }

private:
    t_buffer_obj* buffers_[N] = {};
    BufferView views_[N];
    float* writable_[N] = {};
    bool complete_ = false;
};

}  // namespace zon
