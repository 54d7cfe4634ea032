#!/usr/bin/env python3
"""Compiler Explorer links that carry a program's whole sources.

    state(name, files)  the client state the sources make
    link(name, files)   https://godbolt.org/clientstate/ and that state
    state_of(link)      the state a link holds

files maps each file name to its bytes: main.cpp and the files beside it,
or, for a program that includes files from other folders, each file's path
from the project's root, NAME/main.cpp among them. A link holds its state
itself (JSON, zlib, unpadded base64url), so it needs no short link stored on
the site, and state_of(link) == state(name, files) says it still holds the
sources; sources_of(state) gives back the files a state holds.

    python3 tools/compiler_explorer.py PROGRAM...

prints each program's link and the state it holds.
"""

import base64
import json
import posixpath
import re
import sys
import zlib
from pathlib import Path

# A released compiler: a snapshot or trunk would change under the link.
COMPILER_ID = "g132"  # x86-64 GCC 13.2
COMPILER_OPTIONS = "-std=c++98 -Wall -Wextra -Wpedantic"

LINK_PREFIX = "https://godbolt.org/clientstate/"
# The CDN in front of godbolt.org refuses longer URLs.
MAX_LINK_CHARS = 8000

MAIN = "main.cpp"
CMAKE_LISTS = "CMakeLists.txt"


def _main_of(name, files):
    main = MAIN if MAIN in files else f"{name}/{MAIN}"
    if main not in files:
        raise ValueError(f"{name} has no {MAIN}")
    return main


def _texts(name, files):
    _main_of(name, files)
    texts = {}
    for filename, data in files.items():
        try:
            texts[filename] = data.decode("utf-8")
        except UnicodeDecodeError as err:
            raise ValueError(f"{name}/{filename} is not UTF-8: {err}") from None
    return texts


def _executor(build_log_shown):
    return {
        "compilerVisible": True,
        "compilerOutputVisible": build_log_shown,
        "arguments": "",
        "argumentsVisible": False,
        "stdin": "",
        "stdinVisible": False,
        "wrap": False,
        "compiler": {"id": COMPILER_ID, "options": COMPILER_OPTIONS, "libs": []},
    }


def _session(number, filename, text, executors):
    return {
        "id": number,
        "language": "c++",
        "filename": filename,
        "source": text,
        "conformanceview": False,
        "compilers": [],
        "executors": executors,
    }


def _tree_file(number, filename, text, editor):
    # An open file is built from its editor, so its own copy stays empty.
    return {
        "fileId": number,
        "isIncluded": True,
        "isOpen": editor is not None,
        "isMainSource": filename == CMAKE_LISTS,
        "filename": filename,
        "content": "" if editor else text,
        "editorId": editor or -1,
        "langId": "cmake" if filename == CMAKE_LISTS else "c++",
    }


def _reading_order(main):
    # The first editor is the tab shown, so main.cpp; headers before units.
    return lambda filename: (filename != main, not filename.endswith(".h"),
                             filename)


def state(name, files):
    """The client state that opens the program's files, builds and runs it."""
    texts = _texts(name, files)
    main = _main_of(name, files)
    if len(texts) == 1:
        # Its compiler output is empty until an edit makes it warn.
        return {"sessions": [_session(1, MAIN, texts[MAIN], [_executor(True)])]}

    # A plain tree compiles its main source alone, so CMake links the units:
    # the .cpp files beside main.cpp, as the build does. Files from other
    # folders keep their paths, so that the includes find them.
    folder = posixpath.dirname(main)
    units = sorted((f for f in texts
                    if f.endswith(".cpp") and posixpath.dirname(f) == folder),
                   key=_reading_order(main))
    cmake = (
        "cmake_minimum_required(VERSION 3.20)\n"
        f"project({name} LANGUAGES CXX)\n"
        f"add_executable({name} {' '.join(units)})\n"
    )
    sources = sorted(texts, key=_reading_order(main))
    sessions = [
        _session(number, f, texts[f], [])
        for number, f in enumerate(sources, start=1)
    ]
    tree_files = [
        _tree_file(number, f, texts[f], number)
        for number, f in enumerate(sources, start=1)
    ]
    tree_files.append(_tree_file(len(sources) + 1, CMAKE_LISTS, cmake, None))
    return {
        "sessions": sessions,
        "trees": [{
            "id": 1,
            "cmakeArgs": "",
            # The executor runs the target this names, from the build folder.
            "customOutputFilename": name,
            # Deployments from before buildSystem read only the boolean.
            "buildSystem": "cmake",
            "isCMakeProject": True,
            "compilerLanguageId": "c++",
            "files": tree_files,
            "newFileId": len(tree_files) + 1,
            "compilers": [],
            # CMake's log would push the program's output out of view.
            "executors": [_executor(False)],
        }],
    }


