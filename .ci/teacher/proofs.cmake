# A teacher's moves, each a script of its own, .ci/teacher/MOVE.sh, the
# proof teacher.MOVE, in a fresh copy of its own. Their builds are alike: the
# others run after hidden-cog, and ccache gives them what it compiled.
set(move_needs_recipes clang-format)
set(move_needs_build-folders clang)
set(move_needs_dead-links python3-markdown-it)
set(move_needs_left-behind python3-markdown-it)
# input waits out the update command's limit on a program that loops.
set(move_cost_input COST 40)
# path.sh makes the same move in each folder named here.
set(move_folder_path-latin "Cours été/Übungen")
set(move_folder_path-cyrillic "Курс C++")
set(move_folder_path-cjk "課程 1")
file(GLOB moves RELATIVE ${CMAKE_CURRENT_LIST_DIR} ${CMAKE_CURRENT_LIST_DIR}/*.sh)
list(TRANSFORM moves REPLACE "[.]sh$" "")
list(REMOVE_ITEM moves lib path)
foreach(move IN LISTS moves ITEMS path-latin path-cyrillic path-cjk)
  set(after "")
  if(NOT move STREQUAL "hidden-cog")
    set(after DEPENDS teacher.hidden-cog)
  endif()
  set(script ${CMAKE_CURRENT_LIST_DIR}/${move}.sh)
  if(DEFINED move_folder_${move})
    set(script ${CMAKE_CURRENT_LIST_DIR}/path.sh "${move_folder_${move}}")
  endif()
  ci_proof(teacher.${move} PROCESSORS 2 ENVIRONMENT ${ccache}
           NEEDS ${test_command_needs} ccache ${move_needs_${move}}
           PAGES "run command" "test command" "update command"
                 "another fraction" "fifth program"
           ${move_cost_${move}} ${after}
           COMMAND bash ${script})
endforeach()
