#!/usr/bin/env python3
"""Thread scaling of reply processing, the library beside libxml2 + iconv.

Builds the benchmark in release mode (unless --binary is given), runs every
program in interleaved rounds, the machine being shared and noisy, and
prints, per reply size and thread count, replies per second relative to one
thread in the same round: the median over the rounds and its spread. Also
the single-thread time of one reply. Several --binary LABEL=PATH (a build
before a change and one after) run side by side in the same rounds.
"""

import argparse
import json
import os
import statistics
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


def build():
    tree = os.path.join(ROOT, "build", "release")
    subprocess.run([os.path.join(ROOT, "tools", "install-deps.sh")], check=True)
    subprocess.run(["cmake", "-S", ROOT, "-B", tree, "-G", "Ninja",
                    "-DCMAKE_BUILD_TYPE=RelWithDebInfo"], check=True, stdout=subprocess.DEVNULL)
    subprocess.run(["cmake", "--build", tree, "-j6", "--target", "thread_scaling_bench"], check=True)
    return os.path.join(tree, "bench", "threads", "thread_scaling_bench")


def run(binary, min_time, only):
    out = subprocess.run([binary, "--benchmark_format=json",
                          f"--benchmark_min_time={min_time}", f"--benchmark_filter={only}"],
                         check=True, capture_output=True, text=True).stdout
    rates = {}
    for b in json.loads(out)["benchmarks"]:
        side, size = b["name"].split("/")[:2]
        key = (side, int(size.split(":")[1]), int(b["threads"]))
        rates[key] = b["items_per_second"]
    return rates


def spread(values):
    return f"{statistics.median(values):6.2f} ({min(values):.2f}-{max(values):.2f})"


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--rounds", type=int, default=5)
    parser.add_argument("--min-time", type=float, default=0.5,
                        help="seconds each benchmark runs in a round")
    parser.add_argument("--binary", action="append", default=[], metavar="LABEL=PATH")
    parser.add_argument("--filter", default="threads:[1248]$", metavar="REGEX",
                        help="benchmarks to run, such as '10000/.*threads:[18]$' "
                             "(one thread must be among them)")
    args = parser.parse_args()
    binaries = [b.split("=", 1) for b in args.binary] or [["built", build()]]

    rounds = {label: [] for label, _ in binaries}
    for r in range(args.rounds):
        for label, path in binaries:
            print(f"round {r + 1}/{args.rounds}: {label}", file=sys.stderr)
            rounds[label].append(run(path, args.min_time, args.filter))

    with open("/proc/loadavg") as f:
        load = f.read().split()[:3]
    print(f"{os.cpu_count()} cores, load average after the run {' '.join(load)}; "
          f"median of {args.rounds} rounds (min-max)")
    for label, results in rounds.items():
        keys = results[0].keys()
        sides = sorted({k[0] for k in keys}, reverse=True)
        sizes = sorted({k[1] for k in keys})
        threads = sorted({k[2] for k in keys})
        print(f"\n{label}: replies per second relative to one thread")
        columns = [(side, size) for size in sizes for side in sides]
        print("threads | " + " | ".join(f"{side} {size} types".ljust(18) for side, size in columns))
        for n in threads:
            cells = [spread([res[(side, size, n)] / res[(side, size, 1)] for res in results])
                     for side, size in columns]
            print(f"{n:7} | " + " | ".join(c.ljust(18) for c in cells))
        cells = [spread([1e6 / res[(side, size, 1)] for res in results]) for side, size in columns]
        print("1 thread, us a reply | " + " | ".join(cells))


if __name__ == "__main__":
    main()
