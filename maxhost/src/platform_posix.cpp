// Modules as shared objects (dlopen), and the engines' clock as the modules' own time().
#include "platform.h"
#include "state.h"

#include <dlfcn.h>

#include <climits>
#include <cstdlib>

#ifndef MAXHOST_MODULE_FOLDER
#error "MAXHOST_MODULE_FOLDER must name the folder the build puts the modules in"
#endif

namespace maxhost {

const char *moduleSuffix() { return ".so"; }

const char *defaultModuleFolder() { return MAXHOST_MODULE_FOLDER; }

namespace detail {

void *openModule(const std::string &path, std::string *why) {
    dlerror();
    void *handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char *text = dlerror();
        *why = text ? text : "unknown error";
    }
    return handle;
}

void *moduleSymbol(void *handle, const char *name) { return dlsym(handle, name); }

void closeModule(void *handle) { dlclose(handle); }

std::string canonicalPath(const std::string &path) {
    char resolved[PATH_MAX];
    return realpath(path.c_str(), resolved) ? std::string(resolved) : path;
}

// While a seed is pinned the clock reads as the seed (an engine keeps the low 32 bits, which is
// the seed again); otherwise it is the real clock. time() itself is defined below, so the real
// clock is read without it.
time_t hostClock(time_t *out) {
    State &s = state();
    time_t now;
    if (s.seedPinned.load()) {
        now = static_cast<time_t>(s.pinnedSeed.load());
    } else {
        timespec ts{};
        clock_gettime(CLOCK_REALTIME, &ts);
        now = ts.tv_sec;
    }
    if (out != nullptr) *out = now;
    return now;
}

}  // namespace detail
}  // namespace maxhost

// The engines seed their random source from the C library's wall clock, read with time(). This
// library, which every module links, defines time() itself so that the modules' calls bind here.
extern "C" MAXHOST_API time_t time(time_t *out) noexcept { return maxhost::detail::hostClock(out); }
