// Internal bookkeeping of the Max stand-in: everything Max would keep about classes, instances,
// outlets, the signal chain and buffer~ objects. Shared by the host's source files only.
#pragma once

#include "ext_buffer.h"
#include "maxhost.h"
#include "z_dsp.h"

#include <atomic>
#include <condition_variable>
#include <cstdarg>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

// A method as registered with class_addmethod: its selector, entry point and argument types
// (empty for a message without arguments).
struct MethodEntry {
    t_symbol* name;
    method fn;
    std::vector<short> types;
};

struct maxclass {
    std::string name;
    method mnew = nullptr;
    method mfree = nullptr;
    long size = 0;
    std::vector<short> newTypes;
    std::vector<MethodEntry> methods;  // in registration order
    bool dsp = false;                  // class_dspinit was called
    bool boxRegistered = false;

    const MethodEntry* find(const t_symbol* selector) const {
        for (const MethodEntry& m : methods)
            if (m.name == selector) return &m;
        return nullptr;
    }
};

namespace maxhost {
namespace detail {

struct Instance;

struct Outlet {
    Instance* owner;
    std::string type;  // "signal", "int", or what outlet_new was given ("anything" for null)
    bool signal;
};

// The signal vectors the chain hands an instance: one per signal inlet and one per signal
// outlet, each as long as the chain's vector size. Shared by all of the instance's routines.
struct SignalIO {
    std::vector<std::vector<double>> inputs;
    std::vector<std::vector<double>> outputs;
    std::vector<double*> inPointers;
    std::vector<double*> outPointers;
};

struct Instance {
    t_object* object;
    t_class* cls;
    std::vector<std::unique_ptr<Outlet>> outlets;  // left to right
    long signalInlets = 0;
    uint64_t serial = 0;                       // creation number, unique for the process
    bool constructed = false;                  // its new method has returned it
    bool freeing = false;                      // from object_free on: no new calls reach it
    long calls = 0;                            // control-side calls into it in progress
    std::unique_ptr<SignalIO> io;              // set while the instance has routines in the chain
    std::function<void(double*, long)> input;  // fills the leftmost inlet's vector; guarded by chainMutex

    int signalOutletCount() const {
        int n = 0;
        for (const auto& o : outlets) n += o->signal ? 1 : 0;
        return n;
    }
};

struct ChainEntry {
    Instance* instance;
    t_perfroutine64 routine;
    long flags;
    void* userparam;
    size_t position;  // of its instance among the chain's instances, in chain order
};

// A buffer~ owned by the host. Its fields are read by the audio side without a lock, so the
// sizes, flags and counts are atomics; the sample memory changes only on the control side, and
// only while no reader holds the buffer's lock: an edit clears `valid`, so that new claims fail,
// waits until `held` (the claims in force) is 0, changes the buffer and sets `valid` again, as
// Max's buffer~ does with its in-use count.
struct BufferObject {
    t_object header;  // first, so that a t_buffer_obj* is a BufferObject*
    t_symbol* name = nullptr;
    std::unique_ptr<float[]> samples;
    std::atomic<long long> frames{0};
    std::atomic<long long> channels{0};  // as reported; 0 hides the samples without losing them
    long long layoutChannels = 0;        // the channels the samples are laid out in
    std::atomic<double> rate{0.0};
    std::atomic<bool> lockFails{false};
    std::atomic<bool> valid{false};  // set once the buffer has its first samples
    std::atomic<long> held{0};
    std::atomic<long> locks{0};
    std::atomic<long> unlocks{0};
    std::atomic<long> failedLocks{0};
    std::atomic<long> views{0};
    std::atomic<long> dirtied{0};
};

struct BufferReference {
    t_object header;  // first, so that a t_buffer_ref* is a BufferReference*
    t_object* owner = nullptr;
    std::atomic<t_symbol*> name{nullptr};
};

// Observes each perform routine's outputs right after it ran, on the thread running the chain.
using PerformObserver = std::function<void(t_object* x, double* const* outs, long numouts, long frames)>;

struct State {
    // Guards the host's records (control side only). Never held while the host calls into an
    // object (a message, a notification, new, free, dsp64), so that control threads meet inside
    // objects as Max's main and scheduler threads do; the objects' own calls back into the host
    // take it for their own record keeping.
    std::recursive_mutex mutex;
    std::condition_variable_any callsEnded;  // an instance's `calls` came back to 0
    // Held shared by whoever runs the chain (the audio threads, or a control thread calling
    // runVector) for a whole vector, and exclusively by the control side while it changes the
    // chain: a routine is never removed or its vectors freed while it runs. Taken after `mutex`,
    // never before it. A writer announces itself in `chainWriters` first, so that the audio
    // threads let it in between vectors.
    std::shared_mutex chainMutex;
    std::atomic<int> chainWriters{0};
    std::mutex buildMutex;          // one chain build at a time; taken before anything else
    std::recursive_mutex critical;  // Max's global critical region (critical_enter(0))
    uint64_t nextSerial = 1;
    // Memory of freed instances, kept for a while before it goes back to the heap, so that a
    // message sent to an object just freed on another thread is refused as one to a dead object
    // rather than reaching a new object made at the same address.
    std::deque<void*> freedObjects;

    std::unordered_map<std::string, t_symbol> symbols;

