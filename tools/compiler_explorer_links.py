#!/usr/bin/env python3
"""Makes the README's "try it online" Compiler Explorer links from the sources.

    python3 tools/compiler_explorer_links.py          writes them into README.md
    python3 tools/compiler_explorer_links.py --check  checks them, changing nothing

A program is a top-level folder holding a main.cpp; its files are the *.cpp
and *.h of that folder. Each link carries a whole client state (zlib, then
base64url) so it opens with no stored short link and cannot go stale on the
server's side. The check decodes each link and compares the files it holds
with the sources; it opens no link, so it runs without a network.
"""

import base64
import binascii
import json
import re
import sys
import zlib
from pathlib import Path

# A released, pinned compiler: a snapshot or trunk would change under the link.
COMPILER_ID = "g132"  # x86-64 GCC 13.2
COMPILER_OPTIONS = "-std=c++98 -Wall -Wextra -Wpedantic"

LINK_PREFIX = "https://godbolt.org/clientstate/"
# The CDN in front of godbolt.org refuses longer URLs.
MAX_LINK_CHARS = 8000
REMAKE = "python3 tools/compiler_explorer_links.py"

ROOT = Path(__file__).resolve().parent.parent
README = ROOT / "README.md"
CMAKE_MAIN = "CMakeLists.txt"

DEFINITION = re.compile(
    r"(?P<head> {0,3}\[ce-(?P<name>[^\]\s]+)\]:[ \t]*)(?P<url>\S*)(?P<tail>.*)"
)
CLIENTSTATE = re.compile(re.escape("godbolt.org/clientstate/"))
REFERENCE = re.compile(r"\]\[ce-(?P<name>[^\]\s]+)\]")
ADD_EXECUTABLE = re.compile(r"^add_executable\(([^()]*)\)\s*$", re.MULTILINE)


class LinkError(Exception):
    pass


def programs():
    """Maps each program's name to its files, name to bytes, sorted by name."""
    found = {}
    for folder in sorted(ROOT.iterdir()):
        if folder.is_dir() and (folder / "main.cpp").is_file():
            files = sorted(
                p for p in folder.iterdir()
                if p.is_file() and p.suffix in (".cpp", ".h")
            )
            found[folder.name] = {p.name: p.read_bytes() for p in files}
    return found


def text_of(name, filename, data):
    try:
        return data.decode("utf-8", errors="strict")
    except UnicodeDecodeError as err:
        raise LinkError(f"{name}/{filename} is not UTF-8: {err}") from err


def executor():
    return {
        "compilerVisible": True,
        "compilerOutputVisible": True,
        "arguments": "",
        "argumentsVisible": False,
        "stdin": "",
        "stdinVisible": False,
        "wrap": False,
        "compiler": {"id": COMPILER_ID, "options": COMPILER_OPTIONS, "libs": []},
    }


def cmake_lists(name, units):
    # The executor runs what customOutputFilename names, in the build folder.
    return (
        "cmake_minimum_required(VERSION 3.20)\n"
        f"project({name} LANGUAGES CXX)\n"
        f"add_executable({name} {' '.join(units)})\n"
    )


def state_for(name, files):
    texts = {f: text_of(name, f, data) for f, data in files.items()}
    if len(texts) == 1:
        return {
            "sessions": [{
                "id": 1,
                "language": "c++",
                "filename": "main.cpp",
                "source": texts["main.cpp"],
                "conformanceview": False,
                "compilers": [],
                "executors": [executor()],
            }]
        }
    # A plain tree compiles its main source alone, so CMake links the units.
    units = [f for f in texts if f.endswith(".cpp")]
    entries = [(CMAKE_MAIN, "cmake", cmake_lists(name, units))]
    entries += [(f, "c++", text) for f, text in texts.items()]
    # Every file open in an editor of its own, the editor's id its session's.
    tree_files = []
    sessions = []
    for number, (filename, lang, text) in enumerate(entries, start=1):
        tree_files.append({
            "fileId": number,
            "isIncluded": True,
            "isOpen": True,
            "isMainSource": filename == CMAKE_MAIN,
            "filename": filename,
            "content": text,
            "editorId": number,
            "langId": lang,
        })
        sessions.append({
            "id": number,
            "language": lang,
            "filename": filename,
            "source": text,
            "conformanceview": False,
            "compilers": [],
            "executors": [],
        })
    return {
        "sessions": sessions,
        "trees": [{
            "id": 1,
            "cmakeArgs": "",
            "customOutputFilename": name,
            # Deployments from before buildSystem read only the boolean.
            "buildSystem": "cmake",
            "isCMakeProject": True,
            "compilerLanguageId": "c++",
            "files": tree_files,
            "newFileId": len(entries) + 1,
            "compilers": [],
            "executors": [executor()],
        }],
    }


