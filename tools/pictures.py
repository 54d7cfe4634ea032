"""The pictures in the pages, drawn from what a real build measures.

    python3 tools/pictures.py measure [--nm NM --objects MAIN UNIT] -- PROBE...
    python3 tools/pictures.py check [--nm NM --objects MAIN UNIT] -- PROBE...
    python3 tools/pictures.py gone

measure, which the update command runs, runs the probe (tests/pictures/),
which measures the programs' own types and run, and lists with nm the
symbols of a program's two object files; it writes what they found to
docs/pictures/probe.json and docs/pictures/symbols.json, and draws from
those the pictures, docs/pictures/*.svg. The pages show each picture, and the
table of every fact it shows, through picture() in tools/docs.py.

check, a test of the build, runs the probe and nm again and checks that what
the pictures state holds here: with the standard library the pictures show,
every fact; with another, each relation the probe checks, and the row of the
library's table in docs/deeper.md for this library.

gone says which programs the probe watches are gone, if any, which leaves
the probe unbuilt and the pictures as they were.
"""

import argparse
import json
import re
import subprocess
import sys
from html import escape
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
FOLDER = ROOT / "docs" / "pictures"
PROBE_FACTS = FOLDER / "probe.json"
SYMBOL_FACTS = FOLDER / "symbols.json"
LIBRARIES_PAGE = ROOT / "docs" / "deeper.md"
UPDATE = "the update command (README.md, \"Change a program\")"

# Every picture is this many pixels wide, or less: it shows at that size on
# a wide screen, and a phone scales it down by no more than a tenth.
WIDTH = 400
FONT = "font-family=\"DejaVu Sans, Arial, sans-serif\""
MONO = "font-family=\"DejaVu Sans Mono, Consolas, monospace\""
TEXT_SIZE = 14
# A monospaced character's width, as a share of the font's size.
MONO_WIDTH = 0.61


class Refused(Exception):
    """What stops a picture from being drawn or checked, in words."""


def fail(message):
    raise Refused(message)


def watched():
    """The programs the probe watches, each named by its tap,
    tests/pictures/NAME_tap.cpp, as the build finds them."""
    return sorted(p.name[:-len("_tap.cpp")]
                  for p in (ROOT / "tests" / "pictures").glob("*_tap.cpp"))


def gone():
    """The programs the probe watches that are gone."""
    return [p for p in watched() if not (ROOT / p / "main.cpp").is_file()]


# What the build measures.

def run_probe(command):
    """The facts the probe prints, and what it said went wrong."""
    try:
        done = subprocess.run(command, capture_output=True, check=False)
    except OSError as err:
        fail(f"the probe {command[-1]} did not start ({err}): build it, "
             "with the build command, then run this again.")
    said = done.stderr.decode("utf-8", "replace").replace("\r\n", "\n")
    text = done.stdout.decode("utf-8").replace("\r\n", "\n")
    if done.returncode:
        fail(f"the probe, tests/pictures/, found that what the pictures "
             f"show does not hold:\n{said}")
    return text


def symbols_of(nm, path):
    """The symbols object file PATH defines and those it needs, by the names
    nm gives them. Weak ones, which each object file keeps a copy of, are
    neither."""
    try:
        done = subprocess.run([nm, "-g", "-C", str(path)], capture_output=True,
                              text=True, check=False)
    except OSError as err:
        fail(f"{nm} did not start ({err}).")
    if done.returncode:
        fail(f"{nm} could not list the symbols of {path}:\n{done.stderr}")
    defines, needs = set(), set()
    for line in done.stdout.splitlines():
        match = re.fullmatch(r"\s*(?:[0-9a-fA-F]+\s+)?([A-Za-z])\s+(.+)", line)
        if not match:
            continue
        kind, name = match.groups()
        # Names that start with a dot or two underscores are the compiler's
        # own, as .refptr.* of MinGW and the thunks of 32-bit x86. Mach-O
        # names a C symbol, as main, with one underscore more.
        if name.startswith((".", "__")):
            continue
        name = re.sub(r"^_(?=[a-zA-Z]\w*$)", "", name)
        if kind == "U":
            needs.add(name)
        elif kind in "TDBR":
            defines.add(name)
    return defines, needs


