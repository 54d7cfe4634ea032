#!/usr/bin/env python3
"""Grades a class's copies of the project, step by step of each exercise.

    python3 exercises/grade.py COPIES RESULTS [--compiler g++] [--std c++98]
                               [--timeout 60] [--jobs 4]

COPIES holds one folder for each learner, a copy of the project as a
classroom's repositories clone; the folder's name is the learner's. For
each learner and exercise, the learner's files of the exercise (its
starting point's, as the learner left them) are put beside this project's
own check, records, steps and solution, built with the README's one-line
command and checked. RESULTS gets grades.csv, a row for each learner and
step, and junit/LEARNER.xml, a test case for each step. A step scores 1 when
the check says it is done; a copy that does not build, hangs or crashes
scores nothing for the steps not done, with the reason in words.
"""

import argparse
import concurrent.futures
import csv
import re
import shlex
import shutil
import subprocess
import sys
import xml.etree.ElementTree as ElementTree
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
EXERCISES = ROOT / "exercises"
# What the check holds fixed, from this project, whatever a copy holds.
KEPT = ("check.cpp", "README.md", "solution", "steps")


def steps_of(name):
    """The titles of the exercise's steps, from its README's headings."""
    readme = (EXERCISES / name / "README.md").read_text(encoding="utf-8")
    return re.findall(r"^## Step \d+: (.*)$", readme, re.MULTILINE)


def one_line_command(name, compiler, standard):
    """The README's one-line check, up to its run, for COMPILER and STANDARD."""
    readme = (EXERCISES / name / "README.md").read_text(encoding="utf-8")
    block = re.search(r"<!-- ci: one-line check -->\n```sh\n(.*?)```", readme, re.S)
    command = block.group(1).replace("\\\n", " ").split("&&")[0]
    words = shlex.split(command)
    words[0] = compiler
    return [f"-std={standard}" if w.startswith("-std=") else w for w in words]


def lay(copy, name, work):
    """This project's exercises/ in WORK, with NAME's sources from COPY."""
    shutil.rmtree(work, ignore_errors=True)
    (work / "exercises" / name).mkdir(parents=True)
    for item in EXERCISES.iterdir():
        if item.is_file() and item.suffix in (".h", ".sha256"):
            shutil.copy(item, work / "exercises")
    shutil.copytree(EXERCISES / "check", work / "exercises" / "check")
    for kept in KEPT:
        source = EXERCISES / name / kept
        if source.is_dir():
            shutil.copytree(source, work / "exercises" / name / kept)
        elif source.exists():
            shutil.copy(source, work / "exercises" / name)
    theirs = copy / "exercises" / name
    for source in sorted(theirs.glob("*")):
        if source.suffix in (".cpp", ".h") and source.name != "check.cpp":
            shutil.copy(source, work / "exercises" / name)


def first_error(log, work):
    """The compiler's first error, or the linker's, without the work
    folder's path."""
    lines = [line.replace(str(work) + "/", "").strip() for line in log.splitlines()]
    for line in lines:
        if "error" in line or "undefined reference" in line:
            return line
    return lines[0] if lines else "no message"


def judge(copy, name, args, results):
    """The score and reason of each step of NAME in COPY."""
    steps = steps_of(name)
    if not (copy / "exercises" / name).is_dir():
        return [(0, f"the copy has no exercises/{name}/")] * len(steps)
    work = results / "work" / copy.name / name
    lay(copy, name, work)
    check = work / "check"
    command = one_line_command(name, args.compiler, args.std) + ["-o", str(check)]
    built = subprocess.run(command, cwd=work, capture_output=True, text=True,
                           errors="replace", check=False)
    if built.returncode != 0:
        reason = "does not compile: " + first_error(built.stdout + built.stderr, work)
        return [(0, reason)] * len(steps)
    try:
        ran = subprocess.run([str(check)], cwd=work, stdin=subprocess.DEVNULL,
                             capture_output=True, text=True, errors="replace",
                             timeout=args.timeout, check=False)
        said = ran.stdout
    except subprocess.TimeoutExpired:
        return [(0, f"did not finish within {args.timeout} seconds")] * len(steps)
    return scores(name, said, len(steps))


