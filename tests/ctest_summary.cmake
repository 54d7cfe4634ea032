# Run by ctest after the tests, with -DRUNS=folder:
# says why each skipped test skipped, and which test programs are not built
# yet, with the command that builds them.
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
if(EXISTS "${RUNS}/not-built.txt")
  # UTF-8, or every byte past ASCII would split the line: a path may hold any
  # letters.
  file(STRINGS "${RUNS}/not-built.txt" programs ENCODING UTF-8)
  list(JOIN programs ", " programs)
  file(STRINGS "${RUNS}/build-command.txt" build_command ENCODING UTF-8)
  message("Not built yet: ${programs}. The tests that need them fail until "
          "everything is built, with\n  ${build_command}")
endif()
