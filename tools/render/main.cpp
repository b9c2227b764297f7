// zon-render: renders a timed score of Max messages through zon.pulsaret~ and zon.density~,
// loaded through the stand-in host, to a WAV file.
#include "Check.h"
#include "Demo.h"
#include "Failure.h"
#include "Files.h"
#include "HostLink.h"
#include "Messages.h"
#include "Options.h"
#include "PdPatch.h"
#include "OutputFormat.h"
#include "Ramps.h"
#include "Render.h"
#include "Score.h"
#include "Terminal.h"
#include "WavFile.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

namespace zonrender {
namespace {

// The most bytes of score text read: a score read from an endless source (/dev/zero, a pipe that
// never ends) is refused rather than growing memory without bound.
constexpr size_t kMaxScoreBytes = 64u << 20;

// Reads to the end of the file in chunks of 64 KiB. Throws Failure both for a score over the limit
// and for a read error, and leaves closing the file to the caller.
std::string readAll(FILE* file, const std::string& shownAs) {
    std::string text;
    char chunk[65536];
    size_t n = 0;
    while ((n = std::fread(chunk, 1, sizeof chunk, file)) > 0) {
        // Tested before the chunk is appended, so the text never grows past the limit; a score of
        // exactly 67108864 bytes still passes.
        if (text.size() + n > kMaxScoreBytes)
            throw Failure(kBadInput, "score '" + shownAs + "' is longer than " + std::to_string(kMaxScoreBytes >> 20) +
                                         " MiB; refusing to read more");
        text.append(chunk, n);
    }
    // fread returns 0 at the end of the file and on an error alike. Without this test a score cut
    // short by a read error would be parsed as if it were whole.
    if (std::ferror(file))
        throw Failure(kInputOutputFailure, "cannot read score '" + shownAs + "': " + std::strerror(errno));
    return text;
}

// The score, with the file it came from among its inputs.
Score loadScore(const std::string& path) {
    InputFile source{FileId(), "the score"};
    if (path == "-") {
        Score score = parseScore(readAll(stdin, "-"), "<stdin>", "");
        // Only a regular file redirected to standard input is recorded as an input, which
        // planOutput then refuses as the output. The text has no folder of its own, hence the
        // empty one given to the parser.
        if (inspectDescriptor(0, &source.id) == FileKind::Regular) score.inputs.push_back(source);
        return score;
    }
    FILE* file = openFile(path, "rb");
    if (file == nullptr)
        throw Failure(kInputOutputFailure, "cannot read score '" + path + "': " + std::strerror(errno));
    // Asked of the open descriptor rather than the path, so the identity is that of the very file
    // being read, even if the path is renamed meanwhile. It has to happen before the file is
    // closed.
    bool known = inspectDescriptor(fileno(file), &source.id) != FileKind::Missing;
    std::string text;
    try {
        text = readAll(file, path);
    } catch (...) {
        // The FILE pointer has no owner that would close it when readAll throws, so it is closed
        // here and the exception passed on.
        std::fclose(file);
        throw;
    }
    std::fclose(file);
    std::string folder = baseOf(path) == path ? "" : folderOf(path);
    Score score = parseScore(text, path, folder);
    if (known) score.inputs.push_back(source);
    return score;
}

// ceil(seconds x rate / vector), refused when a WAV file could not hold it.
long long vectorCount(const Options& options, SampleFormat sample, const Score& score) {
    // Takes the last event as the latest, so the events must be in time order by now. Without
    // --duration the sound runs two seconds past it, or lasts two seconds when there are no
    // events.
    double last = score.events.empty() ? 0.0 : score.events.back().time;
    double seconds = options.haveDuration ? options.duration : last + 2.0;
    // Rounds up to whole vectors: 1.001 s at 48000 Hz with vectors of 64 frames is 48048 / 64 =
    // 750.75, so 751 vectors.
    double vectors = std::ceil(seconds * static_cast<double>(options.rate) / static_cast<double>(options.vector));
    long long most = maxWavFrames(sample) / options.vector;
    // Compared as doubles before the cast, because converting a double too large for long long is
    // undefined. A NaN fails the comparison as well and ends in a refusal.
    if (vectors <= static_cast<double>(most)) return static_cast<long long>(vectors);
    std::string longest = std::to_string(most * options.vector / options.rate) + " s";
    if (options.haveDuration)
        throw Failure(kBadInput, "--duration: a WAV file in this format holds at most " + longest + " at this rate");
    throw Failure(kBadInput, score.file + ": the last event comes too late for a WAV file, which holds at most " +
                                 longest + " at this rate; give a shorter --duration");
}

std::string decibels(double level) {
    // Has to come before the next test, which is also true for NaN and would report it as silence.
    if (std::isnan(level)) return "not a number";
    if (!(level > 0.0)) return "-inf dBFS";
    char text[32];
    // Full scale, 1.0, gives 0.0 dBFS and a level of 0.5 gives -6.0 dBFS.
    std::snprintf(text, sizeof text, "%.1f dBFS", 20.0 * std::log10(level));
    return text;
}

std::string secondsAt(long long frame, long rate) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f s", static_cast<double>(frame) / static_cast<double>(rate));
    return text;
}

// What a musician should hear about before listening: samples that are not numbers or were cut.
void warnAboutLevels(Terminal& terminal, const Levels& levels, long rate) {
    if (levels.nonFinite > 0)
        terminal.error("zon-render: warning: " + std::to_string(levels.nonFinite) +
                       " samples are not finite (NaN or infinite), the first at " +
                       secondsAt(levels.firstNonFinite, rate));
    if (levels.clipped > 0)
        terminal.error("zon-render: warning: " + std::to_string(levels.clipped) +
                       " samples beyond full scale were clipped, the first at " + secondsAt(levels.firstClipped, rate));
}

// Grains an object could not start are silence the score did not ask for, unless it had limited
// the object's overlap.
void warnAboutDroppedGrains(Terminal& terminal, const std::string& file, const RenderSettings& settings,
                            const RenderReport& report) {
    for (const GrainReport& instance : report.instances)
        if (instance.dropped > 0 && !instance.overlapSet)
            terminal.error(droppedGrainsText(file, settings, instance, "warning: "));
}

void printSummary(Terminal& terminal, const Options& options, const WavWriter& writer, const RenderReport& report) {
    if (options.out == "-")
        terminal.out("wrote standard output");
    else
        terminal.out("wrote " + fullPath(options.out));
    const Levels& levels = writer.levels();
    // With no samples the division would be 0 / 0; an RMS of 0 is shown as -inf dBFS instead.
    double rms = levels.samples > 0 ? std::sqrt(levels.sumSquares / static_cast<double>(levels.samples)) : 0.0;
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.3f s",
                  static_cast<double>(writer.frames()) / static_cast<double>(options.rate));
    terminal.out(std::string("duration ") + seconds + ", peak " + decibels(levels.peak) + ", RMS " + decibels(rms) +
                 ", most grains sounding " + std::to_string(report.mostGrains));
    for (const GrainReport& instance : report.instances) {
        std::string line = instance.name + ": " + std::to_string(instance.dropped) +
                           (instance.dropped == 1 ? " grain" : " grains") + " not started";
        // A negative firstVector means there is no time to show. Otherwise the vector's index
        // becomes its start time: index 100 with 64 frames at 48000 Hz gives 0.133333 s. Six
        // decimals keep neighbouring short vectors apart.
        if (instance.firstVector >= 0) {
            std::snprintf(seconds, sizeof seconds, "%.6f s",
                          static_cast<double>(instance.firstVector) * static_cast<double>(options.vector) /
                              static_cast<double>(options.rate));
            line += std::string(", the first in the vector at ") + seconds;
        }
        terminal.out(line);
    }
}