def link_for(name, files):
    # ASCII JSON: Compiler Explorer asks for characters past U+007F escaped.
    data = json.dumps(state_for(name, files), separators=(",", ":")).encode()
    payload = base64.urlsafe_b64encode(zlib.compress(data, 9)).rstrip(b"=")
    link = LINK_PREFIX + payload.decode("ascii")
    if len(link) >= MAX_LINK_CHARS:
        raise LinkError(
            f"{name}: its link would be {len(link)} characters, and links must "
            f"stay under {MAX_LINK_CHARS}; make its sources smaller"
        )
    return link


def decode_link(link):
    if not link.startswith(LINK_PREFIX):
        raise LinkError(f"the link does not start with {LINK_PREFIX}")
    payload = link[len(LINK_PREFIX):]
    if not re.fullmatch(r"[A-Za-z0-9_-]+", payload):
        raise LinkError("the link is not unpadded base64url")
    try:
        packed = base64.urlsafe_b64decode(payload + "=" * (-len(payload) % 4))
    except binascii.Error as err:
        raise LinkError(f"the link is not base64url: {err}") from err
    inflater = zlib.decompressobj()
    try:
        data = inflater.decompress(packed) + inflater.flush()
    except zlib.error as err:
        raise LinkError(f"the link is not zlib data: {err}") from err
    if not inflater.eof or inflater.unused_data:
        raise LinkError("the link's zlib data is cut short or has bytes after it")
    try:
        state = json.loads(data.decode("utf-8"))
    except (UnicodeDecodeError, ValueError) as err:
        raise LinkError(f"the link does not hold JSON: {err}") from err
    if not isinstance(state, dict):
        raise LinkError("the link's JSON is not an object")
    return state


def same_bytes(text, data):
    try:
        return isinstance(text, str) and text.encode("utf-8") == data
    except UnicodeEncodeError:
        return False


def check_executors(where, panes):
    if not isinstance(panes, list) or not panes:
        raise LinkError(f"{where} has no executor to build and run the program")
    for pane in panes:
        compiler = pane.get("compiler") if isinstance(pane, dict) else None
        if not isinstance(compiler, dict) or compiler.get("id") != COMPILER_ID:
            raise LinkError(f"{where} has an executor on another compiler than "
                            f"{COMPILER_ID}")
        if compiler.get("options") != COMPILER_OPTIONS:
            raise LinkError(f"{where} has an executor with other options than "
                            f"{COMPILER_OPTIONS}")


def check_compilers(where, panes):
    if not isinstance(panes, list):
        raise LinkError(f"{where} has no list of compilers")
    for pane in panes:
        if not isinstance(pane, dict) or pane.get("id") != COMPILER_ID:
            raise LinkError(f"{where} has a compiler pane on another compiler "
                            f"than {COMPILER_ID}")


def the_one(state, key, what):
    """The one object in the list STATE[KEY], which the link calls WHAT."""
    items = state.get(key)
    if not isinstance(items, list) or len(items) != 1:
        raise LinkError(f"the link does not hold exactly one {what}")
    if not isinstance(items[0], dict):
        raise LinkError(f"the link's {what} is not an object")
    return items[0]


def check_single(state, files):
    if state.get("trees"):
        raise LinkError("the link holds a tree, but the program is one file")
    session = the_one(state, "sessions", "editor")
    if session.get("language") != "c++" or session.get("filename") != "main.cpp":
        raise LinkError("the link's editor is not C++ main.cpp")
    if not same_bytes(session.get("source"), files["main.cpp"]):
        raise LinkError("the link holds another main.cpp than the source")
    check_compilers("the link's editor", session.get("compilers"))
    check_executors("the link's editor", session.get("executors"))


