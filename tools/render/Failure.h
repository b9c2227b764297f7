// How zon-render stops: every failure carries the exit status it ends the program with.
#pragma once

#include <stdexcept>
#include <string>

namespace zonrender {

enum ExitStatus { kRendered = 0, kInputOutputFailure = 1, kBadInput = 2 };

struct Failure : std::runtime_error {
    Failure(int status, const std::string& message) : std::runtime_error(message), status(status) {}
    int status;
};

// "FILE:LINE: message", the form of every complaint about a score.
inline std::string at(const std::string& file, int line, const std::string& message) {
    return file + ":" + std::to_string(line) + ": " + message;
}

}  // namespace zonrender
