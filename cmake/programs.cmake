# The programs: every top-level folder that holds a main.cpp is one, built
# from the C++ sources (*.cpp, *.h) beside it. The build includes this file;
# the scripts and the documentation take the same list from
#
#   cmake -P cmake/programs.cmake
#
# which prints a line for each program: its name, then its files.
#
# demos_find_programs(ROOT) sets demos_programs, and demos_files_NAME for
# each, paths relative to ROOT. Named in a warning, as they would otherwise
# go unbuilt without a word: a folder of C++ sources without a main.cpp or a
# CMakeLists.txt of its own, and one whose name cannot name a program, which
# demos_refused lists.
if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  cmake_minimum_required(VERSION 3.20)
endif()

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
    set(files "")
    foreach(file IN LISTS sources)
      get_filename_component(folder "${file}" DIRECTORY)
      if(folder STREQUAL program)
        list(APPEND files "${file}")
      endif()
    endforeach()
    set(demos_files_${program} "${files}" PARENT_SCOPE)
  endforeach()
  set(unbuilt "${refused}")
  foreach(file IN LISTS sources others)
    get_filename_component(folder "${file}" DIRECTORY)
    # A folder with a CMakeLists.txt of its own, exercises/ say, is built so.
    if(EXISTS "${root}/${folder}/CMakeLists.txt")
      continue()
    endif()
    if(file IN_LIST others)
      message(WARNING "${file} is not built: a program is built from the "
                      "files beside its main.cpp that end in .cpp or .h. "
                      "Rename it so.")
    elseif(NOT folder IN_LIST programs AND NOT folder IN_LIST unbuilt)
      list(APPEND unbuilt "${folder}")
      message(
        WARNING
          "${folder}/ holds C++ sources but no main.cpp, so it is not built. "
          "A program's folder holds its main in main.cpp.")
    endif()
  endforeach()
  set(demos_programs "${programs}" PARENT_SCOPE)
  set(demos_refused "${refused}" PARENT_SCOPE)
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
