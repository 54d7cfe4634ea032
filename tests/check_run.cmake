# Runs one program as SCENARIO says and compares, byte for byte, what it
# wrote to standard output and standard error, and how it ended.
#
#   cmake -DNAME=swapdemo -DSCENARIO=output -DPROGRAM=... -DEXPECTED=...
#         -DWORK=file-prefix [-DWINDOWS=ON] [-DLAUNCHER=emulator;args]
#         [-DRUNNER=fault_run -DCHILD_LAUNCHER=...] [-DARGS="a b"]
#         [-DINPUT=file] [-DBUILD_COMMAND=... -DUPDATE_COMMAND=...]
#         -P check_run.cmake
#
# SCENARIO output and ignores-input (with ARGS and INPUT), and memcheck (with
# LAUNCHER valgrind), run PROGRAM directly and expect the bytes of EXPECTED,
# an empty standard error and status 0. The others run it through RUNNER
# (fault_run): a lost write must give the program's message and a non-zero
# status, broken-pipe-default must end by SIGPIPE, and comma-locale must run
# as output does. A Windows program ends its lines with CR LF, so WINDOWS
# expects each LF of EXPECTED, and of the message, as CR LF.
#
# A failure ends with a line that starts "FAILED: ", which fails the test; a
# scenario this platform cannot set up prints "skipped: " and the reason,
# which is also kept in WORK.skipped for the summary at the end of ctest.
cmake_minimum_required(VERSION 3.20)

include(${CMAKE_CURRENT_LIST_DIR}/show_bytes.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/../cmake/later_second.cmake)

# The hex digits HEX, two to a byte, with each LF as CR LF on Windows.
function(platform_bytes hex out)
  if(WINDOWS)
    string(REGEX MATCHALL ".." bytes "${hex}")
    list(TRANSFORM bytes REPLACE "^0a$" "0d0a")
    string(JOIN "" hex ${bytes})
  endif()
  set(${out} "${hex}" PARENT_SCOPE)
endfunction()

set(failures "")

# Compares the bytes in FILE with the hex digits EXPECTED_HEX.
function(expect_bytes what file expected_hex)
  file(READ "${file}" actual_hex HEX)
  if(NOT actual_hex STREQUAL expected_hex)
    show_bytes("expected ${what}" "${expected_hex}")
    show_bytes("actual ${what}" "${actual_hex}")
    set(failures "${failures}; ${what} differs" PARENT_SCOPE)
  endif()
endfunction()

function(expect_ending expected actual)
  if(NOT actual MATCHES "${expected}")
    set(failures "${failures}; it ended with ${actual}" PARENT_SCOPE)
  endif()
endfunction()

# The commands the messages ask for: a build's own, noted beside WORK, or
# else BUILD_COMMAND and UPDATE_COMMAND.
get_filename_component(runs "${WORK}" DIRECTORY)
set(build_command "${BUILD_COMMAND}")
set(update_command "${UPDATE_COMMAND}")
if(EXISTS "${runs}/build-command.txt")
  # UTF-8, or every byte past ASCII would split the line: a path may hold any
  # letters.
  file(STRINGS "${runs}/build-command.txt" build_command ENCODING UTF-8)
  file(STRINGS "${runs}/update-command.txt" update_command ENCODING UTF-8)
endif()
set(needed "${PROGRAM}")
if(NOT SCENARIO MATCHES "^(output|ignores-input|memcheck)$")
  list(APPEND needed "${RUNNER}")
endif()
foreach(file IN LISTS needed)
  if(NOT EXISTS "${file}")
    message("FAILED: ${NAME}.${SCENARIO}: ${file} is not built yet; "
            "build everything first with\n  ${build_command}")
    return()
  endif()
endforeach()

if(NOT EXISTS "${EXPECTED}")
  message("FAILED: ${NAME}.${SCENARIO}: ${NAME} has no expected output, "
          "${EXPECTED}. Write it from what the program prints, then read "
          "it, with\n  ${update_command}")
  return()
endif()
file(READ "${EXPECTED}" expected_hex HEX)
platform_bytes("${expected_hex}" expected_hex)
file(WRITE "${WORK}.message" "${NAME}: writing standard output failed\n")
file(READ "${WORK}.message" message_hex HEX)
platform_bytes("${message_hex}" message_hex)
set(out "${WORK}.out")
set(err "${WORK}.err")
file(REMOVE "${out}" "${err}")

if(SCENARIO MATCHES "^(output|ignores-input|memcheck)$")
  if(NOT INPUT)
    set(INPUT /dev/null)
    if(CMAKE_HOST_WIN32)
      set(INPUT NUL)
    endif()
  endif()
  separate_arguments(args NATIVE_COMMAND "${ARGS}")
  execute_process(
    COMMAND ${LAUNCHER} ${PROGRAM} ${args}
    INPUT_FILE "${INPUT}"
    OUTPUT_FILE "${out}"
    ERROR_FILE "${err}"
    RESULT_VARIABLE status)
  set(ending "exit ${status}")
