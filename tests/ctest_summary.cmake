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
  file(STRINGS "${RUNS}/not-built.txt" programs)
  list(JOIN programs ", " programs)
  file(STRINGS "${RUNS}/build-command.txt" build_command)
  message("Not built yet: ${programs}. The tests that need them fail until "
          "everything is built, with\n  ${build_command}")
endif()
