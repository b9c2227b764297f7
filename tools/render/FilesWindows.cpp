// The file system as zon-render asks it on Windows: files are told apart by volume and file
// index, there are no symbolic links to follow, and both "/" and "\" separate folders.
#include "Files.h"

#include <windows.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <io.h>

namespace zonrender {
namespace {

FileKind kindOfHandle(HANDLE handle, FileId* id) {
    if (handle == INVALID_HANDLE_VALUE) return FileKind::Missing;
    if (GetFileType(handle) != FILE_TYPE_DISK) return FileKind::Other;  // a console, pipe or device
    BY_HANDLE_FILE_INFORMATION info{};
    if (!GetFileInformationByHandle(handle, &info)) return FileKind::Missing;
    if (id != nullptr) {
        id->device = info.dwVolumeSerialNumber;
        id->inode = static_cast<unsigned long long>(info.nFileIndexHigh) << 32 | info.nFileIndexLow;
    }
    return (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? FileKind::Other : FileKind::Regular;
}

// An unhandled exception (a crash, in zon-render or in an external it loaded): said and ended
// with a failing status. Some runtimes, Wine among them, can otherwise end the process with 0.
LONG WINAPI onCrash(EXCEPTION_POINTERS* info) {
    const unsigned long code = info && info->ExceptionRecord ? info->ExceptionRecord->ExceptionCode : 0;
    std::fprintf(stderr, "zon-render: crashed (exception 0x%08lx)\n", code);
    std::fflush(stderr);
    TerminateProcess(GetCurrentProcess(), 3);
    return EXCEPTION_EXECUTE_HANDLER;
}

}  // namespace

void startPlatform() {
    // A closed standard descriptor would be the next one opened: each gets NUL, opened the other
    // way round so that using it fails instead of vanishing silently.
    for (int fd = 0; fd <= 2; ++fd) {
        if (_get_osfhandle(fd) != -1) continue;
        int null = _open("NUL", fd == 0 ? _O_WRONLY : _O_RDONLY);
        if (null >= 0 && null != fd) {
            _dup2(null, fd);
            _close(null);
        }
    }
    SetUnhandledExceptionFilter(onCrash);
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);
    // Every file and stream in binary: a sound file must not gain a carriage return per 0x0A.
    _fmode = _O_BINARY;
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
}

FileKind inspect(const std::string& path, FileId* id) {
    HANDLE handle = CreateFileA(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return FileKind::Missing;
    FileKind kind = kindOfHandle(handle, id);
    CloseHandle(handle);
    return kind;
}

FileKind inspectDescriptor(int fd, FileId* id) {
    return kindOfHandle(reinterpret_cast<HANDLE>(_get_osfhandle(fd)), id);
}

int openRegularFile(const std::string& path, FileId* id, std::string* error) {
    // Telling the kind first: opening a device or a pipe could wait.
    if (inspect(path, nullptr) == FileKind::Other) {
        *error = "not a regular file";
        return -1;
    }
    int fd = _open(path.c_str(), _O_RDONLY | _O_BINARY);
    if (fd < 0) {
        *error = std::strerror(errno);
        return -1;
    }
    if (inspectDescriptor(fd, id) != FileKind::Regular) {
        _close(fd);
        *error = "not a regular file";
        return -1;
    }
    return fd;
}

bool followLinks(const std::string& path, std::string* end, std::string*) {
    *end = path;  // links on Windows are resolved by the system when a file is opened
    return true;
}

bool isAbsolutePath(const std::string& path) {
    if (!path.empty() && (path[0] == '/' || path[0] == '\\')) return true;
    return path.size() >= 3 && path[1] == ':' && (path[2] == '/' || path[2] == '\\');
}

std::string folderOf(const std::string& path) {
    size_t slash = path.find_last_of("/\\");
    if (slash == std::string::npos) return ".";
    return slash == 0 ? path.substr(0, 1) : path.substr(0, slash);
}

std::string baseOf(const std::string& path) {
    size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string programFolder() {
    char self[MAX_PATH];
    DWORD n = GetModuleFileNameA(nullptr, self, sizeof self);
    if (n == 0 || n >= sizeof self) return "";
    return folderOf(std::string(self, n));
}

bool isFolder(const std::string& path) {
    DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

std::string temporaryFolder() {
    char folder[MAX_PATH + 1];
    DWORD n = GetTempPathA(sizeof folder, folder);
    if (n == 0 || n > MAX_PATH) return ".";
    std::string path(folder, n);
    if (path.size() > 3 && (path.back() == '\\' || path.back() == '/')) path.pop_back();
    return path;
}

bool writeFully(int fd, const void* data, size_t size) {
    const char* bytes = static_cast<const char*>(data);
    while (size > 0) {
        const unsigned chunk = size > (1u << 30) ? (1u << 30) : static_cast<unsigned>(size);
        int n = _write(fd, bytes, chunk);
        if (n <= 0) return false;
        bytes += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

bool canWriteInPlace(const std::string& path) {
    DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) == 0;
}

void takeOwnerOf(int, const std::string&) {}  // a file written over keeps its own security

bool replaceFile(const std::string& from, const std::string& to) {
    if (MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return true;
    errno = GetLastError() == ERROR_ACCESS_DENIED ? EACCES : EIO;
    return false;
}

}  // namespace zonrender