class TooLong(ValueError):
    """A link longer than the CDN takes; length is how long it would be."""

    def __init__(self, message, length):
        super().__init__(message)
        self.length = length


def link(name, files):
    """The link to the program's state; TooLong, a ValueError, if the CDN
    would refuse it."""
    # ASCII JSON: Compiler Explorer asks for characters past U+007F escaped.
    data = json.dumps(state(name, files), separators=(",", ":")).encode()
    payload = base64.urlsafe_b64encode(zlib.compress(data, 9)).rstrip(b"=")
    url = LINK_PREFIX + payload.decode("ascii")
    if len(url) >= MAX_LINK_CHARS:
        raise TooLong(
            f"{name}: its link would be {len(url)} characters, and links must "
            f"stay under {MAX_LINK_CHARS}; make its sources smaller",
            len(url),
        )
    return url


def state_of(url):
    """The state a link holds; ValueError if it holds none."""
    if not url.startswith(LINK_PREFIX):
        raise ValueError(f"the link does not start with {LINK_PREFIX}")
    payload = url[len(LINK_PREFIX):]
    if not re.fullmatch(r"[A-Za-z0-9_-]+", payload) or len(payload) % 4 == 1:
        raise ValueError("the link is not unpadded base64url")
    packed = base64.urlsafe_b64decode(payload + "=" * (-len(payload) % 4))
    inflater = zlib.decompressobj()
    try:
        data = inflater.decompress(packed) + inflater.flush()
    except zlib.error as err:
        raise ValueError(f"the link is not zlib data: {err}") from None
    if not inflater.eof or inflater.unused_data:
        raise ValueError("the link's zlib data is cut short or has bytes after it")
    try:
        return json.loads(data.decode("utf-8"))
    except (UnicodeDecodeError, ValueError) as err:
        raise ValueError(f"the link does not hold JSON: {err}") from None


def sources_of(state):
    """The files, name to bytes, that a state holds, as state() was given
    them; ValueError if it holds none."""
    try:
        sessions = {s["id"]: s for s in state["sessions"]}
        if "trees" not in state:
            return {s["filename"]: s["source"].encode()
                    for s in sessions.values()}
        files = {}
        for f in state["trees"][0]["files"]:
            if f["filename"] != CMAKE_LISTS:
                if f["isOpen"]:
                    held = sessions[f["editorId"]]["source"]
                else:
                    held = f["content"]
                files[f["filename"]] = held.encode()
        return files
    except (KeyError, IndexError, TypeError, AttributeError) as err:
        raise ValueError(
            f"the link holds no program's files ({err!r})") from None


def _program_files(folder):
    return {
        p.name: p.read_bytes()
        for p in sorted(folder.iterdir())
        if p.is_file() and p.suffix in (".cpp", ".h")
    }


def main(names):
    if not names:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    root = Path(__file__).resolve().parent.parent
    for name in names:
        try:
            url = link(name, _program_files(root / name))
        except (OSError, ValueError) as err:
            print(f"compiler_explorer: {err}", file=sys.stderr)
            return 1
        print(f"{name} ({len(url)} characters):\n{url}\n")
        print(json.dumps(state_of(url), indent=2, ensure_ascii=False), end="\n\n")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
