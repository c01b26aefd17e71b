# Settings shared by every target of the tree.

option(ZRK_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(ZRK_BUILD_BENCHMARKS "Build the Google Benchmark programs under bench/" OFF)
option(ZRK_BUILD_FUZZERS "Build the libFuzzer targets (needs clang)" OFF)

find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
  set(CMAKE_C_COMPILER_LAUNCHER ${CCACHE_PROGRAM})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${CCACHE_PROGRAM})
endif()

add_compile_options(-Wall -Wextra -Wno-unused-parameter)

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

# zrk_add_test(name SOURCES ... LIBS ... [LABELS ...])
# One GoogleTest program per module folder; its cases are registered with
# CTest one by one so that a failure names the case.
function(zrk_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main)
  set(props "")
  if(ARG_LABELS)
    set(props PROPERTIES LABELS "${ARG_LABELS}")
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 ${props})
endfunction()
