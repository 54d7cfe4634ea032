# Run by ctest after the tests, with -DRUNS=folder -DLOG=<this run's log>:
# says why each skipped test skipped, and, if a test failed, which test
# programs are not built yet, with the command that builds them.
file(GLOB notes "${RUNS}/*.skipped")
if(notes)
  message("Why tests were skipped:")
  foreach(note IN LISTS notes)
    get_filename_component(test "${note}" NAME_WLE)
    file(READ "${note}" reason)
    string(STRIP "${reason}" reason)
    message("  ${test}: ${reason}")
  endforeach()
endif()
# A run whose tests all passed needed none of them: the exercises' checks
# alone, say. ctest names its log LastTest.log.tmp until this script ends,
# and writes "Test Passed." there for each test that passed.
set(all_passed OFF)
if(EXISTS "${LOG}")
  file(STRINGS "${LOG}" ran REGEX "^[0-9]+/[0-9]+ Testing: ")
  file(STRINGS "${LOG}" passed REGEX "^Test Passed\\.$")
  list(LENGTH ran ran)
  list(LENGTH passed passed)
  if(ran EQUAL passed)
    set(all_passed ON)
  endif()
endif()
if(EXISTS "${RUNS}/not-built.txt" AND NOT all_passed)
  # UTF-8, or every byte past ASCII would split the line: a path may hold any
  # letters.
  file(STRINGS "${RUNS}/not-built.txt" programs ENCODING UTF-8)
  list(JOIN programs ", " programs)
  file(STRINGS "${RUNS}/build-command.txt" build_command ENCODING UTF-8)
  message("Not built yet: ${programs}. The tests that need them fail until "
          "everything is built, with\n  ${build_command}")
endif()