def symbols(nm, main_object, unit_object):
    """What each of the two object files defines, what it needs of the other,
    and how many symbols it needs of the standard library."""
    (main_defines, main_needs), (unit_defines, unit_needs) = (
        symbols_of(nm, main_object), symbols_of(nm, unit_object))
    def unit(defines, needs, other):
        return {"defines": sorted(defines),
                "needs_of_the_other": sorted(needs & other),
                "needs_of_the_library": len(needs - main_defines - unit_defines)}
    return {"main.cpp": unit(main_defines, main_needs, unit_defines),
            "ratio.cpp": unit(unit_defines, unit_needs, main_defines)}


def symbols_json(found):
    return json.dumps(found, indent=2, ensure_ascii=False) + "\n"


# The pictures, each drawn from the facts alone.

def text(x, y, words, size=TEXT_SIZE, mono=False, anchor="start", bold=False):
    weight = ' font-weight="bold"' if bold else ""
    return (f'<text x="{x:g}" y="{y:g}" font-size="{size}" '
            f'{MONO if mono else FONT} text-anchor="{anchor}"{weight}>'
            f"{escape(words)}</text>")


def box(x, y, width, height, fill="#ffffff", dashed=False):
    dash = ' stroke-dasharray="5 3"' if dashed else ""
    return (f'<rect x="{x:g}" y="{y:g}" width="{width:g}" height="{height:g}" '
            f'rx="4" fill="{fill}" stroke="#24292f" stroke-width="1.5"{dash}/>')


def arrow(x1, y1, x2, y2):
    return (f'<line x1="{x1:g}" y1="{y1:g}" x2="{x2:g}" y2="{y2:g}" '
            'stroke="#0550ae" stroke-width="2" marker-end="url(#head)"/>')


def svg(title, height, parts):
    """A picture WIDTH wide and HEIGHT high, on white, so that a dark theme
    leaves it readable; TITLE is what a screen reader says of it."""
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{WIDTH}" '
            f'height="{height:g}" viewBox="0 0 {WIDTH} {height:g}" role="img">\n'
            f"<title>{escape(title)}</title>\n"
            '<defs><marker id="head" viewBox="0 0 10 10" refX="9" refY="5" '
            'markerWidth="7" markerHeight="7" orient="auto-start-reverse">'
            '<path d="M0,0 L10,5 L0,10 z" fill="#0550ae"/></marker></defs>\n'
            f'<rect width="{WIDTH}" height="{height:g}" fill="#ffffff"/>\n'
            + "\n".join(parts) + "\n</svg>\n")


def lines_of(words, most):
    """WORDS cut into lines of at most MOST characters."""
    return [words[at:at + most] for at in range(0, len(words), most)] or [""]


def swap_of(facts, kind):
    found = [s for s in facts["swaps"] if s["type"] == kind]
    if not found:
        fail(f"swapdemo swaps no {kind}s, which the picture of swap shows: "
             "have it swap one pair of them, as it does now.")
    return found[0]


def library_words(facts):
    return f"{facts['library']}, {8 * facts['pointer_bytes']}-bit"


