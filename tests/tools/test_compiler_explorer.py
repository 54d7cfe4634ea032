"""Tests of tools/compiler_explorer.py: python3 -m unittest discover -s tests/tools"""

import base64
import json
import random
import re
import string
import sys
import unittest
import zlib
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent.parent
sys.path.insert(0, str(ROOT / "tools"))

import compiler_explorer as ce  # noqa: E402


def link_packing(packed):
    payload = base64.urlsafe_b64encode(packed).rstrip(b"=")
    return ce.LINK_PREFIX + payload.decode("ascii")


def link_holding(data):
    """A clientstate link of DATA, bytes, made as the site expects it."""
    return link_packing(zlib.compress(data))


def link_of(state):
    return link_holding(json.dumps(state).encode())


def programs():
    """Each program of the tree, as a top-level folder holding a main.cpp."""
    return {
        folder.name: {
            p.name: p.read_bytes()
            for p in folder.iterdir()
            if p.suffix in (".cpp", ".h")
        }
        for folder in ROOT.iterdir()
        if (folder / "main.cpp").is_file()
    }


# Two units and a header, as ratiofree has; bytes no program has, so a
# change to the programs changes nothing here.
TREE = {
    "main.cpp": b'#include "part.h"\nint main() { return part(); }\n',
    "part.h": b"int part();\n",
    "part.cpp": "// caf\u00e9\nint part() { return 0; }\n".encode(),
}


# A program that includes a header, and a unit it compiles where it includes
# it, from a folder it shares with others: each file by its path.
SHARED = {
    "two/main.cpp": b'#include "../common/part.h"\nint main() { return part(); }\n',
    "two/part.cpp": b'#include "../common/part.h"\nint part() { return 0; }\n',
    "common/part.h": b'#include "more.cpp"\nint part();\n',
    "common/more.cpp": b"inline int more() { return 1; }\n",
}


class RoundTrip(unittest.TestCase):
    def test_every_program_comes_back_whole(self):
        found = programs()
        # Any program will do: a class may rename or remove any of them.
        self.assertTrue(found, f"no folder of {ROOT} holds a main.cpp")
        for name, files in found.items():
            with self.subTest(program=name):
                self.assertEqual(ce.state_of(ce.link(name, files)),
                                 ce.state(name, files))

    def test_a_one_file_program_is_one_editor_that_runs(self):
        files = {"main.cpp": b"int main() {}\n"}
        (session,) = ce.state("one", files)["sessions"]
        self.assertEqual(session["source"], "int main() {}\n")
        (executor,) = session["executors"]
        self.assertEqual(executor["compiler"]["id"], "g132")
        self.assertEqual(executor["compiler"]["options"],
                         "-std=c++98 -Wall -Wextra -Wpedantic")
        self.assertNotIn("trees", ce.state("one", files))

    def test_a_tree_holds_each_file_once_and_opens_on_main(self):
        state = ce.state("two", TREE)
        sessions = state["sessions"]
        (tree,) = state["trees"]
        # The first editor is the tab the site shows.
        self.assertEqual([s["filename"] for s in sessions],
                         ["main.cpp", "part.h", "part.cpp"])
        for filename, data in TREE.items():
            with self.subTest(file=filename):
                text = data.decode()
                held = [s for s in sessions if s["source"] == text]
                held += [f for f in tree["files"] if f["content"] == text]
                self.assertEqual(len(held), 1)
        # Each open file names its editor, whose text the site builds.
        for f in tree["files"]:
            with self.subTest(file=f["filename"]):
                editors = [s for s in sessions if s["id"] == f["editorId"]]
                self.assertEqual(len(editors), 1 if f["isOpen"] else 0)
                if f["isOpen"]:
                    self.assertEqual(editors[0]["filename"], f["filename"])
                    self.assertEqual(f["content"], "")
        (cmake,) = [f for f in tree["files"] if f["isMainSource"]]
        self.assertEqual(cmake["filename"], "CMakeLists.txt")
        self.assertIn("add_executable(two main.cpp part.cpp)\n", cmake["content"])
        self.assertEqual(tree["customOutputFilename"], "two")
        (executor,) = tree["executors"]
        self.assertIs(executor["compilerOutputVisible"], False)


    def test_files_from_other_folders_keep_their_paths(self):
        state = ce.state("two", SHARED)
        self.assertEqual([s["filename"] for s in state["sessions"]],
                         ["two/main.cpp", "common/part.h", "common/more.cpp",
                          "two/part.cpp"])
        (cmake,) = [f for f in state["trees"][0]["files"] if f["isMainSource"]]
        # The units are the .cpp files beside main.cpp, as the build has them.
        self.assertIn("add_executable(two two/main.cpp two/part.cpp)\n",
                      cmake["content"])

    def test_the_files_come_back_from_the_link(self):
        for files in ({"main.cpp": b"int main() {}\n"}, TREE, SHARED):
            with self.subTest(files=sorted(files)):
                link = ce.link("two", files)
                self.assertEqual(ce.sources_of(ce.state_of(link)), files)


