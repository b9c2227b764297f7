// What zon-render asks of the file system: which file a path names, how to open an input without
// blocking on it, where a chain of symbolic links ends, and where the program itself lies. Files.cpp
// holds the POSIX versions, FilesWindows.cpp the Windows ones. Paths are UTF-8 on every system: on
// Windows they are converted to the system's wide characters for every call.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace zonrender {

// The identity of a file, whatever path reaches it.
struct FileId {
    unsigned long long device = 0;
    unsigned long long inode = 0;
    bool operator==(const FileId& other) const { return device == other.device && inode == other.inode; }
};

// A file a render reads, which it must therefore never write over.
struct InputFile {
    FileId id;
    std::string what;  // "the score", "the sound file read on score.txt:3"
};

enum class FileKind { Missing, Regular, Other };

// What `path` names, links followed; *id is filled when it exists.
FileKind inspect(const std::string& path, FileId* id);
// The same for an open descriptor.
FileKind inspectDescriptor(int fd, FileId* id);

// Opens an existing regular file for reading. A FIFO, device or folder is refused without
// waiting for a writer. Returns the descriptor, or -1 with a reason in *error.
int openRegularFile(const std::string& path, FileId* id, std::string* error);

// The path a chain of symbolic links ends at (which need not exist yet); `path` itself when it
// is no link. Fails with a reason on a loop or an unreadable link.
bool followLinks(const std::string& path, std::string* end, std::string* error);

// Whether `path` starts at a root ("/"; on Windows also "\" or a drive, "C:\").
bool isAbsolutePath(const std::string& path);

// The folder of `path` ("." for a bare name) and its last component.
std::string folderOf(const std::string& path);
std::string baseOf(const std::string& path);

// The folder holding the running program, or "" when it cannot be told.
std::string programFolder();

// Whether `path` names an existing folder.
bool isFolder(const std::string& path);

// Writes all of `size` bytes; false with errno set on failure.
bool writeFully(int fd, const void* data, size_t size);

// Whether the user could write the existing file `path` where it is: write permission, and for
// anyone (root too) at least one write permission bit (a file without any is write-protected, as
// rm treats it); on Windows, not read-only.
bool canWriteInPlace(const std::string& path);

// Gives the open file `fd` the owner and group of the file `path`, as far as the user may (root:
// always); a file replaced by another then keeps its owner.
void takeOwnerOf(int fd, const std::string& path);

// Renames `from` to `to`, replacing a file already there; false with errno set on failure.
bool replaceFile(const std::string& from, const std::string& to);

// The arguments as UTF-8 (on Windows read again from the wide command line, which the narrow
// argv has already lost characters of), without the program's name.
std::vector<std::string> commandLine(int argc, char** argv);

// fopen of a UTF-8 path.
FILE* openFile(const std::string& path, const char* mode);

// Opens an existing file for writing, neither creating nor truncating it; -1 with errno set.
int openForWriting(const std::string& path);

// Creates a new file of `*pattern`, whose last six characters "XXXXXX" are replaced to make a name
// no file has, readable and writable; returns its descriptor, or -1 with errno set.
int createUniqueFile(std::string* pattern);

// Removes the file; false with errno set on failure.
bool removeFile(const char* path);

// The permission bits of the file `path` names; false when it cannot be told.
bool permissionsOf(const std::string& path, unsigned* mode);

// `path` made absolute and plain (no "." or ".."), or `path` itself when that fails.
std::string fullPath(const std::string& path);

// Called first thing in main. On Windows a crash (an unhandled exception, in zon-render or in an
// external it loaded) then ends the program with a message and status 3, never with 0.
void startPlatform();

}  // namespace zonrender
