# Proves an exercise's README commands word for word, on both of a learner's
# routes, in a copy of the project in out/exercises-routes/COMPILER-NAME/:
# the one-line check, and the README's Practise configure then the
# exercise's ctest command. Each is tried on the starting point, the
# solution and every answer kept in answers/, and both must say the same:
#
# - the starting point fails, with the lines its README shows first (or,
#   answered by a learner, passes); on the ctest route those lines come
#   first in ctest's output of the check, whose status line is plain;
# - each step's solution in steps/ tells its steps done and the next;
# - the solution passes, with no word from the compiler on the one-line
#   route, and ctest ends "100% tests passed";
# - each answer is told as it expects (answers.cmake).
#
# Then the debugger command, on the starting point and on the solution,
# stops at a line of the exercise's own files, or, on the starting point,
# says what the README's "debugger at the start" block shows. From the
# project's root:
#
#   cmake -DNAME=<exercise> [-DCOMPILER=clang++]
#         -P exercises/proofs/routes.cmake
#
# COMPILER takes g++'s place in the commands, and is the compiler the
# Practise configure finds (CXX). Needs sh, git, gdb and script.
cmake_minimum_required(VERSION 3.20)
get_filename_component(root "${CMAKE_CURRENT_LIST_DIR}/../.." ABSOLUTE)
include(${CMAKE_CURRENT_LIST_DIR}/../starts.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/answers.cmake)
include(${root}/cmake/readme.cmake)
if(NOT COMPILER)
  set(COMPILER g++)
endif()
set(work "${root}/out/exercises-routes/${COMPILER}-${NAME}")
set(exercise "${root}/exercises/${NAME}")
set(readme "${exercise}/README.md")
exercises_find("${root}")

# The arguments are one text, which a ';' in a command's output would split;
# each failure is counted in a global property, which a function can reach.
function(fail)
  list(JOIN ARGV "" text)
  message("FAILED: ${text}")
  set_property(GLOBAL APPEND PROPERTY route_failures x)
endfunction()

# The one command of the block after <!-- ci: MARKER --> in FILE, for
# COMPILER.
function(readme_command file marker out)
  # The block's text, not its lines: a command split over lines, at a
  # backslash or after &&, is one to sh, and no list item ends in a
  # backslash.
  readme_text("${marker}" command "${file}")
  string(REGEX REPLACE "\n$" "" command "${command}")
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

# Puts the exercise's sources in the copy as they are in the project, then
# the files of the folder FROM over them, if FROM is given; a file of FROM's
# own is added, and one that neither has is taken away. A file is written
# only if its bytes change, so that the ctest route's build sees what
# changed, and only that.
function(lay from)
  set(target "${work}/exercises/${NAME}")
  file(GLOB sources RELATIVE "${exercise}" "${exercise}/*.cpp"
       "${exercise}/*.h")
  set(wanted "")
  foreach(file IN LISTS sources)
    file(READ "${exercise}/${file}" text_${file})
    list(APPEND wanted "${file}")
  endforeach()
  if(from)
    file(GLOB files RELATIVE "${from}" "${from}/*")
    foreach(file IN LISTS files)
      if(NOT IS_DIRECTORY "${from}/${file}")
        file(READ "${from}/${file}" text_${file})
        list(APPEND wanted "${file}")
      endif()
    endforeach()
  endif()
  file(GLOB present RELATIVE "${target}" "${target}/*")
  foreach(file IN LISTS present)
    if(NOT IS_DIRECTORY "${target}/${file}" AND NOT file STREQUAL "README.md"
       AND NOT file IN_LIST wanted)
      file(REMOVE "${target}/${file}")
    endif()
  endforeach()
  foreach(file IN LISTS wanted)
    exercises_write("${target}/${file}" "${text_${file}}")
  endforeach()
endfunction()

# The output ctest showed of the test NAME.exercise: the lines after its
# status line, up to ctest's next line of its own.
function(check_output_of said out)
  set(${out} "" PARENT_SCOPE)
  string(FIND "${said}" " ${NAME}.exercise ." at)
  if(at EQUAL -1)
    return()
  endif()
  string(SUBSTRING "${said}" ${at} -1 rest)
  string(FIND "${rest}" "\n" end)
  math(EXPR end "${end} + 1")
  string(SUBSTRING "${rest}" ${end} -1 rest)
  # ctest ends the regular expression that the check's verdict missed with
  # a line of its own.
  string(REGEX REPLACE "^\\][^\n]*\n" "" rest "${rest}")
  string(REGEX REPLACE "\n\n[0-9]+% tests passed.*" "\n" rest "${rest}")
  string(REGEX REPLACE "\n +Start +[0-9]+: .*" "\n" rest "${rest}")
  set(${out} "${rest}" PARENT_SCOPE)
