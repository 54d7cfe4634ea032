# Prints where .ci/ registers the proof NAME, from what ctest recorded of the
# project in BUILD: each call that led to it, innermost first, as FILE:LINE
# relative to the project, but those of ci_proof itself.
#
#   cmake -DBUILD=out/proofs -DNAME=readme.boxes -P .ci/registered.cmake
cmake_minimum_required(VERSION 3.20)
get_filename_component(root "${CMAKE_CURRENT_LIST_DIR}" DIRECTORY)
string(REGEX REPLACE "([][+.*?()^$|\\\\])" "\\\\\\1" pattern "${NAME}")
execute_process(
  COMMAND ${CMAKE_CTEST_COMMAND} --test-dir ${BUILD} --show-only=json-v1 -R
          "^${pattern}$"
  OUTPUT_VARIABLE json
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message("  (ctest could not say where ${NAME} is registered)")
  return()
endif()
string(JSON node GET "${json}" tests 0 backtrace)
set(where "")
while(NOT node STREQUAL "")
  string(JSON file_index GET "${json}" backtraceGraph nodes ${node} file)
  string(JSON file GET "${json}" backtraceGraph files ${file_index})
  string(JSON line ERROR_VARIABLE no_line GET "${json}" backtraceGraph nodes
         ${node} line)
  file(RELATIVE_PATH file "${root}" "${file}")
  if(NOT no_line AND NOT file STREQUAL ".ci/CMakeLists.txt")
    list(APPEND where "${file}:${line}")
  endif()
  string(JSON node ERROR_VARIABLE no_parent GET "${json}" backtraceGraph nodes
         ${node} parent)
  if(no_parent)
    set(node "")
  endif()
endwhile()
list(JOIN where ", called from " where)
execute_process(COMMAND ${CMAKE_COMMAND} -E echo "  registered at ${where}")