def swap_values(facts, names):
    """swap(a, b) step by step: a, b and temp after each step."""
    swap = swap_of(facts, "int")
    a, b = names
    first, second = swap["before"]
    steps = [("Before", first, second, ""),
             (f"temp = {a}", first, second, first),
             (f"{a} = {b}", second, second, first),
             (f"{b} = temp", second, first, first)]
    parts = [text(12, 24, f"swap({a}, {b}), step by step", bold=True)]
    columns = [(a, 150), (b, 230), ("temp", 310)]
    for name, x in columns:
        parts.append(text(x + 35, 52, name, mono=True, anchor="middle"))
    for row, (step, *values) in enumerate(steps):
        y = 64 + 52 * row
        parts.append(text(12, y + 26, step, mono=True))
        for (name, x), value in zip(columns, values):
            parts.append(box(x, y, 70, 38, "#ffffff" if value else "#f6f8fa",
                             dashed=name == "temp"))
            parts.append(text(x + 35, y + 25, value or "—", mono=True,
                              anchor="middle"))
    rows = [("Step", a, b, "temp")] + [(s if s == "Before" else f"`{s}`", *(v or "not there yet" for v in vs))
                                        for s, *vs in steps]
    alt = (f"swap({a}, {b}) in four steps: {a} is {first} and {b} is {second}; "
           f"temp = {a} copies {first} into temp; {a} = {b} copies {second} "
           f"into {a}; {b} = temp copies {first} into {b}.")
    return svg(alt, 64 + 52 * len(steps), parts), alt, rows


def fitting(width):
    """How many monospaced characters fit a box WIDTH wide."""
    return int((width - 16) / (TEXT_SIZE * MONO_WIDTH))


def string_cell(parts, x, y, name, value, inside, size, block_words):
    """One string object at X, Y: its characters inside it, or an arrow to
    the block that holds them, which BLOCK_WORDS name."""
    parts.append(text(x, y - 6, f"{name}: a string object, {size} bytes",
                      size=12))
    if inside:
        chunks = lines_of(value, fitting(WIDTH - 24))
        height = 14 + 18 * len(chunks)
        parts.append(box(x, y, WIDTH - 24, height, "#ddf4ff"))
        for n, chunk in enumerate(chunks):
            parts.append(text(x + 8, y + 22 + 18 * n, chunk, mono=True))
        return height
    chunks = lines_of(value, fitting(WIDTH - 24 - 120))
    parts.append(box(x, y, 90, 32))
    parts.append(text(x + 45, y + 21, "pointer", size=12, anchor="middle"))
    height = 14 + 18 * len(chunks)
    parts.append(box(x + 120, y + 40, WIDTH - 24 - 120, height, "#fff8c5"))
    parts.append(text(x + 126, y + 40 + height + 14, block_words, size=12))
    for n, chunk in enumerate(chunks):
        parts.append(text(x + 128, y + 62 + 18 * n, chunk, mono=True))
    parts.append(arrow(x + 45, y + 32, x + 118, y + 40 + height / 2))
    return 40 + height + 18


def swap_strings(facts, names):
    """The two strings before and after swap: where each one's characters
    lie."""
    swap = swap_of(facts, "string")
    first, second = names
    size = facts["string_bytes"]
    parts = [text(12, 24, f"swap({first}, {second}) with {library_words(facts)}",
                  bold=True)]
    y = 44
    for when in ("before", "after"):
        parts.append(text(12, y + 14, f"{when.capitalize()} the swap:", bold=True))
        y += 44
        for n, name in enumerate(names):
            block = "a block of its own, on the heap"
            if when == "after" and swap["took_block"][n]:
                block = f"the block that was {names[1 - n]}'s, handed over"
            y += string_cell(parts, 12, y, name, swap[when][n],
                             swap[f"inside_{when}"][n], size, block) + 30
    def where(inside):
        return "inside the object" if inside else "in a block on the heap"
    rows = [("String", "Before the swap", "After the swap")]
    for n, name in enumerate(names):
        after = where(swap["inside_after"][n])
        if swap["took_block"][n]:
            after += f", the block that was {names[1 - n]}'s, handed over"
        rows.append((f"`{name}`", f"\"{swap['before'][n]}\", {where(swap['inside_before'][n])}",
                     f"\"{swap['after'][n]}\", {after}"))
    rows.append((f"Each string object ({library_words(facts)})",
                 f"{size} bytes", f"holds up to {facts['string_inside_most']} "
                 "characters inside itself"))
    alt = (f"{first} and {second} before and after swap({first}, {second}), "
           f"with {library_words(facts)}: "
           + "; ".join(f"{name} holds \"{swap['before'][n]}\" "
                       f"{where(swap['inside_before'][n])} before, and "
                       f"\"{swap['after'][n]}\" {where(swap['inside_after'][n])} after"
                       for n, name in enumerate(names)) + ".")
    return svg(alt, y, parts), alt, rows


