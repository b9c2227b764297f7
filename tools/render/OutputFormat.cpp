/*
 * Chooses the libsndfile format code for an output path. chooseFileFormat finds the container by
 * the path's extension in kContainers, then pairs it with a sample encoding, asking libsndfile
 * through writable whether the pair is possible at the wanted rate. A lossy container brings its
 * own encoding and skips the search for a sample format. No file is opened here, so an impossible
 * request is refused by a Failure before anything is written.
 */
#include "OutputFormat.h"

#include "Failure.h"
#include "Files.h"

#include <cctype>
#include <sndfile.h>
#include <vector>

namespace zonrender {
namespace {

// The same container may stand under several extensions, as AIFF does. A nonzero encoding is also
// what marks the format as lossy in chooseFileFormat.
struct Container {
    const char* extension;
    const char* name;
    int type;      // libsndfile's major format
    int encoding;  // for a lossy stream its one encoding, else 0 (the sample format's)
};

// The formats an extension selects; only those this build of libsndfile can write are offered.
const Container kContainers[] = {
    {"wav", "WAV", SF_FORMAT_WAV, 0},
    {"aiff", "AIFF", SF_FORMAT_AIFF, 0},
    {"aif", "AIFF", SF_FORMAT_AIFF, 0},
    {"caf", "CAF", SF_FORMAT_CAF, 0},
    {"w64", "W64", SF_FORMAT_W64, 0},
    {"rf64", "RF64", SF_FORMAT_RF64, 0},
    {"au", "AU", SF_FORMAT_AU, 0},
    {"flac", "FLAC", SF_FORMAT_FLAC, 0},
    {"ogg", "Ogg Vorbis", SF_FORMAT_OGG, SF_FORMAT_VORBIS},
    {"oga", "Ogg Vorbis", SF_FORMAT_OGG, SF_FORMAT_VORBIS},
    {"mp3", "MP3", SF_FORMAT_MPEG, SF_FORMAT_MPEG_LAYER_III},
};

int encodingOf(SampleFormat sample) {
    switch (sample) {
        case SampleFormat::S16:
            return SF_FORMAT_PCM_16;
        case SampleFormat::S24:
            return SF_FORMAT_PCM_24;
        case SampleFormat::F32:
            return SF_FORMAT_FLOAT;
        case SampleFormat::F64:
            // F64 leaves the switch so that the function ends in a return on every path.
            break;
    }
    return SF_FORMAT_DOUBLE;
}

// These are the words formatNamed accepts for --format, so a refusal lists what can be typed.
const char* sampleName(SampleFormat sample) {
    switch (sample) {
        case SampleFormat::S16:
            return "s16";
        case SampleFormat::S24:
            return "s24";
        case SampleFormat::F32:
            return "f32";
        case SampleFormat::F64:
            break;
    }
    return "f64";
}

// The check is made for two channels. The cast to int holds for rates up to kMaxRate.
bool writable(int code, long rate) {
    SF_INFO info{};
    info.samplerate = static_cast<int>(rate);
    info.channels = 2;
    info.format = code;
    return sf_format_check(&info) == SF_TRUE;
}

// Whether this build writes the container at all (at a rate every container takes).
bool available(const Container& c) {
    if (c.encoding != 0) return writable(c.type | c.encoding, 44100);
    // One encoding that works is enough: FLAC counts as available though it takes no floats.
    for (SampleFormat s : {SampleFormat::S16, SampleFormat::S24, SampleFormat::F32, SampleFormat::F64})
        if (writable(c.type | encodingOf(s), 44100)) return true;
    return false;
}

// The extension of the path's last component, in lower case; "" when it has none.
std::string extensionOf(const std::string& path) {
    std::string base = baseOf(path);
    size_t dot = base.rfind('.');
    // A leading dot is part of the name, so ".wav" has no extension; neither has "mix.", whose
    // rest is empty.
    if (dot == std::string::npos || dot == 0) return "";
    std::string extension = base.substr(dot + 1);
    // Without the unsigned char cast, the bytes of a non-ASCII name could be negative, for which
    // tolower is undefined.
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return extension;
}

}  // namespace

std::string withArticle(const std::string& name) {
    // MP3 and RF64 are listed because their first letters are spoken with a vowel; a new container
    // pronounced that way has to be added.
    bool an = name[0] == 'A' || name[0] == 'O' || name == "MP3" || name == "RF64";
    return (an ? "an " : "a ") + name;
}

std::string writableExtensions() {
    std::string list;
    for (const Container& c : kContainers)
        if (available(c)) list += (list.empty() ? "." : ", .") + std::string(c.extension);
    return list;
}

FileFormat chooseFileFormat(const std::string& out, SampleFormat sample, bool sampleGiven, long rate) {
    std::string extension = out == "-" ? "" : extensionOf(out);
    // The first table entry is the default for a path without an extension, so WAV has to stay
    // first.
    const Container* container = &kContainers[0];
    if (!extension.empty()) {
        container = nullptr;
        for (const Container& c : kContainers)
            if (extension == c.extension && available(c)) container = &c;
        if (container == nullptr)
            throw Failure(kBadInput, "--out '" + out + "': zon-render writes no '." + extension +
                                         "' files; the extension chooses the format: " + writableExtensions());
    }
    std::string where = "--out '" + out + "': ";
    FileFormat format;
    format.name = container->name;
    // Even an explicit f32 is refused here, because the stream stores no samples of a chosen
    // width.
    if (container->encoding != 0) {
        if (sampleGiven)
            throw Failure(kBadInput,
                          where + withArticle(format.name) + " file is encoded from floats; leave out --format");
        format.code = container->type | container->encoding;
        format.sample = SampleFormat::F32;
        format.lossy = true;
        if (!writable(format.code, rate))
            throw Failure(kBadInput, where + withArticle(format.name) + " file cannot have a rate of " +
                                         std::to_string(rate) + " Hz");
        return format;
    }
    // A requested format is the only one tried. Otherwise the order decides: FLAC fails at f32 and
    // gets s24. f64 is used only on request.
    std::vector<SampleFormat> tried = {sample};
    if (!sampleGiven) tried = {SampleFormat::F32, SampleFormat::S24, SampleFormat::S16};
    for (SampleFormat s : tried)
        if (writable(container->type | encodingOf(s), rate)) {
            format.code = container->type | encodingOf(s);
            format.sample = s;
            return format;
        }
    // Nothing fitted, so all four formats are tested to find the cause: if none works the rate is
    // at fault, otherwise the sample format is.
    std::vector<std::string> held;
    for (SampleFormat s : {SampleFormat::S16, SampleFormat::S24, SampleFormat::F32, SampleFormat::F64})
        if (writable(container->type | encodingOf(s), rate)) held.push_back(sampleName(s));
    if (held.empty())
        throw Failure(kBadInput,
                      where + withArticle(format.name) + " file cannot have a rate of " + std::to_string(rate) + " Hz");
    std::string list = held.front();
    // The last name is joined with "or": two give "s16 or s24", three "s16, s24 or f32".
    for (size_t i = 1; i < held.size(); ++i) list += (i + 1 == held.size() ? " or " : ", ") + held[i];
    throw Failure(kBadInput,
                  where + withArticle(format.name) + " file holds " + list + " samples, not " + sampleName(sample));
}

}  // namespace zonrender
