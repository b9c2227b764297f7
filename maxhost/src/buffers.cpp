// buffer~ objects owned by the host and the references objects hold to them by name. A buffer
// binds itself to its name symbol (s_thing), so that a reference resolves with two plain reads
// on the audio side; everything that changes a buffer runs on the control side.
#include "state.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>

namespace maxhost {
namespace detail {

BufferObject* asBuffer(const t_object* x) {
    if (!x || classOf(x) != &state().bufferClass) return nullptr;
    return reinterpret_cast<BufferObject*>(const_cast<t_object*>(x));
}

BufferReference* findReference(const t_object* x) {
    for (auto& ref : state().references)
        if (&ref->header == x) return ref.get();
    return nullptr;
}

void freeReference(BufferReference* ref, bool byOwner) {
    State& s = state();
    if (byOwner) ++s.refStats[ref->owner].freed;
    s.references.erase(
        std::find_if(s.references.begin(), s.references.end(), [ref](const auto& r) { return r.get() == ref; }));
}

void* bufferMethod(BufferObject* buffer, const t_symbol* selector) {
    // Compared by text: gensym is a control-side call, and this may run in a perform routine.
    if (std::strcmp(selector->s_name, "getname") == 0) return buffer->name;
    return nullptr;
}

namespace {

BufferObject* findBuffer(const std::string& name) {
    State& s = state();
    auto it = s.buffers.find(name);
    return it == s.buffers.end() ? nullptr : it->second.get();
}

// The notifications a buffer change sends: "notify" once to every live object that holds a
// reference to the buffer's name, in creation order, as Max notifies a buffer's clients. They
// are gathered under the host lock and sent once it is released (send), so that a client's
// handler may meet another thread inside the object.
struct Notices {
    struct Notice {
        t_object* owner;
        t_symbol* name;
        t_symbol* msg;
        t_object* sender;
    };
    std::vector<Notice> list;

    void add(BufferObject* buffer, t_symbol* name, const char* message) {
        State& s = state();
        t_symbol* msg = gensym(message);
        for (auto& inst : s.instances) {
            for (auto& ref : s.references) {
                if (ref->owner == inst->object && ref->name.load() == name) {
                    list.push_back({inst->object, name, msg, buffer ? &buffer->header : nullptr});
                    break;
                }
            }
        }
    }
    // Sends them; the lock must be released (an object freed meanwhile is skipped).
    void send(std::unique_lock<std::recursive_mutex>& lock) {
        lock.unlock();
        for (const Notice& n : list) notifyInstance(n.owner, n.name, n.msg, n.sender, nullptr);
    }
};

// Makes new claims of a buffer fail and waits until the claims in force are released. Only a
// running audio thread can hold one; a claim left over with none running (a leaked lock, counted
// as a violation) would otherwise block for ever. Returns the claims left over: 0 once they were
// released (a claim that fails counts in `held` for a moment, but never as an outstanding lock).
long closeClaims(BufferObject* b) {
    b->valid.store(false);
    for (;;) {
        const long held = b->held.load();
        if (held <= 0) return 0;
        if (!state().audioThreadRunning.load()) return held;
        std::this_thread::yield();
    }
}

// Holds a buffer's claims closed for the scope of an edit.
class Edit {
public:
    explicit Edit(BufferObject* buffer) : b(buffer) { closeClaims(b); }
    ~Edit() { b->valid.store(true); }
    Edit(const Edit&) = delete;
    Edit& operator=(const Edit&) = delete;

private:
    BufferObject* b;
};

// Replaces a buffer's samples with frames x layout zeroed samples, copying the frames and
// channels the old and new layouts share.
void relayout(BufferObject* b, long long frames, long long layout, bool keep) {
    const long long oldFrames = b->frames.load(), oldLayout = b->layoutChannels;
    std::unique_ptr<float[]> samples(new float[static_cast<size_t>(frames * layout)]());
    if (keep && b->samples) {
        const long long f = std::min(frames, oldFrames), c = std::min(layout, oldLayout);
        for (long long i = 0; i < f; ++i)
            std::memcpy(&samples[static_cast<size_t>(i * layout)], &b->samples[static_cast<size_t>(i * oldLayout)],
                        static_cast<size_t>(c) * sizeof(float));
    }
    b->samples = std::move(samples);
    b->frames = frames;
    b->layoutChannels = layout;
}

bool validShape(const std::string& name, long frames, long channels) {
    constexpr long long kMaxSamples = 1LL << 28;
    if (frames < 0 || channels < 0 || static_cast<long long>(frames) * channels > kMaxSamples) {
        hostError(nullptr, "buffer " + name + ": bad size " + std::to_string(frames) + " frames x " +
                               std::to_string(channels) + " channels");
        return false;
    }
    return true;
}

BufferObject* existing(const std::string& name, const char* call) {
    BufferObject* b = findBuffer(name);
    if (!b) hostError(nullptr, std::string(call) + ": no buffer named " + name);
    return b;
}

}  // namespace

void dropAllBuffers() {
    State& s = state();
    for (auto& entry : s.buffers) {
        bindName(entry.second->name, nullptr);
        s.outstandingLocks -= entry.second->held.load();
    }
    s.buffers.clear();
    collectDeletedBuffers(true);
}

void collectDeletedBuffers(bool all) {
    State& s = state();
    // A buffer unbound when `entry.first` vectors had begun can be claimed only by a vector that
    // began before that.
    const uint64_t oldest = oldestVectorInProgress();
    auto& dead = s.deletedBuffers;
    dead.erase(
        std::remove_if(dead.begin(), dead.end(), [&](const auto& entry) { return all || entry.first <= oldest; }),
        dead.end());
}

}  // namespace detail
}  // namespace maxhost

