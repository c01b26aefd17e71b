# The win64 build's third-party libraries, built from Debian's sources:
# the collector (libgc, one DLL with Win32 threads), libxml2 (one DLL), GoogleTest (the sources
# the googletest package installs) and Google Benchmark (the benchmark
# source package). Each is fetched with `apt-get source` and built once, with
# the win64 toolchain, into a cache folder outside the repository keyed by
# its upstream version:
#   $ZRK_THIRD_PARTY_CACHE, else $XDG_CACHE_HOME/zarnik/win64, else
#   ~/.cache/zarnik/win64; in it <package>-<upstream version>/{source,build,install}
# The version is the one of the installed Debian package (the same as the
# Linux builds'), so nothing here reaches the network once the folder holds
# it: a second configure fetches and builds nothing. A lock file keeps two
# clones that configure at once from building the same folder.

if(DEFINED ENV{ZRK_THIRD_PARTY_CACHE})
  set(zrk_third_party_root $ENV{ZRK_THIRD_PARTY_CACHE})
elseif(DEFINED ENV{XDG_CACHE_HOME})
  set(zrk_third_party_root $ENV{XDG_CACHE_HOME}/zarnik/win64)
else()
  set(zrk_third_party_root $ENV{HOME}/.cache/zarnik/win64)
endif()

# The version of an installed Debian package (of the first architecture
# that has it: multi-arch packages are kept at one version) and its
# upstream part, without epoch or Debian revision ("1:8.2.2-3" -> "8.2.2").
function(zrk_debian_version package out upstreamOut)
  execute_process(COMMAND dpkg-query -W -f=\${Version}\n ${package}
    OUTPUT_VARIABLE version RESULT_VARIABLE status ERROR_QUIET)
  string(REGEX REPLACE "\n.*" "" version "${version}")
  if(NOT status EQUAL 0 OR version STREQUAL "")
    message(FATAL_ERROR "The win64 build needs the Debian package ${package} (scripts/setup installs it)")
  endif()
  set(${out} ${version} PARENT_SCOPE)
  string(REGEX REPLACE "^[0-9]+:" "" version "${version}")
  string(REGEX REPLACE "-[^-]*$" "" version "${version}")
  set(${upstreamOut} ${version} PARENT_SCOPE)
endfunction()

