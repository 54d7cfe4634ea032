# The exercises: solutions, starting points, a learner's answers and the
# kept wrong answers, each told by its check as it should be; then each
# exercise on both of a learner's routes, the one-line check and the ctest
# command, and the debugger, as its README gives them. This job proves them
# with g++; the job clang-exercises with clang++, side by side, as together
# they take too long for one.
exercises_find(${root})

# exercise_proofs(COMPILER) registers those proofs with COMPILER for the job
# of the folder that calls it.
function(exercise_proofs compiler)
  get_filename_component(job ${CMAKE_CURRENT_LIST_DIR} NAME)
  foreach(std 98 17)
    ci_proof(
      ${job}.${compiler}-c++${std}
      PROCESSORS 2
      COST 45
      NEEDS ${package_of_${compiler}} ninja-build cog
      COMMAND
        ${CMAKE_CTEST_COMMAND} --build-and-test ${root}
        ${out}/exercises/${compiler}-c++${std} --build-generator Ninja
        --build-options -DCMAKE_CXX_COMPILER=${compiler}
        -DCMAKE_CXX_STANDARD=${std} -DDEMOS_TEST=OFF -DDEMOS_INSTALL=OFF
        -DDEMOS_EXERCISE_PROOFS=ON -DDEMOS_WARNINGS=ON -DDEMOS_WERROR=ON
        --test-command ${CMAKE_CTEST_COMMAND} --test-dir
        ${out}/exercises/${compiler}-c++${std} -L exercise-proof
        --output-on-failure --no-tests=error --parallel 2)
  endforeach()
  foreach(name IN LISTS exercises_names)
    ci_proof(${job}.routes-${compiler}.${name}
             NEEDS ${package_of_${compiler}} make gdb bsdutils
             PAGES "practise"
             COMMAND ${CMAKE_COMMAND} -DCOMPILER=${compiler} -DNAME=${name} -P
                     ${root}/exercises/proofs/routes.cmake)
  endforeach()
endfunction()
exercise_proofs(g++)

# The grade command of docs/teaching.md on a class of its own: each copy
# scored as its steps, its answers or its hang say, in the CSV and in JUnit
# XML, which a JUnit reader reads.
ci_proof(exercises.grade PROCESSORS 4 NEEDS g++ python3-junitparser
         PAGES "grade command"
         COMMAND python3 ${root}/exercises/proofs/grades.py)
# The grade command's two routes, the one-line commands and the project's
# CMake build, on a small class: the same scores, for the same reasons.
ci_proof(exercises.grade-routes PROCESSORS 4 COST 30
         NEEDS g++ make python3-junitparser
         PAGES "grade command"
         COMMAND python3 ${root}/exercises/proofs/grade_routes.py)
# Each failure a teacher can meet in the grade command, said in its words.
ci_proof(exercises.grade-refusals NEEDS make
         COMMAND python3 ${root}/exercises/proofs/grade_refusals.py)
