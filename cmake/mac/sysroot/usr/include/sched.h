/* sched.h */
#ifndef ZON_DARWIN_SCHED_H
#define ZON_DARWIN_SCHED_H

#ifdef __cplusplus
extern "C" {
#endif

/* Returns 0 on success; it only offers the processor to other threads. */
int sched_yield(void);

#ifdef __cplusplus
}
#endif

#endif
