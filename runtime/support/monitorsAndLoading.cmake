# Monitors, entry guards and dynamic procedure loading of zrkRun.
target_sources(zrkRun PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/monitor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/procAddressLoading.cpp
)
target_link_libraries(zrkRun PRIVATE zrkPlatform ${CMAKE_DL_LIBS})

add_library(procLoadingTestLibrary MODULE ${CMAKE_CURRENT_LIST_DIR}/tests/procLoadingTestLibrary.cpp)

zrk_add_test(runMonitorAndLoadingTests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/tests/monitorTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/procAddressLoadingTest.cpp
  LIBS zrkRun zrkFoundation zrkKernelTesting ${CMAKE_DL_LIBS})
target_compile_definitions(runMonitorAndLoadingTests PRIVATE
  ZRK_PROC_LOADING_TEST_LIBRARY="$<TARGET_FILE:procLoadingTestLibrary>")
add_dependencies(runMonitorAndLoadingTests procLoadingTestLibrary)

# Tests that run several threads: host build only.
zrk_add_test(runMonitorThreadTests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/monitorThreadTest.cpp
  LIBS zrkRun zrkKernel zrkKernelTesting
  LABELS mt)
