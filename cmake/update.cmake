# Brings what follows from the sources up to date, or checks that it is.
#
#   cmake -DMODE=update -DROOT=dir -DBUILD=dir -DPROGRAMS=name=path;...
#         [-DLAUNCHER=...] [-DWINDOWS=ON] [COG] -P cmake/update.cmake
#   cmake -DMODE=check -DROOT=dir -DUPDATE_COMMAND=... [COG]
#         -P cmake/update.cmake
#
# COG, as cmake/cog.cmake finds it: -DPYTHON=python -DCOG_PATH=folder (put
# on PYTHONPATH; empty for an installed cog), or -DCOG_MISSING=why there is
# none.
#
# update runs each program with no input and a time limit, and writes what
# it prints, with LF line ends, as its expected output,
# tests/output/expected/NAME.txt. A program gone from the sources takes its
# expected output and unit tests with it; when a new program prints what it
# printed, they follow it to its new name instead, and so do the
# documentation's parts taken from it. Then cog rewrites the generated parts
# of the documentation (excerpts, outputs, tables, links), each between a
# [[[cog ...]]] line and an [[[end]]] line, and tests/docs.sha256 records
# what they were made from. In a git checkout, each new file is marked for
# the next commit (git add -N), so git diff shows it and git commit -a takes
# it. check fails, naming the files and UPDATE_COMMAND, when cog would change
# one, or, with cog or without, when tests/docs.sha256 is not what the
# sources make now.
cmake_minimum_required(VERSION 3.20)
include(${CMAKE_CURRENT_LIST_DIR}/programs.cmake)

set(expected_dir "${ROOT}/tests/output/expected")
set(record "${ROOT}/tests/docs.sha256")
set(time_limit 30)

# The Markdown files whose parts are generated.
file(GLOB docs RELATIVE "${ROOT}" "${ROOT}/*.md" "${ROOT}/docs/*.md"
     "${ROOT}/exercises/*/*.md")
set(generated "")
foreach(doc IN LISTS docs)
  file(STRINGS "${ROOT}/${doc}" cog_lines REGEX "\\[\\[\\[cog")
  if(cog_lines)
    list(APPEND generated "${doc}")
  endif()
endforeach()
list(JOIN generated ", " generated_words)

# Sets cog to the command that runs cog, or cog_missing to why there is none.
macro(find_cog)
  set(cog "")
  set(cog_missing "${COG_MISSING}")
  if(NOT PYTHON AND NOT cog_missing)
    set(cog_missing "no Python was given (-DPYTHON)")
  endif()
  if(NOT cog_missing)
    set(path "")
    if(COG_PATH)
      set(path "PYTHONPATH=${COG_PATH}")
    endif()
    # Unix line ends everywhere, every block's code sees the helpers, and
    # they run this CMake, which need not be on the PATH.
    set(cog ${CMAKE_COMMAND} -E env CMAKE_COMMAND=${CMAKE_COMMAND} ${path}
            ${PYTHON} -m cogapp -U -I ${ROOT}/tools -p "from docs import *")
  endif()
endmacro()
string(
  CONCAT get_cog
  "Configure with a network once, and the build downloads cog into the "
    "build folder, or install it (pipx install cogapp, brew install "
    "cogapp, or on Debian 13 and later sudo apt-get install python3-cogapp) "
    "and configure again, or, offline, give the build a copy of cog's "
    "sources: cmake -S . -B build -DFETCHCONTENT_SOURCE_DIR_COGAPP=path")

# The text of DOC's generated parts, each from its [[[cog to its [[[end]]].
function(generated_parts doc out)
  file(READ "${ROOT}/${doc}" rest)
  string(REPLACE "\r\n" "\n" rest "${rest}")
  set(parts "")
  while(TRUE)
    string(FIND "${rest}" "[[[cog" start)
    if(start EQUAL -1)
      break()
    endif()
    string(SUBSTRING "${rest}" ${start} -1 rest)
    string(FIND "${rest}" "[[[end]]]" end)
    if(end EQUAL -1)
      break()
    endif()
    math(EXPR end "${end} + 9")
    string(SUBSTRING "${rest}" 0 ${end} part)
    string(APPEND parts "${part}\n")
    string(SUBSTRING "${rest}" ${end} -1 rest)
  endwhile()
  set(${out} "${parts}" PARENT_SCOPE)
