# The COFF form of the module stubs (x86/startUpStubsCoff.S and
# x86/moduleStubsCoff.S over the bodies the ELF form shares), which the
# linker puts into compiled modules: the C preprocessor, then the MinGW
# i686 assembler and archiver make the i386 COFF library
# zrkStartUpStubs.lib in this folder of the build.
find_program(ZRK_MINGW32_AS i686-w64-mingw32-as)
find_program(ZRK_MINGW32_AR i686-w64-mingw32-ar)
if(ZRK_MINGW32_AS AND ZRK_MINGW32_AR)
  set(ZRK_START_UP_STUBS ${CMAKE_CURRENT_BINARY_DIR}/zrkStartUpStubs.lib)
  set(stubsDirectory ${CMAKE_CURRENT_LIST_DIR}/x86)
  set(stubsObjects)
  set(stubsCommands)
  foreach(form startUpStubs moduleStubs)
    set(object ${CMAKE_CURRENT_BINARY_DIR}/${form}.obj)
    list(APPEND stubsObjects ${object})
    list(APPEND stubsCommands
      COMMAND ${CMAKE_CXX_COMPILER} -E -P -x assembler-with-cpp -I${stubsDirectory} ${stubsDirectory}/${form}Coff.S
              -o ${CMAKE_CURRENT_BINARY_DIR}/${form}Coff.s
      COMMAND ${ZRK_MINGW32_AS} ${CMAKE_CURRENT_BINARY_DIR}/${form}Coff.s -o ${object})
  endforeach()
  add_custom_command(OUTPUT ${ZRK_START_UP_STUBS}
    ${stubsCommands}
    COMMAND ${CMAKE_COMMAND} -E rm -f ${ZRK_START_UP_STUBS}
    COMMAND ${ZRK_MINGW32_AR} rcs ${ZRK_START_UP_STUBS} ${stubsObjects}
    DEPENDS ${stubsDirectory}/startUpStubsCoff.S ${stubsDirectory}/moduleStubsCoff.S ${stubsDirectory}/coffForm.h
            ${stubsDirectory}/startUpStubs.inc ${stubsDirectory}/moduleStubs.inc
    COMMENT "Assembling the COFF module stubs")
  add_custom_target(zrkStartUpStubs ALL DEPENDS ${ZRK_START_UP_STUBS})

  # Linked by the linker into a PE32 program, read back with MinGW objdump.
  if(NOT ZRK_X86)
    zrk_add_test(startUpStubsLinkTests
      SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/startUpStubsLinkTest.cpp
      LIBS zrkKernel zrkPlatform zrkTreePaths)
    target_compile_definitions(startUpStubsLinkTests PRIVATE
      ZRK_START_UP_STUBS="$<PATH:RELATIVE_PATH,${ZRK_START_UP_STUBS},${PROJECT_BINARY_DIR}>"
      ZRK_LINKER="$<PATH:RELATIVE_PATH,$<TARGET_FILE:zrkLink>,${PROJECT_BINARY_DIR}>")
    add_dependencies(startUpStubsLinkTests zrkStartUpStubs zrkLink)
  endif()
else()
  message(STATUS "No MinGW i686 assembler: the COFF start-up stubs are not built")
endif()
