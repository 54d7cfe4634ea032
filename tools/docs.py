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
import pictures

ROOT = Path(__file__).resolve().parent.parent
# The most of a program's output a page shows: it shows each output more
# than once, and a page of megabytes helps no reader.
MOST_OUTPUT_BYTES = 5000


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
    """The text of PATH, every byte as it is but each CR LF, which is LF: a
    checkout may end lines so (git's core.autocrlf), and git gives LF."""
    if not (ROOT / path).is_file():
        stop(f"{path} does not exist. Have this part take from a file that "
             "does, or remove it, from its [[[cog line to its [[[end]]] line.")
    try:
        return (ROOT / path).read_bytes().decode("utf-8").replace("\r\n", "\n")
    except UnicodeDecodeError as err:
        return stop(f"{path} is not UTF-8 text ({err}), which a page cannot "
                    "show: make it UTF-8.")


def fence(text):
    """A fence of backquotes that TEXT cannot close: longer than any run of
    them it holds."""
    runs = re.findall(r"`+", text)
    return "`" * max([3] + [len(run) + 1 for run in runs])


def block(text, language=""):
    """A fenced block of TEXT, which closes whatever TEXT ends with; one
    whose last line has no newline is followed by a sentence that says so."""
    mark = fence(text)
    cog.out(f"{mark}{language}\n{text}")
    if text and not text.endswith("\n"):
        cog.out(f"\n{mark}\n\n"
                "(The last line above has no newline at its end.)\n")
    else:
        cog.out(f"{mark}\n")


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
    parts = ["\n".join(excerpt(path, lines, text, leaving_out))
             for text in texts]
    block(f"// {path}\n" + "\n\n".join(parts) + "\n", "cpp")


def show_lines(path, *texts):
    """A C++ block of the first line of PATH that holds each of TEXTS, without
    its indent."""
    lines = read(path).splitlines()
    block(f"// {path}\n" + "".join(lines[line_of(path, text) - 1].strip() + "\n"
                                  for text in texts), "cpp")


def command(name, language="sh"):
    """A block of the lines of the page's block marked <!-- ci: NAME -->,
    wherever it stands, read as CI reads it."""
    found = subprocess.run(
        [os.environ.get("CMAKE_COMMAND", "cmake"), f"-DBLOCK={name}", "-P",
         str(ROOT / "cmake" / "readme.cmake")],
        check=False, capture_output=True, text=True)
    if found.returncode or not found.stdout:
        stop(f"no page has a block marked <!-- ci: {name} -->:\n{found.stderr}")
    block(found.stdout, language)


def expected(program):
    if program not in programs():
        stop(f"{program} is not a program (no {program}/main.cpp). Have this "
             "part take from a program that is, or remove it, from its "
             "[[[cog line to its [[[end]]] line.")
    path = f"tests/output/expected/{program}.txt"
    size = (ROOT / path).stat().st_size if (ROOT / path).is_file() else 0
    if size > MOST_OUTPUT_BYTES:
        stop(f"{program} prints {size} bytes, and a page shows at most "
             f"{MOST_OUTPUT_BYTES} bytes of a program's output (about 100 "
             f"lines), since it shows each output more than once: have "
             f"{program} print less, a few lines that show what it teaches.")
    return read(path)


def output(program):
    """A block of what PROGRAM prints, as its expected output holds it."""
    block(expected(program))


def run_output():
    """A block of what the run target prints after the build's own lines:
    each program's output under its name, as it comes, and a line end after
    an output whose last line has none."""
    def ended(text):
        return text if not text or text.endswith("\n") else text + "\n"
    block("".join(f"== {program}\n{ended(expected(program))}"
                  for program in programs()))


def whole():
    """Each program's files, whole, and its output, one program a fold."""
    for program, files in programs().items():
        cog.outl("<details>")
        cog.outl(f"<summary><code>{program}</code>: {', '.join(files)}</summary>")
        for path in files:
            cog.outl("")
            cog.outl(f"`{path}`:")
            cog.outl("")
            block(read(path), "cpp")
        cog.outl("")
        cog.outl("What it prints:")
        cog.outl("")
        output(program)
        cog.outl("")
        cog.outl("</details>")
        cog.outl("")


def files_of(folder):
    """A program's files, or an exercise's starting point: its sources but
    its check. Each is named by its name alone, or, for a program that
    includes files from other folders, by its path from the project's root."""
    found = programs().get(folder)
    if found is None:
        found = sorted(str(p.relative_to(ROOT).as_posix())
                       for p in (ROOT / folder).iterdir()
                       if p.suffix in (".cpp", ".h") and p.name != "check.cpp")
    alone = all(Path(f).parent == Path(folder) for f in found)
    return {Path(f).name if alone else f:
            (ROOT / f).read_bytes().replace(b"\r\n", b"\n") for f in found}


