/*
 * Turns the argument vector into an Options value, or throws a Failure that names the argument at
 * fault. parseOptions walks the arguments once, from left to right: scores and plain flags are
 * handled in its own chain of tests, and what is left goes to findOption, which searches the table
 * of options that take a value. The entry found then checks and stores its value through its apply
 * function. Combinations of options are not judged here, apart from a second score, and a repeated
 * option simply overwrites the earlier value.
 */
#include "Options.h"

#include "Atoms.h"
#include "Failure.h"

#include <functional>
#include <vector>

namespace zonrender {
namespace {

// Being noreturn lets formatNamed end in a call to this without a return after it.
[[noreturn]] void badOption(const std::string& option, const std::string& message) {
    throw Failure(kBadInput, option + ": " + message + " (see zon-render --help)");
}

long wholeNumber(const std::string& option, const std::string& value, long low, long high, const char* what) {
    long long v = 0;
    if (!parseInteger(value, low, high, &v))
        badOption(option, std::string("expected ") + what + " from " + std::to_string(low) + " to " +
                              std::to_string(high) + ", not '" + value + "'");
    // The bounds are longs themselves, so a number between them loses nothing in the cast.
    return static_cast<long>(v);
}

SampleFormat formatNamed(const std::string& option, const std::string& value) {
    if (value == "s16") return SampleFormat::S16;
    if (value == "s24") return SampleFormat::S24;
    if (value == "f32") return SampleFormat::F32;
    if (value == "f64") return SampleFormat::F64;
    badOption(option, "expected s16, s24, f32 or f64, not '" + value + "'");
}

// A shortName of '\0' marks an option with a long form only. The option text handed to apply is
// the form the user typed, -r or --rate, so that a refusal quotes it.
struct ValueOption {
    char shortName;
    const char* longName;
    std::function<void(Options&, const std::string& option, const std::string& value)> apply;
};

// Built on the first call and kept until the program ends, which is what keeps the pointers
// findOption returns valid.
const std::vector<ValueOption>& valueOptions() {
    static const std::vector<ValueOption> table = {
        {'o', "out", [](Options& o, const std::string&, const std::string& v) { o.out = v; }},
        {'r', "rate",
         [](Options& o, const std::string& n, const std::string& v) {
             o.rate = wholeNumber(n, v, 1, kMaxRate, "a whole number of hertz");
         }},
        {'n', "vector",
         [](Options& o, const std::string& n, const std::string& v) {
             o.vector = wholeNumber(n, v, 1, kMaxVector, "a whole number of frames");
         }},
        {'d', "duration",
         [](Options& o, const std::string& n, const std::string& v) {
             // The parser's own error text is dropped in favour of a message worded like those of
             // the other options.
             std::string error;
             if (!parseSeconds(v, &o.duration, &error))
                 badOption(n, "expected a non-negative number of seconds, not '" + v + "'");
             // Tells a duration of 0 that was asked for from the 0.0 Options starts with.
             o.haveDuration = true;
         }},
        {'s', "seed",
         [](Options& o, const std::string& n, const std::string& v) {
             o.seed = static_cast<int32_t>(wholeNumber(n, v, INT32_MIN, INT32_MAX, "a signed 32-bit integer"));
             // The flag is needed because 0 is a seed like any other and cannot stand for "not
             // given".
             o.seeded = true;
         }},
        {'f', "format",
         [](Options& o, const std::string& n, const std::string& v) {
             o.format = formatNamed(n, v);
             // Keeps an explicit f32 apart from the default f32: FLAC cannot hold floats, so the
             // first has to be refused while the second may give way to s24.
             o.formatGiven = true;
         }},
        {'\0', "messages",
         [](Options& o, const std::string&, const std::string& v) {
             // The class name is kept as typed; messageListing is what refuses an unknown one.
             o.listMessages = true;
             o.messagesOf = v;
         }},
        {'\0', "to-pd", [](Options& o, const std::string&, const std::string& v) { o.toPd = v; }},
    };
    return table;
}

// Finds the table entry for one argument, or returns nullptr. With hasInline false the value is
// still to come in the next argument and inlineValue is left untouched; with it true, name holds
// the option alone and inlineValue the rest, which may be empty, as in "--out=".
const ValueOption* findOption(const std::string& arg, std::string* name, std::string* inlineValue, bool* hasInline) {
    *hasInline = false;
    for (const ValueOption& option : valueOptions()) {
        std::string longForm = std::string("--") + option.longName;
        std::string shortForm = std::string("-") + option.shortName;
        if (arg == longForm || (option.shortName != '\0' && arg == shortForm)) {
            *name = arg;
            return &option;
        }
        // The "=" belongs to the comparison, so "--rate=48000" splits into "--rate" and "48000"
        // while "--rates" does not match.
        if (arg.compare(0, longForm.size() + 1, longForm + "=") == 0) {
            *name = longForm;
            *inlineValue = arg.substr(longForm.size() + 1);
            *hasInline = true;
            return &option;
        }
        // A value may follow the letter directly: "-r48000" gives "48000". An equals sign is not
        // skipped here, so "-o=a.wav" names the file "=a.wav".
        if (option.shortName != '\0' && arg.size() > 2 && arg.compare(0, 2, shortForm) == 0) {
            *name = shortForm;
            *inlineValue = arg.substr(2);
            *hasInline = true;
            return &option;
        }
    }
    return nullptr;
}

void takeScore(Options& options, const std::string& arg) {
    // Tests the flag and not the string, since an empty argument also counts as a score.
    if (options.haveScore) badOption(arg, "only one score can be rendered at a time");
    options.score = arg;
    options.haveScore = true;
}

}  // namespace

Options parseOptions(int argc, const char* const* argv) {
    Options options;
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // This test comes first so that "-", standard input, is not taken for an option, and so
        // that after "--" a score may be named "-take.txt".
        if (optionsEnded || arg == "-" || arg.empty() || arg[0] != '-') {
            takeScore(options, arg);
        } else if (arg == "--") {
            optionsEnded = true;
        } else if (arg == "-h" || arg == "--help") {
            // Parsing goes on after help, so a bad option later on the line still throws.
            options.help = true;
        } else if (arg == "--summary") {
            options.summary = true;
        } else if (arg == "--strict") {
            options.strict = true;
        } else if (arg == "--print-demo") {
            options.printDemo = true;
        } else if (arg == "--print-phrase") {
            options.printPhrase = true;
        } else if (arg == "-v" || arg == "--verbose") {
            options.verbose = true;
        } else {
            std::string name, value;
            bool hasInline = false;
            const ValueOption* option = findOption(arg, &name, &value, &hasInline);
            // Flags cannot be joined or given a value: "-vh" and "--summary=1" both end here.
            if (option == nullptr) badOption(arg, "unknown option");
            if (!hasInline) {
                if (i + 1 >= argc) badOption(name, "missing value");
                // The next argument is taken whatever it looks like, which lets "-o -" mean
                // standard output and a negative seed follow "-s". Advancing i keeps it from being
                // read again as a score or an option.
                value = argv[++i];
            }
            option->apply(options, name, value);
        }
    }
    return options;
}

