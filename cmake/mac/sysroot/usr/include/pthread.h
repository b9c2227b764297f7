/* pthread.h: what the C++ library's thread layer names. The objects create no thread, lock no
   mutex and wait on nothing, and the system's layouts of these types are not part of this build:
   the types are placeholders, their initializers are undeclared names, and any call to a function
   here that remains in the generated code fails to compile. */
#ifndef ZON_DARWIN_PTHREAD_H
#define ZON_DARWIN_PTHREAD_H

#include <sched.h>
#include <time.h>

#ifdef __cplusplus
extern "C" {
#endif

#define ZON_NO_PTHREADS __attribute__((__error__("pthreads: not part of the macOS build")))

typedef struct _opaque_pthread_t* pthread_t;
typedef unsigned long pthread_key_t;
typedef struct {
    char __zon_layout_unknown;
} pthread_attr_t;
typedef struct {
    char __zon_layout_unknown;
} pthread_mutex_t;
typedef struct {
    char __zon_layout_unknown;
} pthread_mutexattr_t;
typedef struct {
    char __zon_layout_unknown;
} pthread_cond_t;
typedef struct {
    char __zon_layout_unknown;
} pthread_condattr_t;
typedef struct {
    char __zon_layout_unknown;
} pthread_once_t;

#define PTHREAD_MUTEX_INITIALIZER __zon_pthread_mutex_layout_unknown
#define PTHREAD_COND_INITIALIZER __zon_pthread_cond_layout_unknown
#define PTHREAD_ONCE_INIT __zon_pthread_once_layout_unknown
/* Named in code that is never generated (the call taking it fails to compile): no real type. */
#define PTHREAD_MUTEX_RECURSIVE (-1)

int pthread_mutexattr_init(pthread_mutexattr_t*) ZON_NO_PTHREADS;
int pthread_mutexattr_settype(pthread_mutexattr_t*, int) ZON_NO_PTHREADS;
int pthread_mutexattr_destroy(pthread_mutexattr_t*) ZON_NO_PTHREADS;
int pthread_mutex_init(pthread_mutex_t*, const pthread_mutexattr_t*) ZON_NO_PTHREADS;
int pthread_mutex_destroy(pthread_mutex_t*) ZON_NO_PTHREADS;
int pthread_mutex_lock(pthread_mutex_t*) ZON_NO_PTHREADS;
int pthread_mutex_trylock(pthread_mutex_t*) ZON_NO_PTHREADS;
int pthread_mutex_unlock(pthread_mutex_t*) ZON_NO_PTHREADS;
int pthread_cond_signal(pthread_cond_t*) ZON_NO_PTHREADS;
int pthread_cond_broadcast(pthread_cond_t*) ZON_NO_PTHREADS;
int pthread_cond_wait(pthread_cond_t*, pthread_mutex_t*) ZON_NO_PTHREADS;
int pthread_cond_timedwait(pthread_cond_t*, pthread_mutex_t*, const struct timespec*) ZON_NO_PTHREADS;
int pthread_cond_destroy(pthread_cond_t*) ZON_NO_PTHREADS;
int pthread_once(pthread_once_t*, void (*)(void)) ZON_NO_PTHREADS;
int pthread_create(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*) ZON_NO_PTHREADS;
int pthread_join(pthread_t, void**) ZON_NO_PTHREADS;
int pthread_detach(pthread_t) ZON_NO_PTHREADS;
pthread_t pthread_self(void) ZON_NO_PTHREADS;
int pthread_equal(pthread_t, pthread_t) ZON_NO_PTHREADS;
int pthread_key_create(pthread_key_t*, void (*)(void*)) ZON_NO_PTHREADS;
void* pthread_getspecific(pthread_key_t) ZON_NO_PTHREADS;
int pthread_setspecific(pthread_key_t, const void*) ZON_NO_PTHREADS;

#undef ZON_NO_PTHREADS

#ifdef __cplusplus
}
#endif

#endif
