/* sys/types.h: the integer types the Max headers use. */
#ifndef ZON_DARWIN_SYS_TYPES_H
#define ZON_DARWIN_SYS_TYPES_H

#define __need_size_t
#include <stddef.h>
#include <stdint.h>

/* A long has 64 bits on this target, so ssize_t is as wide as size_t; time.h takes its time_t from
   here. */
typedef long ssize_t;
typedef long time_t;
typedef int64_t off_t;
typedef uint8_t u_int8_t;
typedef uint16_t u_int16_t;
typedef uint32_t u_int32_t;
typedef uint64_t u_int64_t;
typedef unsigned char u_char;
typedef unsigned short u_short;
typedef unsigned int u_int;
typedef unsigned long u_long;

#endif