// The limits and defaults are written out by hand: a change to kMaxRate, kMaxVector or the initial
// values in Options has to be repeated in this text.
std::string usage() {
    return "usage: zon-render [OPTIONS] [SCORE]\n"
           "Renders a score of Max messages through zon.pulsaret~ and zon.density~ to a sound file.\n"
           "SCORE is a score file, or - for standard input; without it the built-in demo is rendered.\n"
           "\n"
           "  -o, --out PATH         output sound file, - for standard output (default zon-render.wav);\n"
           "                         its extension chooses the format: .wav, .aiff, .flac, .ogg... (a\n"
           "                         WAV file without one)\n"
           "  -r, --rate HZ          sample rate, 1 to 1000000 (default 44100)\n"
           "  -n, --vector FRAMES    signal vector size, 1 to 65536 (default 64)\n"
           "  -d, --duration SECONDS length rendered (default: the last event's time plus 2 seconds)\n"
           "  -s, --seed N           start every grain engine's random state at N (default: the clock;\n"
           "                         the built-in demo always starts from the same seed)\n"
           "  -f, --format FORMAT    samples: s16, s24, f32 or f64 (default f32, or the finest the\n"
           "                         file format holds: s24 in FLAC)\n"
           "      --summary          print the duration, peak, RMS and most grains sounding when done,\n"
           "                         and each instance's grains not started (the pool or overlap full)\n"
           "      --strict           stop with status 2, writing nothing, when the score draws a warning\n"
           "                         (a buffer never defined, a value the object clamps or ignores, a\n"
           "                         grain that could not start)\n"
           "  -v, --verbose          also show what the objects post when they load\n"
           "      --messages CLASS   list the messages of zon.pulsaret~ or zon.density~ and exit\n"
           "      --print-demo       write the built-in demo's score to standard output and exit\n"
           "      --print-phrase     write the score of the phrase the demo granulates and exit\n"
           "      --to-pd DIR        write a Pd patch that plays the score (DIR/score.pd, its tables\n"
           "                         and the score as Pd hears it) instead of rendering\n"
           "  -h, --help             show this text\n"
           "\n"
           "Exit status: 0 rendered, 1 input or output failure, 2 bad usage or bad score.\n";
}

}  // namespace zonrender