    std::vector<std::unique_ptr<maxclass>> classes;
    std::map<std::string, t_class*> boxClasses;
    maxclass bufferClass;     // buffer~ objects
    maxclass referenceClass;  // buffer references
    maxclass chainClass;      // the object handed to dsp64

    std::vector<std::unique_ptr<Instance>> instances;  // creation order
    std::unordered_map<const t_object*, Instance*> byObject;
    std::unordered_set<const Outlet*> liveOutlets;

    std::vector<ConsoleLine> console;
    std::function<void(const ConsoleLine&)> consoleSink;
    std::vector<OutletEvent> outletEvents;
    std::function<void(const OutletEvent&)> outletSink;

    t_object chainObject{};
    std::vector<ChainEntry> chain;
    std::vector<Dsp64Call> dsp64Calls;
    long chainVectorSize = 0;
    PerformObserver performObserver;  // guarded by chainMutex

    // Vectors begun and finished, over every thread that runs the chain.
    std::atomic<uint64_t> vectorsStarted{0};
    std::atomic<uint64_t> vectorsFinished{0};
    std::atomic<bool> audioThreadRunning{false};
    std::atomic<long> bindPauseMicroseconds{0};  // setBindPause
    // The vectors in progress, one slot per thread that runs the chain: 0 when the thread is
    // between vectors, else 1 + a count of vectors begun that is at most the vector's own number.
    static constexpr int kRunners = 16;
    std::atomic<uint64_t> running[kRunners] = {};
    std::atomic<bool> runnerTaken[kRunners] = {};

    std::map<std::string, std::unique_ptr<BufferObject>> buffers;
    std::map<std::string, BufferStats> retiredBufferStats;  // counts of deleted buffers
    // Deleted buffers, kept until every vector that could have resolved a reference to them has
    // finished: each with the count of vectors begun when its name was unbound.
    std::vector<std::pair<uint64_t, std::unique_ptr<BufferObject>>> deletedBuffers;
    std::vector<std::unique_ptr<BufferReference>> references;
    std::unordered_map<const t_object*, RefStats> refStats;

    std::atomic<double> systemSampleRate{44100.0};
    std::atomic<long> outstandingLocks{0};
    std::atomic<long> lockViolations{0};
    std::atomic<long> unbalancedUnlocks{0};

    std::unordered_set<std::string> loadedPaths;
    std::unordered_set<void*> loadedHandles;

    State();
};

// The class of an object made by this host, kept in its header.
inline t_class* classOf(const t_object* x) { return reinterpret_cast<t_class*>(x->o_messlist); }
inline void setClass(t_object* x, t_class* c) { x->o_messlist = reinterpret_cast<struct messlist*>(c); }

// The one host state of the process; never destroyed, so that symbols and classes outlive
// every module.
State& state();
using Lock = std::lock_guard<std::recursive_mutex>;

// True while runVector is calling perform routines on this thread.
extern thread_local bool inPerform;
// Buffer locks this thread holds.
extern thread_local long locksHeldHere;

// Console records (control side). hostError also returns the text, for *error outputs.
void addConsoleLine(ConsoleLine::Kind kind, t_object* object, std::string text);
void hostError(t_object* object, const std::string& text);
// Records a host error when a control-side call is made from inside a perform routine.
void checkControlSide(const char* call);
std::string formatv(const char* fmt, va_list args);

Instance* findInstance(const t_object* x);
BufferObject* asBuffer(const t_object* x);
BufferReference* findReference(const t_object* x);

// A control-side call into an object (a message, a notification, dsp64, ...): while one is in
// progress the object is not freed. instance() is null, and nothing may be called, when the
// object is not live, not yet made or being freed. Made without the host lock held.
class ObjectCall {
public:
    explicit ObjectCall(const t_object* x);
    ~ObjectCall();
    ObjectCall(const ObjectCall&) = delete;
    ObjectCall& operator=(const ObjectCall&) = delete;
    Instance* instance() const { return inst; }
    // The instance's method for `selector`, or null.
    const MethodEntry* method(const char* selector) const;

private:
    Instance* inst = nullptr;
};

// Removes every routine of an instance from the chain, and its signal vectors.
void dropFromChain(Instance* instance);
// The oldest vector still in progress may have begun after this many vectors had begun; no
// vector is in progress that began before it. UINT64_MAX when none is in progress.
uint64_t oldestVectorInProgress();
// Frees the deleted buffers no vector can still be reading.
void collectDeletedBuffers(bool all);
// The object a name is bound to (s_thing), read and written whole across threads.
inline t_object* boundObject(const t_symbol* name) {
    return static_cast<t_object*>(__atomic_load_n(&name->s_thing, __ATOMIC_ACQUIRE));
}
inline void bindName(t_symbol* name, t_object* object) {
    __atomic_store_n(&name->s_thing, static_cast<decltype(name->s_thing)>(object), __ATOMIC_SEQ_CST);
}
// Frees a buffer reference on behalf of object_free (counted) or of the host (not counted).
void freeReference(BufferReference* ref, bool byOwner);
void dropAllBuffers();
void* bufferMethod(BufferObject* buffer, const t_symbol* selector);
void* chainMethod(const t_symbol* selector, void* const* words);

// Calls an instance's A_CANT "notify" method (without the host lock held); MAX_ERR_GENERIC if it
// has none or cannot be called.
t_max_err notifyInstance(t_object* x, t_symbol* s, t_symbol* msg, void* sender, void* data);

}  // namespace detail
}  // namespace maxhost