endfunction()

# Runs both routes on what the copy holds now, called WHAT, and checks them
# against EXPECT: "starts", "passes" or an answer's lines.
function(both_routes what expect)
  run("${one_line}" said status)
  run("${ctest}" tested ctest_status)
  check_output_of("${tested}" check_said)
  set(log "the one-line check said:\n${said}\nctest said:\n${tested}")
  if(tested MATCHES "Error regular expression")
    fail("${ctest}, on ${what}, fails by a regular expression, not by "
         "status:\n${log}")
  endif()
  if(expect STREQUAL "starts")
    readme_text("start fails with" begins "${readme}")
    string(FIND "${said}" "${begins}" at)
    string(FIND "${check_said}" "${begins}" ctest_at)
    if(status EQUAL 0 OR NOT at EQUAL 0)
      fail("${one_line}, on ${what}, does not begin as ${readme} shows:\n"
           "${log}")
    endif()
    if(ctest_status EQUAL 0 OR NOT ctest_at EQUAL 0
       OR NOT tested MATCHES " ${NAME}\\.exercise [.]+\\*\\*\\*Failed ")
      fail("${ctest}, on ${what}, does not show the check failing with the "
           "lines ${readme} shows first:\n${log}")
    endif()
    return()
  endif()
  if(expect STREQUAL "passes")
    set(steps_done "(Step [0-9]+ of [0-9]+ is done: [^\n]*\n)*")
    if(NOT status EQUAL 0 OR NOT said MATCHES
       "^${steps_done}${NAME}: all [0-9a-z ,]*checks passed\n$")
      fail("${one_line}, on ${what}, does not pass without a word from the "
           "compiler:\n${log}")
    endif()
    if(NOT ctest_status EQUAL 0 OR NOT tested MATCHES "\n100% tests passed")
      fail("${ctest}, on ${what}, does not end with 100% tests passed:\n"
           "${log}")
    endif()
    return()
  endif()
  # A step's solution, STEP N: steps 1 to N done, N + 1 next.
  if(expect MATCHES "^step ([0-9]+)$")
    set(step ${CMAKE_MATCH_1})
    math(EXPR next "${step} + 1")
    foreach(output IN ITEMS said check_said)
      if(NOT "\n${${output}}" MATCHES "\nStep ${step} of [0-9]+ is done: "
         OR NOT "${${output}}" MATCHES "(^|\n)Step ${next} of [0-9]+ is next: ")
        fail("${what} should tell step ${step} done and step ${next} next, on "
             "both routes:\n${log}")
      endif()
    endforeach()
    if(status EQUAL 0 OR ctest_status EQUAL 0)
      fail("${what} should fail on both routes:\n${log}")
    endif()
    return()
  endif()
  # An answer.
  if(expect MATCHES "compiler says: ([^\n]*)")
    # Kept, as the MATCHES below set CMAKE_MATCH_1 anew.
    set(words "${CMAKE_MATCH_1}")
    string(FIND "${said}" "${words}" found)
    string(FIND "${tested}" "${words}" ctest_found)
    if(status EQUAL 0 OR found EQUAL -1 OR said MATCHES "(^|\n)${NAME}: "
       OR ctest_status EQUAL 0 OR ctest_found EQUAL -1
       OR NOT tested MATCHES " ${NAME}\\.exercise [.]+\\*\\*\\*Not Run ")
      fail("${what} should not compile on either route, with an error that "
           "says \"${words}\":\n${log}")
    endif()
    return()
  endif()
  if(expect MATCHES "(^|\n)passes(\n|$)")
    if(NOT status EQUAL 0 OR NOT ctest_status EQUAL 0
       OR NOT tested MATCHES "\n100% tests passed")
      fail("${what} should pass on both routes:\n${log}")
    endif()
  elseif(status EQUAL 0 OR ctest_status EQUAL 0)
    fail("${what} should fail on both routes:\n${log}")
  endif()
  exercises_says("${expect}" lines)
  foreach(line IN LISTS lines)
    exercises_holds("${said}" "${line}" one_line_holds)
    exercises_holds("${check_said}" "${line}" ctest_holds)
    demos_unescape("${line}" line)
    if(NOT one_line_holds OR NOT ctest_holds)
      fail("${what} should make the check say, on both routes:\n${line}\n"
           "${log}")
    endif()
  endforeach()
