"""What the documentation shows of the sources, for cog's generated parts.

The update target runs cog on every Markdown file that has such parts, with
this module's names in scope; each part is the output of one call between a
[[[cog ...]]] line and an [[[end]]] line. So an excerpt, an output or a link
is never written by hand, and the check (ctest's docs.current) fails as soon
as the sources and the documentation disagree.
"""

import functools
import hashlib
import os
import re
import subprocess
from pathlib import Path

import cog

import compiler_explorer

ROOT = Path(__file__).resolve().parent.parent
FENCE = "```"


def stop(message):
    """Ends cog's run with MESSAGE, after the file and line of the part that
    cog is making, and no traceback."""
    cog.error(f"{cog.inFile}, line {cog.firstLineNum}: {message}")


@functools.lru_cache(maxsize=None)
def programs():
    """Each program's name and files, as the build finds them."""
    found = subprocess.run(
        [os.environ.get("CMAKE_COMMAND", "cmake"), "-P",
         str(ROOT / "cmake" / "programs.cmake")],
        check=False, capture_output=True, text=True)
    if found.returncode:
        stop(f"cmake/programs.cmake could not list the programs:\n{found.stderr}")
    return {name: files for name, *files in map(str.split, found.stdout.splitlines())}


def read(path):
    if not (ROOT / path).is_file():
        stop(f"{path} does not exist. Have this part take from a file that "
             "does, or remove it, from its [[[cog line to its [[[end]]] line.")
    return (ROOT / path).read_text(encoding="utf-8")


def line_of(path, text):
    """The number of the first line of PATH that holds TEXT."""
    for number, line in enumerate(read(path).splitlines(), start=1):
        if text in line:
            return number
    return stop(f"no line of {path} holds {text!r}: name a text that "
                "one of its lines holds.")


def description(program):
    """The comment that opens the program's main.cpp, as one line."""
    words = []
    for line in read(f"{program}/main.cpp").splitlines():
        if not line.startswith("//"):
            break
        words.append(line[2:].strip())
    if not words:
        cog.error(f"{program}/main.cpp, line 1: open it with a comment, // and "
                  "what the program shows, as the other programs do: that "
                  "comment is its line in the table of programs.")
    return " ".join(words)


def table():
    """The table of programs: name, what it shows, its link."""
    cog.outl("| Program | What it shows | Try it |")
    cog.outl("|---------|---------------|--------|")
    for program in programs():
        cog.outl(f"| [`{program}`]({program}/main.cpp) | {description(program)} "
                 f"| [try it online][ce-{program}] |")


def span(path, lines, text):
    """Where the part of LINES at the first line that holds TEXT starts and
    ends, and its indent: the whole function or class that starts there, else
    the paragraph of statements around it."""
    start = next((i for i, line in enumerate(lines) if text in line), None)
    if start is None:
        stop(f"no line of {path} holds {text!r}: name a text that one of its "
             "lines holds.")
    indent = len(lines[start]) - len(lines[start].lstrip())
    opens = lines[start].rstrip().endswith("{") or (
        start + 1 < len(lines) and lines[start + 1].strip() == "{")
    if opens:
        end = next((i for i in range(start + 1, len(lines))
                    if lines[i].startswith(" " * indent + "}")), None)
        if end is None:
            stop(f"the part of {path} at {text!r} has no closing brace at "
                 "its own indent.")
        return start, end, indent

    def inside(line):
        return line.strip() and line.startswith(" " * indent)

    while start > 0 and inside(lines[start - 1]):
        start -= 1
    end = start
    while end + 1 < len(lines) and inside(lines[end + 1]):
        end += 1
    return start, end, indent


def excerpt(path, lines, text, leaving_out=None):
    """The part of LINES at the first line that holds TEXT, without its
    indent; LEAVING_OUT maps the first line of each function to leave out of
    it to the words that stand in its place, a comment that starts "// ...",
    which stands for the comment just above the function too."""
    start, end, indent = span(path, lines, text)
    part = lines[start:end + 1]
    for text_out, instead in (leaving_out or {}).items():
        first, last, inner = span(path, part, text_out)
        if not part[last].strip().startswith("}"):
            stop(f"the line of {path} that holds {text_out!r} does not start "
                 "a function, which is all a part can leave out.")
        while first > 0 and part[first - 1].strip().startswith("//"):
            first -= 1
        part = part[:first] + [" " * inner + "// ... " + instead] + part[last + 1:]
    return [line[min(indent, len(line) - len(line.lstrip(" "))):]
            for line in part]