using namespace maxhost;
using namespace maxhost::detail;

// ---- Max API: references (control side) -------------------------------------------------------

extern "C" {

t_buffer_ref* buffer_ref_new(t_object* self, t_symbol* name) {
    checkControlSide("buffer_ref_new");
    State& s = state();
    Lock lock(s.mutex);
    auto ref = std::make_unique<BufferReference>();
    setClass(&ref->header, &s.referenceClass);
    ref->owner = self;
    ref->name = name;
    ++s.refStats[self].created;
    s.references.push_back(std::move(ref));
    return reinterpret_cast<t_buffer_ref*>(&s.references.back()->header);
}

void buffer_ref_set(t_buffer_ref* x, t_symbol* name) {
    checkControlSide("buffer_ref_set");
    State& s = state();
    Lock lock(s.mutex);
    BufferReference* ref = findReference(reinterpret_cast<t_object*>(x));
    if (!ref) {
        hostError(nullptr, "buffer_ref_set: not a live buffer reference");
        return;
    }
    ref->name = name;
    ++s.refStats[ref->owner].repointed;
}

t_max_err buffer_ref_notify(t_buffer_ref* x, t_symbol* /*s*/, t_symbol* /*msg*/, void* /*sender*/, void* /*data*/) {
    State& s = state();
    Lock lock(s.mutex);
    BufferReference* ref = findReference(reinterpret_cast<t_object*>(x));
    if (!ref) return MAX_ERR_GENERIC;
    ++s.refStats[ref->owner].notified;
    return MAX_ERR_NONE;
}

// ---- Max API: audio side (no allocation, no lock, no printing) ----------------------------------

t_buffer_obj* buffer_ref_getobject(t_buffer_ref* x) {
    if (!x) return nullptr;
    auto* ref = reinterpret_cast<BufferReference*>(x);
    t_symbol* name = ref->name.load(std::memory_order_acquire);
    if (!name) return nullptr;
    t_object* bound = boundObject(name);
    return asBuffer(bound) ? bound : nullptr;
}

float* buffer_locksamples(t_buffer_obj* buffer) {
    BufferObject* b = asBuffer(buffer);
    if (!b) return nullptr;
    if (b->lockFails.load()) {
        ++b->failedLocks;
        return nullptr;
    }
    ++b->held;
    if (!b->valid.load()) {  // being edited: the claim fails, as Max's does
        --b->held;
        ++b->failedLocks;
        return nullptr;
    }
    ++b->locks;
    ++state().outstandingLocks;
    ++locksHeldHere;
    return b->samples.get();  // never null, even for 0 frames
}

void buffer_unlocksamples(t_buffer_obj* buffer) {
    State& s = state();
    BufferObject* b = asBuffer(buffer);
    if (!b) {
        ++s.unbalancedUnlocks;
        return;
    }
    ++b->unlocks;
    long held = b->held.load();
    while (held > 0 && !b->held.compare_exchange_weak(held, held - 1)) {
    }
    if (held > 0) {
        --s.outstandingLocks;
        --locksHeldHere;
    } else
        ++s.unbalancedUnlocks;
}

t_atom_long buffer_getframecount(t_buffer_obj* buffer) {
    BufferObject* b = asBuffer(buffer);
    return b ? b->frames.load() : 0;
}

t_atom_long buffer_getchannelcount(t_buffer_obj* buffer) {
    BufferObject* b = asBuffer(buffer);
    return b ? b->channels.load() : 0;
}

t_atom_float buffer_getsamplerate(t_buffer_obj* buffer) {
    BufferObject* b = asBuffer(buffer);
    return b ? b->rate.load() : 0.0;
}

void buffer_view(t_buffer_obj* buffer) {
    if (BufferObject* b = asBuffer(buffer)) ++b->views;
}

// Counted only: Max's buffer~ tells its clients later, from the main thread.
t_max_err buffer_setdirty(t_buffer_obj* buffer) {
    BufferObject* b = asBuffer(buffer);
    if (!b) return MAX_ERR_GENERIC;
    ++b->dirtied;
    return MAX_ERR_NONE;
}

}  // extern "C"

