# Brings what follows from the sources up to date, or checks that it is.
#
#   cmake -DMODE=update -DROOT=dir -DBUILD=dir -DPROGRAMS=name=path;...
#         [-DLAUNCHER=...] [-DWINDOWS=ON] [-DPICTURES=...] COG
#         -P cmake/update.cmake
#   cmake -DMODE=check -DROOT=dir -DUPDATE_COMMAND=... -DSKIPPED=file COG
#         -P cmake/update.cmake
#
# COG: what cmake/cog.cmake gives the build to find cog with.
#
# update runs each program twice, with no input and a time limit, and writes
# what it prints, with LF line ends, as its expected output,
# tests/output/expected/NAME.txt. A program gone from the sources takes its
# expected output and unit tests with it; when a new program prints what it
# printed, they follow it to its new name instead. PICTURES,
# tools/pictures.py's options, names the probe of the pictures and the object
# files nm lists: what they measure goes into docs/pictures/, and the
# pictures are drawn from it. Then tools/update.py does the work on the text,
# once: it follows a program renamed into the pages' parts and the unit
# tests, has cog rewrite the generated parts of the pages (each between a
# [[[cog ...]]] line and an [[[end]]] line) unless one was edited by hand,
# writes tests/docs.sha256, what they were made from and what each part
# holds, and names what is left to the teacher. In a git checkout, every
# file that it wrote, that the programs' build reads or that the pages are
# made from or link to is marked for the next commit (git add -N), so git
# diff shows it and git commit -a takes it.
#
# check has tools/update.py fail, naming the pages and UPDATE_COMMAND, when
# cog would change one, or, with cog or without, when tests/docs.sha256 is
# not what the sources and the pages hold now. Without Python it skips,
# writing why into SKIPPED.
cmake_minimum_required(VERSION 3.20)
include(${CMAKE_CURRENT_LIST_DIR}/programs.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/later_second.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/cog.cmake)

set(expected_dir "${ROOT}/tests/output/expected")
set(time_limit 30)
set(exercises_dir "${ROOT}/exercises")
if(EXISTS "${exercises_dir}/starts.cmake")
  include("${exercises_dir}/starts.cmake")
endif()

demos_find_programs("${ROOT}")

# The pages: the Markdown files at the top, under docs/, and in a program's
# or an exercise's folder.
file(GLOB_RECURSE in_docs RELATIVE "${ROOT}" "${ROOT}/docs/*.md")
file(GLOB pages RELATIVE "${ROOT}" "${ROOT}/*.md" "${ROOT}/exercises/*/*.md")
list(APPEND pages ${in_docs})
foreach(program IN LISTS demos_programs)
  file(GLOB in_program RELATIVE "${ROOT}" "${ROOT}/${program}/*.md")
  list(APPEND pages ${in_program})
endforeach()
list(SORT pages)

# What the generated parts are made from, beyond tools/ and the pictures:
# each program's files and its expected output.
set(sources "")
foreach(program IN LISTS demos_programs)
  list(APPEND sources ${demos_files_${program}}
       tests/output/expected/${program}.txt)
endforeach()

# The command that runs tools/update.py STEP, with cog on its path if cog is
# here, as demos_find_cog found it.
macro(pages_command step)
  set(pages_command ${cog_env} "${PYTHON}" tools/update.py ${step})
  if(cog_missing)
    # One argument, its semicolons too.
    string(REPLACE ";" "\\;" words "${cog_missing}")
    list(APPEND pages_command --cog-missing "${words}")
  endif()
endmacro()

# Writes TEXT into FILE, a file of the project, or ends the update in words
# where it cannot be written, as in a read-only folder.
function(write_source file text)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E touch "${file}"
    RESULT_VARIABLE status
    OUTPUT_QUIET ERROR_QUIET)
  if(NOT status EQUAL 0)
    file(RELATIVE_PATH path "${ROOT}" "${file}")
    stop("${path} cannot be written (is the project's folder read-only?), \
so the update command stopped before writing it. Make the folder writable, \
or update in a clone you may write, then run this command again.")
  endif()
  file(WRITE "${file}" "${text}")
endfunction()

