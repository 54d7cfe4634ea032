"""The pages read as a code host reads them, with markdown-it-py: their fenced
blocks, their headings' anchors, and every link to a file of the project, or
to a heading of a page, that is not there.

    python3 tools/page_links.py PAGE...

run from the project's root, prints a line for each such link, "PAGE, line
N: ...", and exits with status 1 if there is one. The update command runs it
on every page, and .ci/pages.py takes its blocks and links from here.
"""

import re
import sys
from pathlib import Path

from markdown_it import MarkdownIt

# A link to another site, or to mail, names its scheme.
SCHEME = re.compile(r"[A-Za-z][A-Za-z0-9+.-]*:")


def parse(text):
    """The tokens of TEXT, as CommonMark with tables reads it."""
    return MarkdownIt("commonmark").enable("table").parse(text)


def blocks(text):
    """Each fenced block of TEXT: its language, its lines, and the numbers of
    the line of its opening fence and of the first line after its closing."""
    return [((token.info.split() or [""])[0], token.content.splitlines(),
             token.map[0] + 1, token.map[1] + 1)
            for token in parse(text) if token.type == "fence"]


def anchor(heading):
    """The anchor a code host gives a heading: its words in lower case,
    joined by hyphens, without punctuation."""
    text = re.sub(r"[^\w\- ]", "", heading.strip().lower())
    return text.replace(" ", "-")


def anchors(text):
    """The anchors of TEXT's headings; a heading met again gets -1, -2..."""
    found = set()
    tokens = parse(text)
    for token, inline in zip(tokens, tokens[1:]):
        if token.type == "heading_open":
            words = "".join(child.content for child in inline.children or []
                            if child.type in ("text", "code_inline"))
            name = anchor(words)
            repeat = 0
            while (name if not repeat else f"{name}-{repeat}") in found:
                repeat += 1
            found.add(name if not repeat else f"{name}-{repeat}")
    return found


def links(text):
    """Each link of TEXT, and each picture it shows: the number of its line
    and where it leads. The line is the first of its paragraph that names
    the target, else the paragraph's first, as a link by reference names it
    elsewhere."""
    lines = text.splitlines()
    found = []
    for token in parse(text):
        for child in token.children or []:
            if child.type in ("link_open", "image"):
                target = child.attrs["href" if child.type == "link_open" else "src"]
                first, end = token.map
                line = next((number for number in range(first, end)
                             if f"]({target}" in lines[number]), first)
                found.append((line + 1, target))
    return found


def linked(root, page):
    """The files of the project that PAGE, a path from ROOT, links to, as
    paths from ROOT."""
    found = []
    text = (root / page).read_text(encoding="utf-8")
    for _, target in links(text):
        path = target.partition("#")[0]
        if SCHEME.match(target) or not path:
            continue
        file = ((root / page).parent / path).resolve()
        if file.is_file() and root.resolve() in file.parents:
            found.append(file.relative_to(root.resolve()).as_posix())
    return found


def broken(root, page):
    """A sentence for each link of PAGE, a path from ROOT, that finds no file
    of the project, or no heading of the page it names."""
    failures = []
    text = (root / page).read_text(encoding="utf-8")
    for line, target in links(text):
        if SCHEME.match(target):
            continue
        path, _, heading = target.partition("#")
        file = ((root / page).parent / path).resolve() if path else root / page
        if not file.exists():
            failures.append(f"{page}, line {line}: links to {target}, which is "
                            "not there: mend the link, or remove it")
        elif heading and file.suffix == ".md":
            if heading not in anchors(file.read_text(encoding="utf-8")):
                name = file.relative_to(root.resolve()).as_posix()
                failures.append(f"{page}, line {line}: links to {target}, a "
                                f"heading {name} does not have: link to one "
                                "of its headings as it is now")
    return failures


if __name__ == "__main__":
    root = Path.cwd()
    failures = [failure for page in sys.argv[1:] for failure in broken(root, page)]
    for failure in failures:
        print(failure)
    sys.exit(1 if failures else 0)
