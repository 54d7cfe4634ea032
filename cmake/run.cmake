# Runs one program under its name, for the run target: its output as it
# prints it, then a line end if its last line has none, so that the next
# program's name starts a line of its own.
#
#   cmake -DNAME=greet -DPROGRAM=path -DOUT=file [-DLAUNCHER=...] -P run.cmake
cmake_minimum_required(VERSION 3.20)

execute_process(COMMAND ${CMAKE_COMMAND} -E echo "== ${NAME}")
execute_process(
  COMMAND ${LAUNCHER} "${PROGRAM}"
  OUTPUT_FILE "${OUT}"
  RESULT_VARIABLE status)
execute_process(COMMAND ${CMAKE_COMMAND} -E cat "${OUT}")
file(SIZE "${OUT}" size)
if(size GREATER 0)
  math(EXPR last "${size} - 1")
  file(READ "${OUT}" end OFFSET ${last} HEX)
  if(NOT end STREQUAL "0a")
    execute_process(COMMAND ${CMAKE_COMMAND} -E echo "")
  endif()
endif()
if(NOT status STREQUAL "0")
  message(FATAL_ERROR "${NAME} ended with ${status}: a program here exits "
                      "with status 0")
endif()
