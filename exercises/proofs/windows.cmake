# Proves the checks' Windows code, built by mingw-w64 as the README's
# one-line command builds them and run under wine, in a copy of exercises/ in
# out/exercises-windows/: each solution passes its check, each starting
# point fails it as its README shows first (or, answered, passes), each
# step's solution tells its steps done, and each kept answer named below,
# those whose check leans on the system (a stop at a write into an operand,
# at undefined behaviour or at an early exit, and output captured at the
# descriptor), is told as it expects. From the project's root, with a wine
# prefix ready, and WINE the command that runs a program under it (wine, or
# one that tries once more when wine starts nothing, as on a loaded
# machine):
#
#   cmake [-DWINE=command] -P exercises/proofs/windows.cmake
cmake_minimum_required(VERSION 3.20)
get_filename_component(root "${CMAKE_CURRENT_LIST_DIR}/../.." ABSOLUTE)
include(${CMAKE_CURRENT_LIST_DIR}/../starts.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/answers.cmake)
include(${root}/cmake/readme.cmake)
set(work "${root}/out/exercises-windows")
if(NOT WINE)
  set(WINE wine)
endif()
exercises_find("${root}")
set(failures 0)
set(proved 0)

# The answers whose checks lean on the system, as EXERCISE/KIND.
set(windows_answers
    ratiomember/const-cast
    ratiomember/exits-early
    ratiomember/mutable
    ratiomember/mutable-counter
    ratiomember/no-return
    ratiomember/printf-left
    ratiomember/put-back
    ratioplus/divides-by-zero
    ratioplus/flipped-in-place
    ratioplus/no-return
    ratioplus/operands-reduced
    ratioplus/throws-on-zero
    swapdemo/arithmetic-ints
    swapdemo/bytes)

