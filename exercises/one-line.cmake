# Proves each exercise's README commands word for word, from a copy of
# exercises/ in out/exercises-one-line-COMPILER/: the one-line check of the
# starting point fails as the README shows (passes, if answered); an answer
# marked one-line is told as it expects, a stop among them; and the
# debugger command, run on the solution, stops at a line of the exercise's
# own file. From the project's root:
#
#   cmake [-DCOMPILER=clang++] -P exercises/one-line.cmake
#
# COMPILER takes g++'s place in the commands. Needs sh and gdb.
cmake_minimum_required(VERSION 3.20)
get_filename_component(root "${CMAKE_CURRENT_LIST_DIR}" DIRECTORY)
include(${CMAKE_CURRENT_LIST_DIR}/starts.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/answers.cmake)
include(${root}/cmake/readme.cmake)
if(NOT COMPILER)
  set(COMPILER g++)
endif()
set(work "${root}/out/exercises-one-line-${COMPILER}")
exercises_find("${root}")
set(failures 0)

# The arguments are one text, which a ';' in a command's output would split.
macro(fail)
  message("FAILED: ${ARGV}")
  math(EXPR failures "${failures} + 1")
endmacro()

# The one command of the block after <!-- ci: MARKER --> in FILE, for
# COMPILER.
function(readme_command file marker out)
  readme_block("${marker}" lines "${file}")
  list(GET lines 0 command)
  string(REGEX REPLACE "^g\\+\\+ " "${COMPILER} " command "${command}")
  set(${out} "${command}" PARENT_SCOPE)
endfunction()

# Runs COMMAND in the copy, with no input, as a learner's shell would.
function(run command out status)
  execute_process(COMMAND sh -c "${command}" WORKING_DIRECTORY "${work}"
                  INPUT_FILE /dev/null OUTPUT_VARIABLE said ERROR_VARIABLE said
                  RESULT_VARIABLE result)
  set(${out} "${said}" PARENT_SCOPE)
  set(${status} "${result}" PARENT_SCOPE)
endfunction()

# Puts the exercise NAME in the copy as it is in the sources, then the files
# of the folder FROM over its starting point, if FROM is given.
function(lay name from)
  file(REMOVE_RECURSE "${work}/exercises/${name}")
  file(COPY "${root}/exercises/${name}" DESTINATION "${work}/exercises")
  if(from)
    # file(COPY) would keep a file whose time and size are the same.
    file(GLOB files RELATIVE "${from}" "${from}/*.cpp" "${from}/*.h")
    foreach(file IN LISTS files)
      configure_file("${from}/${file}" "${work}/exercises/${name}/${file}"
                     COPYONLY)
    endforeach()
  endif()
endfunction()

file(REMOVE_RECURSE "${work}")
file(MAKE_DIRECTORY "${work}/exercises")
file(COPY "${root}/exercises/check.h" DESTINATION "${work}/exercises")
foreach(name IN LISTS exercises_names)
  set(readme "${root}/exercises/${name}/README.md")
  readme_command("${readme}" "one-line check" check)
  readme_command("${readme}" "debugger" debugger)

  lay(${name} "")
  run("${check}" said status)
  if(exercises_state_${name} STREQUAL answered)
    if(NOT status EQUAL 0)
      fail("your answer to ${name} fails its check:\n${said}")
    endif()
  else()
    readme_text("start fails with" begins "${readme}")
    string(FIND "${said}" "${begins}" at)
    if(status EQUAL 0 OR NOT at EQUAL 0)
      fail("${check}, on ${name}'s starting point, does not begin as "
           "${readme} shows:\n${said}")
    endif()
  endif()

  file(GLOB answers "${root}/exercises/${name}/answers/*.txt")
  foreach(answer IN LISTS answers)
    exercises_apply_answer("${answer}" "${root}/exercises/${name}/solution"
                           "${work}/answers/${name}")
    if(NOT answer_one_line)
      continue()
    endif()
    lay(${name} "${work}/answers/${name}")
    run("${check}" said status)
    string(REGEX MATCHALL "says: [^\n]*" lines "${answer_expect}")
    foreach(line IN LISTS lines)
      string(REGEX REPLACE "^says: " "" line "${line}")
      string(FIND "\n${said}" "\n${line}\n" found)
      if(status EQUAL 0 OR found EQUAL -1)
        fail("${check}, on ${answer}, does not say\n  ${line}\n${said}")
      endif()
    endforeach()
  endforeach()

  # The debugger stops at a line of the exercise's own files, and shows it.
  lay(${name} "${root}/exercises/${name}/solution")
  run("${debugger}" said status)
  if(said MATCHES "\nBreakpoint 1[.0-9]*, [^\n]*(\n +)?at (exercises/${name}/[a-z.]+):([0-9]+)\n([0-9]+)\t([^\n]*)")
    set(file "${CMAKE_MATCH_2}")
    set(line "${CMAKE_MATCH_3}")
    set(shown "${CMAKE_MATCH_5}")
    file(READ "${work}/${file}" source)
    exercises_escape("${source}" source)
    string(REPLACE "\n" ";" source "${source}")
    math(EXPR index "${line} - 1")
    list(GET source ${index} wanted)
    exercises_unescape("${wanted}" wanted)
    if(NOT shown STREQUAL wanted)
      fail("${debugger} showed line ${line} of ${file} as \"${shown}\"")
    else()
      message("${name}: gdb stopped at ${file}:${line}: ${shown}")
    endif()
  else()
    fail("${debugger}, on ${name}'s solution, did not stop at a line of "
         "exercises/${name}/:\n${said}")
  endif()
endforeach()

if(failures GREATER 0)
  message(FATAL_ERROR "${failures} of the exercises' commands failed")
endif()
message("The exercises' one-line checks and debugger commands, with "
        "${COMPILER}: as their READMEs say")
