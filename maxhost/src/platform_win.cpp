// Modules as DLLs (.mxe64, LoadLibrary). The engines read the wall clock with the C runtime's
// _time64, imported from msvcrt.dll: a module's import of it is pointed at the host's clock when
// the module is loaded, so that a pinned seed reaches engines as it does on other systems.
#include "platform.h"
#include "state.h"

#include <windows.h>

#include <cstring>

namespace maxhost {
namespace detail {
namespace {

__time64_t __cdecl moduleClock(__time64_t *out) {
    time_t now;
    hostClock(&now);
    if (out != nullptr) *out = now;
    return now;
}

// Points the module's imports of msvcrt.dll's _time64 at moduleClock.
void redirectClock(HMODULE module) {
    auto *base = reinterpret_cast<BYTE *>(module);
    const auto *dos = reinterpret_cast<const IMAGE_DOS_HEADER *>(base);
    const auto *nt = reinterpret_cast<const IMAGE_NT_HEADERS *>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY &imports = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    if (imports.VirtualAddress == 0) return;
    for (auto *dll = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR *>(base + imports.VirtualAddress);
         dll->Name != 0; ++dll) {
        if (_stricmp(reinterpret_cast<const char *>(base + dll->Name), "msvcrt.dll") != 0) continue;
        const DWORD namesAt = dll->OriginalFirstThunk != 0 ? dll->OriginalFirstThunk : dll->FirstThunk;
        const auto *names = reinterpret_cast<const IMAGE_THUNK_DATA *>(base + namesAt);
        auto *slots = reinterpret_cast<IMAGE_THUNK_DATA *>(base + dll->FirstThunk);
        for (; names->u1.AddressOfData != 0; ++names, ++slots) {
            if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal)) continue;
            const auto *byName = reinterpret_cast<const IMAGE_IMPORT_BY_NAME *>(base + names->u1.AddressOfData);
            if (std::strcmp(reinterpret_cast<const char *>(byName->Name), "_time64") != 0) continue;
            DWORD was = 0;
            if (!VirtualProtect(&slots->u1.Function, sizeof slots->u1.Function, PAGE_READWRITE, &was)) continue;
            slots->u1.Function = reinterpret_cast<ULONG_PTR>(&moduleClock);
            VirtualProtect(&slots->u1.Function, sizeof slots->u1.Function, was, &was);
        }
    }
}

std::string systemMessage(DWORD code) {
    char text[512] = {0};
    const DWORD n = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0,
                                   text, sizeof text, nullptr);
    std::string message(text, n);
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r' || message.back() == ' '))
        message.pop_back();
    return message.empty() ? "error " + std::to_string(code) : message;
}

}  // namespace

void *openModule(const std::string &path, std::string *why) {
    HMODULE module = LoadLibraryA(path.c_str());
    if (module == nullptr) {
        *why = systemMessage(GetLastError());
        return nullptr;
    }
    redirectClock(module);
    return reinterpret_cast<void *>(module);
}

void *moduleSymbol(void *handle, const char *name) {
    return reinterpret_cast<void *>(GetProcAddress(static_cast<HMODULE>(handle), name));
}

void closeModule(void *handle) { FreeLibrary(static_cast<HMODULE>(handle)); }

std::string canonicalPath(const std::string &path) {
    char full[MAX_PATH];
    const DWORD n = GetFullPathNameA(path.c_str(), sizeof full, full, nullptr);
    if (n == 0 || n >= sizeof full) return path;
    return GetFileAttributesA(full) == INVALID_FILE_ATTRIBUTES ? path : std::string(full, n);
}

// While a seed is pinned the clock reads as the seed (an engine keeps the low 32 bits, which is
// the seed again); otherwise it is the real clock.
time_t hostClock(time_t *out) {
    State &s = state();
    const time_t now = s.seedPinned.load() ? static_cast<time_t>(s.pinnedSeed.load()) : _time64(nullptr);
    if (out != nullptr) *out = now;
    return now;
}

}  // namespace detail

const char *moduleSuffix() { return ".mxe64"; }

// The folder MaxAPI.dll was loaded from: the build puts the modules beside it.
const char *defaultModuleFolder() {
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