# Builds the check of NAME as its README's one-line command does, with
# mingw-w64 for g++, linked statically, then runs it under wine: sets SAID
# to what the check said, STATUS to how it ended.
function(check_windows name said status)
  # The block's text, not its lines: a command split over lines, at a
  # backslash, is one to sh, and no list item ends in a backslash.
  readme_text("one-line check" command "${root}/exercises/${name}/README.md")
  string(REGEX REPLACE "\n$" "" command "${command}")
  string(REGEX REPLACE "^g\\+\\+ (.*) && \\./a\\.out$"
                       "x86_64-w64-mingw32-g++-posix \\1 -static -o check.exe"
                       command "${command}")
  execute_process(COMMAND sh -c "${command}" WORKING_DIRECTORY "${work}"
                  OUTPUT_VARIABLE built ERROR_VARIABLE built
                  RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    set(${said} "${command} failed:\n${built}" PARENT_SCOPE)
    set(${status} "not built" PARENT_SCOPE)
    return()
  endif()
  execute_process(COMMAND ${WINE} check.exe WORKING_DIRECTORY "${work}"
                  INPUT_FILE /dev/null OUTPUT_VARIABLE out ERROR_VARIABLE out
                  RESULT_VARIABLE result)
  string(REPLACE "\r\n" "\n" out "${out}")
  set(${said} "${out}" PARENT_SCOPE)
  set(${status} "${result}" PARENT_SCOPE)
endfunction()

# Puts the exercise NAME in the copy as it is in the sources, then the files
# of the folder FROM over it, if FROM is given.
function(lay name from)
  file(REMOVE_RECURSE "${work}/exercises/${name}")
  file(COPY "${root}/exercises/${name}" DESTINATION "${work}/exercises")
  if(from)
    # file(COPY) would keep a file whose time is the same.
    file(GLOB files RELATIVE "${from}" "${from}/*")
    foreach(file IN LISTS files)
      if(NOT IS_DIRECTORY "${from}/${file}")
        configure_file("${from}/${file}" "${work}/exercises/${name}/${file}"
                       COPYONLY)
      endif()
    endforeach()
  endif()
endfunction()

file(REMOVE_RECURSE "${work}")
file(MAKE_DIRECTORY "${work}/exercises")
foreach(file check.h check starts.sha256 kept.sha256)
  file(COPY "${root}/exercises/${file}" DESTINATION "${work}/exercises")
endforeach()
foreach(name IN LISTS exercises_names)
  set(readme "${root}/exercises/${name}/README.md")
  lay(${name} "")
  check_windows(${name} said status)
  if(exercises_state_${name} STREQUAL answered)
    if(NOT status EQUAL 0)
      message("FAILED: your answer to ${name} fails its check:\n${said}")
      math(EXPR failures "${failures} + 1")
    endif()
  else()
    readme_text("start fails with" begins "${readme}")
    string(FIND "${said}" "${begins}" at)
    if(status EQUAL 0 OR NOT at EQUAL 0)
      message("FAILED: ${name}'s starting point does not begin as ${readme} "
              "shows:\n${said}")
      math(EXPR failures "${failures} + 1")
    endif()
  endif()

  # No macro of the system's headers, named as a learner names things, is
  # left for the compiler to suggest for a slip in the learner's code.
  readme_text("one-line check" compile "${readme}")
  string(REGEX REPLACE "^g\\+\\+ (.*) exercises/${name}/.*"
                       "x86_64-w64-mingw32-g++-posix \\1" compile "${compile}")
  exercises_macros_left("${compile}" ${name} "${work}" left)
  if(left)
    message("FAILED: exercises/check/undefine.h leaves macros of the "
            "system's headers defined at the end of exercises/${name}/"
            "check.cpp, which the compiler may suggest for a slip: ${left}")
    math(EXPR failures "${failures} + 1")
  endif()

  lay(${name} "${root}/exercises/${name}/solution")
  check_windows(${name} said status)
  if(NOT status EQUAL 0)
    message("FAILED: ${name}'s solution does not pass:\n${said}")
    math(EXPR failures "${failures} + 1")
  endif()

  file(GLOB steps RELATIVE "${root}/exercises/${name}/steps"
       "${root}/exercises/${name}/steps/*")
  foreach(step IN LISTS steps)
    lay(${name} "${root}/exercises/${name}/steps/${step}")
    check_windows(${name} said status)
    math(EXPR next "${step} + 1")
    if(status EQUAL 0
       OR NOT "\n${said}" MATCHES "\nStep ${step} of [0-9]+ is done: "
       OR NOT said MATCHES "(^|\n)Step ${next} of [0-9]+ is next: ")
      message("FAILED: ${name}'s steps/${step} does not tell step ${step} "
              "done and step ${next} next:\n${said}")
      math(EXPR failures "${failures} + 1")
    endif()
  endforeach()
  math(EXPR proved "${proved} + 2")
  list(LENGTH steps count)
  math(EXPR proved "${proved} + ${count}")

  foreach(kind IN LISTS windows_answers)
    if(NOT kind MATCHES "^${name}/(.*)$")
      continue()
    endif()
    set(answer "${root}/exercises/${name}/answers/${CMAKE_MATCH_1}.txt")
    if(NOT EXISTS "${answer}")
      message("FAILED: exercises/proofs/windows.cmake names the answer "
              "${kind}, which ${root}/exercises/${name}/answers/ does not "
              "hold")
      math(EXPR failures "${failures} + 1")
      continue()
    endif()
    set(edited "${work}/answers/${name}")
    file(REMOVE_RECURSE "${edited}")
    exercises_apply_answer("${answer}" "${root}/exercises/${name}" "${edited}")
    if(answer_error)
      message("FAILED: ${answer}: ${answer_error}")
      math(EXPR failures "${failures} + 1")
      continue()
    endif()
    math(EXPR proved "${proved} + 1")
    lay(${name} "${edited}")
    check_windows(${name} said status)
    exercises_says("${answer_expect}" lines)
    foreach(line IN LISTS lines)
      exercises_holds("${said}" "${line}" holds)
      demos_unescape("${line}" line)
      if(status EQUAL 0 OR NOT holds)
        message("FAILED: ${answer}, on Windows, does not say\n  ${line}\n"
                "${said}")
        math(EXPR failures "${failures} + 1")
      endif()
    endforeach()
  endforeach()
endforeach()

if(failures GREATER 0)
  message(FATAL_ERROR "${failures} of the exercises' Windows proofs failed")
endif()
message("The exercises' checks on Windows: ${proved} starting points, "
        "solutions, steps and answers, each as its README or answer says")
