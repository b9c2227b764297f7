// Modules as DLLs (.mxe64, LoadLibrary).
#include "platform.h"

#include "maxhost.h"

#include <windows.h>

namespace maxhost {
namespace detail {
namespace {

std::string systemMessage(DWORD code) {
    char text[512] = {0};
    // Without IGNORE_INSERTS, a message with placeholders such as %1 would call for arguments, and
    // none are passed.
    const DWORD n = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0, text,
                                   sizeof text, nullptr);
    std::string message(text, n);
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r' || message.back() == ' '))
        message.pop_back();
    // With no system text for the code, n is 0 and the number alone becomes the reason.
    return message.empty() ? "error " + std::to_string(code) : message;
}

}  // namespace

// Paths are UTF-8 here, as everywhere in the host; Windows takes them as UTF-16.
static std::wstring wide(const std::string& text) {
    // The first call only measures. The length is passed explicitly, so n counts no terminator,
    // and empty text gives an empty result.
    const int n = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring result(static_cast<size_t>(n), L'\0');
    if (n > 0) MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), &result[0], n);
    return result;
}
static std::string utf8(const wchar_t* text, size_t length) {
    const int n = WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(length), nullptr, 0, nullptr, nullptr);
    std::string result(static_cast<size_t>(n), '\0');
    if (n > 0) WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(length), &result[0], n, nullptr, nullptr);
    return result;
}

void* openModule(const std::string& path, std::string* why) {
    HMODULE module = LoadLibraryW(wide(path).c_str());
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
    wchar_t full[MAX_PATH];
    const DWORD n = GetFullPathNameW(wide(path).c_str(), MAX_PATH, full, nullptr);
    // On success n excludes the terminator; when the buffer is too small it is the size needed,
    // and full holds no usable path.
    if (n == 0 || n >= MAX_PATH) return path;
    // A missing file keeps the path as given, and openModule then reports why it cannot load.
    return GetFileAttributesW(full) == INVALID_FILE_ATTRIBUTES ? path : utf8(full, n);
}

}  // namespace detail

const char* moduleSuffix() { return ".mxe64"; }

// The folder MaxAPI.dll was loaded from: the build puts the modules beside it.
const char* defaultModuleFolder() {
    // Built once, on the first call, and kept so that the returned pointer stays valid.
    static const std::string folder = [] {
        HMODULE self = nullptr;
        wchar_t path[MAX_PATH] = {0};
        // This function's own address picks out the DLL that contains it, where a null handle
        // would name the program's executable. The reference count is left alone, so there is no
        // handle to release.
        GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                           reinterpret_cast<LPCWSTR>(&defaultModuleFolder), &self);
        const DWORD n = GetModuleFileNameW(self, path, MAX_PATH);
        const std::string file = detail::utf8(path, n);
        const size_t slash = file.find_last_of("\\/");
        // For C:\Max\MaxAPI.dll the last separator is at index 6, which gives C:\Max.
        return slash == std::string::npos ? std::string(".") : file.substr(0, slash);
    }();
    return folder.c_str();
}

}  // namespace maxhost
