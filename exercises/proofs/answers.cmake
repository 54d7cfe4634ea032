# An answer tried against an exercise's check is kept in its answers/ folder
# as an edit of the solution and what the check must say of it:
#
#   One line or more that say what the answer does wrong, or right.
#   in: main.cpp                 the file that the edits change: one of
#                                solution/, or check.cpp
#   says: FAILED: ...            a line the check must print (one or more)
#   compiler says: is private    the compile fails, and its output holds this
#   passes                       the check passes: a right answer
#   standard: 11                 the answer is C++11 (or 14, 17, 20), and is
#                                built so on both routes, as the README says
#   replace:
#   <lines of the file as they are>
#   with:
#   <the lines in their place>
#   new: swap.h                  a file of the answer's own, whose lines
#   <its lines>                  follow, up to the next "in:" or "new:"
#
# Several "in:" lines and replace/with pairs may follow one another; the
# lines to replace must be in the file once. Each answer is proven on both
# routes: the exercise's README's one-line check, and its ctest command.
#
# exercises_apply_answer(ANSWER EXERCISE TO) copies the sources of the
# exercise's solution and its check.cpp, from the folder EXERCISE, to the
# folder TO with ANSWER's edits, and sets answer_expect, the lines of what
# the check must say, answer_compiles, answer_files, the names of the files
# written, answer_standard, the standard the answer needs, or "", and
# answer_error, the reason an edit cannot be made, or "".

# An answer's lines, C++ with its ';', '[', ']' and '\', as list items.
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/escape.cmake)

# The lines that EXPECT, an answer's record, says its check must print: a
# list in OUT, each escaped as demos_escape escapes it.
function(exercises_says expect out)
  demos_escape("${expect}" escaped)
  string(REGEX MATCHALL "says: [^\n]*" lines "${escaped}")
  list(TRANSFORM lines REPLACE "^says: " "")
  set(${out} "${lines}" PARENT_SCOPE)
endfunction()

# Whether SAID, what a check printed, holds LINE, one of exercises_says's,
# as a whole line: ON or OFF in OUT.
function(exercises_holds said line out)
  demos_unescape("${line}" line)
  string(FIND "\n${said}" "\n${line}\n" found)
  if(found EQUAL -1)
    set(${out} OFF PARENT_SCOPE)
  else()
    set(${out} ON PARENT_SCOPE)
  endif()
endfunction()

# Writes FILE only if its bytes change, so that a build compiles only what
# changed.
function(exercises_write file text)
  if(EXISTS "${file}")
    file(READ "${file}" before)
    if(before STREQUAL text)
      return()
    endif()
  endif()
  file(WRITE "${file}" "${text}")
endfunction()

