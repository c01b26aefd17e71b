# Settings shared by every target of the tree.

option(ZRK_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(ZRK_BUILD_BENCHMARKS "Build the Google Benchmark programs under bench/" OFF)
option(ZRK_BUILD_FUZZERS "Build the libFuzzer targets (needs clang)" OFF)

# The compiler cache is shared by every clone on a machine (it lives in the
# machine's cache folder, ~/.cache/ccache): paths under the source root reach
# the compiler relative to the build folder (base dir), the working folder is
# not part of the key, and debug information names the source root ".", so no
# object holds the clone's own path. Headers are not written during a build,
# so their times need not be checked.
find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
  set(zrk_ccache env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=true
      CCACHE_SLOPPINESS=include_file_mtime,include_file_ctime ${CCACHE_PROGRAM})
  set(CMAKE_C_COMPILER_LAUNCHER ${zrk_ccache})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${zrk_ccache})
endif()
add_compile_options(-fdebug-prefix-map=${PROJECT_SOURCE_DIR}=.)

add_compile_options(-Wall -Wextra -Wno-unused-parameter)

# How much debug information the objects carry. `full` is the build type's
# own; `lines` (-g1) keeps functions and line tables, all that sanitizer
# reports and backtraces need for file:line; `none` drops it. CI, where
# nobody runs a debugger, builds with `lines` (scripts/test): the compiler
# and the linker write far less.
set(ZRK_DEBUG_INFO full CACHE STRING "Debug information: full, lines or none")
set_property(CACHE ZRK_DEBUG_INFO PROPERTY STRINGS full lines none)
if(ZRK_DEBUG_INFO STREQUAL "lines")
  add_compile_options(-g1)
elseif(ZRK_DEBUG_INFO STREQUAL "none")
  add_compile_options(-g0)
elseif(NOT ZRK_DEBUG_INFO STREQUAL "full")
  message(FATAL_ERROR "ZRK_DEBUG_INFO is full, lines or none, not ${ZRK_DEBUG_INFO}")
endif()

# The optimisation level over the build type's own: empty keeps it; a level
# (0, 1, 2, 3, s, g) replaces it. `ZRK_TEST_OPTIMIZE=1 scripts/test` builds
# x86 and win64, which are there to run the tests, at 1: GCC then takes
# about three quarters of the CPU time -O2 takes.
set(ZRK_OPTIMIZE "" CACHE STRING "Optimisation level over the build type's (empty: the build type's own)")
if(NOT ZRK_OPTIMIZE STREQUAL "")
  if(NOT ZRK_OPTIMIZE MATCHES "^[0123sg]$")
    message(FATAL_ERROR "ZRK_OPTIMIZE is empty or one of 0 1 2 3 s g, not ${ZRK_OPTIMIZE}")
  endif()
  add_compile_options(-O${ZRK_OPTIMIZE})
endif()

# Debug builds (the sanitizer build, fuzz) link Linux programs and
# libraries with lld (scripts/setup installs it): a sanitized test program
# links in about a third of GNU ld's CPU time. From -O2 GCC splits
# functions into hot and cold parts and writes a zero-length unwind entry
# for an empty cold part; lld keeps it and may place it where another
# function's cold part starts, whose cleanup then cannot unwind. GNU ld
# drops such entries, so the optimised builds keep it (the x86 suite has
# not yet been run linked with lld at -O1).
find_program(ZRK_LLD ld.lld)
if(ZRK_LLD AND NOT CMAKE_SYSTEM_NAME STREQUAL "Windows" AND CMAKE_BUILD_TYPE STREQUAL "Debug"
   AND ZRK_OPTIMIZE MATCHES "^[01g]?$")
  add_link_options(-fuse-ld=lld)
endif()

# The win64 build (preset win64, cmake/toolchain-mingw64.cmake): Windows
# programs and DLLs run under wine64 (cmake/winBuild.cmake).
if(CMAKE_SYSTEM_NAME STREQUAL "Windows")
  set(ZRK_WIN64 ON)
  include(${CMAKE_CURRENT_LIST_DIR}/winBuild.cmake)
else()
  set(ZRK_WIN64 OFF)
endif()
# The libraries every deliverable shares (platform, foundation): static on
# Linux, DLLs on Windows, where a static library linked into two DLLs would
# keep two copies of its state.
if(ZRK_WIN64)
  set(ZRK_SHARED_BASE SHARED)
else()
  set(ZRK_SHARED_BASE STATIC)
endif()

# ZRK_X86 is true in the 32-bit build, where the run time's execution model
# lives; the host build keeps the same fields in native words.
if(CMAKE_SIZEOF_VOID_P EQUAL 4)
  set(ZRK_X86 ON)
  add_compile_definitions(ZRK_X86=1)
else()
  set(ZRK_X86 OFF)
endif()

if(ZRK_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# The fuzz build (preset "fuzz"): clang with libFuzzer, ASan and UBSan over
# every target; zrk_add_fuzzer makes the fuzz programs, run by hand.
if(ZRK_BUILD_FUZZERS)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "The fuzz build needs clang: use the fuzz preset")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
  if(CMAKE_CXX_COMPILER_VERSION VERSION_LESS 15)
    add_compile_options("SHELL:-include ${PROJECT_SOURCE_DIR}/cmake/clangSourceLocation.h")
  endif()