// Text for standard output, all of it or a Failure.
void printText(const std::string& text) {
    // Cleared so that an older error is not reported as the cause; if the failing call sets none,
    // EIO stands in.
    errno = 0;
    // fputs may only fill the buffer, so a full disk or a closed pipe can first show in the flush.
    if (std::fputs(text.c_str(), stdout) < 0 || std::fflush(stdout) != 0)
        throw Failure(kInputOutputFailure,
                      std::string("cannot write standard output: ") + std::strerror(errno != 0 ? errno : EIO));
}

int run(int argc, char** argv) {
    const std::vector<std::string> args = commandLine(argc, argv);
    // Holds pointers into the strings of args, which must therefore stay alive and unchanged while
    // the options are parsed. The program name keeps its usual place at index 0.
    std::vector<const char*> utf8{argv[0]};
    for (const std::string& arg : args) utf8.push_back(arg.c_str());
    Options options = parseOptions(static_cast<int>(utf8.size()), utf8.data());
    if (options.help) {
        printText(usage());
        return kRendered;
    }
    if (options.printDemo || options.printPhrase) {
        printText(options.printDemo ? demoMainText() : demoPhraseText());
        return kRendered;
    }
    if (options.listMessages) {
        printText(messageListing(options.messagesOf));
        return kRendered;
    }
    FileFormat fileFormat = chooseFileFormat(options.out, options.format, options.formatGiven, options.rate);
    Terminal terminal;
    // Done before the host gets the terminal and before any message is printed, since text mixed
    // into standard output would corrupt the sound.
    if (options.out == "-") terminal.keepOutputForSound();
    HostLink host(terminal);
    host.setVerbose(options.verbose);
    RenderSettings settings;
    settings.rate = options.rate;
    settings.vector = options.vector;
    settings.seeded = options.seeded;
    settings.seed = options.seed;
    settings.countGrains = options.summary;
    settings.stopAtDroppedGrain = options.strict;
    Score score;
    if (options.haveScore) {
        score = loadScore(options.score);
        // Ramps are expanded before the check and before vectorCount, so that both work on the
        // score as it will be rendered.
        expandRamps(score, options.rate, options.vector);
        std::vector<std::string> warnings;
        checkScore(score, &warnings);
        for (const std::string& warning : warnings) terminal.error(warning);
        // The warnings have been printed by now, and no output has been planned or opened, so an
        // existing target stays untouched.
        if (options.strict && !warnings.empty())
            throw Failure(kBadInput, "--strict: " + std::to_string(warnings.size()) +
                                         (warnings.size() == 1 ? " warning" : " warnings") + " about " + score.file +
                                         "; nothing rendered");
    } else {
        // The demo sounds the same on every run unless a seed is asked for.
        if (!settings.seeded) settings.seed = kDemoSeed;
        // Set only after the test above, which would otherwise never choose the demo's seed.
        settings.seeded = true;
        score = demoScore(settings, host);
    }
    // Needs the finished score, whose last event may decide the length. The patch, the writer's
    // frame count and the render all use this number.
    settings.vectors = vectorCount(options, fileFormat.sample, score);
    if (!options.toPd.empty()) {
        writePdPatch(score, settings, options.toPd);
        return kRendered;
    }
    // Comes after the score is loaded, because score.inputs must be complete for the output to be
    // compared with each of them.
    const OutputPlan plan = planOutput(options.out, score.inputs, fileFormat);
    settings.outputStreamed = plan.kind == OutputPlan::Stream;
    // The length is in whole vectors, so it can exceed the duration asked for: 751 vectors of 64
    // frames are 48064 frames. If anything below throws before the commit, the writer's destructor
    // removes the temporary file.
    WavWriter writer(plan, fileFormat, options.rate, settings.vectors * settings.vector);
    const RenderReport report = renderScore(score, settings, host, writer, &terminal);
    // Checked before the commit, so that messages that could not be written fail the run while a
    // replaced target is still as it was.
    terminal.throwIfOutputFailed();
    writer.commit();
    warnAboutDroppedGrains(terminal, score.file, settings, report);
    warnAboutLevels(terminal, writer.levels(), options.rate);
    if (options.summary) printSummary(terminal, options, writer, report);
    // Covers the warnings and the summary printed since the last check. The sound is already in
    // place and stays there, but the exit status reports the failure.
    terminal.throwIfOutputFailed();
    return kRendered;
}

}  // namespace
}  // namespace zonrender

int main(int argc, char** argv) {
    zonrender::startPlatform();
    try {
        return zonrender::run(argc, argv);
    } catch (const zonrender::Failure& failure) {
        // Written straight to stderr, as the terminal belonged to run and is gone by the time the
        // exception arrives here.
        std::fprintf(stderr, "zon-render: %s\n", failure.what());
        return failure.status;
    } catch (const std::bad_alloc&) {
        // A fixed text, so reporting the shortage builds no string that would need memory itself.
        std::fprintf(stderr, "zon-render: out of memory\n");
        return zonrender::kInputOutputFailure;
    }
}
