// ZON_MAX_NONBLOCKING marks the objects' perform routines, which run on Max's audio thread. With
// Clang 20 and later the mark is checked (-Wfunction-effects) and, under -fsanitize=realtime,
// enforced at run time: any allocation, lock, system call or I/O reached from a perform routine
// stops the program. Other compilers see nothing.
//
// The Max calls a perform routine makes are the buffer~ resolutions, queries, locks, unlocks and
// dirty marks, which Max provides for the audio thread; they are declared again here with the mark, so that
// the check accepts them (a redeclaration only adds the mark, the calls stay as they are).
#pragma once

#include "ext.h"
#include "ext_buffer.h"

#if defined(__clang__) && defined(__has_cpp_attribute)
#if __has_cpp_attribute(clang::nonblocking)
#define ZON_MAX_NONBLOCKING [[clang::nonblocking]]
#endif
#endif

#ifdef ZON_MAX_NONBLOCKING
extern "C" {
t_buffer_obj* buffer_ref_getobject(t_buffer_ref* x) ZON_MAX_NONBLOCKING;
float* buffer_locksamples(t_buffer_obj* buffer_object) ZON_MAX_NONBLOCKING;
void buffer_unlocksamples(t_buffer_obj* buffer_object) ZON_MAX_NONBLOCKING;
t_atom_long buffer_getframecount(t_buffer_obj* buffer_object) ZON_MAX_NONBLOCKING;
t_atom_long buffer_getchannelcount(t_buffer_obj* buffer_object) ZON_MAX_NONBLOCKING;
t_atom_float buffer_getsamplerate(t_buffer_obj* buffer_object) ZON_MAX_NONBLOCKING;
t_max_err buffer_setdirty(t_buffer_obj* buffer_object) ZON_MAX_NONBLOCKING;
}
#else
#define ZON_MAX_NONBLOCKING
#endif
