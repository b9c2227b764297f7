# A Max object for macOS as an .mxo bundle: linked strictly (every name resolved against the system
# libraries, except the Max and MSP names, which Max provides when it loads the bundle), exporting
# ext_main alone, with the SDK's Info.plist template and PkgInfo. Serves a build on a Mac and the
# cross-build made here (cmake/mac/darwin.cmake).

# The names the linker may leave for Max to resolve: the SDK's list of Max names and our MSP list,
# as a response file of the compiler driver's options.
function(zon_mac_undefined_file out)
  set(sdk_list ${ZON_MAX_SDK_SCRIPTS}/max-linker-flags.txt)
  # for the structural check of the bundles
  set(ZON_MAC_MAX_NAMES ${sdk_list} CACHE INTERNAL "the Max SDK's list of Max names")
  file(READ ${sdk_list} flags)
  string(REGEX MATCHALL "-U,_[A-Za-z0-9_]+" max_names "${flags}")
  list(TRANSFORM max_names REPLACE "^-U,_" "")
  file(STRINGS ${PROJECT_SOURCE_DIR}/cmake/mac/msp-symbols.txt msp_names REGEX "^[A-Za-z_]")
  set(names ${max_names} ${msp_names})
  list(REMOVE_DUPLICATES names)
  list(LENGTH max_names count)
  if(count LESS 1000)
    message(FATAL_ERROR "${sdk_list}: expected the SDK's list of Max names, found ${count}")
  endif()
  list(TRANSFORM names PREPEND "-Wl,-U,_")
  list(JOIN names "\n" text)
  if(EXISTS ${out})
    file(READ ${out} old)
    if(old STREQUAL "${text}\n")
      return()
    endif()
  endif()
  file(WRITE ${out} "${text}\n")
endfunction()

function(zon_mac_bundle target class_name)
  set(undefined ${CMAKE_BINARY_DIR}/max-undefined.txt)
  zon_mac_undefined_file(${undefined})
  # The SDK's object_method macro counts its arguments with an empty variadic part, which Clang's
  # pedantic C++17 mode reports in every file that calls it.
  target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:Clang,AppleClang>:-Wno-unknown-warning-option>
                         $<$<CXX_COMPILER_ID:Clang,AppleClang>:-Wno-variadic-macro-arguments-omitted>)
  target_link_options(${target} PRIVATE "@${undefined}" "LINKER:-exported_symbol,_ext_main"
                      "LINKER:-dead_strip")

  # The SDK's template: its @NAMES@ filled in here, ${MACOSX_BUNDLE_EXECUTABLE_NAME} by CMake.
  file(READ ${PROJECT_SOURCE_DIR}/package/zon/package-info.json package_info)
  string(JSON COPYRIGHT_STRING GET "${package_info}" package_extra copyright)
  string(JSON PACKAGE_VERSION GET "${package_info}" version)
  string(JSON AUTHOR_DOMAIN ERROR_VARIABLE no_domain GET "${package_info}" package_extra reverse_domain)
  if(no_domain)
    set(AUTHOR_DOMAIN zon)
  endif()
  string(REGEX REPLACE "^zon\\." "" BUNDLE_IDENTIFIER "${class_name}")
  string(REPLACE "~" "-tilde" BUNDLE_IDENTIFIER "${BUNDLE_IDENTIFIER}")
  string(REGEX REPLACE "[^A-Za-z0-9.-]" "-" BUNDLE_IDENTIFIER "${BUNDLE_IDENTIFIER}")
  set(EXCLUDE_FROM_COLLECTIVES no)
  set(plist ${CMAKE_CURRENT_BINARY_DIR}/${target}-Info.plist.in)
  configure_file(${ZON_MAX_SDK_SCRIPTS}/Info.plist.in ${plist} @ONLY)
  set_target_properties(${target} PROPERTIES BUNDLE ON BUNDLE_EXTENSION mxo MACOSX_BUNDLE_INFO_PLIST ${plist}
                        LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/externals)
  add_custom_command(TARGET ${target} POST_BUILD
                     COMMAND ${CMAKE_COMMAND} -E copy ${ZON_MAX_SDK_SCRIPTS}/PkgInfo
                             $<TARGET_BUNDLE_CONTENT_DIR:${target}>/PkgInfo)
endfunction()
