// Loading externals: a module is a shared object whose one exported entry point, ext_main,
// registers its classes when called once at load time.
#include "state.h"

#include <dlfcn.h>

#include <climits>
#include <cstdlib>

#ifndef MAXHOST_MODULE_FOLDER
#error "MAXHOST_MODULE_FOLDER must name the folder the build puts the modules in"
#endif

namespace maxhost {

using namespace detail;

const char *moduleSuffix() { return ".so"; }

const char *defaultModuleFolder() { return MAXHOST_MODULE_FOLDER; }

std::string modulePath(const std::string &folder, const std::string &className) {
    return folder + "/" + className + moduleSuffix();
}

bool loadModule(const std::string &path, std::string *error) {
    State &s = state();
    Lock lock(s.mutex);
    auto fail = [&](const std::string &text) {
        if (error) *error = text;
        return false;
    };
    char resolved[PATH_MAX];
    const std::string key = realpath(path.c_str(), resolved) ? std::string(resolved) : path;
    if (s.loadedPaths.count(key)) return true;

    dlerror();
    void *handle = dlopen(key.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char *why = dlerror();
        return fail("cannot load " + path + ": " + (why ? why : "unknown error"));
    }
    if (s.loadedHandles.count(handle)) {  // the same file under another name
        dlclose(handle);
        s.loadedPaths.insert(key);
        return true;
    }
    void *entry = dlsym(handle, "ext_main");
    if (!entry) {
        dlclose(handle);
        return fail(path + " does not export ext_main");
    }
    // Kept open for the life of the process: its classes point into it.
    s.loadedHandles.insert(handle);
    s.loadedPaths.insert(key);
    static int moduleToken = 0;
    using ExtMain = void (*)(void *);
    reinterpret_cast<ExtMain>(entry)(&moduleToken);
    return true;
}

bool loadClass(const std::string &folder, const std::string &className, std::string *error) {
    if (classRegistered(className)) return true;
    const std::string path = modulePath(folder, className);
    if (!loadModule(path, error)) return false;
    if (classRegistered(className)) return true;
    if (error) *error = path + " did not register a class named " + className;
    return false;
}

}  // namespace maxhost
