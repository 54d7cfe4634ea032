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
# Only a test that failed may have needed a program not built, and an
# exercise's check, built by its own NAME.exercise-build, needs none of
# them: a run of those alone is told nothing of them. ctest names its log
# LastTest.log.tmp until this script ends, with a "N/M Testing: NAME" line
# as each test starts and "Test Passed." for each that passed.
set(needed OFF)
if(EXISTS "${LOG}")
  file(STRINGS "${LOG}" lines REGEX "^([0-9]+/[0-9]+ Testing: .*|Test Passed\\.)$")
  # A test started, and no "Test Passed." after it before the next: failed.
  list(APPEND lines "0/0 Testing: ")
  set(test "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^[0-9]+/[0-9]+ Testing: (.*)$")
      set(next "${CMAKE_MATCH_1}")
      if(NOT test STREQUAL "" AND NOT test MATCHES "\\.exercise(-build)?$")
        set(needed ON)
      endif()
      set(test "${next}")
    else()
      set(test "")
    endif()
  endforeach()
endif()
if(EXISTS "${RUNS}/not-built.txt" AND needed)
  # UTF-8, or every byte past ASCII would split the line: a path may hold any
  # letters.
  file(STRINGS "${RUNS}/not-built.txt" programs ENCODING UTF-8)
  list(JOIN programs ", " programs)
  file(STRINGS "${RUNS}/build-command.txt" build_command ENCODING UTF-8)
  message("Not built yet: ${programs}. The tests that need them fail until "
          "everything is built, with\n  ${build_command}")
endif()