else()
  set(runner_scenario ${SCENARIO})
  if(SCENARIO STREQUAL "partial-write")
    # Lets every line through but half of the last, the one whose flush the
    # program's final check depends on.
    string(REGEX MATCHALL ".." bytes "${expected_hex}")
    list(LENGTH bytes size)
    math(EXPR body_size "${size} - 1")
    list(SUBLIST bytes 0 ${body_size} body)
    list(REVERSE body)
    list(FIND body 0a from_end)
    set(last_line_start 0)
    if(from_end GREATER_EQUAL 0)
      math(EXPR last_line_start "${body_size} - ${from_end}")
    endif()
    math(EXPR limit "${last_line_start} + (${size} - ${last_line_start}) / 2")
    set(runner_scenario "partial-write:${limit}")
  endif()
  execute_process(
    COMMAND ${LAUNCHER} ${RUNNER} ${runner_scenario} ${out} ${err}
            ${CHILD_LAUNCHER} ${PROGRAM}
    OUTPUT_VARIABLE ending
    RESULT_VARIABLE status)
  string(STRIP "${ending}" ending)
  if(ending MATCHES "^skipped: (.*)" AND "$ENV{DEMOS_NO_SKIPS}" STREQUAL "true")
    message("FAILED: ${NAME}.${SCENARIO} would skip, where every test must "
            "run (DEMOS_NO_SKIPS): ${CMAKE_MATCH_1}")
    return()
  elseif(ending MATCHES "^skipped: (.*)")
    file(WRITE "${WORK}.skipped" "${CMAKE_MATCH_1}\n")
    message("${ending}")
    return()
  endif()
  if(NOT status STREQUAL "0")
    message("FAILED: ${NAME}.${SCENARIO}: fault_run could not run the "
            "program (${status}): ${ending}")
    return()
  endif()
endif()

if(SCENARIO MATCHES "^(output|ignores-input|memcheck|comma-locale)$")
  expect_bytes("standard output" "${out}" "${expected_hex}")
  expect_bytes("standard error" "${err}" "")
  expect_ending("^exit 0$" "${ending}")
elseif(SCENARIO STREQUAL "broken-pipe-default")
  # Killed by the signal, as any command writing into a closed pipe is.
  expect_bytes("standard error" "${err}" "")
  expect_ending("^signal SIGPIPE$" "${ending}")
else()
  if(SCENARIO STREQUAL "partial-write")
    # What got through stays written.
    math(EXPR digits "${limit} * 2")
    string(SUBSTRING "${expected_hex}" 0 ${digits} kept_hex)
    expect_bytes("standard output" "${out}" "${kept_hex}")
  endif()
  expect_bytes("standard error" "${err}" "${message_hex}")
  expect_ending("^exit [1-9][0-9]*$" "${ending}")
endif()

# Output that changes between runs, as an address does, no update can keep.
# The second run starts in a later second than the first ended, so that a
# program seeded by the clock, time(0), is seeded otherwise.
set(varies OFF)
set(stale OFF)
if(SCENARIO MATCHES "^(output|ignores-input)$" AND failures MATCHES
                                                  "standard output")
  demos_later_second()
  execute_process(
    COMMAND ${LAUNCHER} ${PROGRAM} ${args}
    INPUT_FILE "${INPUT}"
    OUTPUT_FILE "${out}.again"
    ERROR_QUIET)
  file(READ "${out}" first HEX)
  file(READ "${out}.again" again HEX)
  if(NOT first STREQUAL again)
    set(varies ON)
  elseif(SCENARIO STREQUAL "ignores-input")
    # Given nothing, a program changed since the update command ran prints
    # otherwise too: it is its expected output that is out of date.
    set(nothing /dev/null)
    if(CMAKE_HOST_WIN32)
      set(nothing NUL)
    endif()
    execute_process(
      COMMAND ${LAUNCHER} ${PROGRAM}
      INPUT_FILE "${nothing}"
      OUTPUT_FILE "${out}.alone"
      ERROR_QUIET)
    file(READ "${out}.alone" alone HEX)
    if(alone STREQUAL first)
      set(stale ON)
    endif()
  endif()
endif()

if(failures)
  string(SUBSTRING "${failures}" 2 -1 failures)
  if(varies)
    string(APPEND failures ". Run again, ${NAME} printed otherwise: its "
           "output differs from run to run (an address, a time or a random "
           "number, say), which no expected output can hold. Mend "
           "${NAME}/main.cpp so that it prints only what stays the same")
  elseif((SCENARIO STREQUAL "output" OR stale)
         AND failures MATCHES "standard output")
    # A program changed on purpose prints something new: say how to keep it.
    string(APPEND failures ". If the new output is right, write it into "
           "${EXPECTED} with\n  ${update_command}")
  elseif(SCENARIO STREQUAL "ignores-input")
    string(APPEND failures ". Given arguments and input, ${NAME} prints "
           "otherwise, so it reads them: mend ${NAME}/main.cpp, as a "
           "program here runs on fixed values and reads nothing")
  endif()
  message("FAILED: ${NAME}.${SCENARIO}: ${failures}")
endif()
