"""Tests of tools/update.py: python3 -m unittest discover -s tests/tools"""

import argparse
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


def page_of(*outputs):
    """A page of a part for each of OUTPUTS, each a list of lines."""
    lines = ["# A page"]
    for number, output in enumerate(outputs):
        lines += [OPENS.replace('"old"', f'"p{number}"'), *output, ENDS, ""]
    return "\n".join(lines)


class Parts(unittest.TestCase):
    def test_each_part_is_named_by_its_code_and_holds_its_output(self):
        parts = update.parts_of(page_of(["one"], [], ["one"]))
        self.assertEqual([part.line for part in parts], [2, 6, 9])
        self.assertEqual([part.sum for part in parts],
                         [update.sha256("one\n"), update.sha256(""), update.sha256("one\n")])
        self.assertEqual([part.empty for part in parts], [False, True, False])
        # The key names the call, not the output.
        self.assertEqual(len({part.key for part in parts}), 3)
        self.assertEqual(parts[0].key, update.parts_of(page_of(["two"]))[0].key)

    def test_a_part_without_its_end_is_no_part(self):
        self.assertEqual(update.parts_of("# A page\n" + OPENS + "\nleft open\n"), [])


class Record(InTree):
    def test_a_file_is_recorded_as_git_holds_it_and_a_missing_one_as_empty(self):
        Path("main.cpp").write_bytes(b"int main() {}\r\n")
        lines = update.record_of(["main.cpp", "gone.cpp"], ["README.md"])
        self.assertIn(update.sha256("int main() {}\n") + "  main.cpp", lines)
        self.assertIn(update.sha256("") + "  gone.cpp", lines)

    def test_each_part_is_recorded_once_by_its_key(self):
        Path("README.md").write_bytes(page_of(["one"], ["two"]).encode())
        Path("docs.md").write_bytes(page_of(["one"]).encode())
        parts = [line for line in update.record_of([], ["README.md", "docs.md"]) if "#" in line]
        key = update.parts_of(page_of(["one"]))[0].key
        self.assertEqual(parts[0], update.sha256("one\n") + f"  README.md#{key}")
        self.assertEqual(len(parts), 3)
        self.assertTrue(parts[2].endswith(f"  docs.md#{key}"))
        # The same call twice in a page holds the same.
        Path("README.md").write_bytes((page_of(["one"]) + "\n" + page_of(["one"])).encode())
        self.assertEqual(len([line for line in update.record_of([], ["README.md"])
                              if "#" in line]), 1)


class Edits(InTree):
    """A part is edited by hand when it holds neither what the record says
    the update command wrote nor what cog makes now."""

    def test_only_a_part_neither_written_nor_made_is_an_edit(self):
        key = update.parts_of(page_of(["wrote"]))[0].key
        was = {f"README.md#{key}": update.sha256("wrote\n")}
        cases = [
            ("as written", ["wrote"], ["made"], was, False),
            ("as cog makes it now", ["made"], ["made"], was, False),
            ("edited", ["edited"], ["made"], was, True),
            ("emptied, to be made anew", [], ["made"], was, False),
            ("never written", ["edited"], ["made"], {}, False),
        ]
        for name, now, made, recorded, edited in cases:
            with self.subTest(name):
                Path("README.md").write_bytes(page_of(now).encode())
                edits = update.edits_in("README.md", page_of(made), recorded)
                self.assertEqual(edits != [], edited)
                if edited:
                    self.assertIn("README.md, line 2: the part that starts there was "
                                  "edited by hand", edits[0])
                    self.assertIn('output("p0")', edits[0])


class Check(InTree):
    def test_a_source_changed_since_the_record_is_named(self):
        Path("main.cpp").write_bytes(b"int main() {}\n")
        Path("tests").mkdir()
        Path(update.RECORD).write_bytes("".join(
            line + "\n" for line in update.record_of(["main.cpp"], ["README.md"])).encode())
        args = argparse.Namespace(update_command="the update command",
                                  cog_missing="none here", sources=["main.cpp"],
                                  pages=["README.md"])
        self.assertNotIn("FAILED", self.said(update.check, args)[1])
        Path("main.cpp").write_bytes(b"int main() { return 1; }\n")
        said = self.said(update.check, args)[1]
        self.assertIn("FAILED: the pages (README.md) may not show what the sources "
                      "make now: tests/docs.sha256, which the update command writes, "
                      "does not record main.cpp as they are.", said)
        self.assertIn("the update command", said)


if __name__ == "__main__":
    unittest.main()
