# cog, with which the update command writes the documentation's generated
# parts and docs.current checks them. cog is pure Python, so its sources run
# as they are. It comes, as googletest.cmake's GoogleTest does, from the
# first of: an installed cog; cog's sources in FETCHCONTENT_SOURCE_DIR_COGAPP
# (the folder that holds cogapp/); the release pinned below, which the update
# command downloads into the build folder the first time it needs cog.
#
# Configuring says nothing of cog, since only the update command needs it:
# included by the build, this sets demos_cog_options, what the update command
# and docs.current are given to find cog with when they run. Included by a
# script that was given them, demos_find_cog(FETCH) sets cog_env, the
# environment tools/update.py runs cog in, and cog_missing, why there is no
# cog, if there is none, and cog_help, what to type to have it; with FETCH it
# may download the release first.
set(demos_cog_version 3.6.0)

if(NOT CMAKE_SCRIPT_MODE_FILE)
  find_package(Python3 3.8 COMPONENTS Interpreter QUIET)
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
  # Asked for by name, so a wrong folder is said at once.
  if(FETCHCONTENT_SOURCE_DIR_COGAPP
     AND NOT EXISTS "${FETCHCONTENT_SOURCE_DIR_COGAPP}/cogapp/__init__.py")
    message(
      FATAL_ERROR
        "FETCHCONTENT_SOURCE_DIR_COGAPP is ${FETCHCONTENT_SOURCE_DIR_COGAPP}, "
        "which holds no cogapp/__init__.py: name the folder of cog's sources "
        "that holds cogapp/, or leave it empty to have the update command "
        "download cog ${demos_cog_version}.")
  endif()
  set(demos_cog_options
      "-DPYTHON=${Python3_EXECUTABLE}"
      "-DCOG_SOURCES=${FETCHCONTENT_SOURCE_DIR_COGAPP}"
      "-DCOG_URL=${demos_cog_url}" "-DCOG_SHA256=${demos_cog_sha256}"
      # Unpacked under its hash, which it was checked against once, when
      # downloaded.
      "-DCOG_DIR=${CMAKE_BINARY_DIR}/_deps/cogapp-${demos_cog_sha256}"
      "-DCOG_OFFLINE=${FETCHCONTENT_FULLY_DISCONNECTED}")
  return()
endif()

# What to type to have cog; the build folder, BUILD, and the sources, ROOT,
# name the configure command.
string(
  CONCAT cog_help
  "To have cog, do one of these, then run the update command again, "
  "${UPDATE_COMMAND}:\n"
  "- install it: pipx install cogapp, or brew install cogapp, or on Debian "
  "13 and later sudo apt-get install python3-cogapp;\n"
  "- or, with a network that reaches the Python package index, just run the "
  "update command again: it downloads cog ${demos_cog_version} into the "
  "build folder;\n"
  "- or, without that index, get cog's sources, which run as they are: "
  "Debian's source package python-cogapp (apt-get source python-cogapp, "
  "with a deb-src line of Debian 13 or later, or just its "
  "python-cogapp_VERSION.orig.tar.gz from pool/main/p/python-cogapp/ on any "
  "Debian mirror, which unpacks to cog-VERSION/), or cog's release archive "
  "cogapp-${demos_cog_version}.tar.gz "
  "(which unpacks to cogapp-${demos_cog_version}/). Unpack it, then give the "
  "build the folder it unpacked to, which holds cogapp/:\n"
  "  cmake -S \"${ROOT}\" -B \"${BUILD}\" "
  "\"-DFETCHCONTENT_SOURCE_DIR_COGAPP=<that folder>\"")

# Downloads the pinned release into COG_DIR; sets cog_missing if it cannot.
function(demos_download_cog)
  message(STATUS "cog: downloading ${demos_cog_version} from ${COG_URL}")
  set(archive "${COG_DIR}.tar.gz")
  # As for GoogleTest: offline is no error, and a download that hangs ends.
  file(
    DOWNLOAD "${COG_URL}" "${archive}"
    STATUS status
    INACTIVITY_TIMEOUT 10
    TIMEOUT 60)
  list(GET status 0 code)
  if(NOT code EQUAL 0)
    file(REMOVE "${archive}")
    list(GET status 1 error)
    string(REPLACE "\"" "" error "${error}")
    set(cog_missing "cog could not be downloaded from ${COG_URL} (${error})"
        PARENT_SCOPE)
    return()
  endif()
  file(SHA256 "${archive}" got)
  if(NOT got STREQUAL COG_SHA256)
    file(REMOVE "${archive}")
    set(cog_missing
        "the archive downloaded from ${COG_URL} is not the cog \
${demos_cog_version} archive expected:\n  its SHA256 is   ${got}\n  it \
should be    ${COG_SHA256}\n(-DDEMOS_COG_SHA256 names the hash of another)"
        PARENT_SCOPE)
    return()
  endif()
  file(REMOVE_RECURSE "${COG_DIR}.new")
  file(ARCHIVE_EXTRACT INPUT "${archive}" DESTINATION "${COG_DIR}.new")
  file(REMOVE "${archive}")
  file(GLOB top LIST_DIRECTORIES true "${COG_DIR}.new/*")
  if(NOT EXISTS "${top}/cogapp/__init__.py")
    file(REMOVE_RECURSE "${COG_DIR}.new")
    set(cog_missing "the archive from ${COG_URL} holds no folder with \
cogapp/ at its top: it is not cog's" PARENT_SCOPE)
    return()
  endif()
  file(RENAME "${top}" "${COG_DIR}")
  file(REMOVE_RECURSE "${COG_DIR}.new")
  message(STATUS "cog: downloaded into ${COG_DIR}")
endfunction()

macro(demos_find_cog fetch)
  set(cog_missing "")
  set(cog_path "")
  if(NOT PYTHON)
    set(cog_missing "Python 3 was not found when the build was configured; \
install it, then configure again")
  else()
    execute_process(COMMAND "${PYTHON}" -c "import cogapp"
                    RESULT_VARIABLE cog_status OUTPUT_QUIET ERROR_QUIET)
    if(cog_status EQUAL 0)
      # Installed: nothing to put on the path.
    elseif(COG_SOURCES)
      set(cog_path "${COG_SOURCES}")
    elseif(EXISTS "${COG_DIR}/cogapp/__init__.py")
      set(cog_path "${COG_DIR}")
    elseif(NOT "${fetch}")
      set(cog_missing "it is not installed, and the update command has not \
downloaded it")
    elseif(COG_OFFLINE)
      set(cog_missing "it is not installed, and \
FETCHCONTENT_FULLY_DISCONNECTED is ON, so the update command downloads \
nothing")
    else()
      demos_download_cog()
      if(NOT cog_missing)
        set(cog_path "${COG_DIR}")
      endif()
    endif()
  endif()
  # What tools/update.py runs under: cog on its path, if it is not
  # installed, and the helpers cog runs call this CMake, which need not be on
  # the PATH.
  set(cog_env ${CMAKE_COMMAND} -E env CMAKE_COMMAND=${CMAKE_COMMAND})
  if(NOT cog_missing AND cog_path)
    list(APPEND cog_env "PYTHONPATH=${cog_path}")
  endif()
endmacro()
