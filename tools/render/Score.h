// A score: timed events read from text, in the order they are delivered.
#pragma once

#include "Atoms.h"
#include "Files.h"

#include <memory>
#include <string>
#include <vector>

namespace zonrender {

// Samples of a buffer's contents: frames one after another, channels interleaved.
struct SoundData {
    long frames = 0;
    long channels = 1;
    double rate = 0.0;
    std::vector<float> samples;
};

struct Event {
    enum Kind {
        TableBuffer,   // the generated table `word` (sine, hann, saw...) of `frames` frames, shaped by `values`
        FileBuffer,    // the sound file `word`, read into `data` when the score is checked
        EmptyBuffer,   // no frames, one channel
        DeleteBuffer,  // the buffer `name` goes away
        DataBuffer,    // contents given in `data` (made by the tool, never written in a score)
        Create,        // instance `name` of class `word` with creation arguments `args`
        Free,          // instance `name` is deleted
        Message,       // message `word` with `args` to instance `name`
        Ramp,          // message `word` to instance `name`, its number moving along `values` (see Ramps.h)
        Input          // instance `name`'s signal inlet plays channel 0 of buffer `word` from its start (none: silence)
    };
    Kind kind = Message;
    double time = 0.0;
    int line = 0;
    std::string name;
    std::string word;
    long frames = 0;
    AtomList args;
    std::vector<double> values;
    bool exponential = false;  // Ramp: equal ratios instead of equal steps
    std::shared_ptr<const SoundData> data;
};

struct Score {
    std::string file;               // as messages name it
    std::string folder;             // where relative sound file paths start
    std::vector<Event> events;      // stable-sorted by time
    std::vector<InputFile> inputs;  // the files it was read from, filled as they are read
};

// Largest frame count of a generated buffer.
constexpr long kMaxTableFrames = 1L << 24;
// The most samples (frames x channels) the host's buffer holds.
constexpr long long kMaxBufferSamples = 1LL << 28;

// Reads score text; throws Failure (bad input) naming file and line at the first fault.
Score parseScore(const std::string& text, const std::string& file, const std::string& folder);

// Puts events in delivery order: by time, equal times in the order of their lines.
void sortEvents(std::vector<Event>& events);

// Words that start an event and so cannot name an instance.
bool isKeyword(const std::string& word);

}  // namespace zonrender