endfunction()

# What tests/docs.sha256 holds: a line "SHA256  FILE" for each file the
# generated parts are made from, then one for each document's parts.
function(sources_record out)
  demos_find_programs("${ROOT}")
  set(files tools/docs.py tools/compiler_explorer.py)
  foreach(program IN LISTS demos_programs)
    list(APPEND files ${demos_files_${program}}
         tests/output/expected/${program}.txt)
  endforeach()
  set(lines "")
  foreach(file IN LISTS files)
    set(text "")
    if(EXISTS "${ROOT}/${file}")
      file(READ "${ROOT}/${file}" text)
    endif()
    string(REPLACE "\r\n" "\n" text "${text}")
    string(SHA256 hash "${text}")
    string(APPEND lines "${hash}  ${file}\n")
  endforeach()
  foreach(doc IN LISTS generated)
    generated_parts("${doc}" text)
    string(SHA256 hash "${text}")
    string(APPEND lines "${hash}  ${doc}\n")
  endforeach()
  set(${out} "${lines}" PARENT_SCOPE)
endfunction()

# The numbers of the lines of FILE that hold TEXT, as "FILE, line N, M".
function(lines_holding file text out)
  file(READ "${ROOT}/${file}" rest)
  set(numbers "")
  set(line 1)
  while(TRUE)
    string(FIND "${rest}" "${text}" at)
    if(at EQUAL -1)
      break()
    endif()
    string(SUBSTRING "${rest}" 0 ${at} before)
    string(REGEX MATCHALL "\n" breaks "${before}")
    list(LENGTH breaks count)
    math(EXPR line "${line} + ${count}")
    list(APPEND numbers ${line})
    string(SUBSTRING "${rest}" ${at} -1 rest)
    string(FIND "${rest}" "\n" end)
    if(end EQUAL -1)
      break()
    endif()
    math(EXPR end "${end} + 1")
    string(SUBSTRING "${rest}" ${end} -1 rest)
    math(EXPR line "${line} + 1")
  endwhile()
  set(${out} "" PARENT_SCOPE)
  if(numbers)
    list(JOIN numbers ", " numbers)
    set(${out} "${file}, line ${numbers}" PARENT_SCOPE)
  endif()
endfunction()

# Marks each of FILES that git does not track yet for the next commit.
function(mark_new)
  find_program(GIT git)
  if(NOT GIT OR NOT ARGN)
    return()
  endif()
  execute_process(
    COMMAND ${GIT} ls-files --others --exclude-standard -- ${ARGN}
    WORKING_DIRECTORY "${ROOT}"
    OUTPUT_VARIABLE untracked
    RESULT_VARIABLE status
    ERROR_QUIET)
  if(NOT status EQUAL 0 OR untracked STREQUAL "")
    return()
  endif()
  string(REGEX REPLACE "\n$" "" untracked "${untracked}")
  string(REPLACE "\n" ";" untracked "${untracked}")
  execute_process(COMMAND ${GIT} add --intent-to-add -- ${untracked}
                  WORKING_DIRECTORY "${ROOT}")
  list(JOIN untracked ", " untracked)
  message(STATUS "marked for the next commit (git add -N): ${untracked}")
endfunction()

# Says TEXT as it is written, unwrapped, and ends the update with an error.
macro(stop)
  string(CONCAT text ${ARGN})
  message("${text}")
  message(FATAL_ERROR "The update command stopped: see the lines above.")
endmacro()

