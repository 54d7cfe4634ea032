#!/usr/bin/env python3
"""Proves the grade command of docs/teaching.md on a class of its own, in
out/exercises-grade/: an untouched copy scores nothing, a copy at each
step's solution scores up to its step, the solution everything, a copy
whose check hangs nothing, with the reason, and each kept answer what its
record says: a right one every step, one that does not compile nothing, a
wrong one less than every step. The CSV and each learner's JUnit XML must
say the same, the XML read by junitparser.

    python3 exercises/proofs/grades.py [COMPILER]

The other proofs of the grade command make their classes with Class.
"""

import csv
import re
import shlex
import shutil
import subprocess
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent.parent
EXERCISES = ROOT / "exercises"


def steps_of(name):
    readme = (EXERCISES / name / "README.md").read_text(encoding="utf-8")
    return len(re.findall(r"^## Step \d+: ", readme, re.MULTILINE))


NAMES = sorted(path.parent.name for path in EXERCISES.glob("*/check.cpp"))
COUNTS = {name: steps_of(name) for name in NAMES}
ANSWERS = {name: sorted((EXERCISES / name / "answers").glob("*.txt")) for name in NAMES}


def put(folder, name, files):
    """FILES, a folder's sources, in place of NAME's starting point."""
    for source in Path(files).iterdir():
        if source.suffix in (".cpp", ".h") and source.name != "check.cpp":
            shutil.copy(source, folder / "exercises" / name)


class Class:
    """A class of learners' copies in WORK/copies, and what each learner
    should score in each exercise, in expected[learner][name]: a number of
    steps, or "some", fewer than all; and a word the reason of the first
    step not done must hold."""

    def __init__(self, work):
        self.work = work
        self.copies = work / "copies"
        self.expected = {}
        shutil.rmtree(work, ignore_errors=True)
        self.copies.mkdir(parents=True)

    def copy(self, learner):
        """A learner's copy: the project's exercises, untouched, which score
        nothing."""
        folder = self.copies / learner
        shutil.copytree(EXERCISES, folder / "exercises",
                        ignore=shutil.ignore_patterns("answers", "proofs"))
        self.expected[learner] = {name: (0, "") for name in NAMES}
        return folder

    def at_step(self, step):
        """A copy with every exercise at STEP's solution, or at its last."""
        learner = f"at step {step}"
        folder = self.copy(learner)
        for name in NAMES:
            done = min(step, COUNTS[name])
            put(folder, name,
                EXERCISES / name / ("solution" if done == COUNTS[name] else f"steps/{done}"))
            self.expected[learner][name] = (done, "")

    def waits_for_ever(self):
        """A copy whose check waits for ever, by no loop of its own: the
        grade command's time limit stops it."""
        learner = "waits for ever"
        folder = self.copy(learner)
        main = folder / "exercises" / "ratiomember" / "main.cpp"
        text = main.read_text(encoding="utf-8")
        text = text.replace("#include <cstdlib>", "#include <cstdlib>\n#include <unistd.h>")
        text = text.replace("    Ratio sum(Ratio y)\n    {",
                            "    Ratio sum(Ratio y)\n    {\n        pause();")
        main.write_text(text, encoding="utf-8")
        self.expected[learner]["ratiomember"] = (0, "did not finish within")

    def does_not_compile(self, name, says):
        """A copy whose NAME does not compile, for a reason that SAYS."""
        learner = f"{name} does not compile"
        main = self.copy(learner) / "exercises" / name / "main.cpp"
        main.write_text(main.read_text(encoding="utf-8") + "\nthis is no C++\n",
                        encoding="utf-8")
        self.expected[learner][name] = (0, says)

    def lay(self, name, answer):
        """The kept ANSWER of NAME laid in a folder of its own, and what it
        should score there."""
        laid = self.work / "answers" / name / answer.stem
        subprocess.run(["cmake", f"-DANSWER={answer}", f"-DEXERCISE={EXERCISES / name}",
                        f"-DTO={laid}", "-P", str(EXERCISES / "proofs" / "answer.cmake")],
                       check=True)
        record = (laid / "expect.txt").read_text()
        # The grade command uses the project's own check, so an answer that
        # changes the check to pass is judged on its other files, as wrong.
        if "in: check.cpp" in answer.read_text():
            return laid, ("some", "")
        # Graded as C++98, as the command's --std gives, a later standard's
        # answer does not compile.
        if re.search(r"^standard: ", answer.read_text(), re.M):
            return laid, (0, "does not compile")
        if re.search(r"^passes$", record, re.M):
            return laid, (COUNTS[name], "")
        if "compiler says:" in record:
            return laid, (0, "does not compile")
        return laid, ("some", "")

    def answers(self, index):
        """A copy with the INDEX-th kept answer of each exercise, from 0."""
        learner = f"answers {index + 1}"
        folder = self.copy(learner)
        for name in NAMES:
            if index < len(ANSWERS[name]):
                laid, self.expected[learner][name] = self.lay(name, ANSWERS[name][index])
                put(folder, name, laid)

    def answers_that_score(self, learner, scored):
        """A copy with each exercise's first kept answer that should score
        SCORED, as lay() gives it, if the exercise has one."""
        folder = self.copy(learner)
        for name in NAMES:
            for answer in ANSWERS[name]:
                laid, expected = self.lay(name, answer)
                if expected == scored:
                    put(folder, name, laid)
                    self.expected[learner][name] = expected
                    break