endfunction()

# Where the debugger command stopped, in SAID: the file and line, and the
# line as it showed it; empty if it did not stop in the exercise's files.
# gdb wraps the frame's line at the terminal's width, or at 80 columns
# without one, wherever a space falls, and indents what follows.
function(stopped said)
  set(line_pattern "\nBreakpoint 1[.0-9]*, ([^\n]|\n +)*at (exercises/${NAME}/[a-z.]+):([0-9]+)\n([0-9]+)\t([^\n]*)")
  if(NOT said MATCHES "${line_pattern}")
    set(stopped_at "" PARENT_SCOPE)
    return()
  endif()
  set(file "${CMAKE_MATCH_2}")
  set(line "${CMAKE_MATCH_3}")
  set(shown "${CMAKE_MATCH_5}")
  file(READ "${work}/${file}" source)
  demos_escape("${source}" source)
  string(REPLACE "\n" ";" source "${source}")
  math(EXPR index "${line} - 1")
  list(GET source ${index} wanted)
  demos_unescape("${wanted}" wanted)
  if(shown STREQUAL wanted)
    set(stopped_at "${file}:${line}: ${shown}" PARENT_SCOPE)
  else()
    set(stopped_at "" PARENT_SCOPE)
  endif()
endfunction()

# Runs the debugger command in a terminal of its own, as a learner types it,
# on WHAT the copy holds: "quit" typed ahead, then end-of-input, so that a
# question gdb asked would be answered and end the run, not wait. gdb shows
# no banner and asks nothing, and quit ends it at once.
function(in_terminal what)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env TERM=xterm SHELL=/bin/sh
            "DEBUGGER=${debugger}" sh -c
            "printf 'quit\\n\\004\\004\\004' | script -qec \"$DEBUGGER\" /dev/null"
    WORKING_DIRECTORY "${work}" OUTPUT_VARIABLE said ERROR_VARIABLE said
    RESULT_VARIABLE status)
  if(NOT status EQUAL 0 OR said MATCHES "\\(y or \\[?n\\]?\\)|GNU gdb")
    fail("${debugger}, on ${what}, in a terminal, showed gdb's banner or asked "
         "a question, or did not end with quit:\n${said}")
  else()
    message("${NAME}, ${what}: in a terminal, gdb asked nothing and quit "
            "at once")
  endif()
endfunction()

# The project, as git would give it to a learner, but as it is now.
execute_process(
  COMMAND git -c core.quotePath=false ls-files --cached --others
          --exclude-standard
  WORKING_DIRECTORY "${root}"
  OUTPUT_VARIABLE tracked COMMAND_ERROR_IS_FATAL ANY)
file(REMOVE_RECURSE "${work}")
string(REPLACE "\n" ";" tracked "${tracked}")
foreach(file IN LISTS tracked)
  if(file AND EXISTS "${root}/${file}")
    get_filename_component(folder "${work}/${file}" DIRECTORY)
    file(COPY "${root}/${file}" DESTINATION "${folder}")
  endif()
endforeach()

readme_command("${readme}" "one-line check" one_line)
readme_command("${readme}" "debugger" debugger)
readme_block("ctest check" ctest "${readme}")
readme_block("practise" practise)
list(GET practise 0 configure)
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env CXX=${COMPILER} sh -c "${configure}"
  WORKING_DIRECTORY "${work}"
  OUTPUT_VARIABLE configured ERROR_VARIABLE configured
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${configure} failed:\n${configured}")
endif()

# The starting point, as the learner finds it.
lay("")
if(exercises_state_${NAME} STREQUAL answered)
  both_routes("your answer to ${NAME}" "passes")
else()
  both_routes("${NAME}'s starting point" "starts")
endif()
in_terminal("the starting point")
run("${debugger}" said status)
stopped("${said}")
if(stopped_at)
  message("${NAME}, the starting point: gdb stopped at ${stopped_at}")
else()
  readme_block("debugger at the start" at_start "${readme}")
  list(GET at_start 0 at_start)
  string(FIND "${said}" "${at_start}" found)
  if(NOT at_start OR found EQUAL -1)
    fail("${debugger}, on ${NAME}'s starting point, neither stopped at a line "
         "of exercises/${NAME}/ nor said what ${readme} shows after <!-- ci: "
         "debugger at the start -->:\n${said}")
  else()
    message("${NAME}, the starting point: gdb said ${at_start}")
  endif()
