# Shared build rules: every target of the project goes through zon_defaults.

# Reproducible floating point: no fused multiply-add, no fast-math.
set(ZON_FP_FLAGS -ffp-contract=off -fno-fast-math)

function(zon_defaults target)
  if(MSVC)
    # a user's Windows build against the Max SDK: precise floating point, no contraction
    target_compile_options(${target} PRIVATE /W4 /fp:precise)
    return()
  endif()
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror ${ZON_FP_FLAGS})
  if(ZON_FUZZ)
    # Clang: coverage for libFuzzer, with Address and UndefinedBehavior sanitizers
    # (not Clang's function check: Max calls every handler through a pointer whose first
    # parameter is void *, where the handler's is the object's own type)
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined,fuzzer-no-link -fno-sanitize=function
                                             -fno-sanitize-recover=all -fno-omit-frame-pointer -g)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  endif()
  if(ZON_RTSAN)
    # Clang 20 or later: the audio-thread marks are checked when compiling and enforced when running.
    target_compile_options(${target} PRIVATE -fsanitize=realtime -Wfunction-effects -fno-omit-frame-pointer)
    target_link_options(${target} PRIVATE -fsanitize=realtime)
  endif()
  if(ZON_TSAN)
    target_compile_options(${target} PRIVATE -fsanitize=thread -fno-omit-frame-pointer)
    target_link_options(${target} PRIVATE -fsanitize=thread)
  endif()
  if(ZON_SANITIZE)
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-sanitize-recover=all
                                             -fno-omit-frame-pointer)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  endif()
endfunction()

# A Max object as a loadable module named after its class, exporting ext_main only.
function(zon_max_object target class_name)
  add_library(${target} MODULE ${ARGN})
  zon_defaults(${target})
  # Max keeps every handler as a generic `method` pointer and calls it with its real signature.
  if(NOT MSVC)
    target_compile_options(${target} PRIVATE -Wno-cast-function-type)
  endif()
  set_target_properties(${target} PROPERTIES PREFIX "" OUTPUT_NAME "${class_name}"
                        CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  if(ZON_MAX_SDK)
    # Best effort for a user's SDK checkout: its headers, and on Windows its import libraries.
    set(c74 ${ZON_MAX_SDK}/source/max-sdk-base/c74support)
    target_include_directories(${target} PRIVATE ${c74}/max-includes ${c74}/msp-includes)
    find_library(ZON_MAXAPI_LIB NAMES MaxAPI PATHS ${c74}/max-includes/x64 ${c74}/max-includes NO_DEFAULT_PATH)
    find_library(ZON_MAXAUDIO_LIB NAMES MaxAudio PATHS ${c74}/msp-includes/x64 ${c74}/msp-includes NO_DEFAULT_PATH)
    if(ZON_MAXAPI_LIB AND ZON_MAXAUDIO_LIB)
      target_link_libraries(${target} PRIVATE ${ZON_MAXAPI_LIB} ${ZON_MAXAUDIO_LIB})
    endif()
    if(WIN32)
      set_target_properties(${target} PROPERTIES SUFFIX ".mxe64")
    elseif(APPLE)
      set_target_properties(${target} PROPERTIES BUNDLE ON BUNDLE_EXTENSION mxo)
      target_link_options(${target} PRIVATE -undefined dynamic_lookup)
    endif()
  else()
    set_target_properties(${target} PROPERTIES SUFFIX ".so"
                          LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/modules)
    target_link_libraries(${target} PRIVATE maxhost)
    target_link_options(${target} PRIVATE -Wl,--version-script=${PROJECT_SOURCE_DIR}/cmake/ext_main.map)
    # Every symbol resolved at link time, except in Clang's sanitizer builds: their runtimes live
    # in the executable alone, and a module finds them there when it is loaded.
    if(NOT ZON_RTSAN AND NOT ZON_FUZZ)
      target_link_options(${target} PRIVATE -Wl,--no-undefined)
    endif()
  endif()
endfunction()
