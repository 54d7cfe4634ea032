#!/usr/bin/env python3
"""Proves that each failure a teacher can meet in the grade command ends in
its own words, naming the file or folder and what to do, never a
traceback, in out/exercises-grade-refusals/: a class folder that is not
there, that is one copy or holds none, results that cannot be written or
lie in the class, a compiler that is not there or that CMake cannot
configure with, a standard CMake has no name for, no cmake on the PATH; and
that a copy with no exercises/ scores nothing, and says so.

    python3 exercises/proofs/grade_refusals.py
"""

import os
import shutil
import subprocess
import sys

from grades import EXERCISES, ROOT, report, rows_of

WORK = ROOT / "out" / "exercises-grade-refusals"
CLASS = WORK / "class"
ONE = CLASS / "one"
NOTHING = WORK / "nothing"
NO_CMAKE = WORK / "no cmake"

shutil.rmtree(WORK, ignore_errors=True)
shutil.copytree(EXERCISES, ONE / "exercises", ignore=shutil.ignore_patterns("answers", "proofs"))
(WORK / "empty").mkdir()
(WORK / "a file").write_text("")
NO_CMAKE.mkdir()
NOTHING.mkdir()
(NOTHING / "no exercises").mkdir()

# Each case: what it is, grade's arguments, the PATH it runs with (None:
# this one), then what its last line must hold.
CASES = [
    ("a class folder that is not there", [WORK / "not there", WORK / "r"], None,
     [str(WORK / "not there"), "name the folder that holds"]),
    ("one copy for the class", [ONE, WORK / "r"], None,
     [str(ONE), "is one copy of the project"]),
    ("a class of no copies", [WORK / "empty", WORK / "r"], None,
     [str(WORK / "empty"), "holds no folders"]),
    ("results in the class", [CLASS, CLASS / "results"], None,
     [str(CLASS / "results"), "name a folder outside it"]),
    ("results where a file is", [CLASS, WORK / "a file" / "r"], None,
     [str(WORK / "a file" / "r"), "name a folder you may write in"]),
    ("no such compiler", [CLASS, WORK / "r", "--compiler", "no-such-c++"], None,
     ["no-such-c++", "--route cmake"]),
    ("no such compiler for CMake",
     [CLASS, WORK / "r", "--route", "cmake", "--compiler", "no-such-c++"], None,
     ["no-such-c++", "leave out --compiler"]),
    ("a compiler CMake cannot configure with",
     [CLASS, WORK / "r", "--route", "cmake", "--compiler", shutil.which("false")], None,
     ["cannot configure this project", str(WORK / "r" / "configure.log"), "--compiler"]),
    ("a standard CMake has no name for",
     [CLASS, WORK / "r", "--route", "cmake", "--std", "gnu++17"], None,
     ["--std gnu++17", "c++98, c++11"]),
    ("no cmake", [CLASS, WORK / "r", "--route", "cmake"], str(NO_CMAKE),
     ["no cmake on the PATH", "install CMake 3.20 or later"]),
    ("a copy with no exercises/", [NOTHING, WORK / "r", "--route", "cmake"], None,
     [str(NOTHING / "no exercises"), "has no exercises/ folder"]),
]

failures = []
printed = {}
for what, arguments, path, words in CASES:
    environment = dict(os.environ, PATH=path or os.environ["PATH"])
    ran = subprocess.run([sys.executable, str(EXERCISES / "grade.py")]
                         + [str(argument) for argument in arguments],
                         env=environment, capture_output=True, text=True, check=False)
    said = ran.stderr.strip()
    printed[what] = ran.stdout
    last = said.splitlines()[-1] if said else ""
    refused = what != "a copy with no exercises/"
    if ("Traceback" in said or (ran.returncode != 0) != refused
            or not last.startswith("grade: ")
            or not all(word in last for word in words)):
        failures.append(f"{what}: grade ended with status {ran.returncode}, saying "
                        f"{said!r}, not a line of its own with {words}")
reasons = {(row["score"], row["reason"]) for row in rows_of(WORK / "r")}
if reasons != {("0", "the copy has no exercises/ folder")}:
    failures.append(f"a copy with no exercises/ scored as {reasons}")
if "grade: 1 learner, 0 steps done in all: " not in printed["a copy with no exercises/"]:
    failures.append("a class of one copy with no exercises/ was not summed up as "
                    f"1 learner and 0 steps: {printed['a copy with no exercises/']!r}")
report(failures, f"the grade command: {len(CASES)} failures said in its own words")