def whole_class(work):
    """Every kind of copy the grade command meets: untouched, each step's
    solution, one that hangs, and every kept answer."""
    made = Class(work)
    made.copy("untouched")
    for step in range(1, max(COUNTS.values()) + 1):
        made.at_step(step)
    made.waits_for_ever()
    for index in range(max(len(kept) for kept in ANSWERS.values())):
        made.answers(index)
    return made


def grade_command(block="grade command"):
    """The command of the BLOCK docs/teaching.md marks, split into words as
    its shell does: a sh block's, or a bat block's, where a backslash
    parts folders."""
    page = (ROOT / "docs" / "teaching.md").read_text(encoding="utf-8")
    shell, text = re.search(f"<!-- ci: {block} -->\n```([a-z]*)\n(.*?)```", page,
                            re.S).groups()
    return shlex.split(text.replace("\\\n", " "), posix=shell != "bat")


def grade(made, results, options, block="grade command"):
    """Runs the BLOCK's grade command on MADE's class, with OPTIONS, into
    RESULTS; what it printed, if it ended well, else None."""
    command = [sys.executable if word in ("python3", "python") else
               str(made.copies) if word == "COPIES" else
               str(results) if word == "RESULTS" else word
               for word in grade_command(block)] + options
    ran = subprocess.run(command, cwd=ROOT, capture_output=True, text=True, check=False)
    print(" ".join(command) + "\n" + ran.stdout + ran.stderr)
    return ran.stdout if ran.returncode == 0 else None


def rows_of(results):
    """The rows of the CSV in RESULTS."""
    with open(results / "grades.csv", encoding="utf-8") as table:
        return list(csv.DictReader(table))


def scored_as_expected(made, rows):
    """What in ROWS is not as MADE expects, in words."""
    wrong = []
    for learner, wanted in made.expected.items():
        for name, (done, reason) in wanted.items():
            mine = [row for row in rows
                    if row["learner"] == learner and row["exercise"] == name]
            scored = sum(int(row["score"]) for row in mine)
            right = scored < COUNTS[name] if done == "some" else scored == done
            first = next((row["reason"] for row in mine if row["score"] == "0"), "")
            if len(mine) != COUNTS[name] or not right or reason not in first:
                wrong.append(f"{learner}, {name}: scored {scored} of {len(mine)} steps, "
                             f"not {done} of {COUNTS[name]}, for the reason {first!r}")
    return wrong


def junit_as_csv(made, results, rows):
    """Where each learner's JUnit XML in RESULTS, as junitparser reads it,
    does not say what ROWS say, in words."""
    # Only this proof reads the XML, and so needs junitparser.
    from junitparser import JUnitXml  # pylint: disable=import-outside-toplevel
    wrong = []
    for learner in made.expected:
        xml = JUnitXml.fromfile(str(results / "junit" / f"{learner}.xml"))
        cases = {(case.classname, case.name): case for suite in xml for case in suite}
        for row in rows:
            if row["learner"] != learner:
                continue
            case = cases.get((row["exercise"], f"step {row['step']}: {row['title']}"))
            if case is None or case.is_passed != (row["score"] == "1"):
                wrong.append(f"{learner}'s JUnit XML does not say as the CSV does of "
                             f"{row['exercise']}, step {row['step']}")
    return wrong


def report(failures, proven):
    """Says each of FAILURES, and ends the proof by them, or says PROVEN."""
    for failure in failures:
        print(f"FAILED: {failure}")
    if failures:
        sys.exit(f"{len(failures)} of the grade command's proofs failed")
    print(proven)


def main():
    work = ROOT / "out" / "exercises-grade"
    made = whole_class(work)
    options = ["--compiler", sys.argv[1]] if len(sys.argv) > 1 else []
    printed = grade(made, work / "results", options + ["--timeout", "10"])
    if printed is None:
        report(["the grade command failed"], "")
    rows = rows_of(work / "results")
    summary = (f"grade: {len(made.expected)} learners, "
               f"{sum(int(row['score']) for row in rows)} steps done in all: ")
    summed_up = [] if summary in printed else [
        f"the grade command did not sum up the CSV as {summary!r}: {printed!r}"]
    report(scored_as_expected(made, rows) + junit_as_csv(made, work / "results", rows)
           + summed_up,
           f"the grade command: {len(made.expected)} learners scored as expected, "
           "in the CSV and in JUnit XML")


if __name__ == "__main__":
    main()
