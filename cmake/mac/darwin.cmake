# Cross-builds the Max objects for macOS on Linux with Debian's LLVM: one processor per build folder
# (ZON_MAC_ARCH: x86_64 or arm64), against our own minimal Darwin headers (sysroot/usr/include), the
# C++ library's headers with a configuration of our own (libcxx/), and .tbd stubs of the two system
# libraries the objects link (sysroot/usr/lib). cmake/mac/make_bundles.py joins the two builds
# into universal bundles.
set(CMAKE_SYSTEM_NAME Darwin)
set(CMAKE_SYSTEM_VERSION 20.0)
if(NOT ZON_MAC_ARCH MATCHES "^(x86_64|arm64)$")
  message(FATAL_ERROR "set ZON_MAC_ARCH to x86_64 or arm64")
endif()
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES ZON_MAC_ARCH)
set(CMAKE_SYSTEM_PROCESSOR ${ZON_MAC_ARCH})
set(CMAKE_OSX_ARCHITECTURES ${ZON_MAC_ARCH})
# libc++ 22's headers need macOS 11 for what they declare available.
set(CMAKE_OSX_DEPLOYMENT_TARGET 11.0)
set(CMAKE_OSX_SYSROOT ${CMAKE_CURRENT_LIST_DIR}/sysroot)

set(llvm /usr/lib/llvm-22)
set(CMAKE_C_COMPILER ${llvm}/bin/clang)
set(CMAKE_CXX_COMPILER ${llvm}/bin/clang++)
set(CMAKE_C_COMPILER_TARGET ${ZON_MAC_ARCH}-apple-macos11.0)
set(CMAKE_CXX_COMPILER_TARGET ${ZON_MAC_ARCH}-apple-macos11.0)
set(CMAKE_AR ${llvm}/bin/llvm-ar)
set(CMAKE_RANLIB ${llvm}/bin/llvm-ranlib)
set(CMAKE_INSTALL_NAME_TOOL ${llvm}/bin/llvm-install-name-tool)

# Only our headers: none of the build machine's C library. The C++ library's configuration comes
# first, then its headers, the compiler's own, and last our C headers.
execute_process(COMMAND ${CMAKE_C_COMPILER} -print-resource-dir OUTPUT_VARIABLE resource OUTPUT_STRIP_TRAILING_WHITESPACE)
set(includes "-nostdlibinc -isystem ${resource}/include -idirafter ${CMAKE_CURRENT_LIST_DIR}/sysroot/usr/include")
set(CMAKE_C_FLAGS_INIT "${includes}")
set(CMAKE_CXX_FLAGS_INIT "-nostdinc++ -isystem ${CMAKE_CURRENT_LIST_DIR}/libcxx -isystem ${llvm}/include/c++/v1 \
${includes} -D_LIBCPP_REMOVE_TRANSITIVE_INCLUDES")
# ld64.lld, against the stubs in the sysroot. The x86_64 slice is signed on request (arm64 always is).
set(link "-fuse-ld=lld --ld-path=${llvm}/bin/ld64.lld -Wl,-adhoc_codesign")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "${link}")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "${link}")
set(CMAKE_EXE_LINKER_FLAGS_INIT "${link}")

set(CMAKE_FIND_ROOT_PATH ${CMAKE_OSX_SYSROOT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
