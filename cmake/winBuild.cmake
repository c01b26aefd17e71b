# The win64 build's settings (preset win64): MinGW-w64 x86-64 programs and
# DLLs, run by CTest under wine64 in one session per run (wineSession.sh).

# A tool that is missing stops configuring, naming its Debian package.
foreach(tool_package
    "/usr/lib/wine/wine64|wine64"
    "/usr/bin/Xvfb|xvfb")
  string(REPLACE "|" ";" tool_package "${tool_package}")
  list(GET tool_package 0 tool)
  list(GET tool_package 1 package)
  if(NOT EXISTS ${tool})
    message(FATAL_ERROR "The win64 build needs ${tool}: install the Debian package ${package} (scripts/setup)")
  endif()
endforeach()

include(${CMAKE_CURRENT_LIST_DIR}/winThirdParty.cmake)

# DLLs are named after their targets (zrkKernel.dll), as the programs and
# compiled modules import them.
set(CMAKE_SHARED_LIBRARY_PREFIX "")
set(CMAKE_IMPORT_LIBRARY_PREFIX "")

# Programs and DLLs in one folder, so that a program finds the DLLs it
# imports beside it; the import libraries go elsewhere.
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/lib)
set(CMAKE_ARCHIVE_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/lib)

# The MinGW runtime DLLs (libstdc++, libgcc, winpthread), the collector's and libxml2's
# stay where Debian put them: wine finds them through WINEPATH, which the
# session script reads from wineprefix.winepath.
set(zrk_wine_prefix ${PROJECT_BINARY_DIR}/wineprefix)
set(zrk_winepath "")
set(zrk_runtime_folders "")
foreach(dll libstdc++-6.dll libwinpthread-1.dll)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll} OUTPUT_VARIABLE found OUTPUT_STRIP_TRAILING_WHITESPACE)
  get_filename_component(found ${found} DIRECTORY)
  list(APPEND zrk_runtime_folders ${found})
endforeach()
foreach(folder ${zrk_runtime_folders} ${zrk_libgc_PREFIX}/bin ${zrk_libxml2_PREFIX}/bin)
  string(REPLACE "/" "\\" folder "Z:${folder}")
  string(APPEND zrk_winepath "${folder}\;")
endforeach()
file(WRITE ${zrk_wine_prefix}.winepath "${zrk_winepath}")

# CTest runs every Windows program through the session's run command. The
# emulator is a property of each program rather than the build's
# CMAKE_CROSSCOMPILING_EMULATOR: tests that start programs run inside
# wine themselves and start them directly.
set(ZRK_WIN64_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/wineSession.sh run ${zrk_wine_prefix})

# Every DLL and program carries a version resource (versionResource/).
include(${CMAKE_CURRENT_LIST_DIR}/versionResource/versionResource.cmake)

# pkg-config knows only the host's libraries: point it at the MinGW tree's.
set(ENV{PKG_CONFIG_LIBDIR} /usr/x86_64-w64-mingw32/lib/pkgconfig)

# The system's interface as Windows 10 has it (thread names, among others).
add_compile_definitions(_WIN32_WINNT=0x0A00 WINVER=0x0A00)
# The C library's POSIX names where the MinGW runtime has them under another
# name or switch: the re-entrant time conversions (localtime_r), and
# close-on-exec, which Windows calls not inherited.
add_compile_definitions(_POSIX_THREAD_SAFE_FUNCTIONS O_CLOEXEC=_O_NOINHERIT)

