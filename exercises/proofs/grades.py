#!/usr/bin/env python3
"""Proves the grade command of docs/teaching.md on a class of its own, in
out/exercises-grade/: an untouched copy scores nothing, a copy at each
step's solution scores up to its step, the solution everything, a copy
whose check hangs nothing, with the reason, and each kept answer what its
record says: a right one every step, one that does not compile nothing, a
wrong one less than every step. The CSV and each learner's JUnit XML must
say the same, the XML read by junitparser.

    python3 exercises/proofs/grades.py [COMPILER]
"""

import csv
import re
import shlex
import shutil
import subprocess
import sys
from pathlib import Path

from junitparser import JUnitXml

ROOT = Path(__file__).resolve().parent.parent.parent
EXERCISES = ROOT / "exercises"
WORK = ROOT / "out" / "exercises-grade"
COPIES = WORK / "copies"
failures = []


def fail(text):
    print(f"FAILED: {text}")
    failures.append(text)


def grade_command():
    """The command of the block docs/teaching.md marks, split into words."""
    page = (ROOT / "docs" / "teaching.md").read_text(encoding="utf-8")
    block = re.search(r"<!-- ci: grade command -->\n```sh\n(.*?)```", page, re.S)
    return shlex.split(block.group(1).replace("\\\n", " "))


def steps_of(name):
    readme = (EXERCISES / name / "README.md").read_text(encoding="utf-8")
    return len(re.findall(r"^## Step \d+: ", readme, re.MULTILINE))


def copy_of(learner):
    """A learner's copy: the project's exercises, untouched."""
    folder = COPIES / learner
    shutil.copytree(EXERCISES, folder / "exercises",
                    ignore=shutil.ignore_patterns("answers", "proofs"))
    return folder


def put(folder, name, files):
    """FILES, a folder's sources, in place of NAME's starting point."""
    for source in Path(files).iterdir():
        if source.suffix in (".cpp", ".h") and source.name != "check.cpp":
            shutil.copy(source, folder / "exercises" / name)


names = sorted(path.parent.name for path in EXERCISES.glob("*/check.cpp"))
counts = {name: steps_of(name) for name in names}
shutil.rmtree(WORK, ignore_errors=True)
COPIES.mkdir(parents=True)
# What each learner should score in each exercise: a number of steps, or
# "some", fewer than all; and a word the reason of the first step not done
# must hold.
expected = {}

copy_of("untouched")
expected["untouched"] = {name: (0, "") for name in names}
for step in range(1, max(counts.values()) + 1):
    learner = f"at step {step}"
    folder = copy_of(learner)
    expected[learner] = {}
    for name in names:
        done = min(step, counts[name])
        within = "solution" if done == counts[name] else f"steps/{done}"
        put(folder, name, EXERCISES / name / within)
        expected[learner][name] = (done, "")

# A copy whose check waits for ever, by no loop of its own: the grade
# command's time limit stops it.
folder = copy_of("waits for ever")
main = folder / "exercises" / "ratiomember" / "main.cpp"
main.write_text(main.read_text().replace(
    "#include <cstdlib>", "#include <cstdlib>\n#include <unistd.h>").replace(
    "    Ratio sum(Ratio y)\n    {", "    Ratio sum(Ratio y)\n    {\n        pause();"))
expected["waits for ever"] = {name: (0, "") for name in names}
expected["waits for ever"]["ratiomember"] = (0, "did not finish within")

# The kept answers: the i-th of each exercise in the learner "answers i".
answers = {name: sorted((EXERCISES / name / "answers").glob("*.txt")) for name in names}
for index in range(max(len(kept) for kept in answers.values())):
    learner = f"answers {index + 1}"
    folder = copy_of(learner)
    expected[learner] = {name: (0, "") for name in names}
    for name in names:
        if index >= len(answers[name]):
            continue
        answer = answers[name][index]
        laid = WORK / "answers" / name / answer.stem
        subprocess.run(["cmake", f"-DANSWER={answer}", f"-DEXERCISE={EXERCISES / name}",
                        f"-DTO={laid}", "-P", str(EXERCISES / "proofs" / "answer.cmake")],
                       check=True)
        put(folder, name, laid)
        record = (laid / "expect.txt").read_text()
        # The grade command uses the project's own check, so an answer that
        # changes the check to pass is judged on its other files, as wrong.
        if "in: check.cpp" in answer.read_text():
            expected[learner][name] = ("some", "")
        # Graded as C++98, as the command's --std gives, a later standard's
        # answer does not compile.
        elif re.search(r"^standard: ", answer.read_text(), re.M):
            expected[learner][name] = (0, "does not compile")
        elif re.search(r"^passes$", record, re.M):
            expected[learner][name] = (counts[name], "")
        elif "compiler says:" in record:
            expected[learner][name] = (0, "does not compile")
        else:
            expected[learner][name] = ("some", "")

command = grade_command()
command = [sys.executable if word == "python3" else word for word in command]
command = [str(COPIES) if word == "COPIES" else str(WORK / "results") if word == "RESULTS"
           else word for word in command]
if len(sys.argv) > 1:
    command += ["--compiler", sys.argv[1]]
command += ["--timeout", "10"]
print(" ".join(command))
ran = subprocess.run(command, cwd=ROOT, capture_output=True, text=True, check=False)
print(ran.stdout + ran.stderr)
if ran.returncode != 0:
    fail("the grade command failed")
    sys.exit(1)

with open(WORK / "results" / "grades.csv", encoding="utf-8") as table:
    rows = list(csv.DictReader(table))
for learner, wanted in expected.items():
    xml = JUnitXml.fromfile(str(WORK / "results" / "junit" / f"{learner}.xml"))
    cases = {(case.classname, case.name): case for suite in xml for case in suite}
    for name, (done, reason) in wanted.items():
        mine = [row for row in rows if row["learner"] == learner and row["exercise"] == name]
        scored = sum(int(row["score"]) for row in mine)
        right = scored < counts[name] if done == "some" else scored == done
        first = next((row["reason"] for row in mine if row["score"] == "0"), "")
        if len(mine) != counts[name] or not right or reason not in first:
            fail(f"{learner}, {name}: scored {scored} of {len(mine)} steps, not {done} of "
                 f"{counts[name]}, for the reason {first!r}")
        for row in mine:
            case = cases.get((name, f"step {row['step']}: {row['title']}"))
            if case is None or case.is_passed != (row["score"] == "1"):
                fail(f"{learner}'s JUnit XML does not say as the CSV does of {name}, "
                     f"step {row['step']}")
if failures:
    sys.exit(f"{len(failures)} of the grade command's proofs failed")
print(f"the grade command: {len(expected)} learners scored as expected, in the CSV "
      "and in JUnit XML")
