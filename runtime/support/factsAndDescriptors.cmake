# Descriptor classes, term comparison and unification, objects, output
# streams and formatting, the term text writer, universal values and
# general conversion, fact databases, single facts, module records and
# module fact statistics of zrkRun; the shared descriptor builder.
target_sources(zrkRun PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/descriptors/alignedFields.cpp
  ${CMAKE_CURRENT_LIST_DIR}/descriptors/builtInTypes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/descriptors/descriptorClasses.cpp
  ${CMAKE_CURRENT_LIST_DIR}/descriptors/functorDescriptor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/descriptors/functorTypes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/descriptors/notOverloaded.cpp
  ${CMAKE_CURRENT_LIST_DIR}/descriptors/numericDescriptor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/descriptors/numericTypes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/descriptors/packedValues.cpp
  ${CMAKE_CURRENT_LIST_DIR}/descriptors/presenters.cpp
  ${CMAKE_CURRENT_LIST_DIR}/descriptors/scopeDescriptor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/descriptors/typeDescriptor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/descriptors/typeLibrary.cpp
  ${CMAKE_CURRENT_LIST_DIR}/descriptors/typeNames.cpp
  ${CMAKE_CURRENT_LIST_DIR}/descriptors/valueTypes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/comparison/anyComparison.cpp
  ${CMAKE_CURRENT_LIST_DIR}/comparison/listMembership.cpp
  ${CMAKE_CURRENT_LIST_DIR}/comparison/termComparison.cpp
  ${CMAKE_CURRENT_LIST_DIR}/comparison/unification.cpp
  ${CMAKE_CURRENT_LIST_DIR}/facts/factAsserts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/facts/factChains.cpp
  ${CMAKE_CURRENT_LIST_DIR}/facts/factRetracts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/facts/factStorage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/objects/objectAllocation.cpp
  ${CMAKE_CURRENT_LIST_DIR}/objects/objectConversion.cpp
  ${CMAKE_CURRENT_LIST_DIR}/objects/objectLayout.cpp
  ${CMAKE_CURRENT_LIST_DIR}/objects/thunkCode.cpp
  ${CMAKE_CURRENT_LIST_DIR}/streams/ellipsis.cpp
  ${CMAKE_CURRENT_LIST_DIR}/streams/formatDirective.cpp
  ${CMAKE_CURRENT_LIST_DIR}/streams/formattedWrites.cpp
  ${CMAKE_CURRENT_LIST_DIR}/streams/languageObjectWrites.cpp
  ${CMAKE_CURRENT_LIST_DIR}/streams/outputStream.cpp
  ${CMAKE_CURRENT_LIST_DIR}/streams/stringTarget.cpp
  ${CMAKE_CURRENT_LIST_DIR}/text/formatWriters.cpp
  ${CMAKE_CURRENT_LIST_DIR}/text/numberTexts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/text/padding.cpp
  ${CMAKE_CURRENT_LIST_DIR}/text/termTexts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/text/textOutput.cpp
  ${CMAKE_CURRENT_LIST_DIR}/text/toString.cpp
  ${CMAKE_CURRENT_LIST_DIR}/text/valueTexts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/universal/conversionSlots.cpp
  ${CMAKE_CURRENT_LIST_DIR}/universal/universalValues.cpp
  ${CMAKE_CURRENT_LIST_DIR}/singleFacts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/moduleRecords.cpp
  ${CMAKE_CURRENT_LIST_DIR}/moduleRegistration.cpp
  ${CMAKE_CURRENT_LIST_DIR}/moduleFactStatistics.cpp
)
if(ZRK_X86)
  target_sources(zrkRun PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/ownConventionCall.S
    ${CMAKE_CURRENT_LIST_DIR}/comparison/listMembership.S
    ${CMAKE_CURRENT_LIST_DIR}/facts/exportedFactRetracts.S
    ${CMAKE_CURRENT_LIST_DIR}/facts/exportedFactRetracts.cpp)
else()
  target_sources(zrkRun PRIVATE ${CMAKE_CURRENT_LIST_DIR}/hostOwnConventionCall.cpp)
endif()

# The shared descriptor builder: descriptors and terms made from C++, for
# C++ tools and the tests.
add_library(zrkDescriptorBuilder STATIC
  ${CMAKE_CURRENT_LIST_DIR}/descriptorBuilder/descriptorBuilder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/descriptorBuilder/termBuilder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/descriptorBuilder/scalarTypes.cpp
)
target_link_libraries(zrkDescriptorBuilder PUBLIC zrkRun zrkFoundation)
set_target_properties(zrkDescriptorBuilder PROPERTIES POSITION_INDEPENDENT_CODE ON)

set(ZRK_FACTS_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/tests/descriptorTestSupport.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/ownConventionFixtures.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/typeDescriptorsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/functorDescriptorsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/objectsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/termComparisonTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/outputStreamTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/numericDescriptorTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/typeTermServicesTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/singleFactsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/moduleFactStatisticsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/factProfileContextsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/factDatabasesTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/moduleRegistrationTest.cpp
)
if(ZRK_X86)
  # Failing back into a backtrack point needs a routine that pushes one;
  # code of the language's own convention needs assembly.
  list(APPEND ZRK_FACTS_TEST_SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/backtrackPoint.S
       ${CMAKE_CURRENT_LIST_DIR}/tests/ownConventionFixtures.S)
endif()
zrk_add_test(runFactsTests
  SOURCES ${ZRK_FACTS_TEST_SOURCES}
  LIBS zrkDescriptorBuilder zrkRun zrkKernel zrkKernelTesting ${ZRK_GC_LIBRARY})

# The writers, universal values and unification.
set(ZRK_TEXT_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/tests/descriptorTestSupport.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/ownConventionFixtures.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/formattedWritesTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/textWriterTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/universalValuesTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/scalarTypesTest.cpp
)
if(ZRK_X86)
  list(APPEND ZRK_TEXT_TEST_SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/backtrackPoint.S
       ${CMAKE_CURRENT_LIST_DIR}/tests/ownConventionFixtures.S)
endif()
zrk_add_test(runTextTests
  SOURCES ${ZRK_TEXT_TEST_SOURCES}
  LIBS zrkDescriptorBuilder zrkRun zrkKernel zrkKernelTesting ${ZRK_GC_LIBRARY})