function(exercises_apply_answer answer exercise to)
  file(READ "${answer}" content)
  demos_escape("${content}" content)
  string(REGEX REPLACE "\n$" "" content "${content}")
  string(REPLACE "\n" ";" lines "${content}")
  list(LENGTH lines lines_count)

  set(from "${exercise}/solution")
  file(GLOB sources RELATIVE "${from}" "${from}/*.cpp" "${from}/*.h")
  foreach(source IN LISTS sources)
    file(READ "${from}/${source}" text_${source})
  endforeach()
  file(READ "${exercise}/check.cpp" text_check.cpp)
  list(APPEND sources check.cpp)

  set(expect "")
  set(standard "")
  set(compiles ON)
  set(error "")
  set(target "")
  set(part header)
  set(old "")
  set(new "")
  set(line_number 0)
  # A sentinel line ends the last edit.
  foreach(line IN LISTS lines ITEMS "in: ")
    math(EXPR line_number "${line_number} + 1")
    demos_unescape("${line}" line)
    if(line MATCHES "^(replace:|with:|in: |new: )")
      # A directive ends the lines before it.
      if(part STREQUAL "with")
        string(FIND "${text_${target}}" "${old}" first)
        string(FIND "${text_${target}}" "${old}" last REVERSE)
        if(first EQUAL -1 OR NOT first EQUAL last)
          set(error "the lines to replace before line ${line_number} are "
                    "not in ${target} of ${from} once")
          break()
        endif()
        string(REPLACE "${old}" "${new}" text_${target} "${text_${target}}")
        set(old "")
        set(new "")
        set(part header)
      elseif(part STREQUAL "replace" AND NOT line STREQUAL "with:")
        set(error "line ${line_number}: \"replace:\" has no \"with:\"")
        break()
      elseif(part STREQUAL "new" AND line MATCHES "^(replace:|with:)")
        set(error "line ${line_number}: a new file is written whole, with "
                  "no \"${line}\"")
        break()
      endif()
    endif()
    if(line MATCHES "^in: (.*)$")
      set(target "${CMAKE_MATCH_1}")
      set(part header)
      if(NOT target IN_LIST sources AND line_number LESS_EQUAL lines_count)
        set(error "line ${line_number}: ${from} has no file ${target}")
        break()
      endif()
    elseif(line MATCHES "^new: (.*)$")
      set(target "${CMAKE_MATCH_1}")
      set(part new)
      if(target IN_LIST sources)
        set(error "line ${line_number}: ${target} is there already")
        break()
      endif()
      list(APPEND sources "${target}")
      set(text_${target} "")
    elseif(part STREQUAL "new")
      string(APPEND text_${target} "${line}\n")
    elseif(line STREQUAL "replace:")
      if(NOT part STREQUAL "header" OR NOT target)
        set(error "line ${line_number}: \"replace:\" needs an \"in: FILE\" "
                  "line or a \"with:\" before it")
        break()
      endif()
      set(part replace)
    elseif(line STREQUAL "with:")
      if(NOT part STREQUAL "replace")
        set(error "line ${line_number}: \"with:\" has no \"replace:\" "
                  "before it")
        break()
      endif()
      set(part with)
    elseif(part STREQUAL "replace")
      string(APPEND old "${line}\n")
    elseif(part STREQUAL "with")
      string(APPEND new "${line}\n")
    elseif(part STREQUAL "header" AND line MATCHES "^standard: ([0-9]+)$")
      set(standard "${CMAKE_MATCH_1}")
    elseif(line MATCHES "^(says|compiler says): " OR line STREQUAL "passes")
      string(APPEND expect "${line}\n")
      if(line MATCHES "^compiler says: ")
        set(compiles OFF)
      endif()
    endif()
  endforeach()
  if(NOT error AND NOT expect)
    set(error "it says neither \"says: ...\", \"compiler says: ...\" nor "
              "\"passes\"")
  endif()

  file(MAKE_DIRECTORY "${to}")
  foreach(source IN LISTS sources)
    exercises_write("${to}/${source}" "${text_${source}}")
  endforeach()
  set(answer_expect "${expect}" PARENT_SCOPE)
  set(answer_compiles ${compiles} PARENT_SCOPE)
  set(answer_standard "${standard}" PARENT_SCOPE)
  set(answer_files "${sources}" PARENT_SCOPE)
  # A message in two quoted parts is a list of them: one text, unsplit.
  list(JOIN error "" error)
  set(answer_error "${error}" PARENT_SCOPE)
endfunction()

# Sets OUT to the macros, named in lower case as a learner names things,
# that are defined at the end of the check of the exercise NAME, compiled in
# WORK by COMPILE (a compiler and its options, for sh), and not by the
# exercise's main.cpp alone: the compiler may suggest any of them for a
# name misspelt in the learner's code.
function(exercises_macros_left compile name work out)
  foreach(file IN ITEMS check main)
    execute_process(
      COMMAND sh -c "${compile} -dM -E exercises/${name}/${file}.cpp"
      WORKING_DIRECTORY "${work}" OUTPUT_VARIABLE defined
      ERROR_VARIABLE defined)
    string(REGEX MATCHALL "#define [a-z][a-z0-9_]*[ (]" names_${file}
                 "${defined}")
  endforeach()
  list(REMOVE_ITEM names_check ${names_main})
  string(REGEX REPLACE "#define |[ (]" "" names_check "${names_check}")
  list(JOIN names_check " " names_check)
  set(${out} "${names_check}" PARENT_SCOPE)
endfunction()
