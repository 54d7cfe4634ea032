# The programs: every top-level folder that holds a main.cpp is one, built
# from the C++ sources (*.cpp, *.h) beside it, and reading the files they
# include by a quoted path from elsewhere in the project, such as a header
# that two programs share in a folder of their own. The build includes this
# file; the scripts and the documentation take the same list from
#
#   cmake -P cmake/programs.cmake
#
# which prints a line for each program: its name, then its files, those it
# includes from elsewhere last.
#
# demos_find_programs(ROOT) sets demos_programs, and for each NAME
# demos_files_NAME, paths relative to ROOT, and demos_shared_NAME, those of
# them from outside its folder. Named in a warning, as they would otherwise
# go unbuilt, or uncommitted, without a word: a folder of C++ sources that no
# program includes from, without a main.cpp or a CMakeLists.txt of its own; a
# .cpp file outside a program's folder, which no program compiles; a file
# included from outside the project, which demos_outside lists; and a folder
# whose name cannot name a program, which demos_refused lists.
if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  cmake_minimum_required(VERSION 3.20)
endif()

# Sets OUT to the files that FILES include by a quoted path, and that they in
# turn include, that are not among FILES: paths relative to ROOT, or, for a
# file outside ROOT, absolute. A quoted name is looked up beside the file
# that includes it, as the compiler does first; one not found there is left
# to the compiler.
function(demos_included root files out)
  set(queue ${files})
  set(seen ${files})
  set(found "")
  while(queue)
    list(POP_FRONT queue file)
    if(IS_ABSOLUTE "${file}")
      continue()
    endif()
    # UTF-8, so that a line past ASCII stays one line.
    file(STRINGS "${root}/${file}" lines ENCODING UTF-8
         REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]+\"")
    get_filename_component(folder "${root}/${file}" DIRECTORY)
    foreach(line IN LISTS lines)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1"
                           name "${line}")
      get_filename_component(path "${folder}/${name}" ABSOLUTE)
      if(NOT EXISTS "${path}" OR IS_DIRECTORY "${path}")
        continue()
      endif()
      file(RELATIVE_PATH relative "${root}" "${path}")
      if(NOT relative MATCHES "^[.][.]/")
        set(path "${relative}")
      endif()
      if(NOT path IN_LIST seen)
        list(APPEND seen "${path}")
        list(APPEND queue "${path}")
        list(APPEND found "${path}")
      endif()
    endforeach()
  endwhile()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

