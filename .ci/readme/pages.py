#!/usr/bin/env python3
"""Checks the shape of the documentation's pages, as a reader meets them.

    python3 .ci/readme/pages.py first-screen   the README is the learner's page
    python3 .ci/readme/pages.py pages          each page of docs/ says whom it is for,
                                        and every link finds its page
    python3 .ci/readme/pages.py boxes          every command fits its box

A word is what a code host shows of the page's source and holds a letter or
a digit: the folded parts (<details>), comments and link targets are not
shown, and a table's rules and bars are not words.
"""

import re
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
README = ROOT / "README.md"
sys.path.insert(0, str(ROOT / "tools"))
# The pages' blocks and links, read as the update command reads them.
from page_links import blocks  # noqa: E402
import page_links  # noqa: E402

MAX_WORDS = 1200
# The README's first command, and what it prints, come this early.
FIRST_COMMAND_BY = 250
FIRST_OUTPUT_BY = 400
# A code host's box shows this many characters of a line whole, at 1280
# pixels wide; a longer command line must say beside it why it is one line.
BOX_WIDTH = 90
LONG_LINE_NOTE = "It is one long line"

def every_page():
    """The README, CONTRIBUTING.md, CI's, the pages of docs/ and the exercises'."""
    return [README, ROOT / "CONTRIBUTING.md", ROOT / ".ci" / "README.md",
            *sorted((ROOT / "docs").glob("*.md")),
            *sorted((ROOT / "exercises").glob("*/README.md"))]


def shown(text):
    """TEXT as a code host shows it, folds closed."""
    text = re.sub(r"<!--.*?-->", "", text, flags=re.S)
    text = re.sub(r"<details>.*?</details>", "", text, flags=re.S)
    text = re.sub(r"^\[[^\]]+\]: \S+$", "", text, flags=re.M)
    text = re.sub(r"\]\([^)]*\)|\]\[[^\]]*\]", "]", text)
    return text


def words(text):
    return [word for word in text.split() if re.search(r"[A-Za-z0-9]", word)]


def fail(failures):
    for failure in failures:
        print(f"FAILED: {failure}")
    return 1 if failures else 0


def check_readme():
    text = README.read_text(encoding="utf-8")
    failures = []
    count = len(words(shown(text)))
    if count > MAX_WORDS:
        failures.append(f"README.md shows {count} words, more than {MAX_WORDS}: "
                        "move what a learner can do without to a page of docs/")
    marker = "<!-- ci: first program -->"
    if marker not in text:
        failures.append(f"README.md has no command marked {marker}")
    else:
        before, after = text.split(marker, 1)
        at = len(words(shown(before)))
        if at > FIRST_COMMAND_BY:
            failures.append(f"README.md's first command comes after {at} words, "
                            f"not within {FIRST_COMMAND_BY}")
        first_output = after.find("[[[cog output(")
        output_at = at + len(words(shown(after[:first_output])))
        if first_output == -1 or output_at > FIRST_OUTPUT_BY:
            failures.append("README.md does not show what its first command "
                            f"prints within {FIRST_OUTPUT_BY} words")
    open_class = [block for block in blocks(shown(text))
                  if block[0] == "cpp" and "class Ratio" in block[1]
                  and any(line.strip().startswith("int _") for line in block[1])]
    if not open_class:
        failures.append("README.md does not show the class Ratio open, its "
                        "fields too, outside a fold")
    for number, line in enumerate(text.splitlines(), start=1):
        if re.match(r"\*\*[^*]+\*\*", line):
            failures.append(f"README.md, line {number}: a bold run-in heading, "
                            "which no outline shows: make it a heading")
    headings = re.findall(r"^(#{2,3}) ", shown(text), flags=re.M)
    if "###" not in headings:
        failures.append("README.md has no h3 heading: its sections need them")
    if not failures:
        print(f"README.md: {count} words, its first command and output on its "
              "first screen, Ratio shown open")
    return fail(failures)


def broken_links(page):
    """Each link of PAGE to a file of the project, or a heading of one, that
    is not there."""
    return page_links.broken(ROOT, page.relative_to(ROOT).as_posix())


def check_pages():
    failures = []
    for page in every_page():
        failures += broken_links(page)
    readme = README.read_text(encoding="utf-8")
    pages = sorted((ROOT / "docs").glob("*.md"))
    for page in pages:
        name = page.relative_to(ROOT).as_posix()
        lines = [line for line in page.read_text(encoding="utf-8").splitlines()
                 if line.strip()]
        if not lines or not lines[0].startswith("# "):
            failures.append(f"{name} does not start with a heading, # and its title")
        elif len(lines) < 2 or not lines[1].startswith("For "):
            failures.append(f"{name}: the line after its title does not say "
                            "whom the page is for (\"For ...\")")
        if not any(line.startswith("## ") for line in lines):
            failures.append(f"{name} has no ## headings")
        if f"({name}" not in readme and f"({name}#" not in readme:
            failures.append(f"{name} is not linked from README.md")
    if not failures:
        print(f"docs/: {len(pages)} pages, each for its reader and linked from "
              "README.md; every link between pages finds its page and heading")
    return fail(failures)


def check_boxes():
    failures = []
    pages = every_page()
    for page in pages:
        name = page.relative_to(ROOT).as_posix()
        lines = page.read_text(encoding="utf-8").splitlines()
        for language, block, first, after in blocks("\n".join(lines)):
            if language not in ("sh", "bat"):
                continue
            note = next((line for line in lines[after - 1:] if line.strip()), "")
            for offset, line in enumerate(block):
                if len(line.strip()) > BOX_WIDTH and not note.startswith(LONG_LINE_NOTE):
                    failures.append(
                        f"{name}, line {first + offset + 1}: {len(line.strip())} "
                        f"characters, more than the {BOX_WIDTH} a code host's box "
                        "shows: split it, or say beside it, in a line that "
                        f"starts \"{LONG_LINE_NOTE}\", why it is one line")
    if not failures:
        print(f"every command of {len(pages)} pages fits its box")
    return fail(failures)


CHECKS = {"first-screen": check_readme, "pages": check_pages, "boxes": check_boxes}

if __name__ == "__main__":
    if len(sys.argv) != 2 or sys.argv[1] not in CHECKS:
        sys.exit(f"usage: {sys.argv[0]} {'|'.join(CHECKS)}")
    sys.exit(CHECKS[sys.argv[1]]())
