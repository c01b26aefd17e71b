# Input streams, the term text reader, the binary term form, the older
# image form and the fact database text form of zrkRun.
target_sources(zrkRun PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/streams/inputStream.cpp
  ${CMAKE_CURRENT_LIST_DIR}/streams/readSources.cpp
  ${CMAKE_CURRENT_LIST_DIR}/descriptors/knownTypeLibraries.cpp
  ${CMAKE_CURRENT_LIST_DIR}/binary/binaryWriters.cpp
  ${CMAKE_CURRENT_LIST_DIR}/binary/binaryReaders.cpp
  ${CMAKE_CURRENT_LIST_DIR}/binary/binaryTerms.cpp
  ${CMAKE_CURRENT_LIST_DIR}/text/readingSteps.cpp
  ${CMAKE_CURRENT_LIST_DIR}/text/valueReaders.cpp
  ${CMAKE_CURRENT_LIST_DIR}/text/termReaders.cpp
  ${CMAKE_CURRENT_LIST_DIR}/text/string2Term.cpp
  ${CMAKE_CURRENT_LIST_DIR}/image/imageLayout.cpp
  ${CMAKE_CURRENT_LIST_DIR}/image/imageWriter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/image/imageReader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/facts/databaseText.cpp
)

set(ZRK_READER_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/tests/descriptorTestSupport.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/ownConventionFixtures.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/inputStreamTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/textReaderTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/binaryFormsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/databaseTextTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/roundTripTest.cpp
)
if(ZRK_X86)
  list(APPEND ZRK_READER_TEST_SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/backtrackPoint.S
       ${CMAKE_CURRENT_LIST_DIR}/tests/ownConventionFixtures.S)
endif()
zrk_add_test(runReaderTests
  SOURCES ${ZRK_READER_TEST_SOURCES}
  LIBS zrkDescriptorBuilder zrkRun zrkKernel zrkKernelTesting ${ZRK_GC_LIBRARY})
