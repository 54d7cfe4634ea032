# Runs PROGRAM and checks that it writes exactly the bytes of EXPECTED to
# standard output, nothing to standard error, and exits with status 0.
#
#   cmake -DPROGRAM=... -DEXPECTED=... [-DARGS="a b"] [-DINPUT=file]
#         [-DLAUNCHER="valgrind ..."] -P check_output.cmake
cmake_minimum_required(VERSION 3.20)

separate_arguments(launcher UNIX_COMMAND "${LAUNCHER}")
separate_arguments(args UNIX_COMMAND "${ARGS}")
if(NOT INPUT)
  set(INPUT /dev/null)
  if(WIN32)
    set(INPUT NUL)
  endif()
endif()

execute_process(
  COMMAND ${launcher} ${PROGRAM} ${args}
  INPUT_FILE "${INPUT}"
  RESULT_VARIABLE status
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err)
file(READ "${EXPECTED}" expected)

# Shows a text with its line ends spelled out, so a lost or extra newline is
# as plain as a changed character.
function(show label text)
  string(LENGTH "${text}" length)
  string(REPLACE "\n" "\\n\n  " lines "${text}")
  message("${label} (${length} bytes):\n  ${lines}")
endfunction()

set(failures "")
if(NOT "${out}" STREQUAL "${expected}")
  show("expected standard output" "${expected}")
  show("actual standard output" "${out}")
  list(APPEND failures "standard output differs")
endif()
if(NOT "${err}" STREQUAL "")
  show("standard error" "${err}")
  list(APPEND failures "standard error is not empty")
endif()
if(NOT "${status}" STREQUAL "0")
  list(APPEND failures "exit status is ${status}, not 0")
endif()
if(failures)
  string(REPLACE ";" "; " failures "${failures}")
  message(FATAL_ERROR "${PROGRAM}: ${failures}")
endif()