# Tests written for Linux alone, left out of this build: whole programs by
# name, single test files by file name or by their path in the tree.
# README.md (Builds) gives the count.
set(ZRK_WIN64_LINUX_ONLY_TESTS
  # fork and waitpid (children that hold locks, pipes in place of terminals)
  consoleTest.cpp namedLockTest.cpp processTest.cpp startupTest.cpp zrkCompilerProgramTest.cpp
  goldenOutputTest.cpp syntaxTreeCheckProgramTest.cpp randomAccessFileLinuxTest.cpp
  # forked children that crash in the middle of a database write or hold a
  # file's share modes (the byte locks' Windows tests are in
  # platform/tests/windows)
  chainDBProcessTests
  # the exit status macros of waitpid around system()
  toolTest.cpp
  # the MinGW tools, wine64 and python3 driven from Linux (the host builds
  # run them)
  linkerEndToEndTests resourceOracleTests ide/components/date/tests/oracleTest.cpp startUpStubsLinkTests
  # dlopen and dladdr on the tests' own ELF objects
  imageBaseTest.cpp procAddressLoadingTest.cpp exportTest.cpp
  # mmap and mprotect to make unreadable or executable memory
  memoryAccessTest.cpp memoryMapTest.cpp callProfileTest.cpp systemHelpersTest.cpp
  # (module images with line tables built in mmap'd memory)
  testImage.cpp moduleStartUpTest.cpp
  kernelSourcePositionTests kernelSourcePositionThreadTests
  # setenv and unsetenv (the MinGW runtime has _putenv only), with lldb as
  # the dumps' reader
  miniDumpTest.cpp crashDumpTest.cpp settingsStoreTest.cpp memoryProfileTest.cpp systemApiErrorTest.cpp
  platformThreadTests compilerFrontThreadTests
  # time-zone rules set through TZ (the Windows forms use the system's zone;
  # platform/tests/windows has their tests) and the Linux lock folder set
  # through ZRK_LOCK_DIR, both with setenv
  localTimeTest.cpp foundationTimeTests currentTimeTest.cpp browseRecordWriterTest.cpp fileLockTest.cpp
  symbolAtlasDllTest.cpp symbolAtlasLoadingTest.cpp symbolAtlasQueriesTest.cpp
  # the minimized-roots mode: the collector filters the modules' static
  # roots through a callback only where it reads ELF program headers; on
  # Windows it scans every module's data, and GNU ld names no section bounds
  # (__start_zrk_gcroot) in PE images
  rootRangesTest.cpp
)

# Files open in binary mode unless a program asks otherwise, as on Linux
# (binaryFileMode.c, linked into every program).
add_library(zrkBinaryFileMode OBJECT ${CMAKE_CURRENT_LIST_DIR}/binaryFileMode.c)
link_libraries($<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:$<TARGET_OBJECTS:zrkBinaryFileMode>>)

# The emulator's own tests.
enable_testing()
add_subdirectory(${CMAKE_CURRENT_LIST_DIR}/winTests ${PROJECT_BINARY_DIR}/winTests)

# Single cases whose expectations hold on Linux only, left out of this
# build's runs (GoogleTest filters). README.md (Builds) says why.
set(ZRK_WIN64_LINUX_ONLY_CASES
  # the expected message spells the object's path with slashes
  Messages.BannerPrecedesOnlyTheFirstMessage
  # a file stays open to the end of the process (the compiler log; the
  # resource file of a session a raise left unended), and Windows cannot
  # remove an open file's folder
  DriverRun.CompilerLogPerFile
  VersionEntries.MissingTypeLibraryRaises
  # a function's address taken in a program that imports it from a DLL is
  # the program's import stub, not the DLL's function (no dllimport marks it)
  Presenters.VirtualPresenters
  LibraryExports.SevenFactoriesUnderOrdinalsOneToSeven
  # two file names that differ in case only name one file on Windows
  Reader.ExtensionsAndMissingFiles
  FileFactoryTest.NamesDifferingInCaseOnlyNeverShareADocumentOfAnotherFile
  FileFactoryTest.OneDocumentPerUnchangedFileAcrossLetterCaseOfTheKey
  # a multi-string ends at its first empty element in the registry
  RegistrySupportTest.StringValuesReadLikeMultiStrings
  # a settings store under a path through a plain file cannot be written on
  # Linux; on Windows the store is a registry key that can
  RegistrySupportTest.AFailedWriteRaisesWithTheValueAndTheRootKey
  UserEnvironmentTest.EmptyNamesForeignTextsAndFailedWrites
  # Unix permission bits of a replaced file
  DocumentFileTest.PermissionsOfTheReplacedFileStay
  # the program's file name without the .exe that Windows' has
  ModuleRegistration.ContextsOfRegisteredModulesCarryTheModulesFileName
  # python3's strptime driven from Linux as the oracle
  DateTest.AgreesWithPythonsStrptime
  # raise SIGINT or SIGTERM, where Windows calls the console's control
  # handler
  Interruption.SignalEndsTheRunWithProcessInterrupted
  Interruption.EveryFileReadLooksAtTheRequest
  PeImage.InterruptedLinkDeletesItsOutput
)

