// Scores and command lines that zon-render must refuse, and how messages reach the objects.
#include "RenderHarness.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <string>
#include <vector>

namespace rendertest {
namespace {

// Four lines: two tables and one instance of each class; a test's own events start on line 5.
std::string voices(const std::string& more) {
    return "0 buffer s sine 256\n"
           "0 buffer w hann 256\n"
           "0 object p zon.pulsaret~ s w s\n"
           "0 object d zon.density~ s w\n" +
           more;
}

// One run that must fail: the score and arguments that go in, the exit status and error text that
// must come out.
struct Refusal {
    // Printed with each failed check, since all rows share the same assertions and the line number
    // alone would not tell them apart.
    const char* name;
    // Empty means that no score.txt is written at all, and the folder listing checked afterwards
    // then leaves it out.
    std::string score;  // written to score.txt
    std::vector<std::string> args;
    // In these rows 1 goes with a file that cannot be read or written, and 2 with a fault in the
    // score's text or length or in the command line.
    int status;
    // Matched anywhere in the output. Rows that stop after the class name, such as "score.txt:5:
    // p: zon.pulsaret~: ", pin the line, instance and class but leave the rest of the wording
    // free.
    std::string message;  // part of standard error
};

// The names are relative because the expected messages quote the score as it was given, beginning
// "score.txt:" with no folder in front.
const std::vector<std::string> kScoreArgs = {"score.txt", "-o", "out.wav"};

std::vector<Refusal> refusals() {
    // Appends to a copy of the usual arguments, so the shared vector stays unchanged:
    // withScore({"-n", "0"}) gives score.txt -o out.wav -n 0. No capture is needed because
    // kScoreArgs has static storage.
    auto withScore = [](std::vector<std::string> extra) {
        std::vector<std::string> args = kScoreArgs;
        args.insert(args.end(), extra.begin(), extra.end());
        return args;
    };
    return {
        {"unknown class", "0 object a zon.nothing~\n", kScoreArgs, 2, "score.txt:1: unknown class 'zon.nothing~'"},
        {"unknown message", voices("1 p frobnicate 3\n"), kScoreArgs, 2, "score.txt:5: p: zon.pulsaret~: "},
        {"message of the other class", voices("1 p setPitch 3\n"), kScoreArgs, 2, "score.txt:5: p: zon.pulsaret~: "},
        {"too many arguments", voices("1 p setCps 1 2\n"), kScoreArgs, 2, "score.txt:5: p: zon.pulsaret~: "},
        {"argument missing", voices("1 d setPitch\n"), kScoreArgs, 2, "score.txt:5: d: zon.density~: "},
        {"arguments to a bare message", voices("1 d info 1\n"), kScoreArgs, 2, "score.txt:5: d: zon.density~: "},
        {"number for a symbol", voices("1 p setWave1 3\n"), kScoreArgs, 2, "score.txt:5: p: zon.pulsaret~: "},
        {"symbol for a number", voices("1 p setCps high\n"), kScoreArgs, 2, "score.txt:5: p: zon.pulsaret~: "},
        {"symbol for an integer", voices("1 p start 1e\n"), kScoreArgs, 2, "score.txt:5: p: zon.pulsaret~: "},
        {"infinity for an integer", voices("1 p start inf\n"), kScoreArgs, 2, "score.txt:5: p: zon.pulsaret~: "},
        {"nan for an integer", voices("1 d overlap -nan\n"), kScoreArgs, 2, "score.txt:5: d: zon.density~: "},
        {"a selector only Max sends", voices("1 p dsp64 44100 64\n"), kScoreArgs, 2, "score.txt:5: p: zon.pulsaret~: "},
        {"message before creation", "0 q start 1\n1 object q zon.density~\n", kScoreArgs, 2,
         "score.txt:1: no instance named 'q' at this time"},
        {"later line, earlier time", "1 object q zon.density~\n0.5 q start 1\n", kScoreArgs, 2,
         "score.txt:2: no instance named 'q' at this time"},
        {"message after free", voices("1 free p\n2 p start 1\n"), kScoreArgs, 2,
         "score.txt:6: no instance named 'p' at this time (freed on line 5)"},
        {"free of no instance", "0 free q\n", kScoreArgs, 2, "score.txt:1: no instance named 'q'"},
        {"name already live", voices("1 object p zon.density~\n"), kScoreArgs, 2,
         "score.txt:5: an instance named 'p' already exists (created on line 3)"},
        {"keyword as a name", "0 object free zon.density~\n", kScoreArgs, 2, "score.txt:1: 'free' cannot name"},
        {"input from a buffer not there yet", voices("1 input d later\n2 buffer later sine 64\n"), kScoreArgs, 2,
         "score.txt:5: no buffer named 'later' at this time"},
        {"input from a deleted buffer", voices("1 buffer s delete\n2 input d s\n"), kScoreArgs, 2,
         "score.txt:6: no buffer named 's' at this time"},
        {"input to no instance", voices("1 input q s\n"), kScoreArgs, 2, "score.txt:5: no instance named 'q'"},
        {"negative time", "-1 object q zon.density~\n", kScoreArgs, 2, "score.txt:1: negative time '-1'"},
        {"malformed time", "\n# comment\n1.2.3 object q zon.density~\n", kScoreArgs, 2,
         "score.txt:3: malformed time '1.2.3'"},
        {"infinite time", "inf object q zon.density~\n", kScoreArgs, 2, "score.txt:1: time 'inf'"},
        {"time alone", "2.5\n", kScoreArgs, 2, "score.txt:1: missing event"},
        {"unknown buffer kind", "0 buffer b sawtooth 64\n", kScoreArgs, 2,
         "score.txt:1: unknown buffer kind 'sawtooth'"},
        {"waveform too long to sum", "0 buffer b saw 32769\n", kScoreArgs, 2,
         "score.txt:1: saw needs a frame count from 1 to 32768, not '32769'"},
        {"table parameter out of range", "0 buffer b gauss 64 0\n", kScoreArgs, 2,
         "score.txt:1: gauss WIDTH must be a number from 0.01 to 1, not '0'"},
        {"fraction for a whole number", "0 buffer b square 64 2.5\n", kScoreArgs, 2,
         "score.txt:1: square HARMONICS must be a whole number from 1 to"},
        {"parameters at odds", "0 buffer b trapezoid 64 0.6 0.5\n", kScoreArgs, 2,
         "score.txt:1: trapezoid: RISE + FALL must be at most 1"},
        {"too many parameters", "0 buffer b blackman 64 1\n", kScoreArgs, 2, "score.txt:1: unexpected '1'"},
        {"unterminated quote", "\n0 buffer b file \"take #2.wav\n", kScoreArgs, 2,
         "score.txt:2: unterminated quoted word"},
        {"word glued to a quote", "0 buffer b file \"a\"b\n", kScoreArgs, 2,
         "score.txt:1: a quoted word must be followed by a blank, not 'b'"},
        {"table of no frames", "0 buffer b sine 0\n", kScoreArgs, 2, "score.txt:1: sine needs a frame count"},
        {"table size not an integer", "0 buffer b hann 64.5\n", kScoreArgs, 2, "score.txt:1: hann needs"},
        {"words after an event", "0 buffer b empty now\n", kScoreArgs, 2, "score.txt:1: unexpected 'now'"},
        {"integer out of range", voices("1 p setbuf 99999999999999999999\n"), kScoreArgs, 2,
         "score.txt:5: integer '99999999999999999999' is out of range"},
        {"ramp through 0 in equal ratios", voices("1 expramp p setCps 100 0 2\n"), kScoreArgs, 2,
         "score.txt:5: expramp needs a start and end of the same sign"},
        {"ramp of no length", voices("1 ramp p setCps 100 200 0\n"), kScoreArgs, 2,
         "score.txt:5: ramp length must be above 0 seconds, not '0'"},
        {"ramp step of 0", voices("1 ramp p setCps 100 200 1 0\n"), kScoreArgs, 2,
         "score.txt:5: ramp step must be above 0 seconds"},
        {"ramp to a symbol", voices("1 ramp p setCps 100 high 1\n"), kScoreArgs, 2,
         "score.txt:5: ramp end value must be a finite number, not 'high'"},
        {"ramp of an unknown message", voices("1 ramp p frobnicate 1 2 1\n"), kScoreArgs, 2,
         "score.txt:5: p: zon.pulsaret~: "},
        {"ramp of a message without a number", voices("1 ramp p setWave1 1 2 1\n"), kScoreArgs, 2,
         "score.txt:5: p: zon.pulsaret~: "},
        {"ramp before creation", "0 ramp q setPitch 0 1 1\n1 object q zon.density~\n", kScoreArgs, 2,
         "score.txt:1: no instance named 'q' at this time"},
        {"ramp of too many messages", voices("0 ramp p setCps 1 2 1e6 0.5\n"), kScoreArgs, 2,
         "score.txt:5: the ramp would send 2000001 messages, more than 1000000"},
        {"ramp as a name", "0 object ramp zon.density~\n", kScoreArgs, 2, "score.txt:1: 'ramp' cannot name"},
        {"not UTF-8", "0 buffer b\xff sine 64\n", kScoreArgs, 2, "score.txt:1: not UTF-8"},
        {"missing sound file", "\n0 buffer b file nothing.wav\n", kScoreArgs, 1, "score.txt:2: cannot read sound file"},
        {"missing score", "", {"absent.txt", "-o", "out.wav"}, 1, "cannot read score 'absent.txt'"},
        {"score is a folder", "", {".", "-o", "out.wav"}, 1, "cannot read score '.'"},
        {"output folder missing", voices(""), {"score.txt", "-o", "none/out.wav"}, 1, "cannot write 'none/out.wav'"},
        {"output is a folder", voices(""), {"score.txt", "-o", "."}, 1, "cannot write '.': it is a folder"},
        {"rate not a number", voices(""), withScore({"--rate", "fast"}), 2, "--rate: expected a whole number"},
        {"rate not whole", voices(""), withScore({"-r", "44100.5"}), 2, "-r: expected"},
        {"vector of 0", voices(""), withScore({"-n", "0"}), 2, "-n: expected"},
        {"negative duration", voices(""), withScore({"--duration=-1"}), 2, "--duration: expected"},
        {"duration too long", voices(""), withScore({"-d", "1e9"}), 2, "--duration: a WAV file"},
        {"last event too late", "1e9 buffer b empty\n", kScoreArgs, 2, "score.txt: the last event comes too late"},
        {"seed beyond 32 bits", voices(""), withScore({"--seed", "2147483648"}), 2, "--seed: expected"},
        {"unknown format", voices(""), withScore({"-f", "s8"}), 2, "-f: expected s16, s24, f32 or f64"},
        {"unknown option", voices(""), withScore({"--loud"}), 2, "--loud: unknown option"},
        {"value missing", voices(""), withScore({"--out"}), 2, "--out: missing value"},
        {"two scores", voices(""), withScore({"other.txt"}), 2, "only one score"},
        {"messages of no class", "", {"--messages", "", "-o", "out.wav"}, 2, "--messages: unknown class ''"},
        {"a score without end",
         "",
         {"/dev/zero", "-o", "out.wav"},
         2,
         "score '/dev/zero' is longer than 64 MiB; refusing to read more"},
    };
}

// Runs each row in a Workspace of its own, so files from one row cannot affect the listing of the
// next. The checks are EXPECT rather than ASSERT, so one failing row does not hide the rows after
// it.
TEST(RenderRefusals, EachNamesTheFaultAndLeavesTheOutputAlone) {
    for (const Refusal& row : refusals()) {
        Workspace work;
        // A known content to compare with later: a run that truncated or replaced the output
        // before finding the fault would lose the word "keep".
        work.write("out.wav", "keep");
        if (!row.score.empty()) work.write("score.txt", row.score);
        RunResult run = work.render(row.args);
        EXPECT_EQ(run.status, row.status) << row.name << "\n" << run.err;
        // The full error output is added on failure, because find alone would only report that a
        // position was npos.
        EXPECT_NE(run.err.find(row.message), std::string::npos) << row.name << ": expected '" << row.message << "' in\n"
                                                                << run.err;
        EXPECT_EQ(work.read("out.wav"), "keep") << row.name;
        // The whole vector is compared, so order matters: "out.wav" sorts before "score.txt", and
        // files() has to list them that way. Any additional entry, such as a temporary file left
        // behind, fails the row.
        std::vector<std::string> expected = {"out.wav"};
        if (!row.score.empty()) expected.push_back("score.txt");
        EXPECT_EQ(work.files(), expected) << row.name << ": something was left in the folder";
    }
}

// An 84-byte FLAC file whose header claims some 2^36 frames: refused as unreadable, without
// first setting memory aside for every frame it claims.
TEST(RenderRefusals, ASoundFileClaimingMoreFramesThanItHoldsIsRefused) {
    static const char kFlac[] =
        "\x66\x4c\x61\x43\x00\x00\x00\x22\x10\x00\x10\x00\x00\x00\x3b\x00\x00\x3b\x01\xf4\x03\x74"
        "\x00\x66\x4c\x61\x43\x00\x00\x00\x22\x10\x00\x00\x00\xf4\x94\x31\x10\xff\xff\xff\xff\x00"
        "\x00\x00\x3b\x00\x00\x3b\x01\xf4\x03\x49\x49\x49\x49\x49\x49\x49\x49\x49\x49\x49\x49\x49"
        "\x49\x49\x49\x49\x49\x49\x49\x49\x49\x49\x49\x49\x49\x49\x49\x49\x52\x49\x46\xc4";
    Workspace work;
    // The length is passed explicitly because the data holds zero bytes: built from the pointer
    // alone, the string would end after its first 4 bytes. The 1 taken off is the terminator that
    // the compiler adds to the literal.
    work.write("claims.flac", std::string(kFlac, sizeof kFlac - 1));
    work.write("score.txt", "0 buffer b file claims.flac\n");
    RunResult run = work.render(kScoreArgs);
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_NE(run.err.find("score.txt:1: cannot read sound file"), std::string::npos) << run.err;
    // There was no output file beforehand here, so the refusal must not create one.
    EXPECT_FALSE(work.exists("out.wav"));
}

// A FLAC file of `frames` frames of silence whose header then claims `claimed` frames: libsndfile
// takes the count from the header, as it would from a real file of that length.
std::string flacClaiming(const Workspace& work, const std::string& name, int channels, long long claimed) {
    // Writes 1000 real frames through libsndfile, then patches the count in the finished file. The
    // claim and the content therefore disagree on purpose, while the rest of the header stays as
    // the library wrote it. Returns the full path, or an empty string if the file could not be
    // opened.
    const std::string path = work.path(name);
    SF_INFO info{};
    info.samplerate = 8000;
    info.channels = channels;
    info.format = SF_FORMAT_FLAC | SF_FORMAT_PCM_16;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    // ASSERT cannot be used in a function that returns a value, so the failure is recorded here
    // and the next line leaves before the null handle is used. With a null argument sf_strerror
    // describes the failed open.
    EXPECT_NE(file, nullptr) << sf_strerror(nullptr);
    if (file == nullptr) return "";
    // Samples are interleaved, so 1000 frames need 1000 times `channels` values; sf_writef_short
    // below counts frames, not samples.
    std::vector<short> silence(static_cast<size_t>(1000 * channels), 0);
    sf_writef_short(file, silence.data(), 1000);
    // Closing flushes the data and completes the header, so it must come before the bytes are read
    // back.
    sf_close(file);
    std::string bytes = work.read(name);
    // the 36-bit sample count of the stream information block, which follows "fLaC" and the
    // block's 4-byte header: the low 4 bits of byte 21, then bytes 22-25
    EXPECT_EQ(bytes.compare(0, 4, "fLaC"), 0);
    // The high 4 bits of this byte belong to the bits-per-sample field and must survive, hence the
    // mask 0xF0. For a claim below 2^32, as in the calls here, the low 4 bits simply become 0.
    bytes[21] = static_cast<char>((bytes[21] & 0xF0) | ((claimed >> 32) & 0x0F));
    // Most significant byte first, with shifts of 24, 16, 8 and 0; the cast keeps the low 8 bits
    // of each. A claim of 2^28 + 1 is stored as 10 00 00 01 in hexadecimal.
    for (int i = 0; i < 4; ++i) bytes[static_cast<size_t>(22 + i)] = static_cast<char>(claimed >> (8 * (3 - i)));
    work.write(name, bytes);
    return path;
}

// A sound file of more samples than a buffer holds (a few kB of FLAC can decode to gigabytes)
// is refused from its header, naming the score's line and the limit, over an existing buffer
// or a new one; nothing is written.
TEST(RenderRefusals, ASoundFileLargerThanABufferIsRefusedFromItsHeader) {
    struct Row {
        int channels;
        long long claimed;
        std::string message;
    };
    // The limit is 2^28 samples, counted as frames times channels. The first row is one sample
    // over. The second has only 134217729 frames, well under the limit by themselves, but two
    // channels make 268435458 samples, so it fails only if channels are counted. The rows also
    // cover the singular and plural of "channel".
    const Row rows[] = {
        {1, (1LL << 28) + 1, "268435457 frames x 1 channel is more than a buffer holds (268435456 samples)"},
        {2, (1LL << 27) + 1, "134217729 frames x 2 channels is more than a buffer holds (268435456 samples)"},
    };
    for (const Row& row : rows) {
        Workspace work;
        flacClaiming(work, "big.flac", row.channels, row.claimed);
        work.write("score.txt", "0 buffer b sine 64\n0.5 buffer b file big.flac\n");
        RunResult run = work.render(kScoreArgs);
        EXPECT_EQ(run.status, 1) << run.err;
        EXPECT_NE(run.err.find("score.txt:2: cannot read sound file"), std::string::npos) << run.err;
        EXPECT_NE(run.err.find(row.message), std::string::npos) << run.err;
        // No out.wav may appear. The parentheses around the vector keep the macro from splitting
        // its argument at the comma inside the braces.
        EXPECT_EQ(work.files(), (std::vector<std::string>{"big.flac", "score.txt"}));
    }
    // one sample short of the limit is read
    Workspace work;
    // Claims exactly 2^28 frames, one fewer than the first row above, so the size check lets it
    // through. The run then reports the 1000 frames really present, which shows that decoding was
    // attempted.
    flacClaiming(work, "big.flac", 1, 1LL << 28);
    work.write("score.txt", "0 buffer b file big.flac\n");
    RunResult run = work.render(kScoreArgs);
    EXPECT_NE(run.err.find("read 1000 of 268435456 frames"), std::string::npos) << run.err;
}

// A header libsndfile reads but finds wanting (here a sample rate of 0) is refused in words of
// the file, not of the library.
TEST(RenderRefusals, ASoundFileWithoutASampleRateIsRefused) {
    Workspace work;
    writePcm16(work.path("rate0.wav"), 8000, 1, std::vector<short>(100, 1000));
    std::string bytes = work.read("rate0.wav");
    // The chunk is searched for by its name, so the patch does not rely on a fixed offset in the
    // file.
    const size_t format = bytes.find("fmt ");
    // Has to stop the test: with npos the sums in the loop would wrap round to small offsets and
    // overwrite other parts of the header.
    ASSERT_NE(format, std::string::npos);
    // From the start of the chunk come 4 bytes of name, 4 of size, 2 of format tag and 2 of
    // channel count, so the sample rate is at 12 to 15 and the byte rate at 16 to 19.
    for (size_t i = format + 12; i < format + 20; ++i) bytes[i] = 0;  // sample rate and byte rate
    work.write("rate0.wav", bytes);
    work.write("score.txt", "0 buffer b file rate0.wav\n");
    RunResult run = work.render(kScoreArgs);
    EXPECT_EQ(run.status, 1) << run.err;
    // The whole of standard error is compared, not a part of it, so additional text from the
    // library would fail the test.
    EXPECT_EQ(run.err,
              "zon-render: score.txt:1: cannot read sound file 'rate0.wav': its header gives no sample rate or no "
              "channels\n");
}

// One message to p or d and what it should cause. Status 0 with a non-empty errLine is a message
// that was delivered and complained about while the render still succeeded; status 2 is one
// refused outright.
struct Delivery {
    const char* event;  // sent on line 5
    int status;
    std::string errLine;  // the start of the one line of standard error, or "" for none
};

// Arguments reach a handler converted as Max converts them; what a handler posts names the line
// and time of the message.
TEST(RenderRefusals, ArgumentsAreConvertedOrRefusedAsMaxWould) {
    // Conversion comes before the handler's own range check: 1.9 becomes 1 and passes silently,
    // while 2.5 becomes 2 and 1e3 becomes 1000, which start reports without failing the run. The
    // "1 s" in those lines is the event's time. Quoting decides the type: "12" in quotes is a
    // symbol naming a buffer, so setSample takes it and only a warning follows, but a bare 12 is a
    // number and is refused with status 2.
    const std::vector<Delivery> rows = {
        {"1 p setCps 440", 0, ""},  // integer widened to a float
        {"1 p start 1.9", 0, ""},   // float truncated to 1
        {"1 p start -0.7", 0, ""},  // truncated toward zero, to 0
        {"1 p start +1", 0, ""},    // a signed integer
        {"1 p start 2.5", 0, "score.txt:5: 1 s: p: start message: 0 = off; 1 = on"},
        {"1 p start 1e3", 0, "score.txt:5: 1 s: p: start message: 0 = off; 1 = on"},
        {"1 p interp -1", 0, "score.txt:5: 1 s: p: interp message: 0 = no interp; 1 = two point interp."},
        {"1 d overlap 65", 0, "score.txt:5: 1 s: d: overlap message: from 1 to 64"},
        {"1 d reverse 2", 0, "score.txt:5: 1 s: d: reverse message: 0 = normal; 1 = read backward samples"},
        {"1 p setCps -inf", 0, ""},
        {"1 d setPitch nan", 0, ""},
        {"1 p setbuf 1 w 2.5 x", 0, ""},  // A_GIMME takes atoms as they are
        {"1 p setWave2 w\t# a comment", 0, ""},
        {"1 p setWave2 \"w\"#comment", 0, ""},
        // quoted, a number is a symbol
        {"1 d setSample \"12\"", 0, "score.txt:5: warning: d: buffer '12' is never defined"},
        // blanks, quotes and '#' inside quotes
        {"1 p setbuf \"a \\\"b\\\" #c\" w", 0, "score.txt:5: warning: p: buffer 'a \"b\" #c' is never defined"},
        {"1 d setSample 12", 2, "zon-render: score.txt:5: d: zon.density~: "},
    };
    for (const Delivery& row : rows) {
        Workspace work;
        work.write("score.txt", voices(std::string(row.event) + "\n"));
        // The duration runs just past the event at 1 second, so the message is delivered before
        // the render ends; the low rate keeps that to 8800 frames per row.
        RunResult run = work.render({"score.txt", "-d", "1.1", "-r", "8000"});
        EXPECT_EQ(run.status, row.status) << row.event << "\n" << run.err;
        std::vector<std::string> errors = lines(run.err);
        if (row.errLine.empty()) {
            EXPECT_TRUE(errors.empty()) << row.event << ": " << run.err;
        } else {
            // ASSERT, because errors[0] is read next and would be out of bounds for an empty list.
            // Unlike the EXPECT checks, a failure here ends the test and the remaining rows do not
            // run.
            ASSERT_EQ(errors.size(), 1u) << row.event << ": " << run.err;
            // rfind with position 0 can match only at the very start, so this is a prefix test and
            // the line may continue after errLine.
            EXPECT_EQ(errors[0].rfind(row.errLine, 0), 0u) << row.event << ": " << errors[0];
        }
    }
}

}  // namespace
}  // namespace rendertest