# Marks for the next commit (git add -N) each of PATHS, and each file in a
# folder among them, that git does not track yet; appends to errors a line
# for each file of PATHS that git ignores, which git commit -a would leave
# out.
function(mark)
  find_program(GIT git)
  if(NOT GIT OR NOT ARGN)
    return()
  endif()
  set(files "")
  foreach(path IN LISTS ARGN)
    if(NOT IS_DIRECTORY "${ROOT}/${path}")
      list(APPEND files "${path}")
    endif()
  endforeach()
  # Paths as they are, past ASCII too, and never taken for patterns.
  set(git ${GIT} -c core.quotePath=false --literal-pathspecs)
  set(ignored "")
  foreach(kind untracked ignored)
    set(options --others --exclude-standard)
    set(paths ${ARGN})
    if(kind STREQUAL "ignored")
      # Without a path, git would list every file it ignores.
      if(NOT files)
        break()
      endif()
      list(APPEND options --ignored)
      set(paths ${files})
    endif()
    execute_process(
      COMMAND ${git} ls-files ${options} -- ${paths}
      WORKING_DIRECTORY "${ROOT}"
      OUTPUT_VARIABLE listed
      RESULT_VARIABLE status
      ERROR_QUIET)
    if(NOT status EQUAL 0)
      # Not a git checkout: there is no commit to prepare.
      return()
    endif()
    string(REGEX MATCHALL "[^\n]+" ${kind} "${listed}")
  endforeach()
  if(untracked)
    execute_process(COMMAND ${git} add --intent-to-add -- ${untracked}
                    WORKING_DIRECTORY "${ROOT}")
    list(JOIN untracked ", " words)
    message(STATUS "marked for the next commit (git add -N): ${words}")
  endif()
  foreach(file IN LISTS ignored)
    string(APPEND errors "${file} is ignored by git, so git commit -a would \
leave it out, and a clone would lack it. Add it all the same with\n  git add \
-f \"${file}\"\n(git check-ignore -v \"${file}\" names the rule that ignores \
it)\n")
  endforeach()
  set(errors "${errors}" PARENT_SCOPE)
endfunction()

# Marks what the update command wrote and what the programs and the pages
# are made from, then says ERRORS, if any, and ends with an error.
macro(finish)
  # Every page, a teacher's own too, and the unit tests, one a teacher added
  # among them.
  file(GLOB unit_tests RELATIVE "${ROOT}" "${ROOT}/tests/unit/*.cpp"
       "${ROOT}/tests/unit/*.h")
  set(to_mark ${written} ${pages} ${unit_tests} tests/docs.sha256)
  # And what the pages link to, as tools/update.py found it: a page or a
  # picture of the teacher's own.
  if(EXISTS "${marks}")
    file(STRINGS "${marks}" linked_files ENCODING UTF-8)
    list(APPEND to_mark ${linked_files})
  endif()
  foreach(program IN LISTS demos_programs)
    list(APPEND to_mark ${demos_files_${program}}
         tests/output/expected/${program}.txt)
  endforeach()
  # An exercise's build reads every file of its folder.
  foreach(name IN LISTS exercises_names)
    list(APPEND to_mark exercises/${name} exercises/starts.sha256)
  endforeach()
  set(present "")
  foreach(file IN LISTS to_mark)
    if(EXISTS "${ROOT}/${file}")
      list(APPEND present "${file}")
    endif()
  endforeach()
  list(REMOVE_DUPLICATES present)
  mark(${present})
  foreach(file IN LISTS demos_outside)
    string(APPEND errors "${file} is included by a program but lies outside \
the project, so a commit of the project cannot hold it: move it into a folder \
of the project, beside the programs, and include it from there.\n")
  endforeach()
  if(errors)
    message("${errors}")
    message(FATAL_ERROR "The update command stopped: see the lines above.")
  endif()
endmacro()

# Adds TEXT to what is said, marks what was written, and ends the update
# with an error.
function(stop text)
  string(APPEND errors "${text}\n")
  finish()
endfunction()