class StaleLinks(unittest.TestCase):
    """A link that holds other text than the sources, in either copy."""

    def stale(self, change):
        state = ce.state("two", TREE)
        change(state)
        return link_of(state)

    def test_each_stale_copy_is_found(self):
        def editor_source(state):
            state["sessions"][2]["source"] += "\n"

        def tree_content_of_an_open_file(state):
            state["trees"][0]["files"][2]["content"] = TREE["part.cpp"].decode()

        def tree_content_of_cmake_lists(state):
            state["trees"][0]["files"][3]["content"] += "# more\n"

        def executor_options(state):
            state["trees"][0]["executors"][0]["compiler"]["options"] = "-O2"

        def file_left_out(state):
            del state["trees"][0]["files"][1]

        cases = (editor_source, tree_content_of_an_open_file,
                 tree_content_of_cmake_lists, executor_options, file_left_out)
        for change in cases:
            with self.subTest(change=change.__name__):
                self.assertNotEqual(ce.state_of(self.stale(change)),
                                    ce.state("two", TREE))

    def test_a_changed_source_is_found(self):
        old = ce.link("two", TREE)
        new = dict(TREE, **{"part.h": b"int part(); \n"})
        self.assertNotEqual(ce.state_of(old), ce.state("two", new))


class Refusals(unittest.TestCase):
    def test_links_stay_under_the_cdn_limit(self):
        letters = random.Random(1).choices(string.ascii_letters, k=12000)
        text = "".join(letters)
        made, refused = set(), set()
        # Random letters: each one more makes the link about a character longer.
        for size in range(5500, len(text)):
            if refused and max(refused) > 8005:
                break
            files = {"main.cpp": text[:size].encode()}
            try:
                made.add(len(ce.link("big", files)))
            except ValueError as err:
                found = re.search(r"would be (\d+) characters.*under 8000;", str(err))
                self.assertIsNotNone(found, str(err))
                refused.add(int(found.group(1)))
        self.assertTrue(refused, "no link was refused")
        self.assertLess(max(made), 8000)
        self.assertGreaterEqual(min(refused), 8000)
        # The limit itself was tried, and a link just under it was made.
        self.assertIn(8000, made | refused)
        self.assertGreaterEqual(max(made), 7998)

    def test_sources_that_are_not_utf8_are_refused(self):
        files = dict(TREE, **{"part.h": b"\xff\n"})
        with self.assertRaisesRegex(ValueError, "two/part.h is not UTF-8"):
            ce.link("two", files)

    def test_a_state_without_files_is_refused_plainly(self):
        for state in ({}, {"sessions": [{}]}, {"sessions": [], "trees": []},
                      [1]):
            with self.subTest(state=state):
                with self.assertRaisesRegex(ValueError, "holds no program"):
                    ce.sources_of(state)

    def test_garbage_is_refused_plainly(self):
        cases = (
            ("https://godbolt.org/z/abc", "does not start with"),
            (ce.LINK_PREFIX, "not unpadded base64url"),
            (ce.LINK_PREFIX + "eJw=", "not unpadded base64url"),
            (ce.LINK_PREFIX + "eJ+w", "not unpadded base64url"),
            (ce.LINK_PREFIX + "abcde", "not unpadded base64url"),
            (ce.LINK_PREFIX + "aGVsbG8", "not zlib data"),
            (link_packing(zlib.compress(b"{}")[:-3]), "cut short"),
            (link_packing(zlib.compress(b"{}") + b"x"), "bytes after it"),
            (link_holding(b"{"), "does not hold JSON"),
            (link_holding(b'"\xff"'), "does not hold JSON"),
        )
        for url, message in cases:
            with self.subTest(url=url):
                with self.assertRaisesRegex(ValueError, message):
                    ce.state_of(url)


if __name__ == "__main__":
    unittest.main()