def scores(name, said, count):
    """Each step's score and reason from what the check SAID. Its last line,
    which the code it tries cannot write, says how many steps are done; if
    it never came, the check was stopped, and says why."""
    lines = said.splitlines()
    verdict = re.fullmatch(
        re.escape(name) + r": (?:all (\d+) steps done|(\d+) of \d+ steps done).*",
        lines[-1] if lines else "")
    failures = [line[len("FAILED: "):] for line in lines if line.startswith("FAILED: ")]
    if verdict:
        done = int(verdict.group(1) or verdict.group(2))
        stopped = ""
    else:
        done = sum(1 for line in lines if re.match(r"Step \d+ of \d+ is done: ", line))
        stopped = "the check was stopped: "
    why = failures[0] if failures else "the check ended without its verdict"
    return [(1, "done") if step < done
            else (0, stopped + why) if step == done
            else (0, f"waits for step {done + 1}")
            for step in range(count)]


def junit(learner, rows):
    """A JUnit XML document of LEARNER's ROWS."""
    failed = sum(1 for row in rows if row[4] == 0)
    suites = ElementTree.Element("testsuites", tests=str(len(rows)), failures=str(failed))
    suite = ElementTree.SubElement(suites, "testsuite", name=learner,
                                   tests=str(len(rows)), failures=str(failed))
    for _, exercise, step, title, score, reason in rows:
        case = ElementTree.SubElement(suite, "testcase", classname=exercise,
                                      name=f"step {step}: {title}")
        if score == 0:
            ElementTree.SubElement(case, "failure", message=reason)
    ElementTree.indent(suites)
    return ElementTree.tostring(suites, encoding="unicode", xml_declaration=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("copies", type=Path, help="a folder of learners' copies")
    parser.add_argument("results", type=Path, help="where the results go")
    parser.add_argument("--compiler", default="g++")
    parser.add_argument("--std", default="c++98", help="the standard, as -std= takes it")
    parser.add_argument("--timeout", type=int, default=60, help="seconds for each check")
    parser.add_argument("--jobs", type=int, default=4, help="checks built at once")
    args = parser.parse_args()
    args.copies = args.copies.resolve()
    args.results = args.results.resolve()
    if not args.copies.is_dir():
        sys.exit(f"grade: {args.copies} is not a folder of learners' copies of the project")
    if shutil.which(args.compiler) is None:
        sys.exit(f"grade: no compiler {args.compiler} here: name one with --compiler")
    names = sorted(path.parent.name for path in EXERCISES.glob("*/check.cpp"))
    learners = sorted(path for path in args.copies.iterdir() if path.is_dir())
    args.results.mkdir(parents=True, exist_ok=True)
    with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
        judged = {(learner, name): pool.submit(judge, learner, name, args, args.results)
                  for learner in learners for name in names}
    rows = {learner.name: [] for learner in learners}
    for (learner, name), future in judged.items():
        for step, (score, reason) in enumerate(future.result(), start=1):
            title = steps_of(name)[step - 1]
            rows[learner.name].append((learner.name, name, step, title, score, reason))
    with open(args.results / "grades.csv", "w", newline="", encoding="utf-8") as table:
        writer = csv.writer(table)
        writer.writerow(["learner", "exercise", "step", "title", "score", "reason"])
        for learner in rows:
            writer.writerows(rows[learner])
    (args.results / "junit").mkdir(exist_ok=True)
    for learner, learner_rows in rows.items():
        (args.results / "junit" / f"{learner}.xml").write_text(
            junit(learner, learner_rows), encoding="utf-8")
    shutil.rmtree(args.results / "work", ignore_errors=True)
    total = sum(row[4] for learner_rows in rows.values() for row in learner_rows)
    print(f"grade: {len(learners)} learners, {total} steps done in all: "
          f"{args.results / 'grades.csv'} and {args.results / 'junit'}/")


if __name__ == "__main__":
    main()
