#!/usr/bin/env python3
"""Grades a class's copies of the project, step by step of each exercise.

    python3 exercises/grade.py COPIES RESULTS [--route one-line|cmake]
                               [--compiler g++] [--std c++98]
                               [--timeout 60] [--jobs 4]

COPIES holds one folder for each learner, a copy of the project as a
classroom's repositories clone; the folder's name is the learner's. For
each learner and exercise, the learner's files of the exercise (its
starting point's, as the learner left them) are put beside this project's
own check, records, steps and solution, and the check is built and run.
RESULTS gets grades.csv, a row for each learner and step, and
junit/LEARNER.xml, a test case for each step. A step scores 1 when the
check says it is done; a copy that does not build, hangs or crashes scores
nothing for the steps not done, with the reason in words.

Two routes build the checks. one-line, the default, is each exercise's
README's one-line command, for g++ or clang++. cmake is the project's own
CMake build, as the README's Practise configures it, for any compiler CMake
drives, MSVC in a Developer Command Prompt among them: for each learner, a
copy of this project with the learner's files of each exercise, configured
once, with --compiler as CMAKE_CXX_COMPILER (else CMake's own choice), --std
as CMAKE_CXX_STANDARD and CMake's default generator (else CMAKE_GENERATOR's),
then each exercise's check built on its own.
"""

import argparse
import concurrent.futures
import csv
import os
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
# The standards CMake's CMAKE_CXX_STANDARD names.
CMAKE_STANDARDS = ("98", "11", "14", "17", "20", "23", "26")


class GradeError(Exception):
    """A failure the teacher can mend, said in grade's words."""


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
    take_sources(copy, name, work)


def sources(folder):
    """The exercise's sources in FOLDER, its check aside."""
    return [source for source in sorted(folder.glob("*"))
            if source.suffix in (".cpp", ".h") and source.name != "check.cpp"]


def take_sources(copy, name, work):
    """COPY's sources of NAME in WORK's exercises/NAME/, in place of any."""
    for source in sources(work / "exercises" / name):
        source.unlink()
    for source in sources(copy / "exercises" / name):
        shutil.copy(source, work / "exercises" / name)


def without(text, work):
    """TEXT without WORK's path, however it is spelt, so that a reason names
    the files as they are in the learner's copy."""
    spellings = {str(work) + os.sep, work.as_posix() + "/"}
    pattern = "|".join(re.escape(spelling) for spelling in spellings)
    return re.sub(pattern, "", text, flags=re.IGNORECASE if os.name == "nt" else 0)


# An error line of a compiler or a linker: g++'s and clang++'s "error:" and
# "fatal error:", MSVC's "error C2143:" and "error LNK2019:", GNU ld's
# "undefined reference". A build tool's own lines, such as the command it
# ran with -fsanitize-undefined-trap-on-error, do not match.
ERROR_LINE = re.compile(
    r"(?:^|[\s:)])(?:fatal )?error(?: [A-Z]+\d+)? ?:|undefined reference")


def first_error(log, work):
    """The compiler's first error, or the linker's, without the work
    folder's path, nor the project MSBuild names after each error."""
    lines = [re.sub(r" \[[^\[\]]*\.vcxproj\]$", "", without(line, work)).strip()
             for line in log.splitlines()]
    lines = [line for line in lines if line]
    for line in lines:
        if ERROR_LINE.search(line):
            return line
    return lines[0] if lines else "no message"


def first_cmake_error(log, work):
    """CMake's first error, up to its first sentence's end, its lines
    joined, without the work folder's path."""
    lines = without(log, work).splitlines()
    start = next((at for at, line in enumerate(lines) if line.startswith("CMake Error")),
                 None)
    if start is None:
        return first_error(log, work)
    words = [lines[start].strip()]
    for line in lines[start + 1:]:
        if line and not line[0].isspace():
            break
        if line.strip():
            words.append(line.strip())
            if line.endswith("."):
                break
    return " ".join(words)