endif()

# A slip in the starting point's main, a name not declared, which the
# system's headers come near: what the compiler says of it through the
# check is what it says of main.cpp alone, and names nothing of the
# check's own.
file(READ "${work}/exercises/${NAME}/main.cpp" start)
string(REPLACE "int main()\n{\n" "int main()\n{\n    si_valu = 0;\n" slip
               "${start}")
if(slip STREQUAL start)
  fail("exercises/${NAME}/main.cpp has no line \"int main()\" followed by "
       "\"{\", where the proof of the compiler's messages puts its slip")
endif()
exercises_write("${work}/exercises/${NAME}/main.cpp" "${slip}")
string(REGEX REPLACE " *&&.*" "" compile "${one_line}")
string(REGEX REPLACE "exercises/${NAME}/[a-z]+\\.cpp" "" alone "${compile}")
run("${compile}" through_check status)
run("${alone} -fsyntax-only exercises/${NAME}/main.cpp" by_itself alone_status)
foreach(said IN ITEMS through_check by_itself)
  string(REGEX REPLACE "(^|\n)In file included from exercises/${NAME}/check\\.cpp:[0-9]+:\n"
                       "\\1" ${said} "${${said}}")
  string(REGEX REPLACE "(^|\n)\\./exercises/" "\\1exercises/" ${said} "${${said}}")
endforeach()
if(status EQUAL 0 OR NOT through_check MATCHES "si_valu"
   OR NOT through_check STREQUAL by_itself)
  fail("${compile}, on a slip in main.cpp, should say what the compiler says "
       "of main.cpp alone.\nThrough the check:\n${through_check}\nAlone:\n"
       "${by_itself}")
else()
  message("${NAME}, a slip in main: the compiler said what it says of "
          "main.cpp alone")
endif()
# Nor can the compiler suggest, for another slip, a macro that the check's
# headers define: none named as a learner names things, in lower case, is
# left at the end of the check's unit that main.cpp alone does not define.
exercises_macros_left("${alone}" ${NAME} "${work}" left)
if(left)
  fail("exercises/check/undefine.h leaves macros of the system's headers "
       "defined at the end of exercises/${NAME}/check.cpp, which the compiler "
       "may suggest for a slip: ${left}")
endif()

file(GLOB steps RELATIVE "${exercise}/steps" "${exercise}/steps/*")
foreach(step IN LISTS steps)
  lay("${exercise}/steps/${step}")
  both_routes("${NAME}'s steps/${step}" "step ${step}")
endforeach()

lay("${exercise}/solution")
both_routes("${NAME}'s solution" "passes")
in_terminal("the solution")
run("${debugger}" said status)
stopped("${said}")
if(stopped_at)
  message("${NAME}, the solution: gdb stopped at ${stopped_at}")
else()
  fail("${debugger}, on ${NAME}'s solution, did not stop at a line of "
       "exercises/${NAME}/:\n${said}")
endif()

file(GLOB answers "${exercise}/answers/*.txt")
foreach(answer IN LISTS answers)
  set(edited "${root}/out/exercises-routes/answers/${COMPILER}-${NAME}")
  file(REMOVE_RECURSE "${edited}")
  exercises_apply_answer("${answer}" "${exercise}" "${edited}")
  if(answer_error)
    fail("${answer}: ${answer_error}")
    continue()
  endif()
  lay("${edited}")
  if(answer_standard)
    # As the README says for an answer in a later standard: in the one-line
    # command, and in the Practise configure; then back to the standard the
    # project gives.
    set(kept_one_line "${one_line}")
    string(REPLACE "-std=c++98" "-std=c++${answer_standard}" one_line
                   "${one_line}")
    run("${configure} -DCMAKE_CXX_STANDARD=${answer_standard}" said status)
    both_routes("${answer}, as C++${answer_standard}" "${answer_expect}")
    set(one_line "${kept_one_line}")
    run("${configure} -DCMAKE_CXX_STANDARD=98" said status)
  else()
    both_routes("${answer}" "${answer_expect}")
  endif()
endforeach()
list(LENGTH answers count)

get_property(failed GLOBAL PROPERTY route_failures)
list(LENGTH failed failures)
if(failures GREATER 0)
  message(FATAL_ERROR "${failures} of ${NAME}'s proofs failed")
endif()
message("${NAME}, with ${COMPILER}: the starting point, the solution and "
        "${count} answers, each as its README and answers/ say, on both "
        "routes")
