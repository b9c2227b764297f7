// ZON_NONBLOCKING marks what runs on the audio thread: the engine's block processing and every
// function it calls. Clang 20 and later check the mark (-Wfunction-effects: no call to a function
// that may allocate, lock or block) and, with -fsanitize=realtime, stop the program at any
// allocation, lock, system call or I/O made inside it. Other compilers see nothing.
#pragma once

#if defined(__clang__) && defined(__has_cpp_attribute)
#if __has_cpp_attribute(clang::nonblocking)
#define ZON_NONBLOCKING [[clang::nonblocking]]
#endif
#endif
#ifndef ZON_NONBLOCKING
#define ZON_NONBLOCKING
#endif
