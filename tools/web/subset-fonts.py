#!/usr/bin/env python3
"""Cuts Debian's Nanum fonts down to the characters the game can show, for the browser build.

The game's texts (CSettings::Loc pairs, catalog names, dialog rows) all live in the sources
under src/, so every character outside ASCII found there is kept, with all of printable ASCII
(numbers and names that are put together at run time). Usage: subset-fonts.py SRC_DIR FONT_DIR OUT_DIR
"""
import pathlib
import subprocess
import sys

FONTS = ["NanumGothic.ttf", "NanumGothicBold.ttf", "NanumGothicExtraBold.ttf", "NanumSquareRoundEB.ttf"]
SOURCE_SUFFIXES = {".cpp", ".h"}


def characters_used(source_dir: pathlib.Path) -> str:
    used = {chr(code) for code in range(0x20, 0x7F)}
    for path in sorted(source_dir.rglob("*")):
        if path.suffix in SOURCE_SUFFIXES:
            used.update(c for c in path.read_text(encoding="utf-8") if ord(c) > 0x7E)
    used.update("\u00a0\u2026")  # a no-break space and an ellipsis, which labels may add
    return "".join(sorted(used))


def main() -> int:
    source_dir, font_dir, out_dir = (pathlib.Path(arg) for arg in sys.argv[1:4])
    out_dir.mkdir(parents=True, exist_ok=True)
    text = characters_used(source_dir)
    (out_dir / "characters.txt").write_text(text, encoding="utf-8")
    for font in FONTS:
        subprocess.run([sys.executable, "-m", "fontTools.subset", str(font_dir / font), f"--text-file={out_dir / 'characters.txt'}",
                        f"--output-file={out_dir / font}", "--layout-features=*", "--no-hinting"], check=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