def check_cmake(tree, main, units):
    found = ADD_EXECUTABLE.findall(main.get("content") or "")
    if len(found) != 1:
        raise LinkError(f"the link's {CMAKE_MAIN} has not one add_executable")
    target, *sources = found[0].split()
    if target != (tree.get("customOutputFilename") or "output.s"):
        raise LinkError(
            f"the link's target {target} is not what customOutputFilename names"
        )
    if sorted(sources) != units:
        raise LinkError(f"the link's target does not build {' '.join(units)}")


def check_tree(state, files):
    tree = the_one(state, "trees", "tree")
    if tree.get("buildSystem") != "cmake" or tree.get("isCMakeProject") is not True:
        raise LinkError("the link's tree is not a CMake project")
    tree_files = tree.get("files")
    if not isinstance(tree_files, list) or not all(
            isinstance(f, dict) for f in tree_files):
        raise LinkError("the link's tree has no list of files")
    if any(f.get("isIncluded") is not True for f in tree_files):
        raise LinkError("the link's tree leaves a file out of the build")
    ids = [f.get("fileId") for f in tree_files]
    if len(set(map(repr, ids))) != len(ids):
        raise LinkError("the link's tree gives two files one fileId")
    mains = [f for f in tree_files if f.get("isMainSource") is True]
    if len(mains) != 1 or mains[0].get("filename") != CMAKE_MAIN:
        raise LinkError(
            f"the link's tree has not {CMAKE_MAIN} as its one main source"
        )
    held = {}
    for f in tree_files:
        if f is not mains[0]:
            held.setdefault(f.get("filename"), []).append(f.get("content"))
    if sorted(map(str, held)) != sorted(files):
        raise LinkError(
            f"the link holds {', '.join(sorted(map(str, held)))}, "
            f"not {', '.join(sorted(files))}"
        )
    for filename, data in files.items():
        if len(held[filename]) != 1:
            raise LinkError(f"the link holds {len(held[filename])} files {filename}")
        if not same_bytes(held[filename][0], data):
            raise LinkError(f"the link holds another {filename} than the source")
    check_cmake(tree, mains[0], sorted(f for f in files if f.endswith(".cpp")))
    check_compilers("the link's tree", tree.get("compilers"))
    check_executors("the link's tree", tree.get("executors"))

    # An open file shows its editor's text, so each editor must match its file.
    sessions = state.get("sessions")
    if not isinstance(sessions, list) or not all(
            isinstance(s, dict) for s in sessions):
        raise LinkError("the link has no list of editors")
    opened = [f for f in tree_files if f.get("isOpen")]
    open_files = {repr(f.get("editorId")): f for f in opened}
    if len(open_files) != len(opened):
        raise LinkError("the link opens two files in one editor")
    for session in sessions:
        f = open_files.pop(repr(session.get("id")), None)
        if f is None:
            raise LinkError("the link has an editor that is no file of the tree")
        if session.get("source") != f.get("content") or (
                session.get("filename") != f.get("filename")):
            raise LinkError(
                f"the link's editor of {f.get('filename')} differs from its file"
            )
        if session.get("compilers") or session.get("executors"):
            raise LinkError("the link has an editor with panes of its own")
    if open_files:
        raise LinkError("the link has an open file with no editor")


def check_link(name, link, files):
    for filename, data in files.items():
        text_of(name, filename, data)
    if len(link) >= MAX_LINK_CHARS:
        raise LinkError(
            f"the link is {len(link)} characters; it must stay under {MAX_LINK_CHARS}"
        )
    state = decode_link(link)
    if len(files) == 1:
        check_single(state, files)
    else:
        check_tree(state, files)


def split_lines(text):
    return re.findall(r"[^\n]*\n|[^\n]+\Z", text)


def definition(line):
    """The match of a definition line, without its line end, or None."""
    return DEFINITION.fullmatch(line.rstrip("\r\n"))


def read_readme():
    try:
        return README.read_bytes().decode("utf-8", errors="strict")
    except (OSError, UnicodeDecodeError) as err:
        raise LinkError(f"cannot read {README.name}: {err}") from err


