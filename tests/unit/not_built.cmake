# Run by ctest, with -DNAME=program -DRUNS=folder, in place of the unit
# tests of a program whose NAME_test is not built yet.
# UTF-8, or every byte past ASCII would split the line: a path may hold any
# letters.
file(STRINGS "${RUNS}/build-command.txt" build_command ENCODING UTF-8)
message("FAILED: ${NAME}.unit-tests: ${NAME}_test is not built yet; build "
        "everything first with\n  ${build_command}")
