"""The update command's work on the text of the pages, and the check of
docs.current; cmake/update.cmake runs it once, from the project's root, with
the Python that runs cog, after it has run the programs and written their
expected outputs.

    python3 tools/update.py update [--renamed OLD=NEW]... [--deleted OLD]...
                                   [--no-exercises] [--cog-missing WORDS]
                                   --marks FILE --sources FILE... --pages PAGE...
        follows each program renamed (its unit tests, and the calls of the
        generated parts that name its files) and names each part taking
        from a program deleted; then has cog write the generated parts,
        unless one was edited by hand, and writes tests/docs.sha256 (the
        record); then prints what is left to the teacher: the words still
        naming a program renamed or deleted, the links that find nothing,
        and with --no-exercises the lines that speak of exercises. FILE
        gets the files of the project the pages link to, a line each, for
        the commit to take. Exits with status 1 when something stopped it.
    python3 tools/update.py check --update-command COMMAND
                                  [--cog-missing WORDS] --sources FILE...
                                  --pages PAGE...
        prints a line starting "FAILED: " when cog would change a page, or
        when the record is not what the sources and the pages hold now.

WORDS, given when there is no cog here, say why. Each FILE of --sources is a
file the generated parts are made from (a program's source or expected
output), beyond tools/ and docs/pictures/. A generated part runs from a line
that holds cog's opening marker to the line that holds its end marker; each
PAGE is a path from the project's root.
"""

import argparse
import hashlib
import os
import subprocess
import sys
import tempfile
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


RECORD = "tests/docs.sha256"
CODE_ENDS = "]]]"


def sha256(text):
    return hashlib.sha256(text.encode("utf-8")).hexdigest()


class Part:
    """A generated part: LINE, the number of its opening line; KEY, the
    first 16 hex digits of the SHA256 of its code, which names it; SUM, the
    SHA256 of its output, the lines between its code's and its end's."""

    def __init__(self, line, code, output):
        self.line = line
        self.key = sha256(code)[:16]
        self.sum = sha256(output)
        self.empty = not output


def parts_of(text):
    """The generated parts of TEXT, a page's text with LF line ends."""
    parts = []
    at = 0
    while True:
        opens = text.find(OPENS, at)
        if opens == -1:
            break
        code_ends = text.find(CODE_ENDS, opens)
        ends = text.find(ENDS, opens)
        if code_ends == -1 or ends == -1 or ends < code_ends:
            break
        output_starts = text.find("\n", code_ends) + 1 or code_ends
        output_ends = text.rfind("\n", 0, ends) + 1
        output = text[output_starts:output_ends] if output_ends > output_starts else ""
        parts.append(Part(text.count("\n", 0, opens) + 1, text[opens:code_ends], output))
        at = ends
    return parts


def record_of(sources, pages):
    """What the record holds: "SHA256  FILE" for each file the generated
    parts are made from, then "SHA256  PAGE#KEY" for what each part of each
    page holds; a file that is not there counts as empty."""
    files = ["tools/docs.py", "tools/compiler_explorer.py", "tools/pictures.py"]
    files += sorted(path.as_posix() for path in Path("docs/pictures").glob("*"))
    files += sources
    # What an exercise's link opens; a learner's answer leaves it as it was.
    if Path("exercises/starts.sha256").exists():
        files.append("exercises/starts.sha256")
    lines = [f"{hashlib.sha256(bytes_of(file)).hexdigest()}  {file}" for file in files]
    for page in generated(pages):
        seen = set()
        for part in parts_of(text_of(page)):
            if part.key not in seen:
                seen.add(part.key)
                lines.append(f"{part.sum}  {page}#{part.key}")
    return lines


def bytes_of(path):
    """The bytes of PATH, each CR LF as LF, or none if it is not there."""
    return Path(path).read_bytes().replace(b"\r\n", b"\n") if Path(path).is_file() else b""


def recorded():
    return text_of(RECORD).split("\n") if Path(RECORD).exists() else []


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
    """The files of the project that PAGES link to, for the commit to take."""
    try:
        import page_links
    except ImportError:
        return []
    return sorted({path for page in pages
                   for path in page_links.linked(Path.cwd(), page)})


class Stop(Exception):
    """What ends the update, in the words to say."""


def write(path, text):
    """Writes TEXT into PATH, a file of the project, or stops the update in
    words where it cannot, as in a read-only folder."""
    try:
        Path(path).write_bytes(text.encode("utf-8"))
    except OSError:
        raise Stop(f"{path} cannot be written (is the project's folder "
                   "read-only?), so the update command stopped before writing "
                   "it. Make the folder writable, or update in a clone you may "
                   "write, then run this command again.") from None
    print(f"-- wrote {path}")


def cog(*args):
    """Runs cog on the pages with the helpers of tools/docs.py, writing Unix
    line ends, and returns its exit status."""
    return subprocess.run(
        [sys.executable, "-m", "cogapp", "-U", "-I", str(Path(__file__).resolve().parent),
         "-p", "from docs import *", "--verbosity=0", *args]).returncode


