#!/usr/bin/env python3
"""Fails when a C++ source file of the project is not formatted as
.clang-format says. Only reads the files: clang-format -i FILE fixes one.

Usage: check-format.py [CLANG_FORMAT [ROOT]]
(CLANG_FORMAT defaults to clang-format, ROOT to the project root)
"""

import pathlib
import re
import subprocess
import sys

# The folders that hold our sources; build trees inside the root are left out.
FOLDERS = ("bench", "charset", "cli", "dom", "front", "http", "include", "sax", "soap",
           "tests", "xpath")
SUFFIXES = {".h", ".hpp", ".cpp", ".cc", ".inc"}
# Generated files: their generator is their format, and a test checks them.
GENERATED = ("charset/tables",)
# Files go to clang-format in batches, which keeps each command line short.
BATCH = 64
FAULT = re.compile(r"^(.+?):\d+:\d+: (?:error|warning): ", re.MULTILINE)


def generated(root: pathlib.Path, path: pathlib.Path) -> bool:
    relative = path.relative_to(root).as_posix()
    return any(relative.startswith(folder + "/") for folder in GENERATED)


def sources(root: pathlib.Path) -> list[pathlib.Path]:
    found = []
    for folder in FOLDERS:
        if (root / folder).is_dir():
            found += (p for p in (root / folder).rglob("*")
                      if p.suffix in SUFFIXES and p.is_file() and not generated(root, p))
    return sorted(found)


def main() -> int:
    clang_format = sys.argv[1] if len(sys.argv) > 1 else "clang-format"
    root = pathlib.Path(sys.argv[2] if len(sys.argv) > 2 else pathlib.Path(__file__).parent.parent)
    files = sources(root)
    if not files:
        print(f"check-format: no sources found under {root}", file=sys.stderr)
        return 1
    unformatted = set()
    for start in range(0, len(files), BATCH):
        batch = [str(p) for p in files[start:start + BATCH]]
        run = subprocess.run([clang_format, "--dry-run", "-Werror", *batch],
                             capture_output=True, text=True, cwd=root)
        if run.returncode != 0:
            named = set(FAULT.findall(run.stderr))
            if not named:
                print(run.stderr, file=sys.stderr)
                return 1
            unformatted |= named
    for path in sorted(unformatted):
        print(f"{pathlib.Path(path).relative_to(root)}: not formatted (clang-format -i)",
              file=sys.stderr)
    print(f"check-format: {len(files)} files, {len(unformatted)} not formatted")
    return 1 if unformatted else 0


if __name__ == "__main__":
    sys.exit(main())
