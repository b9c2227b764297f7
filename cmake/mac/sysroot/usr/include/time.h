/* time.h: what the C++ library's clocks name. The objects read no clock of their own through it. */
#ifndef ZON_DARWIN_TIME_H
#define ZON_DARWIN_TIME_H

#include <sys/types.h>

#ifdef __cplusplus
extern "C" {
#endif

struct timespec {
    time_t tv_sec;
    long tv_nsec;
};

time_t time(time_t*);
int nanosleep(const struct timespec*, struct timespec*)
    __attribute__((__error__("nanosleep: not part of the macOS build")));

#ifdef __cplusplus
}
#endif

#endif
