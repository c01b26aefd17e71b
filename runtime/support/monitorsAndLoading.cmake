# Monitors, entry guards and dynamic procedure loading of zrkRun.
target_sources(zrkRun PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/monitor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/procAddressLoading.cpp
)
target_link_libraries(zrkRun PRIVATE zrkPlatform ${CMAKE_DL_LIBS})

# Two copies of one test library: a successful lookup keeps its library for
# the life of the process, so the tests that need an unloaded library use
# the copy that lookup never touches.
add_library(procLoadingTestLibrary MODULE ${CMAKE_CURRENT_LIST_DIR}/tests/procLoadingTestLibrary.cpp)
add_library(procLoadingKeptLibrary MODULE ${CMAKE_CURRENT_LIST_DIR}/tests/procLoadingTestLibrary.cpp)

zrk_add_test(runMonitorAndLoadingTests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/tests/monitorTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/procAddressLoadingTest.cpp
  LIBS zrkRun zrkFoundation zrkKernelTesting zrkTreePaths ${CMAKE_DL_LIBS})
target_compile_definitions(runMonitorAndLoadingTests PRIVATE
  ZRK_PROC_LOADING_TEST_LIBRARY="$<PATH:RELATIVE_PATH,$<TARGET_FILE:procLoadingTestLibrary>,${PROJECT_BINARY_DIR}>"
  ZRK_PROC_LOADING_KEPT_LIBRARY="$<PATH:RELATIVE_PATH,$<TARGET_FILE:procLoadingKeptLibrary>,${PROJECT_BINARY_DIR}>")
add_dependencies(runMonitorAndLoadingTests procLoadingTestLibrary procLoadingKeptLibrary)

# Tests that run several threads: host build only.
zrk_add_test(runMonitorThreadTests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/monitorThreadTest.cpp
  LIBS zrkRun zrkKernel zrkKernelTesting
  LABELS mt)
