/* sys/sysctl.h: reading a system value by name. */
#ifndef ZON_DARWIN_SYS_SYSCTL_H
#define ZON_DARWIN_SYS_SYSCTL_H

#define __need_size_t
#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

int sysctlbyname(const char*, void*, size_t*, void*, size_t);

#ifdef __cplusplus
}
#endif

#endif
