# Shared build rules: every target of the project goes through zon_defaults.

# Reproducible floating point: no fused multiply-add, no fast-math.
set(ZON_FP_FLAGS -ffp-contract=off -fno-fast-math)

function(zon_defaults target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror ${ZON_FP_FLAGS})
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
  target_compile_options(${target} PRIVATE -Wno-cast-function-type)
  set_target_properties(${target} PROPERTIES PREFIX "" OUTPUT_NAME "${class_name}"
                        CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  if(ZON_MAX_SDK)
    target_include_directories(${target} PRIVATE ${ZON_MAX_SDK}/source/max-sdk-base/c74support/max-includes
                                                 ${ZON_MAX_SDK}/source/max-sdk-base/c74support/msp-includes)
  else()
    set_target_properties(${target} PROPERTIES SUFFIX ".so"
                          LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/modules)
    target_link_libraries(${target} PRIVATE maxhost)
    target_link_options(${target} PRIVATE
                        -Wl,--version-script=${PROJECT_SOURCE_DIR}/cmake/ext_main.map -Wl,--no-undefined)
  endif()
endfunction()
