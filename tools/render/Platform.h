// What zon-render does differently on POSIX systems and on Windows: paths, the temporary file
// a render is written to, replacing the target with it, interrupts, crashes, the terminal.
#pragma once

#include <string>

namespace zonrender {

// Called first thing in main. On Windows a crash (an unhandled exception) then ends the
// program with a non-zero status and a message, never silently with 0.
void startPlatform();

// The characters that separate folders in a path ("/", or "/" and "\" on Windows).
extern const char *const kPathSeparators;
bool isAbsolutePath(const std::string &path);
// The absolute form of an existing path; the path itself if it cannot be had.
std::string absolutePath(const std::string &path);

// Creates a new, empty file for writing named after `pattern`, which ends in "XXXXXX" (replaced to
// make the name unique), with the permissions a new file gets. Returns its descriptor and puts the
// name in *name; -1 with errno set on failure.
int createUniqueFile(const std::string &pattern, std::string *name);
// Renames `from` to `to`, replacing `to` if it exists. False with errno set on failure.
bool replaceFile(const std::string &from, const std::string &to);
bool removeFile(const std::string &path);
int closeFile(int fd);
// Removes the file named in `path` (a buffer that outlives the call) when the program is
// interrupted while it is set; an empty string removes nothing.
void removeOnInterrupt(const char *path);

bool stderrIsTerminal();

}  // namespace zonrender
