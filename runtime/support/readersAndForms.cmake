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
