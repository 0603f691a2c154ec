# Shared build settings and the helpers every folder uses to declare its targets.

set(CHAT_WARNINGS -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
    -Wno-missing-field-initializers)

# Keeps the sources that exist, so that a folder being written does not stop
# everyone else's configure; a missing one is reported.
function(chat_existing_sources out)
  set(kept)
  foreach(src ${ARGN})
    if(IS_ABSOLUTE ${src})
      set(path ${src})
    else()
      set(path ${CMAKE_CURRENT_SOURCE_DIR}/${src})
    endif()
    if(EXISTS ${path} OR src MATCHES "^\\$<")
      list(APPEND kept ${src})
    else()
      message(WARNING "missing source ${src}")
    endif()
  endforeach()
  set(${out} ${kept} PARENT_SCOPE)
endfunction()

# Parses NAME, SOURCES, LIBS (and the extra keywords given) into M_*, and
# returns from the calling function when none of the sources exists yet.
macro(chat_parse_target one multi)
  cmake_parse_arguments(M "" "NAME;${one}" "SOURCES;LIBS;${multi}" ${ARGN})
  chat_existing_sources(M_SOURCES ${M_SOURCES})
  if(NOT M_SOURCES)
    message(STATUS "${M_NAME}: no sources yet, not built")
    return()
  endif()
endmacro()

# An executable of the build with its libraries and the project's warnings.
function(chat_executable name outdir)
  add_executable(${name} ${ARGN})
  target_compile_definitions(${name} PRIVATE CHAT_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  if(outdir)
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/${outdir})
  endif()
  chat_settings(${name})
endfunction()

