/* TargetConditionals.h: what the target is, from the compiler's own definitions. The Max headers
   read TARGET_RT_LITTLE_ENDIAN and take the target for big-endian without it. */
#ifndef ZON_DARWIN_TARGETCONDITIONALS_H
#define ZON_DARWIN_TARGETCONDITIONALS_H

#if !defined(__APPLE__) || !defined(__MACH__) || !defined(__LP64__)
#error "these headers are for 64-bit macOS"
#endif

#if defined(__LITTLE_ENDIAN__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
#define TARGET_RT_LITTLE_ENDIAN 1
#define TARGET_RT_BIG_ENDIAN 0
#else
#error "a big-endian target"
#endif

#define TARGET_RT_64_BIT 1
#define TARGET_RT_MAC_MACHO 1
#define TARGET_OS_MAC 1
#define TARGET_OS_OSX 1
#define TARGET_OS_IPHONE 0
#define TARGET_OS_WIN32 0
#define TARGET_OS_UNIX 0

#if defined(__x86_64__)
#define TARGET_CPU_X86_64 1
#define TARGET_CPU_ARM64 0
#elif defined(__arm64__)
#define TARGET_CPU_X86_64 0
#define TARGET_CPU_ARM64 1
#else
#error "a processor other than x86_64 or arm64"
#endif

#endif