def edits_in(page, made, was):
    """What says each part of PAGE edited by hand: neither what the update
    command wrote last (WAS, the record's lines) nor what cog makes now
    (MADE, the page cog wrote). cog's own checksum on the end marker would
    do it too, but cog 3.4.1, Debian's, writes it as "(checksum: HEX)" and
    later releases as "(sum: BASE64)", which 3.4.1 does not read: each cog
    would rewrite the other's markers, and its check fail on them."""
    lines = text_of(page).split("\n")
    edits = []
    for part, made_part in zip(parts_of(text_of(page)), parts_of(made)):
        wrote = was.get(f"{page}#{part.key}")
        if wrote and part.sum not in (wrote, made_part.sum) and not part.empty:
            edits.append(f"{page}, line {part.line}: the part that starts there "
                         "was edited by hand since the update command wrote it, "
                         "and updating would overwrite the edit:\n  "
                         f"{lines[part.line - 1].strip()}")
    return edits


def write_pages(sources, pages, cog_missing):
    """Has cog write the generated parts of PAGES, each page apart first, so
    that a part edited by hand is found before anything is overwritten; then
    writes the record, only when it changes."""
    pages_made = generated(pages)
    if not pages_made:
        return
    if cog_missing:
        raise Stop("The expected outputs are up to date, but updating "
                   f"{', '.join(pages_made)} needs cog, and there is none "
                   f"here: {cog_missing}")
    was = {line.partition("  ")[2]: line.partition("  ")[0]
           for line in recorded() if line}
    made = {}
    edits = []
    with tempfile.TemporaryDirectory() as folder:
        for number, page in enumerate(pages_made):
            out = Path(folder, f"{number}.md")
            if cog("-o", str(out), page) != 0:
                raise Stop("cog left the pages as they were: mend what it "
                           "says above, then run this command again.")
            made[page] = out.read_bytes().decode("utf-8")
            edits += edits_in(page, made[page], was)
    if edits:
        raise Stop("\n".join(edits) + "\nThe update command writes these "
                   "parts from the sources, so it left the pages as they were. "
                   "Make the change in the sources (a program's files, or the "
                   f"call on the part's {OPENS} line) instead. To drop the "
                   f"edit, delete the lines between the part's {OPENS} line and "
                   f"its {ENDS} line. Then run this command again.")
    # Each written only when it changes, so that nothing is written when
    # nothing changed, in a CR LF checkout too.
    for page, text in made.items():
        if text_of(page) != text:
            write(page, text)
    lines = "".join(line + "\n" for line in record_of(sources, pages))
    if not Path(RECORD).exists() or text_of(RECORD) != lines:
        write(RECORD, lines)


def update(args):
    for pair in args.renamed:
        follow(*pair.split("=", 1), args.pages)
    status = 1 if any([gone(old, args.pages) for old in args.deleted]) else 0
    try:
        if status == 0:
            write_pages(args.sources, args.pages, args.cog_missing)
        # The links, once cog has made the parts that hold some.
        left(args.renamed, args.deleted, status == 0, args.no_exercises, args.pages)
    except Stop as stop:
        print(stop)
        status = 1
    Path(args.marks).write_text("".join(path + "\n" for path in linked(args.pages)),
                                encoding="utf-8")
    return status


def check(args):
    update_words = ("Bring it up to date, and read the diff, with\n  "
                    + args.update_command)
    stale = []
    if not args.cog_missing:
        stale = [page for page in generated(args.pages)
                 if cog("--check", page) != 0]
    elif os.environ.get("DEMOS_NO_SKIPS") == "true":
        print(f"FAILED: cog: there is none here ({args.cog_missing}), where "
              "every test must run whole (DEMOS_NO_SKIPS)")
    else:
        print(f"cog: there is none here ({args.cog_missing}), so the pages "
              f"are checked against {RECORD} alone")
    now = record_of(args.sources, args.pages)
    was = [line for line in recorded() if line]
    changed = []
    for line in now + was:
        if line not in now or line not in was:
            file = line.partition("  ")[2].partition("#")[0]
            if file not in changed:
                changed.append(file)
    if stale:
        print(f"FAILED: {', '.join(stale)}: not what the sources make now. "
              + update_words)
    elif changed:
        print(f"FAILED: the pages ({', '.join(generated(args.pages))}) may not "
              f"show what the sources make now: {RECORD}, which the update "
              f"command writes, does not record {', '.join(changed)} as they "
              "are. " + update_words)
    return 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    steps = parser.add_subparsers(dest="step", required=True)
    step = steps.add_parser("update")
    step.add_argument("--renamed", action="append", default=[])
    step.add_argument("--deleted", action="append", default=[])
    step.add_argument("--no-exercises", action="store_true")
    step.add_argument("--marks", required=True)
    step = steps.add_parser("check")
    step.add_argument("--update-command", required=True)
    for step in steps.choices.values():
        step.add_argument("--cog-missing", default="")
        step.add_argument("--sources", nargs="*", default=[])
        step.add_argument("--pages", nargs="*", default=[])
    args = parser.parse_args()
    sys.path.insert(0, str(Path(__file__).resolve().parent))
    return update(args) if args.step == "update" else check(args)

if __name__ == "__main__":
    sys.exit(main())
