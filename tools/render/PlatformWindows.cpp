/*
 * Does the platform work through the Win32 API and the C runtime. startPlatform sets up crash
 * handling and binary streams for the whole process. removeOnInterrupt stores a path pointer that
 * both the console handler and the crash handler read, so either way of ending deletes the pending
 * file.
 */
#include "Platform.h"

#include <windows.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <io.h>
#include <share.h>
#include <sys/stat.h>

namespace zonrender {
namespace {

// Volatile because Windows runs console handlers on a thread of their own.
const char *volatile pendingRemoval = nullptr;

BOOL WINAPI onConsoleEvent(DWORD) {
    const char *path = pendingRemoval;
    if (path != nullptr && path[0] != '\0') DeleteFileA(path);
    return FALSE;  // and let the default handler end the program
}

// An exception nothing handled: say so and end with a failure. Without this a crash under some
// runtimes (Wine among them) can end the process with status 0.
LONG WINAPI onCrash(EXCEPTION_POINTERS *info) {
    const unsigned long code = info && info->ExceptionRecord ? info->ExceptionRecord->ExceptionCode : 0;
    std::fprintf(stderr, "zon-render: crashed (exception 0x%08lx)\n", code);
    std::fflush(stderr);
    const char *path = pendingRemoval;
    if (path != nullptr && path[0] != '\0') DeleteFileA(path);
    // Ends the process at once with status 3, running no exit handlers, which is why stderr is
    // flushed and the file deleted first.
    TerminateProcess(GetCurrentProcess(), 3);
    return EXCEPTION_EXECUTE_HANDLER;
}

}  // namespace

void startPlatform() {
    SetUnhandledExceptionFilter(onCrash);
    // Keeps Windows from showing an error dialog that would hold up an unattended run.
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);
    // In text mode each 0x0A byte written would become 0x0D 0x0A and spoil binary output.
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stdin), _O_BINARY);
}

const char *const kPathSeparators = "/\\";

bool isAbsolutePath(const std::string &path) {
    if (!path.empty() && (path[0] == '/' || path[0] == '\\')) return true;
    // "C:\a" is absolute, but "C:a" is not: it depends on the current folder of drive C.
    return path.size() >= 3 && path[1] == ':' && (path[2] == '/' || path[2] == '\\');
}

std::string absolutePath(const std::string &path) {
    char full[MAX_PATH];
    const DWORD n = GetFullPathNameA(path.c_str(), sizeof full, full, nullptr);
    // When the buffer is too small, n is the size needed, not a length written, so the path is
    // returned unchanged.
    return n == 0 || n >= sizeof full ? path : std::string(full, n);
}

int createUniqueFile(const std::string &pattern, std::string *name) {
    const std::string stem = pattern.substr(0, pattern.size() - 6);
    static const char digits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    unsigned long long state = GetTickCount64() ^ (static_cast<unsigned long long>(GetCurrentProcessId()) << 32);
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string candidate = stem;
        for (int i = 0; i < 6; ++i) {
            // The digit is taken from the upper bits because the low bits of such a generator
            // repeat after short periods.
            state = state * 6364136223846793005ULL + 1442695040888963407ULL;
            candidate += digits[(state >> 33) % 36];
        }
        int fd = -1;
        const errno_t error = _sopen_s(&fd, candidate.c_str(), _O_CREAT | _O_EXCL | _O_RDWR | _O_BINARY,
                                       _SH_DENYNO, _S_IREAD | _S_IWRITE);
        if (error == 0) {
            *name = candidate;
            return fd;
        }
        // Only a name already taken is worth another try; any other error would come back for each
        // candidate.
        if (error != EEXIST) {
            errno = error;
            return -1;
        }
    }
    errno = EEXIST;
    return -1;
}

bool replaceFile(const std::string &from, const std::string &to) {
    if (MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return true;
    // MoveFileExA does not set errno, so its error is reduced to the two codes callers can see.
    errno = GetLastError() == ERROR_ACCESS_DENIED ? EACCES : EIO;
    return false;
}

bool removeFile(const std::string &path) { return _unlink(path.c_str()) == 0; }

int closeFile(int fd) { return _close(fd); }

void removeOnInterrupt(const char *path) {
    pendingRemoval = path;
    SetConsoleCtrlHandler(onConsoleEvent, TRUE);
}

bool stderrIsTerminal() { return _isatty(_fileno(stderr)) != 0; }

}  // namespace zonrender
