// Modules as shared objects (dlopen).
#include "platform.h"

#include "maxhost.h"

#include <dlfcn.h>

#include <climits>
#include <cstdlib>

#ifndef MAXHOST_MODULE_FOLDER
#error "MAXHOST_MODULE_FOLDER must name the folder the build puts the modules in"
#endif

namespace maxhost {

const char* moduleSuffix() { return ".so"; }

const char* defaultModuleFolder() { return MAXHOST_MODULE_FOLDER; }

namespace detail {

void* openModule(const std::string& path, std::string* why) {
    dlerror();
    // RTLD_NOW resolves the module's functions here, so a missing one fails the load and not a
    // later call. RTLD_LOCAL keeps its symbols from satisfying modules loaded after it.
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* text = dlerror();
        *why = text ? text : "unknown error";
    }
    return handle;
}

void* moduleSymbol(void* handle, const char* name) { return dlsym(handle, name); }

// Drops one reference: dlopen gives the same handle for a file already open, so loadModule can
// close its extra one without unloading the module.
void closeModule(void* handle) { dlclose(handle); }

std::string canonicalPath(const std::string& path) {
    char resolved[PATH_MAX];
    return realpath(path.c_str(), resolved) ? std::string(resolved) : path;
}

}  // namespace detail
}  // namespace maxhost
