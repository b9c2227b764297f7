/*
 * Wraps the POSIX calls through which paths and descriptors are examined, opened, written, renamed
 * and removed. Kind and identity come from one helper fed by stat or fstat, so a path and an open
 * descriptor can be compared by device and inode. No variables are shared between the functions;
 * what they have in common is the process's descriptor table, whose entries 0 to 2 must be filled
 * by the start-up step before other files are opened.
 */
#include "Files.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zonrender {
namespace {

// The identity is filled for a folder or device too, not just for a regular file; a null id skips
// it.
FileKind kindOf(const struct stat& info, FileId* id) {
    if (id != nullptr) {
        id->device = static_cast<unsigned long long>(info.st_dev);
        id->inode = static_cast<unsigned long long>(info.st_ino);
    }
    return S_ISREG(info.st_mode) ? FileKind::Regular : FileKind::Other;
}

}  // namespace

FileKind inspect(const std::string& path, FileId* id) {
    struct stat info {};
    // Every stat failure counts as Missing, so a dangling link or a folder that may not be
    // searched looks the same as no file.
    if (stat(path.c_str(), &info) != 0) return FileKind::Missing;
    return kindOf(info, id);
}

FileKind inspectDescriptor(int fd, FileId* id) {
    struct stat info {};
    if (fstat(fd, &info) != 0) return FileKind::Missing;
    return kindOf(info, id);
}

int openRegularFile(const std::string& path, FileId* id, std::string* error) {
    // Without O_NONBLOCK, opening a FIFO waits for a writer that may never come.
    int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        *error = std::strerror(errno);
        return -1;
    }
    // The check is made on the descriptor, so kind and identity belong to the file really opened
    // even if the path is renamed meanwhile.
    if (inspectDescriptor(fd, id) != FileKind::Regular) {
        close(fd);
        *error = "not a regular file";
        return -1;
    }
    // O_NONBLOCK was needed only for the open; clearing it gives the caller an ordinary blocking
    // descriptor.
    int flags = fcntl(fd, F_GETFL);
    if (flags >= 0) fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    return fd;
}

bool followLinks(const std::string& path, std::string* end, std::string* error) {
    std::string current = path;
    // The limit of 40 links is what ends a loop such as a -> b -> a, reported as ELOOP.
    for (int hops = 0; hops < 40; ++hops) {
        struct stat info {};
        // A name that cannot be examined also ends the chain successfully, which lets a link point
        // at an output not yet created.
        if (lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
            *end = current;
            return true;
        }
        char target[PATH_MAX];
        // readlink adds no terminator, so one byte is kept back for it.
        ssize_t n = readlink(current.c_str(), target, sizeof target - 1);
        if (n < 0) {
            *error = std::strerror(errno);
            return false;
        }
        target[n] = '\0';
        std::string next = target;
        // A relative target counts from the link's own folder: /a/b -> c gives /a/c. For /b -> c
        // the root folder is emptied first, giving /c rather than //c.
        if (next.empty() || next[0] != '/') {
            std::string folder = folderOf(current);
            next = (folder == "/" ? "" : folder) + "/" + next;
        }
        current = next;
    }
    *error = std::strerror(ELOOP);
    return false;
}

bool isAbsolutePath(const std::string& path) { return !path.empty() && path[0] == '/'; }

std::string folderOf(const std::string& path) {
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    // A slash at position 0 is the root itself, so "/a" gives "/" where cutting before the slash
    // would give an empty string.
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string baseOf(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string programFolder() {
    char self[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0) return "";
    self[n] = '\0';
    return folderOf(self);
}

bool isFolder(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool writeFully(int fd, const void* data, size_t size) {
    const char* bytes = static_cast<const char*>(data);
    while (size > 0) {
        // write may take only part of the data, so the loop advances by what was accepted; a call
        // interrupted by a signal before writing anything is simply repeated.
        ssize_t n = write(fd, bytes, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

bool canWriteInPlace(const std::string& path) {
    struct stat info {};
    // The mode bits are tested first because the access check below lets root write even a file of
    // mode 0444.
    if (stat(path.c_str(), &info) != 0 || (info.st_mode & 0222) == 0) return false;
    return faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0;
}

void takeOwnerOf(int fd, const std::string& path) {
    struct stat info {};
    if (stat(path.c_str(), &info) == 0 && fchown(fd, info.st_uid, info.st_gid) != 0) {
        // not allowed for this user: the file becomes theirs, as any file they write
    }
}

std::vector<std::string> commandLine(int argc, char** argv) { return std::vector<std::string>(argv + 1, argv + argc); }

FILE* openFile(const std::string& path, const char* mode) { return std::fopen(path.c_str(), mode); }

int openForWriting(const std::string& path) { return open(path.c_str(), O_WRONLY | O_CLOEXEC); }

int createUniqueFile(std::string* pattern) {
    // mkstemp overwrites its argument, so it works on a terminated copy, and the caller's pattern
    // changes only on success.
    std::vector<char> name(pattern->begin(), pattern->end());
    name.push_back('\0');
    int fd = mkstemp(name.data());
    if (fd >= 0) *pattern = name.data();
    return fd;
}

bool removeFile(const char* path) { return unlink(path) == 0; }  // safe in a signal handler

bool permissionsOf(const std::string& path, unsigned* mode) {
    struct stat info {};
    if (stat(path.c_str(), &info) != 0) return false;
    *mode = static_cast<unsigned>(info.st_mode & 07777);
    return true;
}

std::string fullPath(const std::string& path) {
    char full[PATH_MAX];
    // realpath also resolves links and needs the file to exist; a path not yet created comes back
    // unchanged.
    return realpath(path.c_str(), full) != nullptr ? std::string(full) : path;
}

bool replaceFile(const std::string& from, const std::string& to) { return std::rename(from.c_str(), to.c_str()) == 0; }

void startPlatform() {
    // A descriptor of 0-2 left closed by the caller would be the next one opened (the output file,
    // say), and what is printed would land in the sound. Each closed one gets /dev/null, opened the
    // other way round so that using it fails instead of vanishing silently: standard input for
    // writing, standard output and error for reading.
    for (int fd = 0; fd <= 2; ++fd) {
        // Going upwards matters: open returns the lowest free number, so with the lower ones
        // already filled it normally lands on fd itself and no dup2 is needed.
        if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        int null = open("/dev/null", fd == 0 ? O_WRONLY : O_RDONLY);
        if (null < 0) _exit(1);  // no /dev/null: nothing can be opened safely, and nothing said
        if (null != fd) {
            dup2(null, fd);
            close(null);
        }
    }
}

}  // namespace zonrender