def definitions_by_program(lines, known):
    found = {}
    for number, line in enumerate(lines, start=1):
        match = definition(line)
        if match and match["name"] in known:
            found.setdefault(match["name"], []).append(number)
    return found


def write(progs):
    links = {name: link_for(name, files) for name, files in progs.items()}
    text = read_readme()
    lines = split_lines(text)
    defined = definitions_by_program(lines, progs)
    for name, numbers in defined.items():
        if len(numbers) > 1:
            raise LinkError(
                f"{name}: README.md defines [ce-{name}] on lines "
                f"{', '.join(map(str, numbers))}; delete all but one"
            )
    for name, (number,) in defined.items():
        match = definition(lines[number - 1])
        end = lines[number - 1][len(match.group(0)):]
        lines[number - 1] = match["head"] + links[name] + match["tail"] + end
    missing = [name for name in progs if name not in defined]
    if missing:
        eol = "\r\n" if lines and lines[0].endswith("\r\n") else "\n"
        if lines and not lines[-1].endswith("\n"):
            lines[-1] += eol
        if lines and lines[-1].strip() and not definition(lines[-1]):
            lines.append(eol)
        lines += [f"[ce-{name}]: {links[name]}{eol}" for name in missing]
    new = "".join(lines)
    if new != text:
        README.write_bytes(new.encode("utf-8"))
        print("README.md: wrote the links")
    else:
        print("README.md: the links were already current")


def check(progs):
    """Returns the failures, one message each."""
    text = read_readme()
    lines = split_lines(text)
    failures = []
    links = {}
    for number, line in enumerate(lines, start=1):
        match = definition(line)
        hits = [m.start() for m in CLIENTSTATE.finditer(line)]
        if match and match["name"] in progs:
            links.setdefault(match["name"], []).append((number, match["url"]))
            if match["url"].startswith(LINK_PREFIX):
                own = match.start("url") + len("https://")
                hits = [h for h in hits if h != own]
        for _ in hits:
            failures.append(
                f"README.md:{number}: a clientstate link outside a [ce-NAME]: "
                "definition of a known program; remove it, or make it the "
                f"definition of a program and run {REMAKE}"
            )
    referred = {m["name"] for m in REFERENCE.finditer(text)}
    for name in sorted(referred - set(progs)):
        failures.append(
            f"README.md refers to [ce-{name}], which is no program; "
            f"the programs are {', '.join(progs)} ({REMAKE} makes their links)"
        )
    for name, files in progs.items():
        found = links.get(name, [])
        if len(found) != 1:
            where = ", ".join(str(n) for n, _ in found)
            failures.append(
                f"{name}: README.md needs exactly one [ce-{name}]: definition, "
                f"has {f'them on lines {where}' if found else 'none'}; run {REMAKE}"
            )
            continue
        number, link = found[0]
        try:
            check_link(name, link, files)
        except LinkError as err:
            failures.append(f"{name}: README.md:{number}: {err}; run {REMAKE}")
            continue
        # A hand-edited state may hold any JSON where an object or text belongs.
        except (AttributeError, TypeError) as err:
            failures.append(
                f"{name}: README.md:{number}: the link's state is not of the shape "
                f"Compiler Explorer reads ({err}); run {REMAKE}"
            )
            continue
        if name not in referred:
            failures.append(
                f"{name}: README.md never refers to [ce-{name}]; write "
                f"[try it online][ce-{name}] beside it and run {REMAKE}"
            )
            continue
        print(f"{name}: link OK ({', '.join(files)}; {len(link)} characters)")
    return failures


def main(argv):
    if argv not in ([], ["--check"]):
        print(__doc__.strip(), file=sys.stderr)
        return 2
    try:
        progs = programs()
        if not progs:
            raise LinkError(f"no folder of {ROOT} holds a main.cpp")
        if argv:
            failures = check(progs)
        else:
            write(progs)
            failures = check(progs)
    except LinkError as err:
        failures = [f"{err} ({REMAKE} makes the links)"]
    for failure in failures:
        print(f"compiler_explorer_links: {failure}", file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
