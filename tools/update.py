"""The update command's work on the words of the pages and the unit tests
when the set of programs changes; cmake/update.cmake runs it, from the
project's root, with the Python that runs cog.

    python3 tools/update.py follow OLD NEW PAGE...
        OLD was renamed NEW: its unit tests, tests/unit/OLD_test.cpp, become
        NEW's, and the calls of the pages' generated parts that name OLD's
        files name NEW's.
    python3 tools/update.py gone OLD PAGE...
        OLD was deleted: prints each line of a page that takes a part from
        it, and exits with status 1 if there is one.
    python3 tools/update.py left [--renamed OLD=NEW]... [--deleted OLD]...
                                 [--links] [--no-exercises] PAGE...
        prints what is left to the teacher: the lines that still name a
        program renamed or deleted, outside the generated parts, with
        --links the links that find nothing, and with --no-exercises the
        lines that speak of exercises.
    python3 tools/update.py linked PAGE...
        prints each file of the project that a PAGE links to, a line each,
        for the commit to take.

A generated part runs from a line that holds cog's opening marker to the
line that holds its end marker; each PAGE is a path from the project's root.
"""

import argparse
import sys
from pathlib import Path

OPENS = "[[[" + "cog"
ENDS = "[[[" + "end]]]"


def text_of(path):
    """The text of PATH, each CR LF as LF, as git holds it."""
    return Path(path).read_bytes().decode("utf-8").replace("\r\n", "\n")


def lines_holding(path, *texts, outside_parts=False):
    """"PATH, line N, M": the lines of PATH that hold any of TEXTS, outside
    the generated parts if OUTSIDE_PARTS; or None if there are none."""
    numbers = []
    inside = False
    for number, line in enumerate(text_of(path).split("\n"), start=1):
        if OPENS in line:
            inside = True
        if not (outside_parts and inside) and any(text in line for text in texts):
            numbers.append(number)
        if ENDS in line:
            inside = False
    if not numbers:
        return None
    return f"{path}, line {', '.join(map(str, numbers))}"


def generated(pages):
    return [page for page in pages if OPENS in text_of(page)]


def follow(old, new, pages):
    unit = Path(f"tests/unit/{old}_test.cpp")
    if unit.exists():
        text = text_of(unit).replace(f'"../../{old}/', f'"../../{new}/')
        Path(f"tests/unit/{new}_test.cpp").write_bytes(
            text.replace(f"{old}_main", f"{new}_main").encode("utf-8"))
        unit.unlink()
    for page in generated(pages):
        text = text_of(page)
        made = text.replace(f'"{old}/', f'"{new}/').replace(f'"{old}"', f'"{new}"')
        if made != text:
            Path(page).write_bytes(made.encode("utf-8"))
    return 0


def gone(old, pages):
    found = [lines for page in generated(pages)
             for lines in (lines_holding(page, f'"{old}/'),
                           lines_holding(page, f'"{old}"')) if lines]
    for lines in found:
        print(f"{lines}: takes from {old}, which is gone. Remove that part, "
              f"from its {OPENS} line to its {ENDS} line, or have it take from "
              "a program that is there.")
    return 1 if found else 0


def said(heading, found):
    if found:
        print(heading + "\n  " + "\n  ".join(found))


def dead_links(pages):
    try:
        import page_links
    except ImportError:
        print("The links between the pages are not checked here: "
              f"markdown-it-py, which reads them, is not installed for "
              f"{sys.executable} (on Debian: sudo apt-get install "
              f"python3-markdown-it; elsewhere: {sys.executable} -m pip "
              "install markdown-it-py).")
        return
    said("Links that find nothing, in words that are yours to mend:",
         [failure for page in pages
          for failure in page_links.broken(Path.cwd(), page)])


def left(renamed, deleted, links, no_exercises, pages):
    for pair in renamed:
        old, _, new = pair.partition("=")
        found = [lines_holding(page, old, outside_parts=True)
                 for page in pages if not page.startswith("exercises/")]
        found += [lines_holding(path.as_posix(), old)
                  for path in sorted(Path(new).iterdir())
                  if path.suffix in (".cpp", ".h")]
        said(f"Still named {old}, in words that are yours to change (the "
             f"fault tests expect the program's message to name it {new}):",
             [lines for lines in found if lines])
    for old in deleted:
        said(f"Still naming {old}/, which is gone, in words that are yours to "
             f"change or remove (a command that compiles {old}/main.cpp, say):",
             [lines for lines in (lines_holding(page, f"{old}/", outside_parts=True)
                                  for page in pages) if lines])
    if links:
        dead_links(pages)
    if no_exercises:
        said("There is no exercises/ folder, so these lines speak of "
             "exercises that are not there: remove them, or change them, in "
             "your own words:",
             [lines for lines in (lines_holding(page, "exercise", "Exercise")
                                  for page in generated(pages)) if lines])
    return 0


def linked(pages):
    try:
        import page_links
    except ImportError:
        return 0
    for path in sorted({path for page in pages
                        for path in page_links.linked(Path.cwd(), page)}):
        print(path)
    return 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    steps = parser.add_subparsers(dest="step", required=True)
    step = steps.add_parser("follow")
    step.add_argument("old")
    step.add_argument("new")
    step.add_argument("pages", nargs="*")
    step = steps.add_parser("gone")
    step.add_argument("old")
    step.add_argument("pages", nargs="*")
    step = steps.add_parser("left")
    step.add_argument("--renamed", action="append", default=[])
    step.add_argument("--deleted", action="append", default=[])
    step.add_argument("--links", action="store_true")
    step.add_argument("--no-exercises", action="store_true")
    step.add_argument("pages", nargs="*")
    step = steps.add_parser("linked")
    step.add_argument("pages", nargs="*")
    args = parser.parse_args()
    sys.path.insert(0, str(Path(__file__).resolve().parent))
    if args.step == "follow":
        return follow(args.old, args.new, args.pages)
    if args.step == "gone":
        return gone(args.old, args.pages)
    if args.step == "linked":
        return linked(args.pages)
    return left(args.renamed, args.deleted, args.links, args.no_exercises,
                args.pages)


if __name__ == "__main__":
    sys.exit(main())