# Scintilla and Lexilla, the editing control and its lexers (foundation/gui's
# message control, the editor): from Debian's scite source package, whose
# upstream version must be 5.3.3 (the control's messages and the lexers'
# names are those of this version; another one stops configuring). Fetched
# with `apt-get source` into the third-party cache and built there once with
# the packages' own makefiles into two static libraries; targets
# zrkScintilla and zrkLexilla.
set(zrk_scite_upstream 5.3.3)
execute_process(COMMAND apt-cache showsrc scite OUTPUT_VARIABLE zrk_scite_records ERROR_QUIET)
string(REGEX MATCHALL "\nVersion: [^\n]+" zrk_scite_versions "\n${zrk_scite_records}")
set(zrk_scite_version "")
foreach(candidate ${zrk_scite_versions})
  string(REGEX REPLACE "\nVersion: " "" candidate "${candidate}")
  string(REGEX REPLACE "^[0-9]+:" "" upstream "${candidate}")
  string(REGEX REPLACE "-[^-]*$" "" upstream "${upstream}")
  if(upstream STREQUAL zrk_scite_upstream)
    set(zrk_scite_version ${candidate})
  endif()
endforeach()
if(zrk_scite_version STREQUAL "")
  message(FATAL_ERROR "The win64 build needs Debian's scite source package of upstream version ${zrk_scite_upstream}"
                      " (apt-cache showsrc scite offers: ${zrk_scite_versions}; scripts/setup enables deb-src)")
endif()
set(zrk_scite_folder ${zrk_third_party_root}/scite-${zrk_scite_upstream})
set(zrk_scite_source ${zrk_scite_folder}/source/scite-${zrk_scite_upstream})
set(zrk_scite_done ${zrk_scite_folder}/.complete)
set(zrk_scite_stamp "${zrk_scite_version} ${CMAKE_CXX_COMPILER}\n")
set(zrk_scite_built "")
if(EXISTS ${zrk_scite_done})
  file(READ ${zrk_scite_done} zrk_scite_built)
endif()
if(NOT zrk_scite_built STREQUAL zrk_scite_stamp)
  file(MAKE_DIRECTORY ${zrk_scite_folder})
  file(LOCK ${zrk_scite_folder}.lock TIMEOUT 1800)
  if(EXISTS ${zrk_scite_done})
    file(READ ${zrk_scite_done} zrk_scite_built)
  endif()
  if(NOT zrk_scite_built STREQUAL zrk_scite_stamp)
    message(STATUS "Building Scintilla and Lexilla ${zrk_scite_upstream} for win64 in ${zrk_scite_folder}")
    file(REMOVE_RECURSE ${zrk_scite_folder}/source)
    file(MAKE_DIRECTORY ${zrk_scite_folder}/source)
    zrk_run_step("apt-get source scite=${zrk_scite_version} (scripts/setup enables deb-src)"
      ${CMAKE_COMMAND} -E chdir ${zrk_scite_folder}/source apt-get source -qq scite=${zrk_scite_version})
    set(zrk_scite_make make -j3 CXX=${CMAKE_CXX_COMPILER} AR=${CMAKE_AR} RANLIB=${CMAKE_RANLIB}
        WINDRES=${CMAKE_RC_COMPILER})
    zrk_run_step("Building Scintilla" ${CMAKE_COMMAND} -E chdir ${zrk_scite_source}/scintilla/win32
      ${zrk_scite_make} ../bin/libscintilla.a)
    zrk_run_step("Building Lexilla" ${CMAKE_COMMAND} -E chdir ${zrk_scite_source}/lexilla/src
      ${zrk_scite_make} ../bin/liblexilla.a)
    file(WRITE ${zrk_scite_done} "${zrk_scite_stamp}")
  endif()
  file(LOCK ${zrk_scite_folder}.lock RELEASE)
endif()
add_library(zrkScintilla STATIC IMPORTED GLOBAL)
set_target_properties(zrkScintilla PROPERTIES
  IMPORTED_LOCATION ${zrk_scite_source}/scintilla/bin/libscintilla.a
  INTERFACE_INCLUDE_DIRECTORIES ${zrk_scite_source}/scintilla/include
  INTERFACE_LINK_LIBRARIES "gdi32;user32;imm32;ole32;uuid;oleaut32;msimg32")
add_library(zrkLexilla STATIC IMPORTED GLOBAL)
set_target_properties(zrkLexilla PROPERTIES
  IMPORTED_LOCATION ${zrk_scite_source}/lexilla/bin/liblexilla.a
  INTERFACE_INCLUDE_DIRECTORIES "${zrk_scite_source}/lexilla/include;${zrk_scite_source}/scintilla/include")
