# Lays the kept answer ANSWER of the exercise in the folder EXERCISE into the
# folder TO, and what its check must say into TO/expect.txt (answers.cmake):
#
#   cmake -DANSWER=<answers/KIND.txt> -DEXERCISE=<folder> -DTO=<folder>
#         -P exercises/proofs/answer.cmake
cmake_minimum_required(VERSION 3.20)
include(${CMAKE_CURRENT_LIST_DIR}/answers.cmake)
exercises_apply_answer("${ANSWER}" "${EXERCISE}" "${TO}")
if(answer_error)
  message("FAILED: ${ANSWER}: ${answer_error}")
  return()
endif()
file(WRITE "${TO}/expect.txt" "${answer_expect}")
