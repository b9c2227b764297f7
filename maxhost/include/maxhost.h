// The host side of the Max stand-in: what Max itself does around the objects (loading externals,
// creating instances, delivering messages, building and running the signal chain, owning buffer~
// objects), plus the records that tests and tools read back. Objects never include this.
#pragma once

#include "ext.h"  // the core types only: a file that calls the buffer~ or signal API includes its header

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace maxhost {

// ---- atoms ---------------------------------------------------------------------------------
t_atom longAtom(t_atom_long v);
t_atom floatAtom(double v);
t_atom symAtom(const char* s);
using Atoms = std::vector<t_atom>;

// ---- sample rate reported by sys_getsr --------------------------------------------------------
void setSystemSampleRate(double rate);

// ---- loading externals ----------------------------------------------------------------------
// Loads a module file (dlopen) and calls its ext_main once. A module already loaded is not
// loaded again. Returns false with a message in *error when the file cannot be loaded or does
// not export ext_main.
bool loadModule(const std::string& path, std::string* error);
// The file name a class's module has in a folder: folder + "/" + className + moduleSuffix().
std::string modulePath(const std::string& folder, const std::string& className);
const char* moduleSuffix();
// Directory that the build placed the zon modules in (compiled in), for tests and tools.
const char* defaultModuleFolder();
// Loads the module of className from folder unless the class is registered already.
bool loadClass(const std::string& folder, const std::string& className, std::string* error);
bool classRegistered(const std::string& className);

// ---- instances and messages ------------------------------------------------------------------
// Creates an instance of a registered "box" class with creation arguments, as a patcher does.
// Returns null (and a message) when the class is unknown or its constructor returned null.
t_object* newInstance(const std::string& className, const Atoms& args, std::string* error);
// Frees an instance as deleting it from a patcher does (its free method, then its memory).
// Buffer references the object did not free are reported as a host error and released.
void freeInstance(t_object* x);

// Checks a message against a class as Max's typed dispatch would, without sending it:
// unknown selector, A_CANT selectors (sent by Max alone), wrong number or kind of arguments,
// a non-finite float for an integer argument. Returns true if it would be delivered.
bool checkMessage(const std::string& className, const std::string& selector, const Atoms& args, std::string* error);
// Sends a message by selector, converting arguments as Max does (integer to a float argument is
// widened, float to an integer argument truncated toward zero). Refused messages do not reach
// the handler; the refusal is returned in *error and recorded on the console as a host error.
bool sendMessage(t_object* x, const std::string& selector, const Atoms& args, std::string* error);

// Calls an A_CANT method the way Max does ("assist", "notify", "dblclick"). callNotify returns
// MAX_ERR_GENERIC when the object has no notify method.
void callAssist(t_object* x, long kind, long index, char* text);
t_max_err callNotify(t_object* x, t_symbol* s, t_symbol* msg, void* sender, void* data);
void callDblclick(t_object* x);

// Number of outlets an instance made, and the kind of outlet i counted from the left
// ("signal" or "int").
int outletCount(t_object* x);
std::string outletType(t_object* x, int index);
int signalInletCount(t_object* x);

// ---- console and outlets -------------------------------------------------------------------
struct ConsoleLine {
    enum Kind { Post, ObjectError, HostError } kind;
    t_object* object;  // the object for ObjectError and HostError, else null
    std::string text;
};
const std::vector<ConsoleLine>& console();
void clearConsole();
// The lines so far, then cleared: the way to read the console while other threads write to it.
std::vector<ConsoleLine> takeConsole();
// Called for every new console line as well (for tools that print as they go); null to clear.
void setConsoleSink(std::function<void(const ConsoleLine&)> sink);

struct OutletEvent {
    t_object* object;
    int outlet;         // index from the left
    t_atom_long value;  // what outlet_int sent
    Atoms list;         // what outlet_list sent; empty for outlet_int
};
const std::vector<OutletEvent>& outletEvents();
void clearOutletEvents();
// What outlet_int sent on the calling thread since the last call (or reset), then forgotten:
// the answers to the messages this thread sent, whatever other threads sent meanwhile.
std::vector<OutletEvent> takeThreadOutletEvents();
void setOutletSink(std::function<void(const OutletEvent&)> sink);

// ---- the signal chain ----------------------------------------------------------------------
// Builds the chain as Max does when audio is switched on or a patch changes: every live
// instance of a class with class_dspinit gets "dsp64" with the rate and the vector size, in the
// order the instances were created, and the perform routines it adds are kept in that order.
void buildChain(double sampleRate, long vectorSize);
// Runs one vector of `frames` frames (at most the vector size): calls every perform routine with
// zeroed inputs and fresh output vectors, then checks that every buffer locked during the vector
// was unlocked in it (a lock left over is recorded as a violation).
void runVector(long frames);
// Output vector of signal outlet `outlet` (0 = leftmost) of an instance after the last runVector;
// null if the instance has no perform routine in the chain.
const double* signalOutput(t_object* x, int outlet);
// Instances in the chain, in chain order.
std::vector<t_object*> chainObjects();
struct Dsp64Call {
    t_object* object;
    double sampleRate;
    long vectorSize;
};
const std::vector<Dsp64Call>& dsp64Calls();
// How many perform routines the chain holds for an instance.
int performCount(t_object* x);
// Drops the chain (as switching audio off does).
void clearChain();
// Calls the perform routines of one instance in the chain with zeroed inputs and the caller's
// `numouts` output vectors, passed as they are (not cleared): what the object does when it gets
// other output vectors than it made outlets for. False (nothing called) if the instance has no
// routine in the chain or `frames` is not 1..the vector size. A lock still held afterwards counts
// as a violation, as after runVector.
bool performWith(t_object* x, double** outs, long numouts, long frames);

// What an instance's leftmost signal inlet receives, as a patch cord from another object would
// bring it: before each of its perform calls, fill(vector, frames) writes the vector (zeroed
// first) on the thread running the chain; it must not call the host. Null for silence again.
// False if there is no such instance.
bool setSignalInput(t_object* x, std::function<void(double* vector, long frames)> fill);

// ---- threads ----------------------------------------------------------------------------------
// Max runs the chain on audio threads of its own while messages arrive on others. This starts
// `threads` such threads: each runs its part of the chain one vector after another, each of
// `frames` frames (at most the chain's vector size), yielding in between, until
// stopAudioThread. With n threads, thread k runs the k-th, (k + n)-th, ... instance of the chain
// (counted from 0 in chain order), so each has objects of its own while all share the buffers. Any other thread is then
// a message thread: every control-side call above may be made from it, and from several at once (as Max's main and
// scheduler threads both send messages). The host's records are locked, but no lock of the host
// is held while it calls into an object: a message, a notification, dsp64, new or free may run
// in an object while another thread is inside it, except that an object is freed only once the
// calls in progress into it have returned (later ones are refused as to a dead object). A
// rebuild of the chain or the freeing of an instance waits for the vectors in progress; buffer
// changes wait for the buffer's lock (see buffer~ below). signalOutput reads vectors the audio
// threads are writing: observe outputs with setPerformObserver instead. False if they run
// already or `threads` is below 1.
bool startAudioThread(long frames, int threads = 1);
void stopAudioThread();
bool audioThreadRunning();
// Vectors run so far, by any thread (runVector and performWith count too).
uint64_t vectorsRun();
// Returns once the audio thread has run `count` more vectors (at once if it is not running).
void waitForVectors(uint64_t count);
// Called on the thread running the chain right after each perform routine, with the outputs it
// was given, while the chain cannot change; null to clear. It must not call the host. With
// several audio threads it is called on each of them at once.
void setPerformObserver(std::function<void(t_object* x, double* const* outs, long numouts, long frames)> observer);

// ---- buffer~ --------------------------------------------------------------------------------
// Every change to a buffer waits until no reader holds its lock and makes new claims fail while
// it lasts, as Max's buffer~ does; a deleted buffer's memory is kept until every vector that
// might have resolved it has ended. bufferSamples' pointer is for writing while no audio thread
// runs; with one running use editBufferSamples.
// Creates a buffer of that name, or reloads an existing one with new contents (same object).
// Samples are frames one after another, the channels of a frame interleaved, zeroed.
// Every change (create, reload, resize, channels, rate) calls "notify" with "buffer_modified"
// on each object holding a reference to the name; deleteBuffer sends "globalsymbol_unbinding"
// after unbinding the name. Resizing and changing channels keep the frames and channels that
// remain; a channel count of 0 hides the samples without losing them.
void createBuffer(const std::string& name, long frames, long channels, double rate);
bool bufferExists(const std::string& name);
float* bufferSamples(const std::string& name);  // null if no such buffer
void resizeBuffer(const std::string& name, long frames);
void setBufferChannels(const std::string& name, long channels);
void setBufferRate(const std::string& name, double rate);
void setBufferLockFails(const std::string& name, bool fails);
// For tests that race claims against the making of a buffer: createBuffer pauses this long right
// after it binds a new buffer to its name (0, the default, for no pause).
void setBindPause(long microseconds);
void deleteBuffer(const std::string& name);
// Binds the buffer to another name, as giving a buffer~ a new name does: references to the old
// name no longer resolve to it ("globalsymbol_unbinding" to their owners), references to the new
// one do ("buffer_modified"). False, with a host error, if there is no buffer `from` or there is
// one named `to` already.
bool renameBuffer(const std::string& from, const std::string& to);
// Calls edit(samples, frames, layout channels) while the buffer's lock is held off, then notifies
// the buffer's clients: the way to write samples while an audio thread may be reading them.
bool editBufferSamples(const std::string& name, const std::function<void(float*, long, long)>& edit);
t_object* bufferObject(const std::string& name);  // a t_buffer_obj

struct BufferStats {
    long locks = 0;    // successful buffer_locksamples
    long unlocks = 0;  // buffer_unlocksamples
    long failedLocks = 0;
    long views = 0;    // buffer_view
    long dirtied = 0;  // buffer_setdirty
};
BufferStats bufferStats(const std::string& name);
long outstandingLocks();  // locks not yet released, over all buffers
long locksHeldByThisThread();
long lockViolations();     // vectors that ended with a lock still held
long unbalancedUnlocks();  // unlocks of a buffer that was not locked

// ---- buffer references ---------------------------------------------------------------------
struct RefStats {
    long created = 0;    // buffer_ref_new by this owner
    long repointed = 0;  // buffer_ref_set
    long freed = 0;      // object_free of a reference
    long notified = 0;   // buffer_ref_notify
};
RefStats refStats(t_object* owner);

// ---- what a class registered ---------------------------------------------------------------
struct RegisteredMessage {
    std::string selector;
    std::vector<short> types;  // as given to class_addmethod, empty for none
};
// The methods a "box" class registered, in registration order; empty for an unknown class.
std::vector<RegisteredMessage> classMessages(const std::string& className);
// Calls an instance's A_CANT method that takes no arguments and answers a pointer, as another
// object would through object_method; null when the instance has no such method.
void* callMethod(t_object* x, const std::string& selector);
// An instance's A_CANT method that takes one pointer and answers one, as object_method(x,
// selector, argument) calls it, found once so that a caller that runs it after every vector looks
// nothing up; null when the instance has no such method. Called only while the instance lives.
using PointerMethod = void* (*)(t_object* x, void* argument);
PointerMethod findPointerMethod(t_object* x, const std::string& selector);

// ---- reset ---------------------------------------------------------------------------------
// Frees every instance and buffer and clears every record; registered classes and loaded modules
// stay, as in a running Max. Settings go back to their start: a rate of 44100 for sys_getsr.
void reset();  // stops the audio thread first

}  // namespace maxhost
