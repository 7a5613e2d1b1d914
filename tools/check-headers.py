#!/usr/bin/env python3
"""Fails when one of the project's headers does not compile on its own, as
the first and only include of a translation unit.

Headers whose names say they belong to another platform (Windows, WinINet)
are left out, since this build does not see them; --exclude GLOB leaves out
more (matched against the path relative to ROOT).

Usage: check-headers.py [--jobs N] [--exclude GLOB]... CXX ROOT [COMPILER_FLAG...]
"""

import argparse
import concurrent.futures
import fnmatch
import pathlib
import re
import subprocess
import sys

# The library's layers, the host header, the programs, the tests and the
# benchmarks.
FOLDERS = ("charset", "dom", "sax", "xpath", "http", "soap", "front", "include", "cli", "tests",
           "bench")
SUFFIXES = {".h", ".hpp"}
OTHER_PLATFORM = re.compile(r"Windows|^WinInet")


def headers(root: pathlib.Path, excluded: list[str]) -> list[pathlib.Path]:
    found = []
    for folder in FOLDERS:
        if not (root / folder).is_dir():
            continue
        for path in (root / folder).rglob("*"):
            relative = path.relative_to(root).as_posix()
            if (path.suffix in SUFFIXES and path.is_file() and not OTHER_PLATFORM.search(path.stem)
                    and not any(fnmatch.fnmatch(relative, glob) for glob in excluded)):
                found.append(path)
    return sorted(found)


def compile_alone(compiler: list[str], root: pathlib.Path, header: pathlib.Path) -> str | None:
    """The compiler's errors for a unit that includes header alone, or None."""
    relative = header.relative_to(root).as_posix()
    # The host header is reached as a host reaches it, the others from the root.
    spelled = relative.removeprefix("include/")
    run = subprocess.run([*compiler, "-x", "c++", "-fsyntax-only", "-"],
                         input=f'#include "{spelled}"\n', capture_output=True, text=True,
                         cwd=root)
    return None if run.returncode == 0 else f"{relative}: does not compile alone\n{run.stderr}"


def main() -> int:
    parser = argparse.ArgumentParser()
    parser.add_argument("--jobs", type=int, default=4)
    parser.add_argument("--exclude", action="append", default=[])
    parser.add_argument("compiler")
    parser.add_argument("root", type=pathlib.Path)
    parser.add_argument("flags", nargs=argparse.REMAINDER)
    args = parser.parse_args()
    root = args.root.resolve()
    found = headers(root, args.exclude)
    if not found:
        print(f"check-headers: no headers found under {root}", file=sys.stderr)
        return 1
    compiler = [args.compiler, f"-I{root}", f"-I{root / 'include'}", *args.flags]
    with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
        faults = [f for f in pool.map(lambda h: compile_alone(compiler, root, h), found) if f]
    for fault in faults:
        print(fault, file=sys.stderr)
    print(f"check-headers: {len(found)} headers, {len(faults)} do not compile alone")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
