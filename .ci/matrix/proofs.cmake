# The matrix: g++ and clang++ at every standard and two optimisation levels,
# and the oldest and newest compilers Debian offers besides the defaults.
#
# matrix_cell(CELL [COST s] [OPTIONS...] [NEEDS...] [ENVIRONMENT...]
#             [FIXTURES_REQUIRED...] [EMULATOR...]) registers the proof
# JOB.CELL, JOB the folder of the file that calls it (matrix or platforms):
# the project built with OPTIONS and its tests run. Where no installed
# GoogleTest fits a cell, Debian's sources of it do: CI has no network to
# fetch them.
#
# The unit tests and GoogleTest build at C++17 at least, so a cell at an
# older standard compiles them as the C++17 cell of its compiler, library
# and level does, where there is one: it runs after that cell, and ccache
# gives it what that cell compiled. Under an EMULATOR each unit test program
# runs once, whole, not once a test.
function(matrix_cell cell)
  get_filename_component(job ${CMAKE_CURRENT_LIST_DIR} NAME)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "COST"
                        "OPTIONS;NEEDS;ENVIRONMENT;FIXTURES_REQUIRED;EMULATOR")
  string(REGEX REPLACE "-c[+][+](98|11|14)(-|$)" "-c++17\\2" leader "${cell}")
  set(after "")
  if(NOT leader STREQUAL cell AND TEST ${job}.${leader})
    set(after DEPENDS ${job}.${leader})
  endif()
  set(cost "")
  if(arg_COST)
    set(cost COST ${arg_COST})
  endif()
  ci_proof(
    ${job}.${cell}
    LABELS matrix
    ${cost}
    FIXTURES_SETUP cell-${cell}
    FIXTURES_REQUIRED ${arg_FIXTURES_REQUIRED}
    NEEDS ninja-build ccache libgtest-dev googletest cog comma-locale
          ${arg_NEEDS}
    ENVIRONMENT ${ccache} ${arg_ENVIRONMENT}
    ${after}
    COMMAND
      ${CMAKE_CTEST_COMMAND} --build-and-test ${root} ${out}/matrix/${cell}
      --build-generator Ninja --build-options -DDEMOS_WERROR=ON
      -DFETCHCONTENT_SOURCE_DIR_GOOGLETEST=/usr/src/googletest ${arg_OPTIONS}
      --test-command bash ${PROJECT_SOURCE_DIR}/matrix/proofs.sh cell-tests ${out}/matrix/${cell}
      ${arg_EMULATOR})
  set_property(GLOBAL APPEND PROPERTY cells_of_${job} ${cell})
endfunction()
# C++17 first, so that its cell is there for the older standards to follow.
set(standards 17 98 11 14 20 23)
foreach(compiler g++ clang++)
  foreach(level O0 O2)
    foreach(std IN LISTS standards)
      matrix_cell(
        ${compiler}-c++${std}-${level}
        NEEDS ${package_of_${compiler}}
        OPTIONS -DCMAKE_CXX_COMPILER=${compiler} -DCMAKE_CXX_STANDARD=${std}
                -DCMAKE_BUILD_TYPE=None -DCMAKE_CXX_FLAGS=-${level})
    endforeach()
  endforeach()
endforeach()
set(package_of_g++-11 g++-11)
set(package_of_clang++-13 clang-13)
set(package_of_clang++-19 clang-19)
foreach(compiler g++-11 clang++-13 clang++-19)
  foreach(std 98 23)
    matrix_cell(
      ${compiler}-c++${std}-O2
      NEEDS ${package_of_${compiler}}
      OPTIONS -DCMAKE_CXX_COMPILER=${compiler} -DCMAKE_CXX_STANDARD=${std}
              -DCMAKE_BUILD_TYPE=None -DCMAKE_CXX_FLAGS=-O2)
  endforeach()
endforeach()

# CONTRIBUTING.md's table of the oldest and newest tools CI proves, against
# what the cells of each job built with (versions_proof, here for matrix and
# platforms): every tool within the table, and the matrix's oldest the
# table's.
function(versions_proof which)
  get_filename_component(job ${CMAKE_CURRENT_LIST_DIR} NAME)
  get_property(cells GLOBAL PROPERTY cells_of_${job})
  set(fixtures ${cells})
  list(TRANSFORM fixtures PREPEND cell-)
  list(TRANSFORM cells PREPEND ${out}/matrix/)
  ci_proof(${job}.versions LABELS matrix versions
           FIXTURES_REQUIRED ${fixtures}
           COMMAND bash ${PROJECT_SOURCE_DIR}/matrix/proofs.sh versions ${which}
                   ${cells})
endfunction()
versions_proof(oldest)
