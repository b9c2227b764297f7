// Modules as DLLs (.mxe64, LoadLibrary).
#include "platform.h"

#include "maxhost.h"

#include <windows.h>

namespace maxhost {
namespace detail {
namespace {

std::string systemMessage(DWORD code) {
    char text[512] = {0};
    const DWORD n = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0, text,
                                   sizeof text, nullptr);
    std::string message(text, n);
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r' || message.back() == ' '))
        message.pop_back();
    return message.empty() ? "error " + std::to_string(code) : message;
}

}  // namespace

void* openModule(const std::string& path, std::string* why) {
    HMODULE module = LoadLibraryA(path.c_str());
    if (module == nullptr) {
        *why = systemMessage(GetLastError());
        return nullptr;
    }
    return reinterpret_cast<void*>(module);
}

void* moduleSymbol(void* handle, const char* name) {
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(handle), name));
}

void closeModule(void* handle) { FreeLibrary(static_cast<HMODULE>(handle)); }

std::string canonicalPath(const std::string& path) {
    char full[MAX_PATH];
    const DWORD n = GetFullPathNameA(path.c_str(), sizeof full, full, nullptr);
    if (n == 0 || n >= sizeof full) return path;
    return GetFileAttributesA(full) == INVALID_FILE_ATTRIBUTES ? path : std::string(full, n);
}

}  // namespace detail

const char* moduleSuffix() { return ".mxe64"; }

// The folder MaxAPI.dll was loaded from: the build puts the modules beside it.
const char* defaultModuleFolder() {
    static const std::string folder = [] {
        HMODULE self = nullptr;
        char path[MAX_PATH] = {0};
        GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                           reinterpret_cast<LPCSTR>(&defaultModuleFolder), &self);
        const DWORD n = GetModuleFileNameA(self, path, sizeof path);
        std::string file(path, n);
        const size_t slash = file.find_last_of("\\/");
        return slash == std::string::npos ? std::string(".") : file.substr(0, slash);
    }();
    return folder.c_str();
}

}  // namespace maxhost
