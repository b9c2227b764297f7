/*
 * Starts the program at ZON_RENDER_BINARY in a child process, with its three standard streams tied
 * to files in a temporary folder, and gathers its exit status and text. A Workspace owns that
 * folder from constructor to destructor, and render() applies the limits set on it beforehand.
 * Sound files take a separate path through libsndfile, which turns them into interleaved doubles
 * to compare.
 */
#include "RenderHarness.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <grp.h>
#include <sstream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace rendertest {

// A NaN sample is passed over, since std::max keeps `most` when the comparison is false; an
// infinite one is returned.
double Sound::peak() const {
    double most = 0.0;
    for (double v : samples) most = std::max(most, std::fabs(v));
    return most;
}

Workspace::Workspace() {
    char name[] = "/tmp/zon-render-test.XXXXXX";
    if (mkdtemp(name) == nullptr) throw std::runtime_error("mkdtemp failed");
    dir_ = name;
}

Workspace::~Workspace() {
    std::string command = "rm -rf '" + dir_ + "'";
    if (std::system(command.c_str()) != 0) std::fprintf(stderr, "could not remove %s\n", dir_.c_str());
}

std::string Workspace::write(const std::string& name, const std::string& text) const {
    std::string where = path(name);
    std::ofstream(where, std::ios::binary) << text;
    return where;
}

// A file that cannot be opened reads as "", just like an empty one; exists() tells them apart.
std::string Workspace::read(const std::string& name) const {
    std::ifstream in(path(name), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

bool Workspace::exists(const std::string& name) const {
    struct stat info {};
    return stat(path(name).c_str(), &info) == 0;
}

std::vector<std::string> Workspace::files() const {
    std::vector<std::string> names;
    DIR* folder = opendir(dir_.c_str());
    while (dirent* entry = readdir(folder)) {
        std::string name = entry->d_name;
        if (name != "." && name != "..") names.push_back(name);
    }
    closedir(folder);
    std::sort(names.begin(), names.end());
    return names;
}

RunResult Workspace::render(const std::vector<std::string>& args, const std::string& input,
                            const std::string& cwd) const {
    std::string inPath = write(".stdin", input);
    std::string outPath = path(".stdout"), errPath = path(".stderr");
    std::vector<std::string> argv = {ZON_RENDER_BINARY};
    argv.insert(argv.end(), args.begin(), args.end());
    pid_t child = fork();
    if (child == 0) {
        // From here to execv a failed step leaves through _exit, which skips the parent's exit
        // handlers and buffered output: 126 for a failed setup, 127 for a failed exec.
        if (chdir((cwd.empty() ? dir_ : cwd).c_str()) != 0) _exit(126);
        alarm(120);  // a run that hangs ends as killed by SIGALRM rather than stalling the suite
        if (fileSizeLimit_ >= 0) {
            signal(SIGXFSZ, SIG_IGN);  // kept across exec: the write fails instead of ending the program
            rlimit limit{static_cast<rlim_t>(fileSizeLimit_), static_cast<rlim_t>(fileSizeLimit_)};
            if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(126);
        }
        // Opened before the change of user below, so the caller's rights apply to these files.
        int in = open(inPath.c_str(), O_RDONLY);
        int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(in, 0);
        dup2(out, 1);
        dup2(err, 2);
        // Must follow the dup2 calls, which would open the descriptor again.
        if (closed_ >= 0) close(closed_);
        // Groups go first: once setuid has given up root, the other two calls would be refused.
        if (user_ >= 0 && (setgroups(0, nullptr) != 0 || setgid(static_cast<gid_t>(user_)) != 0 ||
                           setuid(static_cast<uid_t>(user_)) != 0))
            _exit(126);
        // These pointers lead into argv's strings, so argv must stay unchanged until execv.
        std::vector<char*> raw;
        for (std::string& arg : argv) raw.push_back(arg.data());
        raw.push_back(nullptr);
        execv(raw[0], raw.data());
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    RunResult run;
    // A run ended by SIGALRM (14) gives 142.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    run.out = read(".stdout");
    run.err = read(".stderr");
    // Removed once read, so that files() doesn't list the harness's own files.
    for (const char* name : {".stdin", ".stdout", ".stderr"}) unlink(path(name).c_str());
    return run;
}

Sound readSound(const std::string& path) {
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    Sound sound;
    // Not an ASSERT, which can't be used in a function that returns a value; the caller gets an
    // empty Sound.
    EXPECT_NE(file, nullptr) << "cannot open " << path << ": " << sf_strerror(nullptr);
    if (file == nullptr) return sound;
    sound.rate = info.samplerate;
    sound.channels = info.channels;
    sound.format = info.format;
    sound.frames = info.frames;
    sound.samples.resize(static_cast<size_t>(info.frames * info.channels));
    if (info.frames > 0) {
        EXPECT_EQ(sf_readf_double(file, sound.samples.data(), info.frames), info.frames);
    }
    sf_close(file);
    return sound;
}

void writePcm16(const std::string& path, int rate, int channels, const std::vector<short>& samples) {
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = channels;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    ASSERT_NE(file, nullptr) << sf_strerror(nullptr);
    // libsndfile counts frames here: 4410 interleaved samples on 2 channels are 2205.
    sf_writef_short(file, samples.data(), static_cast<sf_count_t>(samples.size()) / channels);
    sf_close(file);
}

// A final newline adds no empty line, but blank lines within are kept: "a\n\nb\n" gives three.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> result;
    std::stringstream in(text);
    std::string line;
    while (std::getline(in, line)) result.push_back(line);
    return result;
}

}  // namespace rendertest
