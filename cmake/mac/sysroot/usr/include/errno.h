/* errno.h: the C++ library's thread layer names errno and EINTR in code the objects never run. The
   per-thread error variable is not part of this build: reading it fails to compile. */
#ifndef ZON_DARWIN_ERRNO_H
#define ZON_DARWIN_ERRNO_H

#ifdef __cplusplus
extern "C" {
#endif

int* __zon_errno_location(void) __attribute__((__error__("errno: not part of the macOS build")));
#define errno (*__zon_errno_location())
#define EINTR 4

#ifdef __cplusplus
}
#endif

#endif
