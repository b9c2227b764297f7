// The file system as zon-render asks it on Windows: files are told apart by volume and file
// index, there are no symbolic links to follow, and both "/" and "\" separate folders. Paths come
// and go as UTF-8 and meet the system only as wide characters: the narrow ("ANSI") calls would
// lose every character outside the code page.
#include "Files.h"

#include <windows.h>

#include <shellapi.h>

#include <cerrno>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

namespace zonrender {
namespace {

std::wstring widen(const std::string& text) {
    if (text.empty()) return std::wstring();
    int n = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), &wide[0], n);
    return wide;
}

std::string narrow(const wchar_t* text, size_t length) {
    if (length == 0) return std::string();
    int n = WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(length), nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(length), &utf8[0], n, nullptr, nullptr);
    return utf8;
}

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
    HANDLE handle = CreateFileW(widen(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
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
    int fd = _wopen(widen(path).c_str(), _O_RDONLY | _O_BINARY);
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
    wchar_t self[32768];
    DWORD n = GetModuleFileNameW(nullptr, self, sizeof self / sizeof self[0]);
    if (n == 0 || n >= sizeof self / sizeof self[0]) return "";
    return folderOf(narrow(self, n));
}

bool isFolder(const std::string& path) {
    DWORD attributes = GetFileAttributesW(widen(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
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
    DWORD attributes = GetFileAttributesW(widen(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) == 0;
}

void takeOwnerOf(int, const std::string&) {}  // a file written over keeps its own security

bool replaceFile(const std::string& from, const std::string& to) {
    if (MoveFileExW(widen(from).c_str(), widen(to).c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return true;
    errno = GetLastError() == ERROR_ACCESS_DENIED ? EACCES : EIO;
    return false;
}

std::vector<std::string> commandLine(int, char**) {
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> args;
    for (int i = 1; wide != nullptr && i < count; ++i) args.push_back(narrow(wide[i], std::wcslen(wide[i])));
    if (wide != nullptr) LocalFree(wide);
    return args;
}

FILE* openFile(const std::string& path, const char* mode) { return _wfopen(widen(path).c_str(), widen(mode).c_str()); }

int openForWriting(const std::string& path) { return _wopen(widen(path).c_str(), _O_WRONLY | _O_BINARY); }

int createUniqueFile(std::string* pattern) {
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    static unsigned long long state = GetTickCount64() ^ (static_cast<unsigned long long>(GetCurrentProcessId()) << 32);
    if (pattern->size() < 6) {
        errno = EINVAL;
        return -1;
    }
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = *pattern;
        for (size_t i = name.size() - 6; i < name.size(); ++i) {
            state = state * 6364136223846793005ULL + 1442695040888963407ULL;
            name[i] = kLetters[(state >> 33) % 36];
        }
        int fd = _wopen(widen(name).c_str(), _O_RDWR | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
        if (fd >= 0) {
            *pattern = name;
            return fd;
        }
        if (errno != EEXIST) return -1;
    }
    return -1;
}

bool removeFile(const char* path) { return _wunlink(widen(path).c_str()) == 0; }

bool permissionsOf(const std::string& path, unsigned* mode) {
    struct _stat64 info {};
    if (_wstat64(widen(path).c_str(), &info) != 0) return false;
    *mode = static_cast<unsigned>(info.st_mode & 0777);
    return true;
}

std::string fullPath(const std::string& path) {
    wchar_t* full = _wfullpath(nullptr, widen(path).c_str(), 0);
    if (full == nullptr) return path;
    std::string result = narrow(full, std::wcslen(full));
    std::free(full);
    return result;
}

}  // namespace zonrender
