#!/usr/bin/env python3
"""Proves the grade command's CMake route with MSVC, in a Developer Command
Prompt on Windows, as docs/teaching.md gives it, on a small class in
out/grade-msvc/: an untouched copy scores nothing, a copy at the last
step's solution everything, and a copy that does not compile nothing, for
MSVC's own error line.

    python exercises/proofs/grade_msvc.py
"""

from grades import COUNTS, ROOT, Class, grade, report, rows_of, scored_as_expected

WORK = ROOT / "out" / "grade-msvc"

made = Class(WORK)
made.copy("untouched")
made.at_step(max(COUNTS.values()))
made.does_not_compile("ratiomember", "error C")
if grade(made, WORK / "results", [], block="msvc grade command") is None:
    report(["the grade command failed"], "")
report(scored_as_expected(made, rows_of(WORK / "results")),
       f"the grade command with MSVC: {len(made.expected)} learners scored as expected")
