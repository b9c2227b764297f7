/* libkern/OSAtomic.h: the system's atomic operations that the Max headers' macros name. */
#ifndef ZON_DARWIN_OSATOMIC_H
#define ZON_DARWIN_OSATOMIC_H

#include <stdbool.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Increment and decrement return the new value, and a compare-and-swap returns whether it stored.
   The Barrier forms also order the memory accesses around them; the plain ones are only atomic. */
int32_t OSAtomicIncrement32(volatile int32_t*);
int32_t OSAtomicIncrement32Barrier(volatile int32_t*);
int32_t OSAtomicDecrement32(volatile int32_t*);
int32_t OSAtomicDecrement32Barrier(volatile int32_t*);
bool OSAtomicCompareAndSwap32Barrier(int32_t, int32_t, volatile int32_t*);
bool OSAtomicCompareAndSwap64Barrier(int64_t, int64_t, volatile int64_t*);

#ifdef __cplusplus
}
#endif

#endif