// ---- host side --------------------------------------------------------------------------------

namespace maxhost {

void createBuffer(const std::string& name, long frames, long channels, double rate) {
    State& s = state();
    std::unique_lock<std::recursive_mutex> lock(s.mutex);
    Notices notices;
    if (!validShape(name, frames, channels)) return;
    BufferObject* b = findBuffer(name);
    if (!b) {
        // Made whole before it is bound to its name: from then on the audio side may resolve a
        // reference to it and claim it, and a claim must find samples.
        auto made = std::make_unique<BufferObject>();
        b = made.get();
        setClass(&b->header, &s.bufferClass);
        b->name = gensym(name.c_str());
        relayout(b, frames, channels, false);
        b->channels = channels;
        b->rate = rate;
        b->valid = true;
        s.buffers[name] = std::move(made);
        bindName(b->name, &b->header);  // bound to its name: references now resolve to it
        if (const long pause = s.bindPauseMicroseconds.load())
            std::this_thread::sleep_for(std::chrono::microseconds(pause));
    } else {
        Edit edit(b);
        relayout(b, frames, channels, false);
        b->channels = channels;
        b->rate = rate;
    }
    collectDeletedBuffers(false);
    notices.add(b, b->name, "buffer_modified");
    notices.send(lock);
}

bool bufferExists(const std::string& name) {
    State& s = state();
    Lock lock(s.mutex);
    return findBuffer(name) != nullptr;
}

float* bufferSamples(const std::string& name) {
    State& s = state();
    Lock lock(s.mutex);
    BufferObject* b = findBuffer(name);
    return b ? b->samples.get() : nullptr;
}

t_buffer_obj* bufferObject(const std::string& name) {
    State& s = state();
    Lock lock(s.mutex);
    BufferObject* b = findBuffer(name);
    return b ? &b->header : nullptr;
}

void resizeBuffer(const std::string& name, long frames) {
    State& s = state();
    std::unique_lock<std::recursive_mutex> lock(s.mutex);
    Notices notices;
    BufferObject* b = existing(name, "resizeBuffer");
    if (!b || !validShape(name, frames, static_cast<long>(b->layoutChannels))) return;
    {
        Edit edit(b);
        relayout(b, frames, b->layoutChannels, true);
    }
    notices.add(b, b->name, "buffer_modified");
    notices.send(lock);
}

void setBufferChannels(const std::string& name, long channels) {
    State& s = state();
    std::unique_lock<std::recursive_mutex> lock(s.mutex);
    Notices notices;
    BufferObject* b = existing(name, "setBufferChannels");
    if (!b || !validShape(name, static_cast<long>(b->frames.load()), channels)) return;
    {
        Edit edit(b);
        // No channels hides the samples; they come back with the next channel count.
        if (channels > 0) relayout(b, b->frames.load(), channels, true);
        b->channels = channels;
    }
    notices.add(b, b->name, "buffer_modified");
    notices.send(lock);
}

void setBufferRate(const std::string& name, double rate) {
    State& s = state();
    std::unique_lock<std::recursive_mutex> lock(s.mutex);
    Notices notices;
    BufferObject* b = existing(name, "setBufferRate");
    if (!b) return;
    {
        Edit edit(b);
        b->rate = rate;
    }
    notices.add(b, b->name, "buffer_modified");
    notices.send(lock);
}

void setBindPause(long microseconds) { state().bindPauseMicroseconds = microseconds; }

void setBufferLockFails(const std::string& name, bool fails) {
    State& s = state();
    Lock lock(s.mutex);
    if (BufferObject* b = existing(name, "setBufferLockFails")) b->lockFails = fails;
}

void deleteBuffer(const std::string& name) {
    State& s = state();
    std::unique_lock<std::recursive_mutex> lock(s.mutex);
    Notices notices;
    auto it = s.buffers.find(name);
    if (it == s.buffers.end()) {
        hostError(nullptr, "deleteBuffer: no buffer named " + name);
        return;
    }
    std::unique_ptr<BufferObject> b = std::move(it->second);
    s.buffers.erase(it);
    // Unbound first, so that clients resolving their reference while notified find nothing.
    bindName(b->name, nullptr);
    BufferStats& retired = s.retiredBufferStats[name];
    retired.locks += b->locks.load();
    retired.unlocks += b->unlocks.load();
    retired.failedLocks += b->failedLocks.load();
    retired.views += b->views.load();
    retired.dirtied += b->dirtied.load();
    notices.add(b.get(), b->name, "globalsymbol_unbinding");
    // A vector that resolved the name before it was unbound may still try to claim the buffer:
    // from now on its claim fails, and the memory stays until that vector is over.
    s.outstandingLocks -= closeClaims(b.get());
    s.deletedBuffers.emplace_back(s.vectorsStarted.load(), std::move(b));
    collectDeletedBuffers(false);
    notices.send(lock);
}

bool renameBuffer(const std::string& from, const std::string& to) {
    State& s = state();
    std::unique_lock<std::recursive_mutex> lock(s.mutex);
    Notices notices;
    BufferObject* b = existing(from, "renameBuffer");
    if (!b) return false;
    if (findBuffer(to)) {
        hostError(nullptr, "renameBuffer: a buffer named " + to + " exists");
        return false;
    }
    t_symbol* oldName = b->name;
    t_symbol* newName = gensym(to.c_str());
    s.buffers[to] = std::move(s.buffers[from]);
    s.buffers.erase(from);
    bindName(oldName, nullptr);
    b->name = newName;  // read by "getname", a control-side call
    bindName(newName, &b->header);
    notices.add(b, oldName, "globalsymbol_unbinding");
    notices.add(b, newName, "buffer_modified");
    notices.send(lock);
    return true;
}

bool editBufferSamples(const std::string& name, const std::function<void(float*, long, long)>& edit) {
    State& s = state();
    std::unique_lock<std::recursive_mutex> lock(s.mutex);
    Notices notices;
    BufferObject* b = existing(name, "editBufferSamples");
    if (!b) return false;
    {
        Edit open(b);
        edit(b->samples.get(), static_cast<long>(b->frames.load()), static_cast<long>(b->layoutChannels));
    }
    notices.add(b, b->name, "buffer_modified");
    notices.send(lock);
    return true;
}

BufferStats bufferStats(const std::string& name) {
    State& s = state();
    Lock lock(s.mutex);
    BufferStats stats;
    auto retired = s.retiredBufferStats.find(name);
    if (retired != s.retiredBufferStats.end()) stats = retired->second;
    if (BufferObject* b = findBuffer(name)) {
        stats.locks += b->locks.load();
        stats.unlocks += b->unlocks.load();
        stats.failedLocks += b->failedLocks.load();
        stats.views += b->views.load();
        stats.dirtied += b->dirtied.load();
    }
    return stats;
}

long outstandingLocks() { return state().outstandingLocks.load(); }
long locksHeldByThisThread() { return locksHeldHere; }
long lockViolations() { return state().lockViolations.load(); }
long unbalancedUnlocks() { return state().unbalancedUnlocks.load(); }

RefStats refStats(t_object* owner) {
    State& s = state();
    Lock lock(s.mutex);
    auto it = s.refStats.find(owner);
    return it == s.refStats.end() ? RefStats{} : it->second;
}

}  // namespace maxhost
