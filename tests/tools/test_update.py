"""Tests of tools/update.py: python3 -m unittest discover -s tests/tools"""

import contextlib
import io
import os
import sys
import tempfile
import unittest
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent.parent
sys.path.insert(0, str(ROOT / "tools"))

import update  # noqa: E402

OPENS = "<!-- " + "[[[" + "cog output(\"old\") ]]] -->"
ENDS = "<!-- " + "[[[" + "end]]] -->"

# A page that names the program old in its words, in a generated part's
# call and output, and in a command, with CR LF line ends as a checkout may
# have them.
PAGE = "\r\n".join([
    "# old", "", OPENS, "```", "old/main.cpp prints", "```", ENDS, "",
    "g++ old/main.cpp", ""])


class InTree(unittest.TestCase):
    """Each test in a tree of its own, its root the folder it runs in."""

    def setUp(self):
        self.was = os.getcwd()
        self.tree = tempfile.TemporaryDirectory()
        os.chdir(self.tree.name)
        Path("README.md").write_bytes(PAGE.encode())

    def tearDown(self):
        os.chdir(self.was)
        self.tree.cleanup()

    @staticmethod
    def said(step, *args):
        """What STEP of update.py returns given ARGS, and what it prints."""
        out = io.StringIO()
        with contextlib.redirect_stdout(out):
            status = step(*args)
        return status, out.getvalue()


class LinesHolding(InTree):
    def test_lines_inside_the_generated_parts_are_left_out_when_asked(self):
        cases = [
            (("old",), False, "README.md, line 1, 3, 5, 9"),
            (("old",), True, "README.md, line 1, 9"),
            (("old/",), True, "README.md, line 9"),
            (("absent",), False, None),
        ]
        for texts, outside, want in cases:
            with self.subTest(texts=texts, outside_parts=outside):
                self.assertEqual(update.lines_holding("README.md", *texts,
                                                      outside_parts=outside), want)


class Gone(InTree):
    def test_a_part_taking_from_a_program_gone_is_named_by_its_line(self):
        status, said = self.said(update.gone, "old", ["README.md"])
        self.assertEqual(status, 1)
        self.assertIn("README.md, line 3: takes from old, which is gone", said)

    def test_a_program_no_part_takes_from_is_not_named(self):
        self.assertEqual(self.said(update.gone, "other", ["README.md"]), (0, ""))


class Follow(InTree):
    def test_the_unit_tests_and_the_parts_calls_follow_a_rename(self):
        Path("tests/unit").mkdir(parents=True)
        Path("tests/unit/old_test.cpp").write_bytes(
            b'#include "../../old/ratio.h"\nTEST(old_main, Runs) {}\n')
        update.follow("old", "new", ["README.md"])
        self.assertFalse(Path("tests/unit/old_test.cpp").exists())
        self.assertEqual(Path("tests/unit/new_test.cpp").read_bytes(),
                         b'#include "../../new/ratio.h"\nTEST(new_main, Runs) {}\n')
        page = Path("README.md").read_text(encoding="utf-8")
        self.assertIn('output("new")', page)
        # The words outside the calls are the teacher's.
        self.assertIn("g++ old/main.cpp", page)


class Left(InTree):
    def test_the_words_still_naming_a_program_gone_are_named(self):
        Path("new").mkdir()
        Path("new/main.cpp").write_bytes(b'// new\nconst char* name = "old";\n')
        status, said = self.said(update.left, ["old=new"], [], False, False, ["README.md"])
        self.assertEqual(status, 0)
        self.assertIn("Still named old", said)
        self.assertIn("README.md, line 1, 9", said)
        self.assertIn("new/main.cpp, line 2", said)
        status, said = self.said(update.left, [], ["old"], False, False, ["README.md"])
        self.assertIn("Still naming old/, which is gone", said)
        self.assertIn("README.md, line 9", said)


if __name__ == "__main__":
    unittest.main()
