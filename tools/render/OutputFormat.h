// The kind of sound file written, chosen by the output's extension: .wav, .aiff, .flac, .ogg and
// the others libsndfile can write in this build; a path without an extension (or standard output)
// gets a WAV file.
#pragma once

#include "Options.h"

#include <string>

namespace zonrender {

struct FileFormat {
    int code = 0;         // libsndfile's format: container | encoding
    std::string name;     // "WAV", "FLAC"...
    SampleFormat sample;  // how samples are handed over: clipped for s16 and s24
    bool lossy = false;   // an encoded stream (Vorbis, MP3): samples handed over as floats, never clipped
};

// The format for `out` at `rate`: the extension's container holding `sample`, or when no sample
// format was asked for, the first of f32, s24 and s16 it holds. Throws Failure (bad input) naming
// what is wrong: an extension that is not a sound file's (with the list), a sample format or rate
// the container cannot hold.
FileFormat chooseFileFormat(const std::string& out, SampleFormat sample, bool sampleGiven, long rate);

// "a WAV", "an AIFF": the format's name as a sentence starts it.
std::string withArticle(const std::string& name);

// The extensions that select a format in this build, for --help and refusals: ".wav, .aiff, ...".
std::string writableExtensions();

}  // namespace zonrender
