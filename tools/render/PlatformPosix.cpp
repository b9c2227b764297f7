/*
 * Wraps POSIX calls that report failure through errno. The shared state is pendingRemoval:
 * removeOnInterrupt stores the caller's pointer there and installs removePending, which reads the
 * path only when a signal arrives.
 */
#include "Platform.h"

#include <climits>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

namespace zonrender {
namespace {

const char *pendingRemoval = nullptr;

extern "C" void removePending(int signal) {
    if (pendingRemoval != nullptr && pendingRemoval[0] != '\0') unlink(pendingRemoval);
    std::raise(signal);  // the handler was reset, so this ends the program as the signal would
}

}  // namespace

void startPlatform() {}

const char *const kPathSeparators = "/";

bool isAbsolutePath(const std::string &path) { return !path.empty() && path[0] == '/'; }

std::string absolutePath(const std::string &path) {
    char where[PATH_MAX];
    return realpath(path.c_str(), where) ? std::string(where) : path;
}

int createUniqueFile(const std::string &pattern, std::string *name) {
    // mkstemp overwrites the X's in place, so it gets a writable, terminated copy.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    int fd = mkstemp(buffer.data());
    if (fd < 0) return -1;
    *name = buffer.data();
    // The mask can only be read by setting it, so it is zero for a moment and then put back. A
    // mask of 022 gives the file mode 0644.
    mode_t mask = umask(0);  // mkstemp makes the file private; give it what a new file gets
    umask(mask);
    fchmod(fd, 0666 & ~mask);
    return fd;
}

bool replaceFile(const std::string &from, const std::string &to) { return std::rename(from.c_str(), to.c_str()) == 0; }

bool removeFile(const std::string &path) { return unlink(path.c_str()) == 0; }

int closeFile(int fd) { return close(fd); }

void removeOnInterrupt(const char *path) {
    pendingRemoval = path;
    struct sigaction action {};
    action.sa_handler = removePending;
    // The signal stays blocked until the handler returns; only then does the raised one take its
    // default action.
    action.sa_flags = SA_RESETHAND;
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) sigaction(signal, &action, nullptr);
}

bool stderrIsTerminal() { return isatty(STDERR_FILENO) == 1; }

}  // namespace zonrender