function(chat_settings target)
  target_compile_options(${target} PRIVATE ${CHAT_WARNINGS})
  if(CHAT_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

if(CHAT_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined
                      -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
if(CHAT_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined
                      -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

# chat_module(NAME name SOURCES ... LIBS ... [INCLUDES ...])
# Makes the object library <name>_obj (hidden visibility, linked by the unit
# tests) and the shared library lib<name>.so that a host loads.
function(chat_module)
  chat_parse_target("" "INCLUDES" ${ARGN})
  add_library(${M_NAME}_obj OBJECT ${M_SOURCES})
  set_target_properties(${M_NAME}_obj PROPERTIES CXX_VISIBILITY_PRESET hidden
                        VISIBILITY_INLINES_HIDDEN ON)
  target_include_directories(${M_NAME}_obj PUBLIC ${CMAKE_SOURCE_DIR} ${M_INCLUDES})
  target_link_libraries(${M_NAME}_obj PUBLIC ${M_LIBS})
  chat_settings(${M_NAME}_obj)
  add_library(${M_NAME} SHARED $<TARGET_OBJECTS:${M_NAME}_obj>)
  target_link_libraries(${M_NAME} PRIVATE ${M_LIBS})
  set_target_properties(${M_NAME} PROPERTIES CXX_VISIBILITY_PRESET hidden
                        LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/lib)
endfunction()

# chat_host_library(NAME name SOURCES ... LIBS ...)
# A shared library standing in for an outside library; its classes are exported.
function(chat_host_library)
  chat_parse_target("" "" ${ARGN})
  add_library(${M_NAME} SHARED ${M_SOURCES})
  target_include_directories(${M_NAME} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${M_NAME} PUBLIC ${M_LIBS})
  set_target_properties(${M_NAME} PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/lib)
  chat_settings(${M_NAME})
endfunction()

# chat_program(NAME name SOURCES ... LIBS ...): a host program.
function(chat_program)
  chat_parse_target("" "" ${ARGN})
  chat_executable(${M_NAME} bin ${M_SOURCES})
  target_link_libraries(${M_NAME} PRIVATE ${M_LIBS} ${CMAKE_DL_LIBS})
endfunction()

# chat_test(NAME name SOURCES ... LIBS ...): one GoogleTest executable run by ctest.
function(chat_test)
  chat_parse_target("" "" ${ARGN})
  chat_executable(${M_NAME} "" ${M_SOURCES})
  target_link_libraries(${M_NAME} PRIVATE ${M_LIBS} GTest::gtest GTest::gmock
                        GTest::gtest_main ${CMAKE_DL_LIBS})
  target_compile_definitions(${M_NAME} PRIVATE CHAT_LIB_DIR="${CMAKE_BINARY_DIR}/lib")
  gtest_discover_tests(${M_NAME} DISCOVERY_TIMEOUT 60
                       WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
endfunction()

# chat_fuzz(NAME name SOURCES ... LIBS ... CORPUS dir): a libFuzzer target, run
# by ctest for CHAT_FUZZ_SECONDS on a copy of its seed corpus. Faults that
# need a few hundred thousand runs to show need about a minute per target.
function(chat_fuzz)
  chat_parse_target("CORPUS" "" ${ARGN})
  chat_executable(${M_NAME} "" ${M_SOURCES})
  target_link_libraries(${M_NAME} PRIVATE ${M_LIBS} ${CMAKE_DL_LIBS})
  target_link_options(${M_NAME} PRIVATE -fsanitize=fuzzer)
  set(work ${CMAKE_CURRENT_BINARY_DIR}/${M_NAME}_corpus)
  file(MAKE_DIRECTORY ${work})
  add_test(NAME ${M_NAME}
           COMMAND ${M_NAME} -max_total_time=${CHAT_FUZZ_SECONDS} -timeout=10
                   -rss_limit_mb=2048 ${work} ${M_CORPUS})
endfunction()
set(CHAT_FUZZ_SECONDS 60 CACHE STRING "Seconds each fuzz target runs under ctest")

# chat_bench(NAME name SOURCES ... LIBS ...): a Google Benchmark program.
function(chat_bench)
  chat_parse_target("" "" ${ARGN})
  chat_executable(${M_NAME} bench ${M_SOURCES})
  target_link_libraries(${M_NAME} PRIVATE ${M_LIBS} benchmark::benchmark ${CMAKE_DL_LIBS})
endfunction()

# Adds every subfolder of the current folder that has a CMakeLists.txt.
function(chat_add_present_subdirs)
  file(GLOB children LIST_DIRECTORIES true ${CMAKE_CURRENT_SOURCE_DIR}/*)
  foreach(child ${children})
    if(IS_DIRECTORY ${child} AND EXISTS ${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()

# In fuzz/<module>/CMakeLists.txt: chat_fuzz_dir(LIBS ...) makes one target per
# <name>.cpp in the folder, named fuzz_<module>_<name>, seeded from <name>_seeds/.
function(chat_fuzz_dir)
  cmake_parse_arguments(M "" "" "LIBS" ${ARGN})
  get_filename_component(module ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(src ${sources})
    get_filename_component(stem ${src} NAME_WE)
    set(seeds ${CMAKE_CURRENT_SOURCE_DIR}/${stem}_seeds)
    file(MAKE_DIRECTORY ${seeds})
    chat_fuzz(NAME fuzz_${module}_${stem} SOURCES ${src} LIBS ${M_LIBS} CORPUS ${seeds})
  endforeach()
endfunction()

# In bench/<module>/CMakeLists.txt: chat_bench_dir(LIBS ...) makes one program
# per <name>.cpp in the folder, named bench_<module>_<name>.
function(chat_bench_dir)
  cmake_parse_arguments(M "" "" "LIBS" ${ARGN})
  get_filename_component(module ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(src ${sources})
    get_filename_component(stem ${src} NAME_WE)
    chat_bench(NAME bench_${module}_${stem} SOURCES ${src} LIBS ${M_LIBS})
  endforeach()
endfunction()

# chat_embed_file(TARGET target FILE path SYMBOL name): compiles the bytes of
# a resource file into the target as `name` and `name_size`.
function(chat_embed_file)
  cmake_parse_arguments(M "" "TARGET;FILE;SYMBOL" "" ${ARGN})
  set(out ${CMAKE_CURRENT_BINARY_DIR}/${M_SYMBOL}.cpp)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -DIN=${M_FILE} -DOUT=${out} -DSYMBOL=${M_SYMBOL}
            -P ${CMAKE_SOURCE_DIR}/cmake/EmbedFile.cmake
    DEPENDS ${M_FILE} ${CMAKE_SOURCE_DIR}/cmake/EmbedFile.cmake VERBATIM)
  target_sources(${M_TARGET} PRIVATE ${out})
endfunction()
