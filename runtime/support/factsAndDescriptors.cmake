# Descriptor views, single facts, module records and module fact statistics
# of zrkRun.
target_sources(zrkRun PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/descriptors/kindAnswers.cpp
  ${CMAKE_CURRENT_LIST_DIR}/descriptors/typeDescriptorView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/descriptors/typeNames.cpp
  ${CMAKE_CURRENT_LIST_DIR}/descriptors/numericDescriptor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/singleFacts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/moduleRecords.cpp
  ${CMAKE_CURRENT_LIST_DIR}/moduleFactStatistics.cpp
)

set(ZRK_FACTS_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/tests/descriptorImage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/descriptorAnswersTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/numericDescriptorTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/typeTermServicesTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/singleFactsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/moduleFactStatisticsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/factProfileContextsTest.cpp
)
if(ZRK_X86)
  # Failing back into a backtrack point needs a routine that pushes one.
  list(APPEND ZRK_FACTS_TEST_SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/backtrackPoint.S)
endif()
zrk_add_test(runFactsTests
  SOURCES ${ZRK_FACTS_TEST_SOURCES}
  LIBS zrkRun zrkKernel zrkKernelTesting ${ZRK_GC_LIBRARY})
