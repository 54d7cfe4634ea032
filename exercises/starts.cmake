# The exercises: every folder of exercises/ that holds a check.cpp, and
# whether its starting point is untouched, the bytes that starts.sha256
# notes, or answered, a learner's. kept.sha256 notes the files a learner
# leaves alone, check.h and its parts, each check and each solution, each
# step's too, which each check
# compares with what it finds. The build includes this file; the scripts
# ask it from the project's root:
#
#   cmake -P exercises/starts.cmake            a line for each exercise: its
#                                              name, untouched or answered,
#                                              then its starting point's files
#   cmake -DNOTE=ON -P exercises/starts.cmake  note the starting points, the
#                                              checks and the solutions as
#                                              they are now
#
# exercises_find(ROOT) sets exercises_names, and for each NAME
# exercises_files_NAME, the starting point's files relative to ROOT (its
# sources but the check), exercises_noted_NAME, those that starts.sha256
# notes, and exercises_state_NAME.
if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  cmake_minimum_required(VERSION 3.20)
endif()

function(exercises_find root)
  set(record "${root}/exercises/starts.sha256")
  set(noted "")
  if(EXISTS "${record}")
    file(STRINGS "${record}" noted)
  endif()
  file(GLOB checks RELATIVE "${root}/exercises" "${root}/exercises/*/check.cpp")
  set(names "")
  foreach(check IN LISTS checks)
    get_filename_component(name "${check}" DIRECTORY)
    list(APPEND names ${name})
    file(GLOB files RELATIVE "${root}" "${root}/exercises/${name}/*.cpp"
         "${root}/exercises/${name}/*.h")
    list(REMOVE_ITEM files "exercises/${name}/check.cpp")
    set(now "")
    foreach(file IN LISTS files)
      file(SHA256 "${root}/${file}" hash)
      list(APPEND now "${hash}  ${file}")
    endforeach()
    set(then "")
    set(noted_files "")
    foreach(line IN LISTS noted)
      if(line MATCHES "  (exercises/${name}/.*)$")
        list(APPEND then "${line}")
        list(APPEND noted_files "${CMAKE_MATCH_1}")
      endif()
    endforeach()
    set(sorted "${now}")
    list(SORT sorted)
    list(SORT then)
    if(sorted STREQUAL then)
      set(exercises_state_${name} untouched PARENT_SCOPE)
    else()
      set(exercises_state_${name} answered PARENT_SCOPE)
    endif()
    set(exercises_files_${name} "${files}" PARENT_SCOPE)
    set(exercises_noted_${name} "${noted_files}" PARENT_SCOPE)
    set(exercises_lines_${name} "${now}" PARENT_SCOPE)
  endforeach()
  set(exercises_names "${names}" PARENT_SCOPE)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  get_filename_component(root "${CMAKE_CURRENT_LIST_DIR}" DIRECTORY)
  exercises_find("${root}")
  if(NOTE)
    set(text "")
    file(GLOB parts RELATIVE "${root}" "${root}/exercises/check/*.h")
    set(kept exercises/check.h ${parts})
    foreach(name IN LISTS exercises_names)
      foreach(line IN LISTS exercises_lines_${name})
        string(APPEND text "${line}\n")
      endforeach()
      file(GLOB solution RELATIVE "${root}"
           "${root}/exercises/${name}/solution/*.cpp"
           "${root}/exercises/${name}/solution/*.h"
           "${root}/exercises/${name}/steps/*/*.cpp"
           "${root}/exercises/${name}/steps/*/*.h")
      list(APPEND kept exercises/${name}/check.cpp ${solution})
    endforeach()
    file(WRITE "${root}/exercises/starts.sha256" "${text}")
    set(text "")
    foreach(file IN LISTS kept)
      file(SHA256 "${root}/${file}" hash)
      string(APPEND text "${hash}  ${file}\n")
    endforeach()
    file(WRITE "${root}/exercises/kept.sha256" "${text}")
    message("Noted the starting points in exercises/starts.sha256, and "
            "check.h, the checks and the solutions in exercises/kept.sha256. "
            "Configure with -DDEMOS_EXERCISE_PROOFS=ON and run ctest -L "
            "exercise-proof: each starting point must still fail its check.")
    return()
  endif()
  foreach(name IN LISTS exercises_names)
    list(JOIN exercises_files_${name} " " files)
    # One line an exercise on standard output, as message() writes stderr.
    execute_process(COMMAND ${CMAKE_COMMAND} -E echo
                            "${name} ${exercises_state_${name}} ${files}")
  endforeach()
endif()
