// Loading externals: a module is a shared object whose one exported entry point, ext_main,
// registers its classes when called once at load time.
#include "platform.h"
#include "state.h"

namespace maxhost {

using namespace detail;

std::string modulePath(const std::string& folder, const std::string& className) {
    return folder + "/" + className + moduleSuffix();
}

bool loadModule(const std::string& path, std::string* error) {
    State& s = state();
    Lock lock(s.mutex);
    auto fail = [&](const std::string& text) {
        if (error) *error = text;
        return false;
    };
    const std::string key = canonicalPath(path);
    if (s.loadedPaths.count(key)) return true;

    std::string why;
    void* handle = openModule(key, &why);
    if (!handle) return fail("cannot load " + path + ": " + why);
    if (s.loadedHandles.count(handle)) {  // the same file under another name
        closeModule(handle);
        s.loadedPaths.insert(key);
        return true;
    }
    void* entry = moduleSymbol(handle, "ext_main");
    if (!entry) {
        closeModule(handle);
        return fail(path + " does not export ext_main");
    }
    // Kept open for the life of the process: its classes point into it.
    s.loadedHandles.insert(handle);
    s.loadedPaths.insert(key);
    static int moduleToken = 0;
    using ExtMain = void (*)(void*);
    reinterpret_cast<ExtMain>(reinterpret_cast<void (*)()>(entry))(&moduleToken);
    return true;
}

bool loadClass(const std::string& folder, const std::string& className, std::string* error) {
    if (classRegistered(className)) return true;
    const std::string path = modulePath(folder, className);
    if (!loadModule(path, error)) return false;
    if (classRegistered(className)) return true;
    if (error) *error = path + " did not register a class named " + className;
    return false;
}

}  // namespace maxhost
