// The few POSIX calls zon-render's file handling makes directly, in terms of the Windows C
// runtime. Included ahead of every zon-render source on Windows (-include); everything the
// file system is asked beyond these lives in FilesWindows.cpp.
#pragma once

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

// Descriptors are not inherited by programs started with exec, which zon-render never does.
#ifndef O_CLOEXEC
#define O_CLOEXEC 0
#endif

// Read and write at an offset, leaving the file position where it was.
inline ssize_t pread(int fd, void* data, size_t size, long long offset) {
    const long long was = _lseeki64(fd, 0, SEEK_CUR);
    if (was < 0 || _lseeki64(fd, offset, SEEK_SET) < 0) return -1;
    const int n = _read(fd, data, static_cast<unsigned>(size));
    _lseeki64(fd, was, SEEK_SET);
    return n;
}

inline ssize_t pwrite(int fd, const void* data, size_t size, long long offset) {
    const long long was = _lseeki64(fd, 0, SEEK_CUR);
    if (was < 0 || _lseeki64(fd, offset, SEEK_SET) < 0) return -1;
    const int n = _write(fd, data, static_cast<unsigned>(size));
    _lseeki64(fd, was, SEEK_SET);
    return n;
}

// Windows files have no POSIX permission bits to carry over.
inline int fchmod(int, unsigned) { return 0; }

inline char* realpath(const char* path, char* resolved) { return _fullpath(resolved, path, PATH_MAX); }

// Signal handlers: the C runtime resets a handler to the default when it runs, as SA_RESETHAND
// asks. A console window closing arrives as SIGBREAK, where POSIX has SIGHUP.
#ifndef SIGHUP
#define SIGHUP SIGBREAK
#endif
#define SA_RESETHAND 0
struct sigaction {
    void (*sa_handler)(int);
    int sa_flags;
};
inline int sigaction(int signal, const struct sigaction* action, struct sigaction*) {
    return std::signal(signal, action->sa_handler) == SIG_ERR ? -1 : 0;
}
