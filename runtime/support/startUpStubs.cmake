# The COFF form of the start-up stubs (x86/startUpStubsCoff.S over the body
# the ELF form shares), which the linker puts into compiled modules: the C
# preprocessor, then the MinGW i686 assembler and archiver make the i386
# COFF library zrkStartUpStubs.lib in this folder of the build.
find_program(ZRK_MINGW32_AS i686-w64-mingw32-as)
find_program(ZRK_MINGW32_AR i686-w64-mingw32-ar)
if(ZRK_MINGW32_AS AND ZRK_MINGW32_AR)
  set(ZRK_START_UP_STUBS ${CMAKE_CURRENT_BINARY_DIR}/zrkStartUpStubs.lib)
  set(stubsSource ${CMAKE_CURRENT_LIST_DIR}/x86/startUpStubsCoff.S)
  set(stubsText ${CMAKE_CURRENT_BINARY_DIR}/startUpStubsCoff.s)
  set(stubsObject ${CMAKE_CURRENT_BINARY_DIR}/startUpStubs.obj)
  add_custom_command(OUTPUT ${ZRK_START_UP_STUBS}
    COMMAND ${CMAKE_CXX_COMPILER} -E -P -x assembler-with-cpp -I${CMAKE_CURRENT_LIST_DIR}/x86 ${stubsSource} -o ${stubsText}
    COMMAND ${ZRK_MINGW32_AS} ${stubsText} -o ${stubsObject}
    COMMAND ${CMAKE_COMMAND} -E rm -f ${ZRK_START_UP_STUBS}
    COMMAND ${ZRK_MINGW32_AR} rcs ${ZRK_START_UP_STUBS} ${stubsObject}
    DEPENDS ${stubsSource} ${CMAKE_CURRENT_LIST_DIR}/x86/startUpStubs.inc
    COMMENT "Assembling the COFF start-up stubs")
  add_custom_target(zrkStartUpStubs ALL DEPENDS ${ZRK_START_UP_STUBS})

  # Linked by the linker into a PE32 program, read back with MinGW objdump.
  if(NOT ZRK_X86)
    zrk_add_test(startUpStubsLinkTests
      SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/startUpStubsLinkTest.cpp
        ${PROJECT_SOURCE_DIR}/linker/tests/linkRunHarness.cpp
        ${PROJECT_SOURCE_DIR}/linker/tests/coffBuilder.cpp
        ${PROJECT_SOURCE_DIR}/linker/tests/peImageView.cpp
      LIBS zrkLinkCore zrkPlatform)
    target_compile_definitions(startUpStubsLinkTests PRIVATE ZRK_START_UP_STUBS="${ZRK_START_UP_STUBS}")
    add_dependencies(startUpStubsLinkTests zrkStartUpStubs)
  endif()
else()
  message(STATUS "No MinGW i686 assembler: the COFF start-up stubs are not built")
endif()