def show(path, *texts, leaving_out=None):
    """A C++ block of PATH's parts that start at each of TEXTS; LEAVING_OUT
    maps the first line of each function to leave out of them to the words
    that stand in its place."""
    lines = read(path).splitlines()
    cog.outl(FENCE + "cpp")
    cog.outl(f"// {path}")
    for number, text in enumerate(texts):
        if number:
            cog.outl("")
        for line in excerpt(path, lines, text, leaving_out):
            cog.outl(line)
    cog.outl(FENCE)


def show_lines(path, *texts):
    """A C++ block of the first line of PATH that holds each of TEXTS, without
    its indent."""
    cog.outl(FENCE + "cpp")
    cog.outl(f"// {path}")
    for text in texts:
        cog.outl(read(path).splitlines()[line_of(path, text) - 1].strip())
    cog.outl(FENCE)


def command(name, language="sh"):
    """A block of the lines of the page's block marked <!-- ci: NAME -->,
    wherever it stands, read as CI reads it."""
    found = subprocess.run(
        [os.environ.get("CMAKE_COMMAND", "cmake"), f"-DBLOCK={name}", "-P",
         str(ROOT / "cmake" / "readme.cmake")],
        check=False, capture_output=True, text=True)
    if found.returncode or not found.stdout:
        stop(f"no page has a block marked <!-- ci: {name} -->:\n{found.stderr}")
    cog.out(FENCE + language + "\n" + found.stdout + FENCE + "\n")


def expected(program):
    if program not in programs():
        stop(f"{program} is not a program (no {program}/main.cpp). Have this "
             "part take from a program that is, or remove it, from its "
             "[[[cog line to its [[[end]]] line.")
    return read(f"tests/output/expected/{program}.txt")


def output(program):
    """A block of what PROGRAM prints, as its expected output holds it."""
    cog.out(FENCE + "\n" + expected(program) + FENCE + "\n")


def run_output():
    """A block of what the run target prints after the build's own lines."""
    cog.outl(FENCE)
    for program in programs():
        cog.out(f"== {program}\n{expected(program)}")
    cog.outl(FENCE)


def whole():
    """Each program's files, whole, and its output, one program a fold."""
    for program, files in programs().items():
        cog.outl("<details>")
        cog.outl(f"<summary><code>{program}</code>: {', '.join(files)}</summary>")
        for path in files:
            cog.outl("")
            cog.outl(f"`{path}`:")
            cog.outl("")
            cog.outl(FENCE + "cpp")
            cog.out(read(path))
            cog.outl(FENCE)
        cog.outl("")
        cog.outl("What it prints:")
        cog.outl("")
        output(program)
        cog.outl("")
        cog.outl("</details>")
        cog.outl("")


def files_of(folder):
    """A program's files, or an exercise's starting point: its sources but
    its check."""
    found = programs().get(folder)
    if found is None:
        found = sorted(str(p.relative_to(ROOT)) for p in (ROOT / folder).iterdir()
                       if p.suffix in (".cpp", ".h") and p.name != "check.cpp")
    return {Path(f).name: (ROOT / f).read_bytes() for f in found}


def noted(folder, files):
    """Whether FILES are the starting point exercises/starts.sha256 notes for
    FOLDER; a learner's answer is not, and keeps the link it had."""
    record = ROOT / "exercises" / "starts.sha256"
    notes = {}
    if record.exists():
        for line in record.read_text(encoding="utf-8").splitlines():
            digest, path = line.split(maxsplit=1)
            if path.startswith(folder + "/"):
                notes[Path(path).name] = digest
    return notes == {name: hashlib.sha256(data).hexdigest()
                     for name, data in files.items()}


def links(*folders):
    """The link definitions, [ce-NAME]: URL, of each folder (each program if
    none is named), NAME the folder's path with '-' for '/'. A link kept from
    before stays as it is written when it opens what the sources make now,
    or when the folder is an exercise that a learner has answered."""
    before = {}
    for line in cog.previous.splitlines():
        match = re.fullmatch(r"\[ce-(\S+)\]: (\S+)", line)
        if match:
            before[match[1]] = match[2]
    for folder in folders or programs():
        name = folder.replace("/", "-")
        files = files_of(folder)
        want = compiler_explorer.state(Path(folder).name, files)
        link = before.get(name)
        try:
            current = link is not None and (
                compiler_explorer.state_of(link) == want
                or (folder.startswith("exercises/") and not noted(folder, files)))
        except ValueError:
            current = False
        if not current:
            link = compiler_explorer.link(Path(folder).name, files)
        cog.outl(f"[ce-{name}]: {link}")
