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
  if(ZON_PLAIN_LANES)
    target_compile_definitions(${target} PRIVATE ZON_PLAIN_LANES=1)
  endif()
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

include(${CMAKE_CURRENT_LIST_DIR}/mac/mac.cmake)

# Where a Max SDK keeps its headers and Windows import libraries: either the SDK base itself or a
# whole SDK checkout that holds it under source/max-sdk-base.
function(zon_find_sdk_includes sdk)
  foreach(base ${sdk}/c74support ${sdk}/source/max-sdk-base/c74support)
    if(EXISTS ${base}/max-includes/ext.h AND EXISTS ${base}/msp-includes/z_dsp.h)
      set(ZON_SDK_MAX_INCLUDES ${base}/max-includes PARENT_SCOPE)
      set(ZON_SDK_MSP_INCLUDES ${base}/msp-includes PARENT_SCOPE)
      get_filename_component(scripts ${base}/../script ABSOLUTE)
      set(ZON_MAX_SDK_SCRIPTS ${scripts} PARENT_SCOPE)
      return()
    endif()
  endforeach()
  message(FATAL_ERROR "ZON_MAX_SDK=${sdk} holds no c74support/max-includes/ext.h")
endfunction()

# A Windows version resource for a Max object, from the SDK's own template (script/verinfo.rc.in)
# filled in as the SDK fills it: the version, the author and the copyright of the package.
function(zon_version_resource target)
  set(template ${ZON_MAX_SDK_SCRIPTS}/verinfo.rc.in)
  if(NOT EXISTS ${template})
    message(FATAL_ERROR "ZON_MAX_SDK holds no script/verinfo.rc.in, the form of the objects' version resource")
  endif()
  file(READ ${PROJECT_SOURCE_DIR}/package/zon/package-info.json package_info)
  string(JSON AUTHOR GET "${package_info}" author)
  string(JSON COPYRIGHT_STRING GET "${package_info}" package_extra copyright)
  string(REPLACE "." "," PACKAGE_VERSION ${PROJECT_VERSION})
  set(rc ${CMAKE_CURRENT_BINARY_DIR}/${target}-verinfo.rc)
  configure_file(${template} ${rc} @ONLY)
  target_sources(${target} PRIVATE ${rc})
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
  if(ZON_PLANT_BIND_RACE)
    target_compile_definitions(${target} PRIVATE ZON_PLANT_BIND_RACE)
  endif()
  if(ZON_OBJECTS_USE_SDK)
    target_include_directories(${target} SYSTEM PRIVATE ${ZON_SDK_MAX_INCLUDES} ${ZON_SDK_MSP_INCLUDES})
    if(WIN32)
      target_compile_definitions(${target} PRIVATE WIN_VERSION WIN64 _USE_MATH_DEFINES)
      target_link_libraries(${target} PRIVATE ${ZON_SDK_MAX_INCLUDES}/x64/MaxAPI.lib
                            ${ZON_SDK_MSP_INCLUDES}/x64/MaxAudio.lib)
      # The module's own DllMain: without one the linker resolves the C runtime's reference to
      # DllMain from MaxAudio.lib, which lists MaxAudio.dll's entry point among its exports, and
      # the module would import another DLL's entry point as its own.
      target_sources(${target} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/win/dllmain.c)
      zon_version_resource(${target})
      # The Windows build keeps them beside MaxAPI.dll and zon-render.exe, where the host looks.
      set_target_properties(${target} PROPERTIES SUFFIX ".mxe64" LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
      if(MINGW)
        target_link_options(${target} PRIVATE -static-libgcc -static-libstdc++ -static)
      endif()
    elseif(APPLE)
      zon_mac_bundle(${target} ${class_name})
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

# A source compiled for a wider instruction set into a target that picks it at run time, on x86-64
# with GCC or Clang: AVX2, or AVX-512 (F, DQ, VL and BW). Neither flag set turns on fused
# multiply-add. The target sees ZON_HAVE_AVX2 or ZON_HAVE_AVX512 when it is built. On Windows GCC
# keeps the stack 16-byte aligned, so wide vectors it spills there must be moved with unaligned
# moves. Elsewhere (another processor, MSVC, or ZON_PLAIN_LANES) the source is compiled as the
# rest of the target is and never called: the processor check offers only the sets built for.
function(zon_wide_source target set source)
  target_sources(${target} PRIVATE ${source})
  if(MSVC OR ZON_PLAIN_LANES OR NOT CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|amd64)$")
    return()
  endif()
  if(set STREQUAL "AVX2")
    set(options -mavx2)
  elseif(set STREQUAL "AVX512")
    # GCC 12 takes the placeholder operands inside its own AVX-512 intrinsics for uninitialised
    # values
    set(options -mavx512f -mavx512dq -mavx512vl -mavx512bw $<$<CXX_COMPILER_ID:GNU>:-Wno-maybe-uninitialized>
        $<$<CXX_COMPILER_ID:GNU>:-Wno-uninitialized>)
  else()
    message(FATAL_ERROR "zon_wide_source: unknown instruction set ${set}")
  endif()
  if(WIN32)
    list(APPEND options -Wa,-muse-unaligned-vector-move)
  endif()
  set_source_files_properties(${source} PROPERTIES COMPILE_OPTIONS "${options}")
  target_compile_definitions(${target} PRIVATE ZON_HAVE_${set}=1)
endfunction()
