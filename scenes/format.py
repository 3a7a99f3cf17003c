#!/usr/bin/env python3
"""Writes every list of numbers in the scene files on one line: "[0, 1.5, -2]".

Only such lists change; everything else, "//" and "/* */" comments included, stays as written.
  python3 scenes/format.py            formats every .json below scenes/ in place
  python3 scenes/format.py --check    lists the files it would change; exit code 1 if any
  python3 scenes/format.py FILE...    formats the files given
"""
import pathlib
import re
import sys

NUMBER = r"-?\d+(?:\.\d+)?(?:[eE][+-]?\d+)?"
# A list of numbers that spans lines; comments cannot stand inside, since only blanks may.
NUMBER_LIST = re.compile(r"\[\s*(" + NUMBER + r"(?:\s*,\s*" + NUMBER + r")*)?\s*\]")


def one_line(match):
    text = match.group(0)
    if "\n" not in text:
        return text
    inner = match.group(1)
    return "[" + (", ".join(re.split(r"\s*,\s*", inner.strip())) if inner else "") + "]"


def formatted(text):
    return NUMBER_LIST.sub(one_line, text)


def main(args):
    check = "--check" in args
    files = [pathlib.Path(a) for a in args if a != "--check"]
    if not files:
        files = sorted(pathlib.Path(__file__).resolve().parent.rglob("*.json"))
    changed = []
    for path in files:
        text = path.read_text(encoding="utf-8")
        new = formatted(text)
        if new != text:
            changed.append(path)
            if not check:
                path.write_text(new, encoding="utf-8")
    for path in changed:
        print(("would change " if check else "formatted ") + str(path))
    return 1 if check and changed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