CALLS = {"ratiomember": ("r.sum(s)", "Ratio::sum"),
         "ratiofree": ("sum(r, s)", "sum"),
         "ratioplus": ("r + s", "Ratio::operator+")}


def calls(facts, names):
    """Each form of the sum: which operand is the caller's object itself."""
    del names
    parts = [text(12, 24, "Which operand is the caller's object?", bold=True),
             text(12, 44, "Dashed: a copy, made for the call. An arrow: the "
                  "same object.", size=12)]
    y = 60
    rows = [("The call", "Its left operand", "Its right operand", "The sum")]
    said = []
    for call in facts["calls"]:
        shown, inside = CALLS[call["program"]]
        parts.append(text(12, y + 16, f"{shown}, in {call['program']}",
                          mono=True, bold=True))
        # The labels stand in the middle, where no arrow crosses.
        parts.append(text(132, y + 38, "in main:", size=12))
        for x, width, name, value, fill in (
                (12, 100, "r", call["left"], "#ddf4ff"),
                (132, 100, "s", call["right"], "#ddf4ff"),
                (268, 120, "t", call["result"], "#dafbe1")):
            parts.append(box(x, y + 44, width, 30, fill))
            parts.append(text(x + width / 2, y + 64, f"{name} {value}",
                              mono=True, anchor="middle"))
        parts.append(text(132, y + 98, f"inside {inside}:", size=12))
        if call["left_is_object"]:
            parts.append(text(62, y + 124, "this", mono=True, anchor="middle"))
            parts.append(arrow(62, y + 110, 62, y + 76))
            left_words = f"`r` itself, {call['left']}, reached through `this`"
        else:
            parts.append(box(12, y + 104, 100, 30, "#fff8c5", dashed=True))
            parts.append(text(62, y + 124, f"x {call['left']}", mono=True,
                              anchor="middle"))
            left_words = f"`x`, a copy of `r`: {call['left']}"
        parts.append(box(132, y + 104, 100, 30, "#fff8c5", dashed=True))
        parts.append(text(182, y + 124, f"y {call['right']}", mono=True,
                          anchor="middle"))
        parts.append(box(268, y + 104, 120, 30, "#dafbe1", dashed=True))
        parts.append(text(328, y + 124, f"temp {call['result']}", mono=True,
                          anchor="middle"))
        parts.append(arrow(328, y + 104, 328, y + 76))
        y += 150
        rows.append((f"`{shown}`, calling `{inside}`", left_words,
                     f"`y`, a copy of `s`: {call['right']}",
                     f"{call['result']}, built in `temp`, returned into `t`"))
        said.append(f"in {shown}, the left operand is "
                    f"{'r itself, through this' if call['left_is_object'] else 'x, a copy of r'}"
                    " and the right one y, a copy of s")
    alt = ("The three calls of the sum, each with main's r, s and t above and "
           "the function's operands below: " + "; ".join(said) + ".")
    return svg(alt, y, parts), alt, rows


