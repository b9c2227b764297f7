// What loading a module takes on each system: opening it, finding its entry point, and the
// name under which it counts as loaded. Windows modules are DLLs (.mxe64), the others shared
// objects (.so).
#pragma once

#include <string>

namespace maxhost {
namespace detail {

// The module, or null with the system's reason in *why.
void* openModule(const std::string& path, std::string* why);
void* moduleSymbol(void* handle, const char* name);
void closeModule(void* handle);
// The absolute path of an existing file with links resolved; the path itself otherwise.
std::string canonicalPath(const std::string& path);

}  // namespace detail
}  // namespace maxhost