def digests(files):
    return {Path(name).name: hashlib.sha256(data).hexdigest()
            for name, data in files.items()}


def notes(folder):
    """The starting point exercises/starts.sha256 notes for FOLDER: each
    file's name and SHA256."""
    record = ROOT / "exercises" / "starts.sha256"
    found = {}
    if record.exists():
        for line in record.read_text(encoding="utf-8").splitlines():
            digest, path = line.split(maxsplit=1)
            if path.startswith(folder + "/"):
                found[Path(path).name] = digest
    return found


def held(link):
    """The state LINK holds, or None for a link that holds none."""
    try:
        return compiler_explorer.state_of(link)
    except ValueError:
        return None


def made(folder, files):
    """The link of FILES, or the project's message if it would be too long."""
    try:
        return compiler_explorer.link(Path(folder).name, files)
    except compiler_explorer.TooLong as err:
        size = sum(len(data) for data in files.values())
        fits = size * compiler_explorer.MAX_LINK_CHARS // err.length
        return stop(f"{err}. A link carries the files whole, compressed: "
                    f"these {size} bytes of sources make {err.length} "
                    f"characters, so about {fits} bytes of them would fit. "
                    "Make the program shorter: a program here shows one "
                    "thing.")
    except ValueError as err:
        return stop(f"{err}.")


def links(*folders):
    """The link definitions, [ce-NAME]: URL, of each folder (each program if
    none is named), NAME the folder's path with '-' for '/'. A link kept from
    before stays as it is written when it opens what the sources make now.
    An exercise's link opens the starting point exercises/starts.sha256
    notes: a learner's answer keeps the link it had."""
    before = {}
    for line in cog.previous.splitlines():
        match = re.fullmatch(r"\[ce-(\S+)\]: (\S+)", line)
        if match:
            before[match[1]] = match[2]
    for folder in folders or programs():
        name = folder.replace("/", "-")
        files = files_of(folder)
        link = before.get(name)
        state = held(link) if link else None
        if folder.startswith("exercises/") and notes(folder) != digests(files):
            try:
                opened = digests(compiler_explorer.sources_of(state or {}))
            except ValueError:
                opened = None
            note = ("note it, then run the update command again: "
                    "cmake -DNOTE=ON -P exercises/starts.cmake")
            if not notes(folder):
                stop(f"{folder}: exercises/starts.sha256 notes no starting "
                     f"point for it, so its link would open nothing noted: "
                     f"{note}")
            if opened != notes(folder):
                stop(f"{folder}: its starting point is not the one "
                     "exercises/starts.sha256 notes, and its link opens "
                     f"neither. If you changed the starting point, {note}")
        elif state != compiler_explorer.state(Path(folder).name, files):
            link = made(folder, files)
        cog.outl(f"[ce-{name}]: {link}")


def cell(words):
    """WORDS as a cell of a Markdown table, which a bar would end."""
    return str(words).replace("|", "\\|")


def picture(name):
    """Picture NAME of docs/pictures/, with its alt text, then the table of
    every fact it shows. The update command draws it; a picture that is not
    what its facts draw now stops the part."""
    path = pictures.FOLDER / f"{name}.svg"
    # Without a program the probe watches, nothing is measured: the part
    # stays as it was, and the update command says so.
    if pictures.gone():
        cog.out(cog.previous)
        return
    try:
        made = pictures.drawn(name) if name in pictures.PICTURES else None
    except pictures.Refused as err:
        stop(str(err))
    if made is None:
        stop(f"there is no picture {name} to show (docs/pictures/ has the "
             f"facts of {', '.join(pictures.PICTURES)}): name one of those, "
             "or run the update command, which measures them.")
    drawing, alt, rows = made
    if not path.is_file() or path.read_bytes() != drawing.encode():
        stop(f"{path.relative_to(ROOT).as_posix()} is not what its facts "
             "draw now: run the update command, which draws it again.")
    page = (ROOT / cog.inFile).parent
    alt = re.sub(r"([\\[\]])", r"\\\1", alt)
    cog.outl(f"![{alt}]({Path(os.path.relpath(path, page)).as_posix()})")
    cog.outl("")
    cog.outl("| " + " | ".join(cell(c) for c in rows[0]) + " |")
    cog.outl("|" + "---|" * len(rows[0]))
    for row in rows[1:]:
        cog.outl("| " + " | ".join(cell(c) for c in row) + " |")
