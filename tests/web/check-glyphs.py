#!/usr/bin/env python3
"""Fails when a text the game can show needs a character the browser build's fonts lose.

The game's texts are the string literals of src/ (Loc pairs, catalog and dialog rows, captions)
and what the game itself prints of its catalogs. Each of their characters must be in the set
tools/web/subset-fonts.py keeps, and, when a web build made them, in every subset font that the
full Nanum font draws it with.
Usage: check-glyphs.py GAME_BINARY SRC_DIR FONT_DIR SUBSET_DIR
"""
import json
import pathlib
import re
import runpy
import subprocess
import sys
import unicodedata

HERE = pathlib.Path(__file__).resolve().parent
SUBSETTER = runpy.run_path(str(HERE.parent.parent / "tools" / "web" / "subset-fonts.py"))

# Comments, numbers (for their digit separators) and character literals are matched only so
# that no quote inside them is taken for the start of a string.
TOKEN = re.compile("|".join([
    r"//[^\n]*", r"/\*.*?\*/", r"(?<![A-Za-z_])[0-9][0-9A-Za-z_.']*", r"'(?:[^'\\\n]|\\.)*'",
    r'R"(?P<delimiter>[^(\s]*)\((?P<raw>.*?)\)(?P=delimiter)"', r'"(?P<text>(?:[^"\\\n]|\\.)*)"']), re.DOTALL)
ESCAPE = re.compile(r"\\(x[0-9A-Fa-f]+|u[0-9A-Fa-f]{4}|U[0-9A-Fa-f]{8}|[0-7]{1,3}|.)", re.DOTALL)
SIMPLE_ESCAPES = {"n": b"\n", "t": b"\t", "r": b"\r", "a": b"\a", "b": b"\b", "f": b"\f", "v": b"\v"}


def decode_literal(body: str) -> str:
    """The text a C++ narrow string literal holds: escapes applied, bytes read as UTF-8."""
    data = bytearray()
    position = 0
    for escape in ESCAPE.finditer(body):
        data += body[position:escape.start()].encode("utf-8")
        code = escape.group(1)
        if code[0] == "x":
            data.append(int(code[1:], 16) & 0xFF)
        elif code[0] in "uU":
            data += chr(int(code[1:], 16)).encode("utf-8")
        elif code[0] in "01234567":
            data.append(int(code, 8) & 0xFF)
        else:
            data += SIMPLE_ESCAPES.get(code, code.encode("utf-8"))
        position = escape.end()
    data += body[position:].encode("utf-8")
    return data.decode("utf-8", errors="replace")


def source_texts(source_dir: pathlib.Path):
    """(where, text) for every string literal under source_dir."""
    for path in sorted(source_dir.rglob("*")):
        if path.suffix not in SUBSETTER["SOURCE_SUFFIXES"]:
            continue
        code = path.read_text(encoding="utf-8")
        for token in TOKEN.finditer(code):
            if token.group("raw") is not None:
                text = token.group("raw")
            elif token.group("text") is not None:
                text = decode_literal(token.group("text"))
            else:
                continue
            yield f"{path}:{code.count(chr(10), 0, token.start()) + 1}", text


def catalog_texts(game: str):
    """(where, text) for every string the game prints of its catalogs, in both languages."""
    help_text = subprocess.run([game, "--help"], check=True, capture_output=True, text=True).stdout
    names = re.search(r"--dump-catalog NAME.*?\(([^)]*)\)", help_text).group(1).split(", ")
    for name in names:
        dump = subprocess.run([game, "--headless", "--dump-catalog", name], check=True, capture_output=True,
                              text=True, encoding="utf-8").stdout
        for number, line in enumerate(dump.splitlines(), 1):
            yield from ((f"--dump-catalog {name}, line {number}", text) for text in strings_in(json.loads(line)))


def strings_in(value):
    if isinstance(value, str):
        yield value
    elif isinstance(value, dict):
        yield from (text for item in value.values() for text in strings_in(item))
    elif isinstance(value, list):
        yield from (text for item in value for text in strings_in(item))


def main() -> int:
    game, source_dir, font_dir, subset_dir = sys.argv[1], *(pathlib.Path(arg) for arg in sys.argv[2:5])
    kept = set(SUBSETTER["characters_used"](source_dir))
    first_use = {}
    for where, text in [*source_texts(source_dir), *catalog_texts(game)]:
        for character in text:
            if unicodedata.category(character)[0] != "C":  # controls are never drawn
                first_use.setdefault(character, where)
    if not any(ord(character) > 0x7E for character in first_use):
        print("no text outside ASCII was found: the collector is broken")
        return 1
    failures = [f"U+{ord(c):04X} {c!r} ({where}) is not kept by subset-fonts.py"
                for c, where in sorted(first_use.items()) if c not in kept]

    checked_fonts = 0
    if all((subset_dir / font).is_file() for font in SUBSETTER["FONTS"]):
        try:
            from fontTools.ttLib import TTFont
        except ImportError:
            print("fontTools is missing: the subset fonts were not opened")
        else:
            for font in SUBSETTER["FONTS"]:
                full = TTFont(font_dir / font).getBestCmap()
                subset = TTFont(subset_dir / font).getBestCmap()
                failures += [f"{font} lacks U+{ord(c):04X} {c!r} ({where}), which the full font has"
                             for c, where in sorted(first_use.items()) if ord(c) in full and ord(c) not in subset]
                checked_fonts += 1
    else:
        print(f"no subset fonts in {subset_dir} (scripts/web.sh makes them): only the character set was checked")

    print(f"{len(first_use)} characters in the game's texts, {len(kept)} kept, {checked_fonts} subset fonts checked")
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