def run_check(check, cwd, name, count, timeout):
    """Each step's score and reason from running CHECK in CWD."""
    try:
        ran = subprocess.run([str(check)], cwd=cwd, stdin=subprocess.DEVNULL,
                             capture_output=True, text=True, encoding="utf-8",
                             errors="replace", timeout=timeout, check=False)
    except subprocess.TimeoutExpired:
        return [(0, f"did not finish within {timeout} seconds")] * count
    return scores(name, ran.stdout, count)


def starting_point(name):
    """The files of NAME's starting point, as exercises/starts.sha256 notes
    them, relative to the project."""
    noted = (EXERCISES / "starts.sha256").read_text(encoding="utf-8").split()[1::2]
    return [path for path in noted if path.startswith(f"exercises/{name}/")]


def missing(copy, name):
    """Why COPY cannot be graded on NAME, if it cannot: a file of the
    starting point gone, which the build cannot do without."""
    if not (copy / "exercises").is_dir():
        return "the copy has no exercises/ folder"
    if not (copy / "exercises" / name).is_dir():
        return f"the copy has no exercises/{name}/"
    gone = [path for path in starting_point(name) if not (copy / path).is_file()]
    if gone:
        return f"does not compile: the copy has no {gone[0]}"
    return None


def judge(copy, name, args, results):
    """The score and reason of each step of NAME in COPY, by its README's
    one-line command."""
    steps = steps_of(name)
    why = missing(copy, name)
    if why:
        return [(0, why)] * len(steps)
    work = results / "work" / copy.name / name
    lay(copy, name, work)
    check = work / "check"
    command = one_line_command(name, args.compiler, args.std) + ["-o", str(check)]
    built = subprocess.run(command, cwd=work, capture_output=True, text=True,
                           encoding="utf-8", errors="replace", check=False)
    if built.returncode != 0:
        reason = "does not compile: " + first_error(built.stdout + built.stderr, work)
        return [(0, reason)] * len(steps)
    return run_check(check, work, name, len(steps), args.timeout)


def lay_project(copy, names, project, skip):
    """A copy of this project in PROJECT, with COPY's sources of each of
    NAMES, and none of SKIP, the folders of the class and its results, nor
    the build folders, nor git's."""
    def ignored(folder, entries):
        here = Path(folder)
        return [entry for entry in entries
                if (here == ROOT and entry in (".git", "out"))
                or (here / entry) in skip
                or (here / entry / "CMakeCache.txt").exists()]
    shutil.rmtree(project, ignore_errors=True)
    shutil.copytree(ROOT, project, symlinks=True, ignore=ignored)
    for name in names:
        take_sources(copy, name, project)


def configure(project, build, args):
    """CMake's configure of PROJECT in BUILD, as the README's Practise
    does, for ARGS's compiler and standard; its output, or None if it
    configured."""
    command = [args.cmake, "-S", str(project), "-B", str(build),
               "-DDEMOS_EXERCISES=ON", "-DDEMOS_TEST=OFF", "-DDEMOS_INSTALL=OFF",
               f"-DCMAKE_CXX_STANDARD={args.cmake_standard}"]
    if args.compiler:
        command.append(f"-DCMAKE_CXX_COMPILER={args.compiler}")
    done = subprocess.run(command, capture_output=True, text=True, encoding="utf-8",
                          errors="replace", stdin=subprocess.DEVNULL, check=False)
    return None if done.returncode == 0 else done.stdout + done.stderr


def judge_by_cmake(copy, number, names, args, results):
    """The score and reason of each step of each of NAMES in COPY, through
    the project's CMake build in a folder of its own, named by NUMBER, so
    that a long path or a learner's name never reaches the build."""
    judged = {}
    graded = []
    for name in names:
        why = missing(copy, name)
        if why:
            judged[name] = [(0, why)] * len(steps_of(name))
        else:
            graded.append(name)
    if not graded:
        return judged
    project = results / "work" / str(number) / "project"
    build = project.parent / "build"
    lay_project(copy, graded, project, args.skip)
    said = configure(project, build, args)
    if said is not None:
        reason = "does not configure: " + first_cmake_error(said, project)
        judged.update({name: [(0, reason)] * len(steps_of(name)) for name in graded})
        return judged
    for name in graded:
        count = len(steps_of(name))
        built = subprocess.run([args.cmake, "--build", str(build), "--target",
                                f"{name}_check", "--config", "Debug"],
                               capture_output=True, text=True, encoding="utf-8",
                               errors="replace", stdin=subprocess.DEVNULL, check=False)
        if built.returncode != 0:
            said = built.stdout + built.stderr
            judged[name] = [(0, "does not compile: " + first_error(said, project))] * count
            continue
        checks = build / "exercises" / "checks"
        check = next((checks / f"{name}_check{suffix}" for suffix in ("", ".exe")
                      if (checks / f"{name}_check{suffix}").is_file()), None)
        if check is None:
            raise GradeError(f"the build made no {name}_check in {checks}: does "
                             "exercises/CMakeLists.txt still put the checks there?")
        judged[name] = run_check(check, project, name, count, args.timeout)
    return judged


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


