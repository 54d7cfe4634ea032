# The newest tools, the README's commands in Debian sid with its CMake and
# its newest g++ and clang++; then those tools, against CONTRIBUTING.md's
# table of them.
ci_proof(newest.sid-root FIXTURES_SETUP sid-root NEEDS mmdebstrap
         COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/proofs.sh sid-root)
foreach(compiler g++ clang++)
  ci_proof(newest.${compiler} PROCESSORS 2 PAGES "run command" "test command"
           FIXTURES_REQUIRED sid-root FIXTURES_SETUP newest-${compiler}
           COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/proofs.sh newest ${compiler})
endforeach()
ci_proof(newest.versions LABELS versions
         FIXTURES_REQUIRED newest-g++ newest-clang++
         COMMAND bash ${PROJECT_SOURCE_DIR}/matrix/proofs.sh versions newest ${out}/newest-tools/g++/build
                 ${out}/newest-tools/clang++/build)
