# Finds cog, with which the update command writes the documentation's
# generated parts and docs.current checks them, as googletest.cmake finds
# GoogleTest: an installed cog, else cog's sources in
# FETCHCONTENT_SOURCE_DIR_COGAPP (the folder that holds cogapp/), else the
# release pinned below, downloaded once into the build folder. cog is pure
# Python, so its sources run as they are.
#
# Sets demos_python, and demos_cog_path to the folder to put on PYTHONPATH
# (empty for an installed cog); or demos_cog_missing to why there is none.
set(demos_python "")
set(demos_cog_path "")
set(demos_cog_missing "")
find_package(Python3 3.8 COMPONENTS Interpreter QUIET)
if(NOT Python3_Interpreter_FOUND)
  set(demos_cog_missing "Python 3 is not installed")
  return()
endif()
set(demos_python "${Python3_EXECUTABLE}")
execute_process(COMMAND "${demos_python}" -c "import cogapp"
                RESULT_VARIABLE demos_cog_status OUTPUT_QUIET ERROR_QUIET)
if(demos_cog_status EQUAL 0)
  message(STATUS "cog: the update command uses the installed one")
  return()
endif()

set(demos_cog_version 3.6.0)
set(DEMOS_COG_URL
    ""
    CACHE STRING "Where cog's archive is downloaded from; empty: the release")
set(DEMOS_COG_SHA256
    ""
    CACHE STRING "The SHA256 that archive must have; empty: the release's")
mark_as_advanced(DEMOS_COG_URL DEMOS_COG_SHA256)
set(demos_cog_url "${DEMOS_COG_URL}")
if(NOT demos_cog_url)
  string(CONCAT demos_cog_url "https://files.pythonhosted.org/packages/"
                "source/c/cogapp/cogapp-${demos_cog_version}.tar.gz")
endif()
set(demos_cog_sha256 "${DEMOS_COG_SHA256}")
if(NOT demos_cog_sha256)
  set(demos_cog_sha256
      ec2a9170bfa644bf0d91996fdb5576c13d7e5e848bb2378a6f92727b48f92604)
endif()
# Unpacked under its hash, which it was checked against once, when
# downloaded.
set(demos_cog_dir "${CMAKE_BINARY_DIR}/_deps/cogapp-${demos_cog_sha256}")

if(FETCHCONTENT_SOURCE_DIR_COGAPP)
  set(demos_cog_path "${FETCHCONTENT_SOURCE_DIR_COGAPP}")
  if(NOT EXISTS "${demos_cog_path}/cogapp/__init__.py")
    message(
      FATAL_ERROR
        "FETCHCONTENT_SOURCE_DIR_COGAPP is ${demos_cog_path}, which holds no "
        "cogapp/__init__.py: name the folder of cog's sources that holds "
        "cogapp/, or leave it empty to download cog ${demos_cog_version}.")
  endif()
  message(STATUS "cog: the update command uses the sources in "
                 "${demos_cog_path}")
  return()
endif()
if(NOT EXISTS "${demos_cog_dir}/cogapp/__init__.py")
  if(FETCHCONTENT_FULLY_DISCONNECTED)
    set(demos_cog_missing "FETCHCONTENT_FULLY_DISCONNECTED is ON")
    return()
  endif()
  message(STATUS "cog: downloading ${demos_cog_version} from ${demos_cog_url}")
  set(archive "${demos_cog_dir}.tar.gz")
  # As for GoogleTest: offline is no error, and a download that hangs ends.
  file(
    DOWNLOAD "${demos_cog_url}" "${archive}"
    STATUS status
    INACTIVITY_TIMEOUT 10
    TIMEOUT 60)
  list(GET status 0 code)
  if(NOT code EQUAL 0)
    file(REMOVE "${archive}")
    list(GET status 1 error)
    string(REPLACE "\"" "" error "${error}")
    set(demos_cog_missing "cog could not be downloaded (${error})")
    return()
  endif()
  file(SHA256 "${archive}" got)
  if(NOT got STREQUAL demos_cog_sha256)
    file(REMOVE "${archive}")
    message(
      FATAL_ERROR
        "cog: the archive downloaded from ${demos_cog_url} is not the cog "
        "${demos_cog_version} archive expected:\n"
        "  its SHA256 is   ${got}\n  it should be    ${demos_cog_sha256}\n"
        "Install cog (pipx install cogapp), or point the build at cog's "
        "sources: -DFETCHCONTENT_SOURCE_DIR_COGAPP=path")
  endif()
  file(REMOVE_RECURSE "${demos_cog_dir}.new")
  file(ARCHIVE_EXTRACT INPUT "${archive}" DESTINATION "${demos_cog_dir}.new")
  file(REMOVE "${archive}")
  file(GLOB top LIST_DIRECTORIES true "${demos_cog_dir}.new/*")
  if(NOT EXISTS "${top}/cogapp/__init__.py")
    message(FATAL_ERROR "cog: the archive from ${demos_cog_url} holds no "
                        "folder with cogapp/ at its top: it is not cog's.")
  endif()
  file(RENAME "${top}" "${demos_cog_dir}")
  file(REMOVE_RECURSE "${demos_cog_dir}.new")
endif()
set(demos_cog_path "${demos_cog_dir}")
message(STATUS "cog: the update command uses cog ${demos_cog_version}, "
               "downloaded into ${demos_cog_dir}")