def separate_compilation(facts, names):
    """The two object files: what each defines and what it needs of the
    other, which the linker joins."""
    del names
    parts = [text(12, 24, "Two units, two object files, one program", bold=True)]
    y = 40
    rows = [("Object file", "Defines", "Needs from the other object file",
             "Needs from the system's libraries")]
    centres = []
    for source, found in facts.items():
        obj = Path(source).stem + ".o"
        defines, needs = found["defines"], found["needs_of_the_other"]
        height = 50 + 18 * (len(defines) + len(needs)) + (18 if needs else 0)
        parts.append(text(12, y + 16, f"{source} → {obj}", mono=True, bold=True))
        parts.append(box(12, y + 24, WIDTH - 24, height, "#f6f8fa"))
        line = y + 44
        parts.append(text(22, line, "defines:", size=12, bold=True))
        for name in defines:
            line += 18
            parts.append(text(32, line, name, size=13, mono=True))
        if needs:
            line += 22
            parts.append(text(22, line, "needs, from the other file:", size=12,
                              bold=True))
            for name in needs:
                line += 18
                parts.append(text(32, line, name, size=13, mono=True))
        parts.append(text(22, y + 24 + height - 8,
                          f"and {found['needs_of_the_library']} symbols of the system's "
                          "libraries", size=12))
        centres.append(y + 24 + height)
        y += 24 + height + 16
        rows.append((f"`{obj}`", ", ".join(f"`{n}`" for n in defines) or "nothing",
                     ", ".join(f"`{n}`" for n in needs) or "nothing",
                     f"{found['needs_of_the_library']} symbols"))
    parts.append(arrow(WIDTH / 2, y - 16, WIDTH / 2, y + 14))
    parts.append(box(100, y + 16, WIDTH - 200, 34, "#dafbe1"))
    parts.append(text(WIDTH / 2, y + 38, "the linker joins them: a.out",
                      size=13, anchor="middle"))
    rows.append(("`a.out`", "what both define", "nothing: the linker joined "
                 "each need to its definition", "linked in"))
    joined = [n for found in facts.values() for n in found["needs_of_the_other"]]
    alt = ("main.cpp and ratio.cpp each compiled to an object file: "
           + "; ".join(f"{Path(s).stem}.o defines {', '.join(f['defines'])}"
                       for s, f in facts.items())
           + f"; the linker joins each need of one, {', '.join(joined)}, to "
           "the other's definition, into one program.")
    return svg(alt, y + 60, parts), alt, rows


# Each picture: how it is drawn, and which facts it is drawn from.
PICTURES = {"swap-values": (swap_values, PROBE_FACTS),
            "swap-strings": (swap_strings, PROBE_FACTS),
            "calls": (calls, PROBE_FACTS),
            "separate-compilation": (separate_compilation, SYMBOL_FACTS)}


def swap_names():
    """The names of each pair swapdemo swaps, in order, from its source."""
    source = (ROOT / "swapdemo" / "main.cpp").read_text(encoding="utf-8")
    return re.findall(r"\bswap\(\s*(\w+)\s*,\s*(\w+)\s*\)", source)


def names_for(name, facts):
    """The variables' names that picture NAME labels, as the source has them."""
    if not name.startswith("swap-"):
        return ()
    pairs = swap_names()
    kinds = [s["type"] for s in facts["swaps"]]
    if len(pairs) != len(kinds):
        fail(f"swapdemo/main.cpp calls swap {len(pairs)} times, but the probe "
             f"saw {len(kinds)} calls: write each call as swap(first, second).")
    return pairs[kinds.index("int" if name == "swap-values" else "string")]


def drawn(name):
    """Picture NAME as its facts draw it now: its SVG, its alt text and the
    rows of its table, or None where the facts are not there."""
    draw, facts_file = PICTURES[name]
    if not facts_file.is_file():
        return None
    facts = json.loads(facts_file.read_text(encoding="utf-8"))
    return draw(facts, names_for(name, facts))


def draw_all():
    """Writes each picture whose facts are there; gives back what it wrote."""
    wrote = []
    for name in PICTURES:
        made = drawn(name)
        path = FOLDER / f"{name}.svg"
        if made and (not path.is_file() or path.read_bytes() != made[0].encode()):
            path.write_bytes(made[0].encode())
            wrote.append(path)
    return wrote


# The library's table in docs/deeper.md: its name, what it keeps inside.

def inside_most_in_page(library):
    """The most characters the table in LIBRARIES_PAGE says LIBRARY keeps
    inside a string object, or None."""
    for line in LIBRARIES_PAGE.read_text(encoding="utf-8").splitlines():
        cells = [c.strip() for c in line.strip().strip("|").split("|")]
        if len(cells) >= 2 and cells[0] == library and cells[-1].isdigit():
            return int(cells[-1])
    return None