function(zrk_run_step what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${what} failed:\n${output}")
  endif()
endfunction()

# zrk_third_party(NAME VERSION_OF binaryPackage
#                 [SOURCE_PACKAGE sourcePackage | SOURCE_DIR folder]
#                 [CMAKE_ARGS ...])
# "@VERSION@" in CMAKE_ARGS stands for the upstream version.
# Sets zrk_<NAME>_PREFIX to the install folder, building it first when the
# cache does not hold it yet.
function(zrk_third_party name)
  cmake_parse_arguments(ARG "" "VERSION_OF;SOURCE_PACKAGE;SOURCE_DIR" "CMAKE_ARGS" ${ARGN})
  zrk_debian_version(${ARG_VERSION_OF} debianVersion version)
  set(folder ${zrk_third_party_root}/${name}-${version})
  set(prefix ${folder}/install)
  set(zrk_${name}_PREFIX ${prefix} PARENT_SCOPE)
  # The stamp names what was built: another version or other options
  # build again.
  set(done ${prefix}/.complete)
  set(stamp "${debianVersion} ${ARG_CMAKE_ARGS}\n")
  if(EXISTS ${done})
    file(READ ${done} built)
    if(built STREQUAL stamp)
      return()
    endif()
  endif()
  file(MAKE_DIRECTORY ${folder})
  file(LOCK ${folder}.lock GUARD FUNCTION TIMEOUT 1800)
  if(EXISTS ${done})
    file(READ ${done} built)
    if(built STREQUAL stamp)
      return()
    endif()
  endif()
  message(STATUS "Building ${name} ${version} for win64 in ${folder}")
  file(REMOVE_RECURSE ${folder}/build ${prefix})
  if(ARG_SOURCE_PACKAGE)
    set(source ${folder}/source/${ARG_SOURCE_PACKAGE}-${version})
    if(NOT EXISTS ${source})
      file(REMOVE_RECURSE ${folder}/source)
      file(MAKE_DIRECTORY ${folder}/source)
      find_program(zrk_dpkg_source dpkg-source)
      if(NOT zrk_dpkg_source)
        message(FATAL_ERROR "The win64 build needs dpkg-dev to unpack Debian sources (scripts/setup installs it)")
      endif()
      # The source package of the installed binary package's exact version.
      zrk_run_step("apt-get source ${ARG_SOURCE_PACKAGE}=${debianVersion} (scripts/setup enables deb-src)"
        ${CMAKE_COMMAND} -E chdir ${folder}/source apt-get source -qq ${ARG_SOURCE_PACKAGE}=${debianVersion})
    endif()
  else()
    set(source ${ARG_SOURCE_DIR})
  endif()
  string(REPLACE "@VERSION@" "${version}" cmakeArgs "${ARG_CMAKE_ARGS}")
  zrk_run_step("Configuring ${name}" ${CMAKE_COMMAND} -S ${source} -B ${folder}/build -G Ninja
    -DCMAKE_TOOLCHAIN_FILE=${PROJECT_SOURCE_DIR}/cmake/toolchain-mingw64.cmake
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=${prefix} ${cmakeArgs})
  zrk_run_step("Building ${name}" ${CMAKE_COMMAND} --build ${folder}/build)
  zrk_run_step("Installing ${name}" ${CMAKE_COMMAND} --install ${folder}/build)
  file(WRITE ${done} "${stamp}")
endfunction()

# The collector: one DLL; threads are Win32 threads, registered with the
# collector by the kernel as on Linux. Allocation from thread-local free
# lists, which libgc's build gives a DLL only together with parallel
# marking. The kernel starts the collector while Windows loads the kernel's
# DLL, when a new thread cannot run: it asks for one marker then (more would
# be waited for for ever), and the collector reads no environment variables,
# so that GC_MARKERS cannot ask for more. The -posix compilers link
# winpthreads into every program, so the checks that would find POSIX
# threads (and take the collector's signal machinery) are answered in
# advance, as is the one for dl_iterate_phdr, whose probe passes wrongly.
zrk_third_party(libgc VERSION_OF libgc-dev SOURCE_PACKAGE libgc
  CMAKE_ARGS -DBUILD_SHARED_LIBS=ON -Denable_cplusplus=OFF -Denable_parallel_mark=ON -Denable_thread_local_alloc=ON
             -DCFLAGS_EXTRA=-DNO_GETENV
             -DCMAKE_HAVE_PTHREAD_H=OFF -DCMAKE_HAVE_LIBC_PTHREAD=OFF -DCMAKE_HAVE_PTHREADS_CREATE=OFF
             -DCMAKE_HAVE_PTHREAD_CREATE=OFF -DTHREADS_HAVE_PTHREAD_ARG=OFF -DHAVE_DL_ITERATE_PHDR=OFF
             -Denable_docs=OFF -Dbuild_tests=OFF -Dinstall_headers=ON)
zrk_third_party(googletest VERSION_OF googletest SOURCE_DIR /usr/src/googletest
  CMAKE_ARGS -DBUILD_SHARED_LIBS=OFF -DINSTALL_GTEST=ON -DBUILD_GMOCK=OFF)
# libxml2 for the project documents' XML forms: one DLL with the
# encodings it knows itself (UTF-8, UTF-16, ISO-8859-1, ASCII; no iconv), as
# the documents need no others, and no compression or Python.
zrk_third_party(libxml2 VERSION_OF libxml2-dev SOURCE_PACKAGE libxml2
  CMAKE_ARGS -DBUILD_SHARED_LIBS=ON -DLIBXML2_WITH_ICONV=OFF -DLIBXML2_WITH_ICU=OFF -DLIBXML2_WITH_LZMA=OFF
             -DLIBXML2_WITH_ZLIB=OFF -DLIBXML2_WITH_PYTHON=OFF -DLIBXML2_WITH_TESTS=OFF -DLIBXML2_WITH_PROGRAMS=OFF)
# Google Benchmark only for the benchmark programs (preset win64-bench).
if(ZRK_BUILD_BENCHMARKS)
  zrk_third_party(benchmark VERSION_OF libbenchmark-dev SOURCE_PACKAGE benchmark
    CMAKE_ARGS -DGIT_VERSION=@VERSION@ -DBUILD_SHARED_LIBS=OFF -DBENCHMARK_ENABLE_TESTING=OFF -DBENCHMARK_ENABLE_GTEST_TESTS=OFF
               -DBENCHMARK_ENABLE_WERROR=OFF -DBENCHMARK_ENABLE_INSTALL=ON -DBENCHMARK_INSTALL_DOCS=OFF)
endif()

# Boost.Regex for foundation/regex: Debian's boost1.74 source package, the
# one the Linux builds' libboost-regex was built from (Debian's patches do
# not touch it). Of its 48 000 files only the libraries' headers and
# libs/regex/src are unpacked; the sources compile into one static library
# (the ICU part left out), which the folder's DLL links. The Linux builds'
# traits class is written against this version's interface: another
# upstream version stops the configure.
function(zrk_boost_regex_source debianVersion version out)
  if(NOT version MATCHES "^1\\.74\\.0")
    message(FATAL_ERROR "foundation/regex is written for Boost.Regex 1.74.0; Debian's is ${version}")
  endif()
  set(folder ${zrk_third_party_root}/boostRegex-${version})
  set(source ${folder}/source)
  set(${out} ${source} PARENT_SCOPE)
  set(done ${source}/.unpacked)
  if(EXISTS ${done})
    return()
  endif()
  file(MAKE_DIRECTORY ${folder}/download)
  file(LOCK ${folder}.unpack.lock GUARD FUNCTION TIMEOUT 1800)
  if(EXISTS ${done})
    return()
  endif()
  file(GLOB archive ${folder}/download/boost1.74_*.orig.tar.xz)
  if(NOT archive)
    zrk_run_step("apt-get source boost1.74=${debianVersion} (scripts/setup enables deb-src)"
      ${CMAKE_COMMAND} -E chdir ${folder}/download apt-get source --download-only -qq boost1.74=${debianVersion})
    file(GLOB archive ${folder}/download/boost1.74_*.orig.tar.xz)
  endif()
  file(REMOVE_RECURSE ${source})
  file(MAKE_DIRECTORY ${source})
  # The archive keeps each library's headers in libs/<name>/include: they
  # come together in one include/ folder.
  zrk_run_step("Unpacking Boost.Regex" tar -xJf ${archive} -C ${source} --wildcards
    "--transform=s,^boost/libs/.*/include/boost/,include/boost/,"
    "--transform=s,^boost/libs/regex/src/,src/,"
    "boost/libs/*/include/boost/*" "boost/libs/regex/src/*")
  file(WRITE ${source}/CMakeLists.txt [=[
cmake_minimum_required(VERSION 3.25)
project(boostRegex CXX)
file(GLOB sources src/*.cpp)
list(FILTER sources EXCLUDE REGEX "/icu\\.cpp$")
add_library(boostRegex STATIC ${sources})
target_include_directories(boostRegex PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/include)
target_compile_definitions(boostRegex PRIVATE BOOST_ALL_NO_LIB)
install(TARGETS boostRegex ARCHIVE DESTINATION lib)
]=])
  file(WRITE ${done} "")
endfunction()
zrk_debian_version(libboost-regex1.74-dev zrk_boost_debian_version zrk_boost_version)
zrk_boost_regex_source(${zrk_boost_debian_version} ${zrk_boost_version} zrk_boost_source)
zrk_third_party(boostRegex VERSION_OF libboost-regex1.74-dev SOURCE_DIR ${zrk_boost_source})
add_library(Boost::regex STATIC IMPORTED GLOBAL)
set_target_properties(Boost::regex PROPERTIES
  IMPORTED_LOCATION ${zrk_boostRegex_PREFIX}/lib/libboostRegex.a
  INTERFACE_INCLUDE_DIRECTORIES ${zrk_boost_source}/include
  INTERFACE_COMPILE_DEFINITIONS BOOST_ALL_NO_LIB)

# The collector as the kernel links it (ZRK_GC_LIBRARY, which the Linux
# builds find as libgc): its import library, headers and DLL.
add_library(zrkCollector SHARED IMPORTED GLOBAL)
set_target_properties(zrkCollector PROPERTIES
  IMPORTED_LOCATION ${zrk_libgc_PREFIX}/bin/libgc.dll
  IMPORTED_IMPLIB ${zrk_libgc_PREFIX}/lib/libgc.dll.a
  INTERFACE_INCLUDE_DIRECTORIES ${zrk_libgc_PREFIX}/include
  INTERFACE_COMPILE_DEFINITIONS GC_DLL)
set(ZRK_GC_LIBRARY zrkCollector)

list(APPEND CMAKE_FIND_ROOT_PATH ${zrk_libgc_PREFIX} ${zrk_libxml2_PREFIX} ${zrk_googletest_PREFIX} ${zrk_benchmark_PREFIX})
