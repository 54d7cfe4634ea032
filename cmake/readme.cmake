# The pages' marked blocks: the commands CI runs, word for word. Each block
# follows a marker line, <!-- ci: NAME -->, and is a fenced block (```sh,
# ```bat, ```cpp) whose lines lose the indent of the marker (a block in a list
# item is indented). The pages are README.md and docs/*.md, and a NAME marks
# blocks in one of them only, so a block is found wherever it moves; FILE
# names another page, such as an exercise's README.
#
#   include(cmake/readme.cmake)
#   readme_block(NAME OUT [FILE])   OUT: the lines, one list item each;
#                                   OUT_FROM: each block's PAGE:LINE
#   cmake -DBLOCK=NAME [-DFILE=path] -P cmake/readme.cmake   prints them
#
# A line that holds a ';' cannot be a list item: readme_block refuses it, and
# only the printed form gives such a block whole.
if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  cmake_minimum_required(VERSION 3.20)
endif()
get_filename_component(demos_pages_root "${CMAKE_CURRENT_LIST_DIR}" DIRECTORY)
include(${CMAKE_CURRENT_LIST_DIR}/escape.cmake)

# Sets OUT to the text of every block NAME in FILE, a line ending each line,
# and OUT_FROM to where each block's first line is, as PAGE:LINE, PAGE
# relative to the project; with FILE empty, in the one page of README.md and
# docs/*.md that has it.
function(readme_text name out file)
  if(file STREQUAL "")
    file(GLOB pages "${demos_pages_root}/docs/*.md")
    set(found "")
    set(found_in "")
    set(found_from "")
    foreach(page "${demos_pages_root}/README.md" ${pages})
      readme_text("${name}" text "${page}")
      if(NOT text STREQUAL "")
        string(APPEND found "${text}")
        list(APPEND found_from ${text_FROM})
        file(RELATIVE_PATH page "${demos_pages_root}" "${page}")
        list(APPEND found_in "${page}")
      endif()
    endforeach()
    list(LENGTH found_in pages_found)
    if(pages_found GREATER 1)
      list(JOIN found_in " and " found_in)
      message(FATAL_ERROR "A block marked <!-- ci: ${name} --> is in "
                          "${found_in}: a name marks the blocks of one page.")
    endif()
    set(${out} "${found}" PARENT_SCOPE)
    set(${out}_FROM "${found_from}" PARENT_SCOPE)
    return()
  endif()
  get_filename_component(page "${file}" ABSOLUTE)
  file(RELATIVE_PATH page "${demos_pages_root}" "${page}")
  file(READ "${file}" text)
  # A backslash that ends a line, as in a shell command split over lines,
  # would join two lines' items.
  demos_escape("${text}" text)
  string(REPLACE "\n" ";" lines "${text}")
  set(found "")
  set(from "")
  set(state outside)
  set(number 0)
  foreach(line IN LISTS lines)
    math(EXPR number "${number} + 1")
    set(width 0)
    if(line MATCHES "^( +)")
      string(LENGTH "${CMAKE_MATCH_1}" width)
    endif()
    string(SUBSTRING "${line}" ${width} -1 bare)
    if(state STREQUAL "inside")
      if(bare STREQUAL "```")
        set(state outside)
      else()
        string(LENGTH "${line}" length)
        if(length GREATER marker_width)
          string(SUBSTRING "${line}" ${marker_width} -1 line)
        else()
          set(line "")
        endif()
        string(APPEND found "${line}\n")
      endif()
    elseif(state STREQUAL "marked" AND bare MATCHES "^```[a-z]*$")
      set(state inside)
      math(EXPR first "${number} + 1")
      list(APPEND from "${page}:${first}")
    elseif(bare STREQUAL "<!-- ci: ${name} -->")
      set(state marked)
      set(marker_width ${width})
    else()
      set(state outside)
    endif()
  endforeach()
  demos_unescape("${found}" found)
  set(${out} "${found}" PARENT_SCOPE)
  set(${out}_FROM "${from}" PARENT_SCOPE)
endfunction()

function(readme_block name out)
  set(file "${ARGN}")
  readme_text("${name}" text "${file}")
  if(text MATCHES ";" OR text MATCHES "\\\\\n")
    message(FATAL_ERROR "The block after <!-- ci: ${name} --> holds a ';', "
                        "or a line that ends in a backslash, which no list "
                        "item can: take its text (readme_text) instead")
  endif()
  string(REGEX REPLACE "\n$" "" text "${text}")
  string(REPLACE "\n" ";" lines "${text}")
  set(${out} "${lines}" PARENT_SCOPE)
  set(${out}_FROM "${text_FROM}" PARENT_SCOPE)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  readme_text("${BLOCK}" text "${FILE}")
  # Standard output, as message() writes to standard error.
  execute_process(COMMAND ${CMAKE_COMMAND} -E echo_append "${text}")
endif()