def within(path, folder):
    """Whether PATH is FOLDER or lies in it."""
    return path == folder or folder in path.parents


def prepare(args):
    """Checks what the teacher gave, in grade's words, before any grading."""
    if not args.copies.is_dir():
        raise GradeError(f"{args.copies} is not a folder: name the folder that holds "
                         "the learners' copies of the project, one folder each")
    if (args.copies / "exercises").is_dir():
        raise GradeError(f"{args.copies} is one copy of the project: name the folder "
                         "that holds the learners' copies, one folder each")
    if within(args.results, args.copies):
        raise GradeError(f"the results folder {args.results} is in {args.copies}, where "
                         "it would be graded as a learner: name a folder outside it")
    try:
        (args.results / "work").mkdir(parents=True, exist_ok=True)
    except OSError as error:
        raise GradeError(f"cannot write the results in {args.results}: "
                         f"{error.strerror}; name a folder you may write in") from error
    if args.route == "one-line":
        args.compiler = args.compiler or "g++"
        if shutil.which(args.compiler) is None:
            raise GradeError(f"no compiler {args.compiler} here: name one with "
                             "--compiler, or grade with any compiler CMake drives, "
                             "MSVC in a Developer Command Prompt among them, with "
                             "--route cmake")
        return
    args.cmake = shutil.which("cmake")
    if args.cmake is None:
        raise GradeError("no cmake on the PATH, which --route cmake builds with: "
                         "install CMake 3.20 or later, or run grade in a Developer "
                         "Command Prompt, which has Visual Studio's")
    standard = re.fullmatch(r"c\+\+(\d\d)", args.std)
    if not standard or standard.group(1) not in CMAKE_STANDARDS:
        raise GradeError(f"--std {args.std} is no standard CMake names: --route cmake "
                         "takes c++98, c++11, c++14, c++17, c++20, c++23 or c++26")
    args.cmake_standard = standard.group(1)
    if args.compiler and shutil.which(args.compiler) is None:
        raise GradeError(f"no compiler {args.compiler} here: name one on the PATH, or "
                         "leave out --compiler for CMake's own choice, which in a "
                         "Developer Command Prompt is MSVC")
    # The class, its results and the work folder are never laid in a copy,
    # wherever they are.
    args.skip = {args.copies, args.results, args.results / "work"}
    # This project itself, configured once, says what would fail every copy.
    trial = args.results / "work" / "trial"
    said = configure(ROOT, trial, args)
    if said is not None:
        log = args.results / "configure.log"
        log.write_text(said, encoding="utf-8")
        shutil.rmtree(args.results / "work", ignore_errors=True)
        compiler = args.compiler or "the compiler of CMake's own choice"
        raise GradeError(f"CMake cannot configure this project with {compiler} and "
                         f"--std {args.std}: {first_cmake_error(said, ROOT)} CMake's "
                         f"words are in {log}. Name a compiler CMake finds with "
                         "--compiler (for MSVC, run grade in a Developer Command "
                         "Prompt), or a standard it has with --std")


def result_of(learner, future):
    """FUTURE's result, the grading of LEARNER, or why a file stopped it."""
    try:
        return future.result()
    except OSError as error:
        raise GradeError(f"grading {learner} stopped at {error.filename}: "
                         f"{error.strerror}; mend that, or move the copy out of the "
                         "class") from error