function(demos_find_programs root)
  if(CMAKE_SCRIPT_MODE_FILE)
    set(watch "")
  else()
    set(watch CONFIGURE_DEPENDS)
  endif()
  file(GLOB mains RELATIVE "${root}" ${watch} "${root}/*/main.cpp")
  file(GLOB sources RELATIVE "${root}" ${watch} "${root}/*/*.cpp"
       "${root}/*/*.h")
  # Not built, but named below: C++ sources by other common names.
  file(GLOB others RELATIVE "${root}" ${watch} "${root}/*/*.cc"
       "${root}/*/*.cxx" "${root}/*/*.hpp")
  set(programs "")
  set(refused "")
  set(outside "")
  # A program's name is its folder's, and names its target, its tests and
  # its files: CMake's rule for a target's name, and none the build takes.
  set(taken all clean help install test package run update fault_run gtest
            gtest_main)
  list(JOIN taken ", " taken_words)
  foreach(main IN LISTS mains)
    get_filename_component(program "${main}" DIRECTORY)
    if(NOT program MATCHES "^[A-Za-z0-9_.+-]+$" OR program IN_LIST taken)
      list(APPEND refused "${program}")
      message(
        WARNING
          "${program}/main.cpp is not built: \"${program}\" cannot name a "
          "program, whose name is its folder's. Rename the folder: letters, "
          "digits, '_', '-', '.' and '+' only, and none of: ${taken_words}")
      continue()
    endif()
    list(APPEND programs ${program})
    if(EXISTS "${root}/${program}/CMakeLists.txt")
      message(
        WARNING
          "${program}/CMakeLists.txt is not read: a program is built as "
          "every program here is, from the files beside its main.cpp that "
          "end in .cpp or .h, and nothing of that file is used. Remove it.")
    endif()
    set(files "")
    foreach(file IN LISTS sources)
      get_filename_component(folder "${file}" DIRECTORY)
      if(folder STREQUAL program)
        list(APPEND files "${file}")
      endif()
    endforeach()
    demos_included("${root}" "${files}" included)
    set(shared "")
    foreach(file IN LISTS included)
      if(IS_ABSOLUTE "${file}")
        list(APPEND outside "${file}")
        message(
          WARNING
            "${program} includes ${file}, which is outside the project, so "
            "a clone or a commit of the project has no copy of it: move it "
            "into a folder of the project, beside the programs, and include "
            "it from there.")
      elseif(file MATCHES "[ \t]")
        # The scripts read a program's files as a list of words.
        message(
          WARNING
            "${program} includes \"${file}\", whose path holds a space, so "
            "the documentation and the commit the update command prepares "
            "leave it out: rename its folder or file without spaces.")
      else()
        list(APPEND shared "${file}")
        list(APPEND included_from_${file} ${program})
      endif()
    endforeach()
    list(APPEND files ${shared})
    set(demos_files_${program} "${files}" PARENT_SCOPE)
    set(demos_shared_${program} "${shared}" PARENT_SCOPE)
  endforeach()
  set(unbuilt "${refused}")
  foreach(file IN LISTS sources others)
    get_filename_component(folder "${file}" DIRECTORY)
    set(includers "${included_from_${file}}")
    list(REMOVE_DUPLICATES includers)
    list(JOIN includers " and " includers)
    set(shared_folder OFF)
    foreach(other IN LISTS sources others)
      get_filename_component(other_folder "${other}" DIRECTORY)
      if(other_folder STREQUAL folder AND included_from_${other})
        set(shared_folder ON)
      endif()
    endforeach()
    # A folder with a CMakeLists.txt of its own, exercises/ say, is built so;
    # a program's folder is built as every program's, whatever it holds.
    if(EXISTS "${root}/${folder}/CMakeLists.txt"
       AND NOT folder IN_LIST programs)
      continue()
    elseif(file IN_LIST others AND NOT includers)
      message(WARNING "${file} is not built: a program is built from the "
                      "files beside its main.cpp that end in .cpp or .h. "
                      "Rename it so.")
    elseif(folder IN_LIST programs)
      continue()
    elseif(includers AND file MATCHES "[.]cpp$")
      message(
        WARNING
          "${file} is included by ${includers}, so it is compiled into each "
          "of them, not on its own: a folder that programs share holds "
          "headers. Rename it to a .h, or, if it is a unit of its own, put a "
          "copy of it beside each program's main.cpp.")
    elseif(NOT includers AND shared_folder AND file MATCHES "[.]cpp$")
      message(
        WARNING
          "${file} is compiled into no program: a program compiles the .cpp "
          "files beside its main.cpp, and only includes what it shares with "
          "others from ${folder}/. Put it beside the main.cpp of each program "
          "that needs it, or make it a header that they include.")
    elseif(NOT shared_folder AND NOT folder IN_LIST unbuilt)
      list(APPEND unbuilt "${folder}")
      message(
        WARNING
          "${folder}/ holds C++ sources, but no main.cpp, and no program "
          "includes any of them, so they are built into nothing. A program's "
          "folder holds its main in main.cpp; a folder that programs share "
          "holds the headers they include, by a path such as "
          "\"../${folder}/name.h\".")
    endif()
  endforeach()
  set(demos_programs "${programs}" PARENT_SCOPE)
  set(demos_refused "${refused}" PARENT_SCOPE)
  list(REMOVE_DUPLICATES outside)
  set(demos_outside "${outside}" PARENT_SCOPE)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  get_filename_component(root "${CMAKE_CURRENT_LIST_DIR}" DIRECTORY)
  demos_find_programs("${root}")
  foreach(program IN LISTS demos_programs)
    list(JOIN demos_files_${program} " " files)
    # One line a program on standard output, as message() writes stderr.
    execute_process(COMMAND ${CMAKE_COMMAND} -E echo "${program} ${files}")
  endforeach()
endif()
