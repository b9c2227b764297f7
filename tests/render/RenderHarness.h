// Runs zon-render as a user would, in a temporary folder, and reads back what it wrote.
#pragma once

#include <string>
#include <vector>

namespace rendertest {

struct RunResult {
    int status = -1;  // exit status, or 128 + signal (SIGALRM after two minutes)
    std::string out;
    std::string err;
};

struct Sound {
    int rate = 0;
    int channels = 0;
    int format = 0;  // libsndfile's format code
    long long frames = 0;
    std::vector<double> samples;  // interleaved
    double at(long long frame, int channel) const { return samples[static_cast<size_t>(frame * channels + channel)]; }
    double peak() const;
};

class Workspace {
public:
    Workspace();
    ~Workspace();
    Workspace(const Workspace&) = delete;
    Workspace& operator=(const Workspace&) = delete;

    const std::string& dir() const { return dir_; }
    std::string path(const std::string& name) const { return dir_ + "/" + name; }
    std::string write(const std::string& name, const std::string& text) const;
    std::string read(const std::string& name) const;
    bool exists(const std::string& name) const;
    std::vector<std::string> files() const;  // names in the folder, sorted
    // Runs zon-render with args in `cwd` (the workspace by default), feeding it `input`.
    RunResult render(const std::vector<std::string>& args, const std::string& input = "",
                     const std::string& cwd = "") const;
    // Renders from now on may write files of at most `bytes` (-1: no limit); a write beyond that
    // fails (EFBIG), as one on a full disk does.
    void limitFileSize(long long bytes) { fileSizeLimit_ = bytes; }
    // Renders from now on start with descriptor `fd` (0, 1 or 2) closed, or all open with -1.
    void closeDescriptor(int fd) { closed_ = fd; }
    // Renders from now on run as user and group `id` (which needs root), or as the caller with -1.
    void runAs(long id) { user_ = id; }

private:
    std::string dir_;
    long long fileSizeLimit_ = -1;
    int closed_ = -1;
    long user_ = -1;
};

// Reads a sound file as doubles (libsndfile's normalisation); fails the test if it cannot.
Sound readSound(const std::string& path);
// Writes a mono 16-bit WAV file of the given samples (as 16-bit integers).
void writePcm16(const std::string& path, int rate, int channels, const std::vector<short>& samples);

// The lines of a text, without their newlines.
std::vector<std::string> lines(const std::string& text);

}  // namespace rendertest