endif()

# zrk_add_fuzzer(name SOURCES ... LIBS ...)
function(zrk_add_fuzzer name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
endfunction()

# The test programs labelled nosan: sanitizers slow them past usefulness, so
# the sanitizer build leaves them out and the plain host build runs them.
add_custom_target(zrkNosanTests)

# zrk_add_test(name SOURCES ... LIBS ... [LABELS ...] [WINE])
# A GoogleTest program is one CTest test: its cases run in one process, which
# spares a process start per case (about 45 ms more under qemu, and the
# collector's start-up each time); the output names the failing cases.
#   WINE       the tests run Windows programs: they share the build's wine
#              session (one prefix, one persistent wineserver), which
#              $WINEPREFIX names to them. Every test of the win64 build
#              does.
function(zrk_add_test name)
  cmake_parse_arguments(ARG "WINE" "" "SOURCES;LIBS;LABELS" ${ARGN})
  if(ZRK_WIN64)
    # Test programs and sources written for Linux only (cmake/winBuild.cmake),
    # sources by file name or by their path in the tree.
    # A program left out is still declared (its CMakeLists may set its
    # properties) but never built or run.
    if(name IN_LIST ZRK_WIN64_LINUX_ONLY_TESTS)
      add_executable(${name} EXCLUDE_FROM_ALL ${ARG_SOURCES})
      return()
    endif()
    foreach(source IN LISTS ARG_SOURCES)
      get_filename_component(file ${source} NAME)
      file(RELATIVE_PATH tree_path ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/${source})
      if(file IN_LIST ZRK_WIN64_LINUX_ONLY_TESTS OR tree_path IN_LIST ZRK_WIN64_LINUX_ONLY_TESTS)
        list(REMOVE_ITEM ARG_SOURCES ${source})
      endif()
    endforeach()
  endif()
  # qemu-i386 runs no multi-threaded program soundly (README.md, Builds):
  # the x86 build declares the `mt` programs, like win64 its left-out ones,
  # but neither builds nor runs them; the host builds and win64 do.
  if(ZRK_X86 AND "mt" IN_LIST ARG_LABELS)
    add_executable(${name} EXCLUDE_FROM_ALL ${ARG_SOURCES})
    return()
  endif()
  add_executable(${name} ${ARG_SOURCES})
  if(ZRK_WIN64)
    set_property(TARGET ${name} PROPERTY CROSSCOMPILING_EMULATOR ${ZRK_WIN64_EMULATOR})
  endif()
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main)
  if("nosan" IN_LIST ARG_LABELS)
    add_dependencies(zrkNosanTests ${name})
  endif()
  add_test(NAME ${name} COMMAND ${name})
  if(ARG_LABELS)
    set_tests_properties(${name} PROPERTIES LABELS "${ARG_LABELS}")
  endif()
  if(ZRK_WIN64 AND ZRK_WIN64_LINUX_ONLY_CASES)
    list(JOIN ZRK_WIN64_LINUX_ONLY_CASES ":" left)
    set_property(TEST ${name} APPEND PROPERTY ENVIRONMENT "GTEST_FILTER=-${left}")
  endif()
  if(ARG_WINE OR ZRK_WIN64)
    zrk_wine_session()
    set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED wineSession)
    set_property(TEST ${name} APPEND PROPERTY ENVIRONMENT
      "WINEPREFIX=${PROJECT_BINARY_DIR}/wineprefix" "WINEDEBUG=-all" "WINEDLLOVERRIDES=mscoree,mshtml=")
  endif()
endfunction()

# In the win64 build every test runs a Windows program, so every test
# declared with add_test needs the session too (the session's own excepted).
if(ZRK_WIN64)
  function(add_test)
    _add_test(${ARGV})
    if(ARGV0 STREQUAL "NAME" AND NOT ARGV1 MATCHES "^wineSession\\.(start|stop)$")
      zrk_wine_session()
      set_tests_properties(${ARGV1} PROPERTIES FIXTURES_REQUIRED wineSession)
    endif()
  endfunction()
endif()

# The build's wine session: a prefix at build/<preset>/wineprefix, one
# persistent wineserver and, in the win64 build, one Xvfb, started before the
# first test that needs them and stopped after the last (cmake/wineSession.sh).
function(zrk_wine_session)
  get_property(made GLOBAL PROPERTY zrk_wine_session_made)
  if(made)
    return()
  endif()
  set_property(GLOBAL PROPERTY zrk_wine_session_made TRUE)
  set(script ${PROJECT_SOURCE_DIR}/cmake/wineSession.sh)
  set(prefix ${PROJECT_BINARY_DIR}/wineprefix)
  # The win64 build's programs may open windows: its session has a display.
  if(ZRK_WIN64)
    set(display display)
  else()
    set(display "")
  endif()
  add_test(NAME wineSession.start COMMAND ${script} start ${prefix} ${display})
  add_test(NAME wineSession.stop COMMAND ${script} stop ${prefix})
  set_tests_properties(wineSession.start PROPERTIES FIXTURES_SETUP wineSession)
  set_tests_properties(wineSession.stop PROPERTIES FIXTURES_CLEANUP wineSession)
endfunction()
