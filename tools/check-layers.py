#!/usr/bin/env python3
"""Fails when a layer's file includes a file of a layer it may not use.

The layers point down only: charset and dom at the bottom; sax, xpath and
http on dom; soap on those; front on top; the programs in cli on the host
header and the front. Tests, benchmarks and tools may include anything.

Usage: check-layers.py [ROOT]   (ROOT defaults to the project root)
"""

import pathlib
import re
import sys

# Each layer and the layers its files may include ("include" is the host
# header folder, reached as "kovrin/..."). The query tool runs the
# library's query code itself, so cli may use front, and front alone.
ALLOWED = {
    "charset": set(),
    "dom": set(),
    "sax": {"dom"},
    "xpath": {"dom"},
    "http": {"dom"},
    "soap": {"dom", "sax", "xpath", "http"},
    "front": {"charset", "dom", "sax", "xpath", "http", "soap", "include"},
    "cli": {"front", "include"},
    "include": set(),
}
SOURCE_SUFFIXES = {".h", ".hpp", ".cpp", ".cc", ".inc"}
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.MULTILINE)


def layer_of_include(target: str) -> str | None:
    head = target.split("/", 1)[0]
    if head == "kovrin":
        return "include"
    return head if head in ALLOWED else None


def main() -> int:
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).parent.parent)
    faults = []
    for layer, allowed in ALLOWED.items():
        folder = root / layer
        if not folder.is_dir():
            continue
        for path in sorted(folder.rglob("*")):
            if path.suffix not in SOURCE_SUFFIXES or not path.is_file():
                continue
            text = path.read_text(encoding="utf-8", errors="replace")
            for target in INCLUDE.findall(text):
                used = layer_of_include(target)
                if used is None or used == layer or used in allowed:
                    continue
                faults.append(f"{path.relative_to(root)}: includes {target} ({layer} may not use {used})")
    for fault in faults:
        print(fault, file=sys.stderr)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