def grade(args):
    """Grades every learner of ARGS.COPIES, and writes the results."""
    prepare(args)
    names = sorted(path.parent.name for path in EXERCISES.glob("*/check.cpp"))
    learners = sorted(path for path in args.copies.iterdir() if path.is_dir())
    if not learners:
        raise GradeError(f"{args.copies} holds no folders: it should hold the "
                         "learners' copies of the project, one folder each")
    for learner in learners:
        if not (learner / "exercises").is_dir():
            print(f"grade: {learner} has no exercises/ folder, so it scores nothing: "
                  "is it a clone of the learner's copy of the project?", file=sys.stderr)
    pool = concurrent.futures.ThreadPoolExecutor(args.jobs)
    try:
        if args.route == "one-line":
            futures = {(learner, name): pool.submit(judge, learner, name, args,
                                                    args.results)
                       for learner in learners for name in names}
            judged = {key: result_of(key[0], future) for key, future in futures.items()}
        else:
            futures = {learner: pool.submit(judge_by_cmake, learner, number, names,
                                            args, args.results)
                       for number, learner in enumerate(learners, start=1)}
            judged = {(learner, name): steps
                      for learner, future in futures.items()
                      for name, steps in sorted(result_of(learner, future).items())}
    finally:
        pool.shutdown(cancel_futures=True)
    rows = {learner.name: [] for learner in learners}
    for (learner, name), steps in judged.items():
        for step, (score, reason) in enumerate(steps, start=1):
            title = steps_of(name)[step - 1]
            rows[learner.name].append((learner.name, name, step, title, score, reason))
    try:
        with open(args.results / "grades.csv", "w", newline="", encoding="utf-8") as table:
            writer = csv.writer(table)
            writer.writerow(["learner", "exercise", "step", "title", "score", "reason"])
            for learner in rows:
                writer.writerows(rows[learner])
        (args.results / "junit").mkdir(exist_ok=True)
        for learner, learner_rows in rows.items():
            (args.results / "junit" / f"{learner}.xml").write_text(
                junit(learner, learner_rows), encoding="utf-8")
    except OSError as error:
        raise GradeError(f"cannot write {error.filename}: {error.strerror}; close any "
                         "program that holds it open, or name another results "
                         "folder") from error
    shutil.rmtree(args.results / "work", ignore_errors=True)
    total = sum(row[4] for learner_rows in rows.values() for row in learner_rows)
    print(f"grade: {counted(len(learners), 'learner')}, {counted(total, 'step')} done in all: "
          f"{args.results / 'grades.csv'} and {args.results / 'junit'}{os.sep}")


def counted(number, noun):
    """NUMBER and NOUN, in the plural unless NUMBER is 1: "1 learner", "0 steps"."""
    return f"{number} {noun}" if number == 1 else f"{number} {noun}s"


def positive(text):
    """TEXT as a whole number above 0, as --timeout and --jobs take."""
    if not text.isdigit() or int(text) == 0:
        raise argparse.ArgumentTypeError(f"{text} is not a whole number above 0")
    return int(text)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("copies", type=Path, help="a folder of learners' copies")
    parser.add_argument("results", type=Path, help="where the results go")
    parser.add_argument("--route", choices=("one-line", "cmake"), default="one-line",
                        help="how each check is built: the README's one-line "
                        "command, or the project's CMake build")
    parser.add_argument("--compiler", help="the compiler: g++ unless given on the "
                        "one-line route, CMake's own choice on the cmake route")
    parser.add_argument("--std", default="c++98", help="the standard, as -std= takes it")
    parser.add_argument("--timeout", type=positive, default=60,
                        help="seconds for each check")
    parser.add_argument("--jobs", type=positive, default=4,
                        help="checks built at once, or learners on the cmake route")
    args = parser.parse_args()
    args.copies = args.copies.resolve()
    args.results = args.results.resolve()
    try:
        grade(args)
    except GradeError as error:
        sys.exit(f"grade: {error}")
    except KeyboardInterrupt:
        sys.exit("grade: stopped before the end: no results were written")


if __name__ == "__main__":
    if sys.version_info < (3, 9):
        sys.exit("grade: this needs Python 3.9 or later")
    main()