if(MODE STREQUAL "update")
  # What leaves the set of programs not working: named, then the update
  # fails once it has done all it can.
  set(errors "")
  demos_find_programs("${ROOT}")
  foreach(program IN LISTS demos_refused)
    string(APPEND errors "${program}/main.cpp is not built, as \"${program}\" \
cannot name a program: rename its folder, as the warning above says.\n")
  endforeach()

  file(GLOB known RELATIVE "${expected_dir}" "${expected_dir}/*.txt")
  list(TRANSFORM known REPLACE "\\.txt$" "")
  set(no_input "${BUILD}/no-input.txt")
  file(WRITE "${no_input}" "")
  set(names "")
  set(new "")
  set(new_files "")
  foreach(entry IN LISTS PROGRAMS)
    string(REGEX REPLACE "=.*" "" name "${entry}")
    string(REGEX REPLACE "^[^=]*=" "" program "${entry}")
    list(APPEND names ${name})
    list(APPEND new_files ${demos_files_${name}})
    execute_process(
      COMMAND ${LAUNCHER} "${program}"
      INPUT_FILE "${no_input}"
      OUTPUT_VARIABLE output
      ERROR_VARIABLE stderr
      RESULT_VARIABLE status
      TIMEOUT ${time_limit})
    if(status MATCHES "timeout")
      stop("${name} did not end within ${time_limit} seconds, "
                          "so the update command stopped it. It runs each "
                          "program with no input: one that waits for input, "
                          "or loops, never ends. Mend ${name}/main.cpp: the "
                          "programs here run on fixed values and read nothing.")
    endif()
    if(NOT status STREQUAL "0" OR NOT stderr STREQUAL "")
      stop("${name} ended with ${status} and wrote to "
                          "standard error:\n${stderr}\nIts expected output "
                          "is left as it was: mend ${name}/main.cpp first.")
    endif()
    if(WINDOWS)
      string(REPLACE "\r\n" "\n" output "${output}")
    endif()
    set(output_${name} "${output}")
    set(before "")
    if(name IN_LIST known)
      file(READ "${expected_dir}/${name}.txt" before)
    else()
      list(APPEND new ${name})
      list(APPEND new_files tests/output/expected/${name}.txt)
    endif()
    if(NOT output STREQUAL before)
      file(WRITE "${expected_dir}/${name}.txt" "${output}")
      message(STATUS "wrote tests/output/expected/${name}.txt")
    endif()
  endforeach()

  # A program gone is taken for renamed when exactly one new program prints
  # what it printed, and no other program gone printed the same.
  set(gone "")
  set(doc_errors "")
  set(renamed "")
  foreach(old IN LISTS known)
    if(NOT old IN_LIST names)
      list(APPEND gone ${old})
      file(READ "${expected_dir}/${old}.txt" was_${old})
    endif()
  endforeach()
  foreach(old IN LISTS gone)
    set(heirs "")
    foreach(name IN LISTS new)
      if(output_${name} STREQUAL was_${old})
        list(APPEND heirs ${name})
      endif()
    endforeach()
    set(twins "")
    foreach(other IN LISTS gone)
      if(was_${other} STREQUAL was_${old})
        list(APPEND twins ${other})
      endif()
    endforeach()
    list(LENGTH heirs heir_count)
    list(LENGTH twins twin_count)
    file(REMOVE "${expected_dir}/${old}.txt")
    set(unit "tests/unit/${old}_test.cpp")
    if(heir_count EQUAL 1 AND twin_count EQUAL 1)
      set(name ${heirs})
      if(EXISTS "${ROOT}/${unit}")
        file(READ "${ROOT}/${unit}" text)
        string(REPLACE "\"../../${old}/" "\"../../${name}/" text "${text}")
        string(REPLACE "${old}_main" "${name}_main" text "${text}")
        file(WRITE "${ROOT}/tests/unit/${name}_test.cpp" "${text}")
        file(REMOVE "${ROOT}/${unit}")
        list(APPEND new_files tests/unit/${name}_test.cpp)
      endif()
      foreach(doc IN LISTS generated)
        file(READ "${ROOT}/${doc}" text)
        string(REPLACE "\"${old}/" "\"${name}/" text "${text}")
        string(REPLACE "\"${old}\"" "\"${name}\"" text "${text}")
        file(WRITE "${ROOT}/${doc}" "${text}")
      endforeach()
      message("${old}/ is gone and ${name}/ prints what it printed, so "
              "${old} is taken as renamed ${name}: its expected output, its "
              "unit tests and the documentation's parts taken from it follow "
              "the new name.")
      list(APPEND renamed "${old}=${name}")
      continue()
    endif()
    set(removed "its expected output")
    if(EXISTS "${ROOT}/${unit}")
      file(REMOVE "${ROOT}/${unit}")
      string(APPEND removed " and its unit tests, ${unit} (if it has a "
             "new name, get them back with git checkout HEAD -- ${unit} and "
             "rename the file and the path it includes to that name)")
    endif()
    message("${old}/ is gone, and its tests with it: the update command "
            "removed ${removed}.")
    foreach(doc IN LISTS generated)
      foreach(text "\"${old}/" "\"${old}\"")
        lines_holding("${doc}" "${text}" lines)
        if(lines)
          string(APPEND doc_errors "${lines}: takes from ${old}, which is \
gone. Remove that part, from its [[[cog line to its [[[end]]] line, or have \
it take from a program that is there.\n")
        endif()
      endforeach()
    endforeach()
  endforeach()
  mark_new(${new_files})

  if(doc_errors OR NOT generated)
    string(APPEND errors "${doc_errors}")
  else()
    find_cog()
    if(NOT cog)
      stop("The expected outputs are up to date, but updating "
                          "${generated_words} needs cog, and there is none "
                          "here: ${cog_missing}. ${get_cog}. Then run this "
                          "command again.")
    endif()
    execute_process(
      COMMAND ${cog} -r --verbosity=1 ${generated}
      WORKING_DIRECTORY "${ROOT}"
      RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
      stop("cog left the documentation as it was: mend what "
                          "it says above, then run this command again.")
    endif()
    sources_record(lines)
    file(WRITE "${record}" "${lines}")
    mark_new(tests/docs.sha256)
  endif()
  # What the update command leaves to the teacher: the words around the
  # parts it writes, and the program's own message.
  foreach(pair IN LISTS renamed)
    string(REGEX REPLACE "=.*" "" old "${pair}")
    string(REGEX REPLACE "^[^=]*=" "" name "${pair}")
    set(still "")
    foreach(file IN LISTS docs demos_files_${name})
      if(NOT file MATCHES "^exercises/")
        lines_holding("${file}" "${old}" lines)
        if(lines)
          list(APPEND still "${lines}")
        endif()
      endif()
    endforeach()
    if(still)
      list(JOIN still "\n  " still)
      message("Still named ${old}, in words that are yours to change (the "
              "fault tests expect the program's message to name it "
              "${name}):\n  ${still}")
    endif()
  endforeach()
  if(errors)
    stop("${errors}")
  endif()
elseif(MODE STREQUAL "check")
  set(stale "")
  find_cog()
  if(cog)
    foreach(doc IN LISTS generated)
      execute_process(
        COMMAND ${cog} --check --verbosity=0 "${doc}"
        WORKING_DIRECTORY "${ROOT}"
        RESULT_VARIABLE status)
      if(NOT status EQUAL 0)
        list(APPEND stale "${doc}")
      endif()
    endforeach()
  else()
    message("cog: there is none here (${cog_missing}), so the "
            "documentation is checked against tests/docs.sha256 alone")
  endif()
  sources_record(now)
  set(was "")
  if(EXISTS "${record}")
    file(READ "${record}" was)
    string(REPLACE "\r\n" "\n" was "${was}")
  endif()
  string(REGEX MATCHALL "[^\n]+" now "${now}")
  string(REGEX MATCHALL "[^\n]+" was "${was}")
  set(changed "")
  foreach(line IN LISTS now was)
    if(NOT line IN_LIST now OR NOT line IN_LIST was)
      string(REGEX REPLACE "^[0-9a-f]+  " "" file "${line}")
      list(APPEND changed "${file}")
    endif()
  endforeach()
  list(REMOVE_DUPLICATES changed)
  set(update "Bring it up to date, and read the diff, with\n  \
${UPDATE_COMMAND}")
  if(stale)
    list(JOIN stale ", " stale)
    message("FAILED: ${stale}: not what the sources make now. ${update}")
  elseif(changed)
    list(JOIN changed ", " changed)
    message("FAILED: the documentation (${generated_words}) may not show "
            "what the sources make now: tests/docs.sha256, which the update "
            "command writes, does not record ${changed} as they are. "
            "${update}")
  endif()
else()
  message(FATAL_ERROR "MODE must be update or check")
endif()