if(MODE STREQUAL "update")
  # What leaves the set of programs not working: named, then the update
  # fails once it has done all it can.
  set(errors "")
  set(written "")
  set(exercises_names "")
  if(COMMAND exercises_find)
    exercises_find("${ROOT}")
  endif()
  foreach(program IN LISTS demos_refused)
    string(APPEND errors "${program}/main.cpp is not built, as \"${program}\" \
cannot name a program: rename its folder, as the warning above says.\n")
  endforeach()
  # What every learner's check compares with the files a learner leaves
  # alone: one changed and not noted refuses every answer, a right one too.
  if(EXISTS "${exercises_dir}/kept.sha256")
    file(STRINGS "${exercises_dir}/kept.sha256" kept_lines)
    foreach(line IN LISTS kept_lines)
      if(NOT line MATCHES "^([0-9a-f]+)  (.+)$")
        continue()
      endif()
      set(noted_hash "${CMAKE_MATCH_1}")
      set(file "${CMAKE_MATCH_2}")
      # With LF line ends, as git holds them, whatever the checkout's.
      if(NOT EXISTS "${ROOT}/${file}")
        string(APPEND errors "${file} is gone, yet exercises/kept.sha256 \
notes it, as exercises/starts.sha256 may note its exercise, so every \
learner's check would refuse to judge an answer. If you removed it on \
purpose, note the exercises as they are now from the project's folder, then \
run this command again:\n  cmake -DNOTE=ON -P exercises/starts.cmake\n")
        continue()
      endif()
      file(READ "${ROOT}/${file}" text)
      string(REPLACE "\r\n" "\n" text "${text}")
      string(SHA256 hash "${text}")
      if(NOT hash STREQUAL noted_hash)
        string(APPEND errors "${file} is not as exercises/kept.sha256 notes \
it, so every learner's check would refuse to judge an answer, a right one \
too, in a clone of your commit. If you changed it on purpose, note it from \
the project's folder, then run this command again:\n  cmake -DNOTE=ON -P \
exercises/starts.cmake\nIf not, take it back: git checkout HEAD -- \
\"${file}\"\n")
      endif()
    endforeach()
  endif()
  # What a clone's test command, the pages' one-line commands and the links
  # compile: what this build prints must be what they make.
  if(DEFINED STANDARD AND NOT STANDARD STREQUAL "98")
    stop("This build compiles the programs as C++${STANDARD} \
(-DCMAKE_CXX_STANDARD=${STANDARD}), but the set is C++98: a fresh clone's \
test command, the pages' one-line commands and the \"try it online\" links \
all compile every program as C++98, so the update command writes nothing \
from this build. Keep the programs C++98, and update from a C++98 build:\n\
  cmake -S \"${ROOT}\" -B \"${BUILD}\" -U CMAKE_CXX_STANDARD\n\
then run this command again.")
  endif()

  file(GLOB known RELATIVE "${expected_dir}" "${expected_dir}/*.txt")
  list(TRANSFORM known REPLACE "\\.txt$" "")
  set(no_input "${BUILD}/no-input.txt")
  file(WRITE "${no_input}" "")
  set(names "")
  set(new "")
  set(run_errors "")
  # Runs the program named NAME at PATH once, with no input, and sets
  # output_RUN_NAME, stderr_NAME and status_NAME.
  function(run_once name path run)
    execute_process(
      COMMAND ${LAUNCHER} "${path}"
      INPUT_FILE "${no_input}"
      OUTPUT_VARIABLE output
      ERROR_VARIABLE stderr
      RESULT_VARIABLE status
      TIMEOUT ${time_limit})
    set(output_${run}_${name} "${output}" PARENT_SCOPE)
    set(stderr_${name} "${stderr}" PARENT_SCOPE)
    set(status_${name} "${status}" PARENT_SCOPE)
  endfunction()
  # Twice, as what an expected output holds must not change between runs;
  # the second round starts in a later second than the first ended, so that
  # a program seeded by the clock, time(0), is seeded otherwise.
  foreach(entry IN LISTS PROGRAMS)
    string(REGEX REPLACE "=.*" "" name "${entry}")
    string(REGEX REPLACE "^[^=]*=" "" program "${entry}")
    run_once(${name} "${program}" first)
  endforeach()
  demos_later_second()
  foreach(entry IN LISTS PROGRAMS)
    string(REGEX REPLACE "=.*" "" name "${entry}")
    string(REGEX REPLACE "^[^=]*=" "" program "${entry}")
    if(status_${name} STREQUAL "0" AND stderr_${name} STREQUAL "")
      run_once(${name} "${program}" second)
    endif()
  endforeach()
  # Where this copy of the project and its build lie, as a program could
  # print them, with / and, on Windows, with \.
  set(places "${BUILD}" "${ROOT}")
  file(TO_NATIVE_PATH "${BUILD}" native_build)
  file(TO_NATIVE_PATH "${ROOT}" native_root)
  list(APPEND places "${native_build}" "${native_root}")
  list(REMOVE_DUPLICATES places)
  foreach(entry IN LISTS PROGRAMS)
    string(REGEX REPLACE "=.*" "" name "${entry}")
    string(REGEX REPLACE "^[^=]*=" "" program "${entry}")
    list(APPEND names ${name})
    set(output_first "${output_first_${name}}")
    set(output_second "${output_second_${name}}")
    set(stderr "${stderr_${name}}")
    set(status "${status_${name}}")
    if(name IN_LIST known)
      set(left "Its expected output, tests/output/expected/${name}.txt, is \
left as it was: mend ${name}/main.cpp, then run this command again.")
    else()
      set(left "It gets no expected output until then: mend \
${name}/main.cpp, then run this command again.")
    endif()
    if(status MATCHES "timeout")
      string(APPEND run_errors "${name} did not end within ${time_limit} s, \
the longest the update command waits for a program, so it stopped it. A \
program here runs on fixed values and ends at once; it is given an empty \
standard input, so one that waits until it reads something never ends. \
${left}\n")
      continue()
    endif()
    if(NOT status STREQUAL "0" OR NOT stderr STREQUAL "")
      if(status MATCHES "^[0-9]+$")
        set(ending "exited with status ${status}")
      else()
        set(ending "ended with \"${status}\"")
      endif()
      if(stderr STREQUAL "")
        set(said "and wrote nothing to standard error.")
      else()
        string(REGEX REPLACE "\n$" "" stderr "${stderr}")
        string(REPLACE "\n" "\n  " stderr "${stderr}")
        set(said "and wrote this to standard error:\n  ${stderr}")
      endif()
      string(APPEND run_errors "${name} ${ending} ${said}\nA program here \
exits with status 0 and writes nothing to standard error, unless a write \
fails. ${left}\n")
      continue()
    endif()
    if(NOT output_first STREQUAL output_second)
      string(APPEND run_errors "${name} printed one thing, then another when \
it ran again: its output differs from run to run (an address, a time or a \
random number, say), so no expected output can hold it. Have it print only \
what stays the same from one run to the next. ${left}\n")
      continue()
    endif()
    set(printed_place "")
    foreach(place IN LISTS places)
      string(FIND "${output_first}" "${place}" at)
      if(NOT at EQUAL -1 AND NOT printed_place)
        set(printed_place "${place}")
      endif()
    endforeach()
    if(printed_place)
      string(APPEND run_errors "${name} printed ${printed_place}, where this \
copy of the project or its build lies (argv[0] or __FILE__, say), so another \
clone, elsewhere, prints otherwise and no expected output can hold it. Have \
it print only what stays the same wherever the project lies: a name, not a \
path. ${left}\n")
      continue()
    endif()
    set(output "${output_first}")
    if(WINDOWS)
      string(REPLACE "\r\n" "\n" output "${output}")
    endif()
    set(output_${name} "${output}")
    set(before "")
    if(name IN_LIST known)
      file(READ "${expected_dir}/${name}.txt" before)
    else()
      list(APPEND new ${name})
    endif()
    # A program that prints nothing gets an empty expected output all the
    # same.
    if(NOT output STREQUAL before OR NOT name IN_LIST known)
      write_source("${expected_dir}/${name}.txt" "${output}")
      list(APPEND written tests/output/expected/${name}.txt)
      message(STATUS "wrote tests/output/expected/${name}.txt")
    endif()
  endforeach()
  if(run_errors)
    stop("${run_errors}")
  endif()

  # The pictures: tools/pictures.py runs the probe and nm that PICTURES
  # names, writes what they measure into docs/pictures/ and draws the
  # pictures from it, before cog shows them in the pages.
  if(PICTURES AND PYTHON)
    execute_process(
      COMMAND ${PYTHON} ${ROOT}/tools/pictures.py measure ${PICTURES}
      WORKING_DIRECTORY "${ROOT}"
      OUTPUT_VARIABLE drawn
      RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
      stop("The pictures were not drawn: mend what it says above, then run \
this command again.")
    endif()
    string(REGEX MATCHALL "[^\n]+" drawn "${drawn}")
    foreach(file IN LISTS drawn)
      message(STATUS "wrote ${file}")
    endforeach()
    list(APPEND written ${drawn})
  elseif(PYTHON)
    execute_process(COMMAND ${PYTHON} ${ROOT}/tools/pictures.py gone
                    WORKING_DIRECTORY "${ROOT}")
  endif()

  # A program gone is taken for renamed when exactly one new program prints
  # what it printed, and no other program gone printed the same.
  set(gone "")
  set(renamed "")
  set(deleted "")
  foreach(old IN LISTS known)
    if(NOT old IN_LIST names)
      list(APPEND gone ${old})
      file(READ "${expected_dir}/${old}.txt" was_${old})
    endif()
  endforeach()
  # Following a program gone takes Python: without it, nothing is removed,
  # so that the next update, with Python, still finds what went.
  if(gone AND NOT PYTHON)
    list(JOIN gone ", " gone_words)
    stop("${gone_words}: gone from the sources, but the update command \
follows a program renamed or deleted with Python, and Python 3 was not \
found when the build was configured: install it, configure again, then run \
this command again.")
  endif()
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
      message("${old}/ is gone and ${name}/ prints what it printed, so "
              "${old} is taken as renamed ${name}: its expected output, its "
              "unit tests and the pages' parts taken from it follow the new "
              "name.")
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
    list(APPEND deleted ${old})
  endforeach()

  # The pages: tools/update.py follows each program renamed and names what
  # takes from one deleted, has cog write the generated parts and writes
  # tests/docs.sha256, then says what is left to the teacher: the words
  # around the parts it writes, the program's own message, and the links
  # between the pages.
  if(NOT PYTHON)
    stop("The expected outputs are up to date, but the update command \
writes the pages with Python, and Python 3 was not found when the build was \
configured: install it, configure again, then run this command again.")
  endif()
  demos_find_cog(ON)
  if(cog_missing)
    set(cog_missing "${cog_missing}.\n${cog_help}")
  endif()
  pages_command(update)
  foreach(pair IN LISTS renamed)
    list(APPEND pages_command --renamed "${pair}")
  endforeach()
  foreach(old IN LISTS deleted)
    list(APPEND pages_command --deleted "${old}")
  endforeach()
  if(NOT EXISTS "${exercises_dir}")
    list(APPEND pages_command --no-exercises)
  endif()
  set(marks "${BUILD}/linked-files.txt")
  file(REMOVE "${marks}")
  execute_process(
    COMMAND ${pages_command} --marks "${marks}" --sources ${sources}
            --pages ${pages}
    WORKING_DIRECTORY "${ROOT}"
    RESULT_VARIABLE status)
  if(status EQUAL 1)
    string(APPEND errors "\n")
  elseif(NOT status EQUAL 0)
    stop("tools/update.py stopped (${status}): mend what it says above, then \
run this command again.")
  endif()
  foreach(name IN LISTS exercises_names)
    if(exercises_state_${name} STREQUAL "answered")
      message("exercises/${name}/ is not the starting point that "
              "exercises/starts.sha256 notes, so its link still opens the "
              "one noted, as a learner's answer keeps it. If you changed the "
              "starting point, note it from the project's folder, then run "
              "this command again:\n  cmake -DNOTE=ON -P "
              "exercises/starts.cmake")
    endif()
  endforeach()
  finish()
elseif(MODE STREQUAL "check")
  # Without Python, the test command runs all the same: this check alone
  # skips, or fails where every test must run.
  if(NOT PYTHON AND "$ENV{DEMOS_NO_SKIPS}" STREQUAL "true")
    message("FAILED: docs.current needs Python 3, which was not found when \
the build was configured, where every test must run (DEMOS_NO_SKIPS)")
  elseif(NOT PYTHON)
    set(reason "the pages are checked with Python 3, which was not found \
when the build was configured; install it and configure again to check them")
    file(WRITE "${SKIPPED}" "${reason}\n")
    message("skipped: ${reason}")
  else()
    demos_find_cog(OFF)
    pages_command(check)
    execute_process(
      COMMAND ${pages_command} --update-command "${UPDATE_COMMAND}"
              --sources ${sources} --pages ${pages}
      WORKING_DIRECTORY "${ROOT}"
      RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
      message("FAILED: tools/update.py stopped (${status}): mend what it \
says above.")
    endif()
  endif()
else()
  message(FATAL_ERROR "MODE must be update or check")
endif()
