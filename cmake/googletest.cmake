# Finds a GoogleTest for the unit tests and sets demos_gtest_libraries to the
# targets they link, or leaves it empty, with a word on what to do, when there
# is none: then the unit tests are skipped and configuring goes on.
#
# An installed GoogleTest fits only a build for its own target and standard
# library; otherwise GoogleTest 1.12.1, the last that builds as C++11, is
# built from its sources: those in FETCHCONTENT_SOURCE_DIR_GOOGLETEST, or its
# release archive, downloaded once into the build tree.
set(demos_gtest_libraries "")

find_package(GTest 1.10 QUIET)
if(GTest_FOUND)
  # Linking its main, which needs the rest of the library, is enough to
  # tell; a header-free source keeps the check quick.
  include(CheckCXXSourceCompiles)
  set(CMAKE_REQUIRED_LIBRARIES GTest::gtest_main)
  set(CMAKE_REQUIRED_QUIET ON)
  check_cxx_source_compiles("extern const int demos_unused = 0;"
                            demos_installed_gtest_links)
  unset(CMAKE_REQUIRED_LIBRARIES)
  unset(CMAKE_REQUIRED_QUIET)
  if(demos_installed_gtest_links)
    set(demos_gtest_libraries GTest::gtest GTest::gtest_main)
    message(STATUS "GoogleTest: the unit tests use the installed one")
    return()
  endif()
  set(demos_gtest_none "the installed GoogleTest does not fit this build")
else()
  set(demos_gtest_none "GoogleTest is not installed")
endif()

include(FetchContent)
set(demos_gtest_sha256
    81964fe578e9bd7c94dfdb09c8e4d6e6759e19967e397dbea48d1c10e45d0df2)
set(DEMOS_GTEST_URL
    "https://github.com/google/googletest/archive/release-1.12.1.tar.gz"
    CACHE STRING "Where GoogleTest 1.12.1's archive is downloaded from")
mark_as_advanced(DEMOS_GTEST_URL)
set(demos_gtest_archive
    "${FETCHCONTENT_BASE_DIR}/googletest-release-1.12.1.tar.gz")
set(demos_gtest_skip "")

if(FETCHCONTENT_SOURCE_DIR_GOOGLETEST)
  set(demos_gtest_from
      "GoogleTest's sources in ${FETCHCONTENT_SOURCE_DIR_GOOGLETEST}")
elseif(FETCHCONTENT_FULLY_DISCONNECTED)
  # FetchContent then only uses sources populated before.
  if(EXISTS "${FETCHCONTENT_BASE_DIR}/googletest-src/CMakeLists.txt")
    set(demos_gtest_from
        "GoogleTest 1.12.1, unpacked before in ${FETCHCONTENT_BASE_DIR}")
  else()
    string(CONCAT demos_gtest_skip "${demos_gtest_none} and, as "
                  "FETCHCONTENT_FULLY_DISCONNECTED is ON, was not downloaded")
  endif()
elseif(EXISTS "${demos_gtest_archive}")
  set(demos_gtest_from
      "GoogleTest 1.12.1, downloaded before to ${demos_gtest_archive}")
else()
  message(STATUS "GoogleTest: downloading 1.12.1 from ${DEMOS_GTEST_URL}")
  # EXPECTED_HASH would make a failed download an error; offline is not one.
  # It gives up after 10 seconds without a byte, or a minute in all, which
  # also bounds a connection that is never answered.
  set(demos_gtest_part "${demos_gtest_archive}.part")
  file(
    DOWNLOAD "${DEMOS_GTEST_URL}" "${demos_gtest_part}"
    STATUS demos_gtest_status
    INACTIVITY_TIMEOUT 10
    TIMEOUT 60)
  list(GET demos_gtest_status 0 demos_gtest_code)
  if(NOT demos_gtest_code EQUAL 0)
    file(REMOVE "${demos_gtest_part}")
    list(GET demos_gtest_status 1 demos_gtest_error)
    string(REPLACE "\"" "" demos_gtest_error "${demos_gtest_error}")
    string(CONCAT demos_gtest_skip "${demos_gtest_none}"
                  " and could not be downloaded (${demos_gtest_error})")
  else()
    file(SHA256 "${demos_gtest_part}" demos_gtest_got)
    if(NOT demos_gtest_got STREQUAL demos_gtest_sha256)
      file(RENAME "${demos_gtest_part}" "${demos_gtest_archive}.bad")
      message(
        FATAL_ERROR
          "GoogleTest: the archive downloaded from ${DEMOS_GTEST_URL} is not "
          "GoogleTest 1.12.1 as released:\n"
          "  its SHA256 is   ${demos_gtest_got}\n"
          "  it should be    ${demos_gtest_sha256}\n"
          "It is kept, unused, as ${demos_gtest_archive}.bad. Install "
          "GoogleTest, or point the build at GoogleTest 1.12.1's sources: "
          "-DFETCHCONTENT_SOURCE_DIR_GOOGLETEST=path")
    endif()
    file(RENAME "${demos_gtest_part}" "${demos_gtest_archive}")
    set(demos_gtest_from
        "GoogleTest 1.12.1, downloaded to ${demos_gtest_archive}")
  endif()
endif()

if(demos_gtest_skip)
  message(
    STATUS
      "GoogleTest: skipping the unit tests of Ratio, because "
      "${demos_gtest_skip}. The output and fault tests still run.")
  message(STATUS "GoogleTest: to run the unit tests too, install GoogleTest "
                 "and configure again:")
  message(STATUS "  Debian, Ubuntu: sudo apt-get install libgtest-dev")
  message(STATUS "  macOS:          brew install googletest")
  message(STATUS "  Windows:        vcpkg install gtest, then configure with "
                 "-DCMAKE_TOOLCHAIN_FILE=<vcpkg>/scripts/buildsystems/"
                 "vcpkg.cmake")
  message(STATUS "GoogleTest: or point the build at GoogleTest 1.12.1's "
                 "sources: -DFETCHCONTENT_SOURCE_DIR_GOOGLETEST=path")
  return()
endif()

# Extracted files dated now, so that a new archive rebuilds what it changes.
if(POLICY CMP0135)
  cmake_policy(SET CMP0135 NEW)
endif()
FetchContent_Declare(
  googletest
  URL "${demos_gtest_archive}"
  URL_HASH SHA256=${demos_gtest_sha256})
set(gtest_force_shared_crt ON) # the programs' own runtime, with MSVC
set(INSTALL_GTEST OFF)
set(BUILD_GMOCK OFF)
FetchContent_MakeAvailable(googletest)
# Not the project's code: built only as the unit tests need it, its headers
# system headers to them, kept out of their warnings and analysis. (CMake
# 3.25.0 and 3.25.1 misread FetchContent_Declare's own SYSTEM option.)
set_property(DIRECTORY "${googletest_SOURCE_DIR}"
             PROPERTY EXCLUDE_FROM_ALL ON)
if(CMAKE_VERSION VERSION_GREATER_EQUAL 3.25)
  set_property(TARGET gtest gtest_main PROPERTY SYSTEM ON)
endif()
# Not GTest::gtest: that name may already be the installed library.
set(demos_gtest_libraries gtest gtest_main)
message(STATUS "GoogleTest: the unit tests use ${demos_gtest_from}")
