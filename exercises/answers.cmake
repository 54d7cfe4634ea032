# An answer tried against an exercise's check is kept in its answers/ folder
# as an edit of the solution and what the check must say of it:
#
#   One line or more that say what the answer does wrong, or right.
#   in: main.cpp                 the file of solution/ that the edits change
#   says: FAILED: ...            a line the check must print (one or more)
#   compiler says: is private    the compile fails, and its output holds this
#   passes                       the check passes: a right answer
#   one-line                     proven through the README's one-line check too
#   replace:
#   <lines of the file as they are>
#   with:
#   <the lines in their place>
#
# Several "in:" lines and replace/with pairs may follow one another.
#
# exercises_apply_answer(ANSWER FROM TO) copies the sources of the folder
# FROM (an exercise's solution/) to the folder TO with ANSWER's edits, and
# sets answer_expect, the lines of what the check must say, answer_compiles,
# answer_one_line, and answer_error, the reason an edit cannot be made, or "".

# CMake's lists split at ';' and group at '[': both are common in C++.
function(exercises_escape text out)
  string(REPLACE ";" "<semicolon>" text "${text}")
  string(REPLACE "[" "<bracket>" text "${text}")
  string(REPLACE "]" "<closing>" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

function(exercises_unescape text out)
  string(REPLACE "<semicolon>" ";" text "${text}")
  string(REPLACE "<bracket>" "[" text "${text}")
  string(REPLACE "<closing>" "]" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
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

function(exercises_apply_answer answer from to)
  file(READ "${answer}" content)
  exercises_escape("${content}" content)
  string(REGEX REPLACE "\n$" "" content "${content}")
  string(REPLACE "\n" ";" lines "${content}")

  file(GLOB sources RELATIVE "${from}" "${from}/*.cpp" "${from}/*.h")
  foreach(source IN LISTS sources)
    file(READ "${from}/${source}" text_${source})
  endforeach()

  set(expect "")
  set(compiles ON)
  set(one_line OFF)
  set(error "")
  set(target "")
  set(part header)
  set(old "")
  set(new "")
  set(line_number 0)
  # A sentinel line ends the last edit.
  foreach(line IN LISTS lines ITEMS "replace:")
    math(EXPR line_number "${line_number} + 1")
    exercises_unescape("${line}" line)
    if(line STREQUAL "replace:" OR line STREQUAL "with:")
      if(part STREQUAL "with")
        string(FIND "${text_${target}}" "${old}" at)
        if(at EQUAL -1)
          set(error "the lines to replace before line ${line_number} are not "
                    "in ${from}/${target}")
          break()
        endif()
        string(REPLACE "${old}" "${new}" text_${target} "${text_${target}}")
        set(old "")
        set(new "")
      endif()
      if(line STREQUAL "with:" AND NOT part STREQUAL "replace")
        set(error "line ${line_number} says \"with:\" without a \"replace:\" "
                  "before it")
        break()
      endif()
      string(REGEX REPLACE ":$" "" part "${line}")
      if(part STREQUAL "replace" AND NOT target)
        set(error "line ${line_number}: no \"in: FILE\" says which file the "
                  "edit changes")
        break()
      endif()
    elseif(line MATCHES "^in: (.+)$" AND NOT part STREQUAL "with")
      set(target "${CMAKE_MATCH_1}")
      set(part header)
      if(NOT target IN_LIST sources)
        set(error "line ${line_number}: ${from} has no file ${target}")
        break()
      endif()
    elseif(part STREQUAL "replace")
      string(APPEND old "${line}\n")
    elseif(part STREQUAL "with")
      string(APPEND new "${line}\n")
    elseif(line MATCHES "^(says|compiler says): " OR line STREQUAL "passes")
      string(APPEND expect "${line}\n")
      if(line MATCHES "^compiler says: ")
        set(compiles OFF)
      endif()
    elseif(line STREQUAL "one-line")
      set(one_line ON)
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
  set(answer_one_line ${one_line} PARENT_SCOPE)
  set(answer_error "${error}" PARENT_SCOPE)
endfunction()