def check(facts_text, found_symbols):
    facts = json.loads(facts_text)
    shown = json.loads(PROBE_FACTS.read_text(encoding="utf-8"))
    same = (facts["library"], facts["pointer_bytes"]) == (
        shown["library"], shown["pointer_bytes"])
    if same and facts_text != PROBE_FACTS.read_text(encoding="utf-8"):
        fail(f"with {library_words(facts)}, which the pictures show, the probe "
             f"measures now what {PROBE_FACTS.relative_to(ROOT)} does not "
             f"hold: run {UPDATE}. It measures:\n{facts_text}")
    if same:
        print(f"{library_words(facts)}: every fact the pictures show holds")
    else:
        print(f"{library_words(facts)}: the pictures show "
              f"{library_words(shown)}; the relations they state hold here")
    if facts["pointer_bytes"] == 8:
        said = inside_most_in_page(facts["library"])
        if said != facts["string_inside_most"]:
            fail(f"{LIBRARIES_PAGE.relative_to(ROOT)}'s table of libraries "
                 f"says {facts['library']} keeps {said} characters inside a "
                 f"string, but it keeps {facts['string_inside_most']}: give "
                 f"its row the number measured.")
        print(f"{LIBRARIES_PAGE.relative_to(ROOT)}: {facts['library']} keeps up "
              f"to {said} characters inside a string, as measured")
    if found_symbols is not None:
        recorded = json.loads(SYMBOL_FACTS.read_text(encoding="utf-8"))
        for source, found in found_symbols.items():
            for key in ("defines", "needs_of_the_other"):
                if found[key] != recorded[source][key]:
                    fail(f"{source}'s object file {key.replace('_', ' ')} "
                         f"{found[key]}, but the picture of separate "
                         f"compilation shows {recorded[source][key]}: run "
                         f"{UPDATE}.")
        print("the object files define and need what the picture of separate "
              "compilation shows")


def say_gone():
    if gone():
        print(f"The pictures in {FOLDER.relative_to(ROOT).as_posix()}/ "
              f"were not measured again: the probe watches "
              f"{', '.join(watched())}, each by its tap, "
              f"tests/pictures/NAME_tap.cpp, and {', '.join(gone())} is "
              "gone. They stay as they were: remove their parts, "
              "picture(...), from the pages, or have the tap watch the "
              "program by its new name.")


def main():
    try:
        run(sys.argv[1:])
    except Refused as err:
        print(f"FAILED: {err}", file=sys.stderr)
        sys.exit(1)


def run(argv):
    if argv == ["gone"]:
        say_gone()
        return
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("mode", choices=("measure", "check"))
    parser.add_argument("--nm", default="")
    # Both in one argument, between semicolons, as a CMake list.
    parser.add_argument("--objects", nargs="+", default=[])
    parser.add_argument("probe", nargs="+")
    args = parser.parse_args(argv)
    facts_text = run_probe(args.probe)
    found = None
    objects = [path for arg in args.objects for path in arg.split(";") if path]
    if args.nm and len(objects) == 2:
        found = symbols(args.nm, *objects)
    if args.mode == "check":
        check(facts_text, found)
        return
    FOLDER.mkdir(exist_ok=True)
    wrote = []
    if not PROBE_FACTS.is_file() or PROBE_FACTS.read_text(encoding="utf-8") != facts_text:
        PROBE_FACTS.write_bytes(facts_text.encode("utf-8"))
        wrote.append(PROBE_FACTS)
    if found is None:
        print("No nm here, so the picture of separate compilation shows what "
              f"{SYMBOL_FACTS.relative_to(ROOT)} recorded before.", file=sys.stderr)
    elif not SYMBOL_FACTS.is_file() or SYMBOL_FACTS.read_text(encoding="utf-8") != symbols_json(found):
        SYMBOL_FACTS.write_bytes(symbols_json(found).encode("utf-8"))
        wrote.append(SYMBOL_FACTS)
    wrote += draw_all()
    for path in wrote:
        print(path.relative_to(ROOT).as_posix())


if __name__ == "__main__":
    main()
