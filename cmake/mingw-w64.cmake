# Cross-compiling for 64-bit Windows with Debian's mingw-w64 (posix thread model). The runtime
# libraries are linked statically, so that what is built needs no DLL beyond Windows' own and
# Max's.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(ZON_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${ZON_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ZON_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${ZON_MINGW_PREFIX}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${ZON_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static-libgcc -static-libstdc++ -static")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static-libgcc -static-libstdc++ -static")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-static-libgcc -static-libstdc++ -static")
