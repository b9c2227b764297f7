// Where zon-render writes its sound, and what it will not write over.
#include "RenderHarness.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace rendertest {
namespace {

const char* kScore =
    "0 buffer s sine 256\n0 buffer w hann 256\n0 object p zon.pulsaret~ s w s\n"
    "0 p setDensity 50\n0 p start 1\n";

std::string withSoundFile(const std::string& path) { return std::string(kScore) + "0 buffer t file " + path + "\n"; }

mode_t modeOf(const std::string& path) {
    struct stat info {};
    EXPECT_EQ(lstat(path.c_str(), &info), 0) << path;
    return info.st_mode;
}

// Each row is refused before anything is rendered, and every file is left as it was.
TEST(OutputSafety, InputsAndForeignFilesAreNeverWrittenOver) {
    struct Row {
        const char* name;
        std::vector<std::string> args;
        std::string message;
    };
    const std::vector<Row> rows = {
        {"the score", {"score", "-o", "score"}, "--out 'score': that is the score"},
        {"the score by another path", {"score", "-o", "./sub/../score"}, "that is the score"},
        {"the score through a link", {"score", "-o", "score-link"}, "that is the score"},
        {"the score through a hard link", {"score", "-o", "score-hard"}, "that is the score"},
        {"a sound file the score reads",
         {"reads.txt", "-o", "take#2.wav"},
         "--out 'take#2.wav': that is the sound file read on reads.txt:6"},
        {"a text file, demo", {"-o", "notes.txt"}, "--out 'notes.txt': zon-render writes no '.txt' files"},
        {"a text file named as a WAV file", {"-o", "notes.wav"}, "--out 'notes.wav': exists and is not a WAV file"},
        {"a text file named as a FLAC file", {"-o", "notes.flac"}, "--out 'notes.flac': exists and is not a FLAC file"},
    };
    for (const Row& row : rows) {
        Workspace work;
        ASSERT_EQ(mkdir(work.path("sub").c_str(), 0755), 0);
        work.write("score", kScore);
        work.write("reads.txt", withSoundFile("\"take#2.wav\""));
        writePcm16(work.path("take#2.wav"), 8000, 1, std::vector<short>(100, 1000));
        for (const char* name : {"notes.txt", "notes.wav", "notes.flac"}) work.write(name, "my notes");
        ASSERT_EQ(symlink("score", work.path("score-link").c_str()), 0);
        ASSERT_EQ(link(work.path("score").c_str(), work.path("score-hard").c_str()), 0);
        std::string take = work.read("take#2.wav");
        RunResult run = work.render(row.args);
        EXPECT_EQ(run.status, 2) << row.name << "\n" << run.err;
        EXPECT_NE(run.err.find(row.message), std::string::npos) << row.name << ": " << run.err;
        EXPECT_EQ(work.read("score"), kScore) << row.name;
        EXPECT_EQ(work.read("take#2.wav"), take) << row.name;
        for (const char* name : {"notes.txt", "notes.wav", "notes.flac"})
            EXPECT_EQ(work.read(name), "my notes") << row.name;
        EXPECT_TRUE(S_ISLNK(modeOf(work.path("score-link")))) << row.name;
        EXPECT_EQ(work.files(), (std::vector<std::string>{"notes.flac", "notes.txt", "notes.wav", "reads.txt", "score",
                                                          "score-hard", "score-link", "sub", "take#2.wav"}))
            << row.name;
    }
}

// A link is followed: the sound lands in the file it points at (created if need be), the link
// stays a link, and the temporary file lived beside the target, leaving nothing behind.
TEST(OutputSafety, LinksAreFollowedAndKeptAsLinks) {
    Workspace work;
    ASSERT_EQ(mkdir(work.path("sub").c_str(), 0755), 0);
    work.write("score.txt", kScore);
    ASSERT_EQ(symlink("sub/take.wav", work.path("dangling.wav").c_str()), 0);
    ASSERT_EQ(symlink("dangling.wav", work.path("chain.wav").c_str()), 0);
    ASSERT_EQ(work.render({"score.txt", "-d", "0.2", "-s", "1", "-o", "chain.wav"}).status, 0);
    EXPECT_TRUE(S_ISLNK(modeOf(work.path("chain.wav"))));
    EXPECT_TRUE(S_ISLNK(modeOf(work.path("dangling.wav"))));
    EXPECT_TRUE(S_ISREG(modeOf(work.path("sub/take.wav"))));
    EXPECT_GT(readSound(work.path("chain.wav")).peak(), 0.01);
    std::string first = work.read("sub/take.wav");
    // Rendering again replaces the target's contents, keeping its permissions.
    ASSERT_EQ(chmod(work.path("sub/take.wav").c_str(), 0600), 0);
    ASSERT_EQ(work.render({"score.txt", "-d", "0.3", "-s", "1", "-o", "chain.wav"}).status, 0);
    EXPECT_EQ(modeOf(work.path("sub/take.wav")) & 0777, 0600u);
    EXPECT_GT(work.read("sub/take.wav").size(), first.size());
    EXPECT_EQ(work.files(), (std::vector<std::string>{"chain.wav", "dangling.wav", "score.txt", "sub"}));
}

// A file without any write permission is write-protected, for root too (as rm treats it): it
// is refused rather than renamed over, and left as it was.
TEST(OutputSafety, AWriteProtectedFileIsNotReplaced) {
    Workspace work;
    work.write("score.txt", kScore);
    ASSERT_EQ(work.render({"score.txt", "-d", "0.1", "-o", "take.wav"}).status, 0);
    const std::string take = work.read("take.wav");
    ASSERT_EQ(chmod(work.path("take.wav").c_str(), 0444), 0);
    RunResult run = work.render({"score.txt", "-d", "0.2", "-o", "take.wav"});
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_EQ(run.err, "zon-render: --out 'take.wav': exists and is write-protected; refusing to replace it\n");
    EXPECT_TRUE(work.read("take.wav") == take);
    EXPECT_EQ(modeOf(work.path("take.wav")) & 0777, 0444u);
    EXPECT_EQ(work.files(), (std::vector<std::string>{"score.txt", "take.wav"}));
}

uid_t ownerOf(const std::string& path) {
    struct stat info {};
    EXPECT_EQ(stat(path.c_str(), &info), 0) << path;
    return info.st_uid;
}

// In a folder anyone may write to, a user replaces only files they could write in place and
// read to check: another user's file is left alone, whatever the folder allows. A file replaced
// by root keeps its owner.
TEST(OutputSafety, AnotherUsersFileIsNotReplaced) {
    if (getuid() != 0) GTEST_SKIP() << "needs root, to render as another user (nobody, 65534)";
    const long kNobody = 65534;
    Workspace work;
    ASSERT_EQ(chmod(work.dir().c_str(), 0777), 0);
    work.write("score.txt", kScore);
    ASSERT_EQ(work.render({"score.txt", "-d", "0.1", "-o", "first.wav"}).status, 0);
    const std::string wav = work.read("first.wav");
    // a build inside a folder that only its owner may enter (one made by mktemp -d) cannot be run
    // by another user at all (the exec fails: 127)
    work.runAs(kNobody);
    const RunResult probe = work.render({"--help"});
    work.runAs(-1);
    if (probe.status == 127) GTEST_SKIP() << "nobody (65534) cannot run zon-render where it is built: " << probe.err;
    struct Row {
        const char* name;
        long owner;
        mode_t mode;
        std::string contents;
        long renderAs;
        int status;
        std::string message;
    };
    const Row rows[] = {
        {"root's notes, unreadable to nobody", 0, 0600, "my notes", kNobody, 1,
         "exists and cannot be read to check that it is a WAV file; refusing to replace it"},
        {"root's WAV, readable but not writable to nobody", 0, 0644, wav, kNobody, 1,
         "exists and is write-protected; refusing to replace it"},
        {"nobody's own WAV", kNobody, 0644, wav, kNobody, 0, ""},
        {"nobody's WAV, replaced by root", kNobody, 0600, wav, -1, 0, ""},
    };
    for (const Row& row : rows) {
        const std::string target = work.write("target.wav", row.contents);
        ASSERT_EQ(chown(target.c_str(), static_cast<uid_t>(row.owner), static_cast<gid_t>(row.owner)), 0);
        ASSERT_EQ(chmod(target.c_str(), row.mode), 0);
        work.runAs(row.renderAs);
        RunResult run = work.render({"score.txt", "-d", "0.2", "-o", "target.wav"});
        work.runAs(-1);
        EXPECT_EQ(run.status, row.status) << row.name << ": " << run.err;
        EXPECT_NE(run.err.find(row.message), std::string::npos) << row.name << ": " << run.err;
        if (row.status == 0)
            EXPECT_GT(work.read("target.wav").size(), wav.size()) << row.name;
        else
            EXPECT_TRUE(work.read("target.wav") == row.contents) << row.name;
        EXPECT_EQ(ownerOf(target), static_cast<uid_t>(row.owner)) << row.name;
        EXPECT_EQ(modeOf(target) & 0777, row.mode) << row.name;
        EXPECT_EQ(work.files(), (std::vector<std::string>{"first.wav", "score.txt", "target.wav"})) << row.name;
        unlink(target.c_str());
    }
}

// Any valid name is written, up to the longest a file system takes (255 bytes): the temporary
// file beside it, whose name is longer, must still fit.
TEST(OutputSafety, TheLongestFileNamesAreWritten) {
    Workspace work;
    work.write("score.txt", kScore);
    for (size_t length : {247u, 248u, 254u, 255u}) {
        const std::string name = std::string(length - 4, 'n') + ".wav";
        RunResult run = work.render({"score.txt", "-d", "0.1", "-o", name});
        EXPECT_EQ(run.status, 0) << length << ": " << run.err;
        EXPECT_EQ(work.files(), (std::vector<std::string>{name, "score.txt"})) << length;
        unlink(work.path(name).c_str());
    }
}

// What a render to a FIFO named `name` in the workspace sends into it, read as it is written.
std::string renderToFifo(const Workspace& work, std::vector<std::string> args, const std::string& name,
                         RunResult* run) {
    unlink(work.path(name).c_str());
    EXPECT_EQ(mkfifo(work.path(name).c_str(), 0644), 0);
    std::string received;
    std::atomic<bool> done{false};
    std::thread reader([&] {
        int fd = open(work.path(name).c_str(), O_RDONLY);
        char chunk[4096];
        ssize_t n = 0;
        while ((n = read(fd, chunk, sizeof chunk)) > 0) received.append(chunk, static_cast<size_t>(n));
        close(fd);
        done = true;
    });
    args.insert(args.end(), {"-o", name});
    *run = work.render(args);
    // A render that never opened the FIFO leaves the reader waiting for a writer: be one.
    while (!done) {
        int fd = open(work.path(name).c_str(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0) close(fd);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    reader.join();
    return received;
}

// Standard output and a FIFO receive the same bytes a file would, sent as the render goes (no
// whole file is put anywhere first), and stay what they were; the lines zon-render prints on
// standard output move to standard error.
TEST(OutputSafety, StandardOutputAndFifosAreWrittenToNotReplaced) {
    Workspace work;
    work.write("score.txt", std::string(kScore) + "0.1 p info\n");
    RunResult toFile = work.render({"score.txt", "-d", "0.5", "-s", "4", "-o", "file.wav"});
    ASSERT_EQ(toFile.status, 0) << toFile.err;
    std::string expected = work.read("file.wav");

    RunResult toStdout = work.render({"score.txt", "-d", "0.5", "-s", "4", "-o", "-", "--summary"});
    ASSERT_EQ(toStdout.status, 0) << toStdout.err;
    EXPECT_TRUE(toStdout.out == expected) << "standard output holds " << toStdout.out.size() << " bytes";
    std::vector<std::string> err = lines(toStdout.err);
    ASSERT_EQ(err.size(), 4u) << toStdout.err;
    EXPECT_EQ(err[0].rfind("0.100136 p info ", 0), 0u) << err[0];
    EXPECT_EQ(err[1], "wrote standard output");
    EXPECT_EQ(err[3], "p: 0 grains not started");

    RunResult toFifo;
    std::string received = renderToFifo(work, {"score.txt", "-d", "0.5", "-s", "4"}, "pipe", &toFifo);
    ASSERT_EQ(toFifo.status, 0) << toFifo.err;
    EXPECT_TRUE(received == expected) << "the FIFO received " << received.size() << " bytes";
    EXPECT_TRUE(S_ISFIFO(modeOf(work.path("pipe"))));
}

// Every format a stream can hold reaches a FIFO as the same bytes it gives a file, its header
// sizes included, for lengths that fill no whole block of any write; a format whose header is
// only known from the whole sound is refused before anything is rendered.
TEST(OutputSafety, EveryFormatStreamsAsItsFileOrIsRefused) {
    Workspace work;
    work.write("score.txt", kScore);
    struct Row {
        const char* extension;
        const char* format;  // "" for the container's first choice
        const char* duration;
    };
    const Row rows[] = {
        {"wav", "", "0.5"},    {"wav", "s16", "0.3"}, {"wav", "s24", "0.5"},  {"wav", "f64", "0.01"},
        {"aiff", "", "0.5"},   {"aiff", "s24", "1"},  {"caf", "", "0.5"},     {"caf", "s16", "0.3"},
        {"w64", "f64", "0.5"}, {"rf64", "s24", "1"},  {"rf64", "s16", "0.5"}, {"au", "", "0.5"},
        {"au", "s16", "0.3"},  {"wav", "", "0"},
    };
    for (const Row& row : rows) {
        std::vector<std::string> args = {"score.txt", "-s", "3", "-r", "44100", "-d", row.duration};
        if (row.format[0] != '\0') args.insert(args.end(), {"-f", row.format});
        std::string name = std::string(row.extension) + " " + row.format + " " + row.duration + " s";
        std::vector<std::string> toFile = args;
        toFile.insert(toFile.end(), {"-o", std::string("file.") + row.extension});
        RunResult filed = work.render(toFile);
        ASSERT_EQ(filed.status, 0) << name << ": " << filed.err;
        RunResult streamed;
        std::string received = renderToFifo(work, args, std::string("pipe.") + row.extension, &streamed);
        EXPECT_EQ(streamed.status, 0) << name << ": " << streamed.err;
        EXPECT_TRUE(received == work.read(std::string("file.") + row.extension))
            << name << ": the FIFO received " << received.size() << " bytes";
    }

    struct Refused {
        const char* extension;
        const char* format;
        const char* why;
    };
    const Refused refused[] = {
        {"flac", "", "a FLAC file's header holds a checksum of all its samples"},
        {"rf64", "", "an RF64 file of floats holds the peak levels"},
        {"rf64", "f64", "an RF64 file of floats holds the peak levels"},
    };
    for (const Refused& row : refused) {
        std::vector<std::string> args = {"score.txt", "-d", "0.5"};
        if (row.format[0] != '\0') args.insert(args.end(), {"-f", row.format});
        RunResult run;
        std::string received = renderToFifo(work, args, std::string("pipe.") + row.extension, &run);
        EXPECT_EQ(run.status, 2) << row.extension << ": " << run.err;
        EXPECT_NE(run.err.find(row.why), std::string::npos) << row.extension << ": " << run.err;
        EXPECT_NE(run.err.find("a pipe or device cannot take"), std::string::npos) << run.err;
        EXPECT_EQ(received, "") << row.extension;
    }

    // An Ogg stream is written in order as it is: its pages carry a serial number drawn anew each
    // time, so it is compared by what it holds.
    RunResult ogg;
    std::string received = renderToFifo(work, {"score.txt", "-d", "0.5"}, "pipe.ogg", &ogg);
    if (ogg.status == 2 && ogg.err.find("writes no '.ogg'") != std::string::npos) return;  // a build without Vorbis
    ASSERT_EQ(ogg.status, 0) << ogg.err;
    work.write("streamed.ogg", received);
    EXPECT_EQ(readSound(work.path("streamed.ogg")).frames, 22080);
}

// A seeded render gives the same bytes each time, in every float format too: no header keeps the
// time of day (an RF64 file of floats gets a PEAK chunk, with a timestamp, whether asked or not).
TEST(OutputSafety, ASeededRenderGivesTheSameBytesAtAnotherTime) {
    Workspace work;
    work.write("score.txt", kScore);
    const std::pair<const char*, const char*> outputs[] = {{"wav", "f32"},  {"wav", "f64"},  {"rf64", "f32"},
                                                           {"rf64", "f64"}, {"aiff", "f32"}, {"caf", "f64"},
                                                           {"w64", "f32"}};
    const auto renderAll = [&](const std::string& tag) {
        for (const auto& [extension, format] : outputs) {
            RunResult run =
                work.render({"score.txt", "-s", "5", "-d", "0.2", "-f", format, "-o", tag + format + "." + extension});
            ASSERT_EQ(run.status, 0) << extension << " " << format << ": " << run.err;
        }
    };
    renderAll("first");
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));  // a timestamp counts whole seconds
    renderAll("second");
    for (const auto& [extension, format] : outputs) {
        EXPECT_TRUE(work.read(std::string("first") + format + "." + extension) ==
                    work.read(std::string("second") + format + "." + extension))
            << extension << " " << format;
    }
}

// A write that fails (here: beyond the largest file allowed, as on a full disk) ends the render
// with the system's reason, whether it fails while rendering or on the last frames, written when
// the render is done; a file target is left as it was and no temporary file stays behind.
// Standard output, streamed as the render goes, keeps what it received before the failure: the
// start of the file, never more.
TEST(OutputSafety, AFailedWriteIsReportedAndChangesNothing) {
    Workspace work;
    work.write("score.txt", kScore);
    // 10007 frames: no whole number of any block of frames that might be gathered for one write
    const std::vector<std::string> render = {"score.txt", "-s", "2", "-r", "1000", "-n", "1", "-d", "10.007"};
    std::vector<std::string> args = render;
    args.insert(args.end(), {"-o", "whole.wav"});
    ASSERT_EQ(work.render(args).status, 0);
    ASSERT_EQ(readSound(work.path("whole.wav")).frames, 10007);
    const std::string whole = work.read("whole.wav");
    struct Row {
        const char* name;
        const char* out;
        long long limit;
        std::string message;
    };
    const Row rows[] = {
        {"a file, failing while rendering", "old.wav", 4096, "cannot write 'old.wav': "},
        {"a file, failing on the last frames", "old.wav", static_cast<long long>(whole.size()) - 20,
         "cannot write 'old.wav': "},
        {"standard output, failing while rendering", "-", 4096, "cannot write standard output: "},
        {"standard output, failing on the last frames", "-", static_cast<long long>(whole.size()) - 20,
         "cannot write standard output: "},
    };
    for (const Row& row : rows) {
        work.write("old.wav", whole);
        work.limitFileSize(row.limit);
        args = render;
        args.insert(args.end(), {"-o", row.out});
        RunResult run = work.render(args);
        work.limitFileSize(-1);
        EXPECT_EQ(run.status, 1) << row.name;
        EXPECT_EQ(run.err.rfind("zon-render: " + row.message, 0), 0u) << row.name << ": " << run.err;
        EXPECT_NE(run.err.find(std::strerror(EFBIG)), std::string::npos) << row.name << ": " << run.err;
        EXPECT_EQ(lines(run.err).size(), 1u) << row.name << ": " << run.err;
        if (std::string(row.out) == "-")
            EXPECT_TRUE(run.out.size() < whole.size() && whole.compare(0, run.out.size(), run.out) == 0)
                << row.name << ": standard output holds " << run.out.size() << " bytes";
        else
            EXPECT_EQ(run.out, "") << row.name;
        EXPECT_TRUE(work.read("old.wav") == whole) << row.name;
        EXPECT_EQ(work.files(), (std::vector<std::string>{"old.wav", "score.txt", "whole.wav"})) << row.name;
    }
}

// A standard descriptor left closed is never taken by the sound: what would be printed on it
// stays out of the file, and a line or sound that cannot reach standard output fails the render.
TEST(OutputSafety, ClosedStandardDescriptorsNeitherCorruptNorSwallowTheSound) {
    Workspace work;
    // an "info" line on standard output and a refusal posted to standard error
    work.write("score.txt", std::string(kScore) + "0.1 p info\n0.2 p start 2.5\n");
    const std::vector<std::string> render = {"score.txt", "-d", "0.5", "-s", "4", "-o"};
    std::vector<std::string> args = render;
    args.push_back("open.wav");
    ASSERT_EQ(work.render(args).status, 0);
    const std::string expected = work.read("open.wav");
    struct Row {
        const char* name;
        int closed;
        const char* out;
        int status;
        std::string message;
    };
    const Row rows[] = {
        {"standard error closed", 2, "take.wav", 0, ""},
        {"standard output closed, info lines", 1, "take.wav", 1, "zon-render: cannot write standard output: "},
        {"standard output closed, the sound", 1, "-", 1, "zon-render: cannot write standard output: "},
    };
    for (const Row& row : rows) {
        work.write("take.wav", "");  // empty: may be replaced
        work.closeDescriptor(row.closed);
        args = render;
        args.push_back(row.out);
        RunResult run = work.render(args);
        work.closeDescriptor(-1);
        EXPECT_EQ(run.status, row.status) << row.name << ": " << run.err;
        if (row.status == 0) {
            EXPECT_TRUE(work.read("take.wav") == expected) << row.name;
        } else {
            EXPECT_NE(run.err.find(row.message), std::string::npos) << row.name << ": " << run.err;
            EXPECT_EQ(work.read("take.wav"), "") << row.name;
        }
        EXPECT_EQ(work.files(), (std::vector<std::string>{"open.wav", "score.txt", "take.wav"})) << row.name;
    }
}

TEST(OutputSafety, ASoundFileThatIsNoRegularFileIsRefusedWithoutWaiting) {
    Workspace work;
    ASSERT_EQ(mkfifo(work.path("take.wav").c_str(), 0644), 0);
    work.write("score.txt", withSoundFile("take.wav"));
    work.write("folder.txt", withSoundFile("."));
    for (const char* score : {"score.txt", "folder.txt"}) {
        RunResult run = work.render({score, "-o", "out.wav"});
        EXPECT_EQ(run.status, 1) << score << ": " << run.err;
        EXPECT_NE(run.err.find(std::string(score) + ":6: cannot read sound file"), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("not a regular file"), std::string::npos) << run.err;
        EXPECT_FALSE(work.exists("out.wav"));
    }
}

}  // namespace
}  // namespace rendertest
