#!/usr/bin/env python3
"""The library beside the general-purpose pipeline, every pair in one run.

Builds the benchmarks in release mode (RelWithDebInfo, build/release), then:
checks once that each pair's sides do the same work; runs every pair back
to back in interleaved rounds (the machine is shared and noisy, so each
ratio is taken within a round and the rounds give its spread), each side
timed after a first run of its own; times the first run of the largest
replies apart, each side in a fresh process of its own; counts the
instructions of one run of each side of the in-process pairs under
callgrind (up to 10,000 media types, unless --callgrind-all), a second
figure that load does not move; measures the peak
memory of the tree; and runs the thread tables. It prints one table of
ratios (Kovrin time / reference time, lower is better) with each side's
times and the goals, then the memory rows, the thread table with the goal
on eight threads, and the machine with its cache sizes.

The whole query runs against kovrin-simulator on 127.0.10.1-127.0.10.8 and
captures the library's request on 127.0.10.100, all at port 80: as root it
binds them directly; otherwise it runs itself inside `unshare -rn`, a
private network namespace. Run it while nothing else uses 127.0.10.x.

  bench/compare/compare.py [--rounds N] [--quick] [--filter REGEX] ...
"""

import argparse
import json
import math
import os
import platform
import random
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time
from concurrent.futures import ThreadPoolExecutor

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(ROOT, "bench", "threads"))
import scaling  # noqa: E402  (thread_scaling_bench's runner)

TARGETS = ["reply_compare", "query_compare", "tree_memory", "thread_scaling_bench",
           "kovrin-simulator", "kovrin"]
DEVICES = "127.0.10.1-127.0.10.8"

# The goal on Kovrin / reference for one row, or None: the whole reply
# against libxml2 + iconv by size, the deep reply's selection, the tree's
# teardown and CP932 tighter than the rest.
def goal_of(work, size, reference):
    if work == "reply":
        if reference == "pugixml":
            return 1.5
        if reference == "libxml2":
            if "deep" in size:
                return 0.8
            return 0.7 if size.startswith("200000-") else 0.6
        return None
    if work in ("select-read", "select") and reference == "libxml2":
        return 1.0 if "deep" in size or work == "select-read" else 1.5
    if work == "convert" and reference == "iconv":
        return 0.5 if size.endswith("-cp932") else 0.6
    return {("load", "libxml2"): 0.8, ("destroy", "libxml2"): 0.5,
            ("query", "libcurl"): 1.0}.get((work, reference))


GROWTH_GOAL = 1.3
# Peak tree memory per input byte of the compact reply.
MEMORY_GOAL = 4.5
# Kovrin's replies per second on eight threads over libxml2's on eight.
THREAD_GOAL = 1.8

WORK_NAMES = {
    "reply": "reply processing", "reply-kept": "reply processing, no teardown",
    "load": "load into a tree", "destroy": "destroy the tree",
    "select-read": "selection + both texts", "select": "selection alone",
    "convert": "convert the texts", "query": "whole query, loopback",
}
REFERENCE_NAMES = {"libxml2": "libxml2", "pugixml": "pugixml", "iconv": "iconv",
                   "libcurl": "libcurl+libxml2"}


def literal(text):
    """text as a POSIX extended regular expression (Google Benchmark's filter)."""
    return re.sub(r"([.^$*+?()\[\]{}|\\])", r"\\\1", text)


def log(message):
    print(message, file=sys.stderr, flush=True)


def build(tree):
    subprocess.run([os.path.join(ROOT, "tools", "install-deps.sh")], check=True)
    env = dict(os.environ, KOVRIN_JOBS=os.environ.get("KOVRIN_JOBS", "6"))
    for target in TARGETS:
        subprocess.run([os.path.join(ROOT, "tools", "quiet-build.sh"), tree, target,
                        "-DCMAKE_BUILD_TYPE=RelWithDebInfo"], check=True, env=env)


def output(command):
    try:
        return subprocess.run(command, capture_output=True, text=True,
                              check=True).stdout.strip()
    except (OSError, subprocess.CalledProcessError):
        return "?"


def caches():
    """The cache sizes lscpu gives, "L1d 480 KiB (15 instances), ..."."""
    found = []
    for line in output(["lscpu"]).splitlines():
        name, _, value = line.partition(":")
        if re.fullmatch(r"L\d\w? cache", name.strip()):
            found.append(f"{name.strip().replace(' cache', '')} {value.strip()}")
    return ", ".join(found) or "?"


def machine():
    model = "?"
    with open("/proc/cpuinfo") as f:
        for line in f:
            if line.startswith("model name"):
                model = line.split(":", 1)[1].strip()
                break
    return {
        "cpu": model,
        "cores": os.cpu_count(),
        "caches": caches(),
        "kernel": platform.release(),
        "compiler": output(["c++", "--version"]).splitlines()[0],
        "libxml2": output(["pkg-config", "--modversion", "libxml-2.0"]),
        "pugixml": output(["pkg-config", "--modversion", "pugixml"]),
        "libcurl": output(["pkg-config", "--modversion", "libcurl"]),
        "valgrind": output(["valgrind", "--version"]),
    }


def uptime():
    return output(["uptime"])


class Program:
    """One comparing benchmark program and its cases."""

    def __init__(self, path, pin):
        self.path, self.pin = path, pin
        self.cases = []
        for line in output([path, "--list"]).splitlines():
            name, sides, media_types, threads = line.split("\t")
            self.cases.append({"name": name, "sides": sides.split(","),
                               "media_types": int(media_types),
                               "threads": [int(t) for t in threads.split(",")]})

    def command(self, *args, pinned=True):
        pin = ["taskset", "-c", self.pin] if self.pin and pinned else []
        return pin + [self.path, *args]

    def check(self, cases):
        pattern = "^(" + "|".join(literal(c["name"]) for c in cases) + ")/"
        done = subprocess.run(self.command("--check", f"--benchmark_filter={pattern}"),
                              capture_output=True, text=True)
        log(done.stderr.strip())
        if done.returncode != 0:
            sys.exit(f"compare: {os.path.basename(self.path)}: the sides do not do the same "
                     "work; nothing timed")

    def run(self, case, min_time):
        """{(side, threads): (seconds a run, runs per second)} of one case."""
        # Threads are never pinned to one CPU.
        out = subprocess.run(self.command("--skip-check", "--benchmark_format=json",
                                          f"--benchmark_min_time={min_time}",
                                          f"--benchmark_filter=^{literal(case['name'])}/",
                                          pinned=case["threads"] == [1]),
                             capture_output=True, text=True)
        if out.returncode != 0:
            sys.exit(f"compare: {case['name']} failed:\n{out.stderr}")
        results = {}
        for b in json.loads(out.stdout)["benchmarks"]:
            side = b["name"].split("/")[2]
            seconds = (b["real_time"] if "/real_time" in b["name"] else b["cpu_time"]) / 1e6
            results[(side, int(b.get("threads", 1)))] = (seconds, b["items_per_second"])
        return results

    def first(self, case, side):
        """Seconds of the side's first run, in a process of its own."""
        name = f"{case['name']}/{side}"
        out = subprocess.run(self.command(f"--first={name}"), capture_output=True, text=True)
        if out.returncode != 0:
            sys.exit(f"compare: {name} failed:\n{out.stderr}")
        return float(out.stdout.split("\t")[1])

    def instructions(self, case, side, directory):
        name = f"{case['name']}/{side}"
        out_file = os.path.join(directory, re.sub(r"[^A-Za-z0-9]+", "_", name))
        done = subprocess.run(["valgrind", "--tool=callgrind", f"--callgrind-out-file={out_file}",
                               "--collect-atstart=no", "--toggle-collect=kovrin_bench_measured",
                               self.path, f"--once={name}"], capture_output=True, text=True)
        found = re.search(r"Collected\s*:\s*(\d+)", done.stderr)
        return int(found.group(1)) if done.returncode == 0 and found else None


def spread(values, digits=2):
    if not values:
        return "-", "-"
    return (f"{statistics.median(values):.{digits}f}",
            f"{min(values):.{digits}f}-{max(values):.{digits}f}")


def times_text(seconds):
    """One side's times over the rounds: the median and the spread."""
    return (f"{seconds_text(statistics.median(seconds))} "
            f"({seconds_text(min(seconds))}-{seconds_text(max(seconds))})")


def seconds_text(seconds):
    for unit, scale in (("s", 1), ("ms", 1e3), ("us", 1e6)):
        if seconds * scale >= 1:
            return f"{seconds * scale:.3g} {unit}"
    return f"{seconds * 1e9:.3g} ns"


def table(header, rows):
    widths = [max(len(str(r[i])) for r in [header] + rows) for i in range(len(header))]
    line = lambda r: "| " + " | ".join(str(c).ljust(w) for c, w in zip(r, widths)) + " |"
    print(line(header))
    print("|" + "|".join("-" * (w + 2) for w in widths) + "|")
    for r in rows:
        print(line(r))


def start_simulator(build_tree, pin):
    command = [os.path.join(build_tree, "tests", "simulator", "kovrin-simulator"), "--quiet",
               "--listen", DEVICES, "--mode", "huge=10000"]
    if pin:
        command = ["taskset", "-c", pin] + command
    simulator = subprocess.Popen(command, stdout=subprocess.PIPE, text=True)
    ready = simulator.stdout.readline()
    if not ready.startswith("kovrin-simulator: ready"):
        simulator.kill()
        sys.exit("compare: the simulator did not start (port 80 on 127.0.10.x taken?)")
    return simulator


def pair_rows(cases, rounds, counts):
    """The ratio table: one row per case and reference side."""
    rows = []
    for case in cases:
        if case["threads"] != [1]:
            continue
        work, size = case["name"].split("/")
        ours = [r[("kovrin", 1)][0] for r in rounds[case["name"]]]
        for reference in case["sides"][1:]:
            theirs = [r[(reference, 1)][0] for r in rounds[case["name"]]]
            ratios = [a / b for a, b in zip(ours, theirs)]
            median, low_high = spread(ratios)
            goal = goal_of(work, size, reference)
            met = "-" if goal is None else ("yes" if statistics.median(ratios) <= goal else "no")
            ir_ours = counts.get((case["name"], "kovrin"))
            ir_theirs = counts.get((case["name"], reference))
            ir = f"{ir_ours / ir_theirs:.2f}" if ir_ours and ir_theirs else "-"
            rows.append([WORK_NAMES.get(work, work), size, times_text(ours),
                         f"{REFERENCE_NAMES.get(reference, reference)} {times_text(theirs)}",
                         median, low_high, "-" if goal is None else f"<= {goal}", met, ir])
    return rows


def growth_rows(cases, rounds):
    """Per-media-type cost at the largest reply over the smallest, per shape."""
    rows = []
    for shape in ("compact", "pretty"):
        by_size = {}
        for case in cases:
            m = re.fullmatch(rf"reply/(\d+)-{shape}-cp932", case["name"])
            if m:
                by_size[int(m.group(1))] = case
        if len(by_size) < 2:
            continue
        small, large = by_size[min(by_size)], by_size[max(by_size)]
        for side in small["sides"]:
            growth = [(b[(side, 1)][0] / large["media_types"]) /
                      (a[(side, 1)][0] / small["media_types"])
                      for a, b in zip(rounds[small["name"]], rounds[large["name"]])]
            median, low_high = spread(growth)
            # time ~ media types ** exponent: 1 is linear.
            exponent = 1 + math.log(statistics.median(growth)) / math.log(
                large["media_types"] / small["media_types"])
            goal = f"<= {GROWTH_GOAL}" if side == "kovrin" else "-"
            met = ("yes" if statistics.median(growth) <= GROWTH_GOAL else "no") \
                if side == "kovrin" else "-"
            rows.append([f"per-media-type cost, {shape}", f"{min(by_size)} -> {max(by_size)}",
                         side, median, low_high, f"{exponent:.2f}", goal, met])
    return rows


def first_rows(cases, first_rounds):
    """The first reply of a fresh process, each side alone in its own."""
    rows = []
    for case in cases:
        if case["name"] not in first_rounds:
            continue
        rounds = first_rounds[case["name"]]
        ours = [r["kovrin"] for r in rounds]
        for reference in case["sides"][1:]:
            theirs = [r[reference] for r in rounds]
            median, low_high = spread([a / b for a, b in zip(ours, theirs)])
            rows.append([case["name"], times_text(ours),
                         f"{REFERENCE_NAMES.get(reference, reference)} {times_text(theirs)}",
                         median, low_high])
    return rows


def memory_rows(build_tree, pin):
    command = [os.path.join(build_tree, "bench", "compare", "tree_memory")]
    if pin:
        command = ["taskset", "-c", pin] + command
    peaks = {}
    for line in output(command).splitlines():
        shape, side, size, peak = line.split("\t")
        peaks[(shape, side)] = (int(size), None if peak == "failed" else int(peak))
    rows = []
    for shape in ("compact", "pretty", "deep"):
        per_byte = {side: (peaks[(shape, side)][1] / peaks[(shape, side)][0]
                           if peaks.get((shape, side), (1, None))[1] else None)
                    for side in ("kovrin", "libxml2", "pugixml")}
        size = peaks.get((shape, "kovrin"), (0, None))[0]
        cells = [f"{v:.1f}" if v else "failed" for v in per_byte.values()]
        ok = per_byte["kovrin"] and per_byte["libxml2"]
        ratio = per_byte["kovrin"] / per_byte["libxml2"] if ok else None
        # The compact reply has a goal of its own; the others stay below
        # libxml2's.
        goal, value = (MEMORY_GOAL, per_byte["kovrin"]) if shape == "compact" else (1.0, ratio)
        rows.append([shape, f"{size / 2**20:.1f} MiB", *cells,
                     f"{ratio:.2f}" if ratio else "-",
                     f"<= {goal}" + (" bytes" if shape == "compact" else " of libxml2"),
                     ("yes" if value <= goal else "no") if value else "-"])
    return rows


def thread_rows(reply_rounds, query_rounds):
    """Throughput relative to one thread, each in its own round."""
    columns = []
    for side, label in (("Kovrin", "Kovrin reply"), ("Libxml2", "libxml2 reply")):
        for size in sorted({k[1] for r in reply_rounds for k in r if k[0] == side}):
            columns.append((f"{label} {size}",
                            [{n: r[(side, size, n)] / r[(side, size, 1)]
                              for (s, z, n) in r if (s, z) == (side, size)}
                             for r in reply_rounds]))
    for side, label in (("kovrin", "Kovrin query"), ("libcurl", "libcurl query")):
        if query_rounds:
            columns.append((f"{label} 10000",
                            [{n: r[(s, n)][1] / r[(side, 1)][1] for (s, n) in r if s == side}
                             for r in query_rounds]))
    threads = sorted({n for _, rounds in columns for r in rounds for n in r})
    header = ["threads"] + [label for label, _ in columns]
    rows = []
    for n in threads:
        cells = []
        for _, rounds in columns:
            median, low_high = spread([r[n] for r in rounds if n in r])
            cells.append(f"{median} ({low_high})")
        rows.append([n] + cells)
    return header, rows


def thread_goals(reply_rounds):
    """Kovrin's reply processing on eight threads (or one per core): its
    replies per second against libxml2's on as many threads (the goal), and
    both sides' scaling over one thread, in the same rounds."""
    cores = os.cpu_count()
    n = 8 if cores >= 8 else cores
    lines = []
    for size in sorted({k[1] for r in reply_rounds for k in r}):
        rounds = [r for r in reply_rounds
                  if all((side, size, t) in r for side in ("Kovrin", "Libxml2") for t in (1, n))]
        if not rounds:
            continue
        scale = {side: statistics.median(r[(side, size, n)] / r[(side, size, 1)] for r in rounds)
                 for side in ("Kovrin", "Libxml2")}
        median, low_high = spread([r[("Kovrin", size, n)] / r[("Libxml2", size, n)]
                                   for r in rounds])
        met = float(median) >= THREAD_GOAL
        lines.append(f"goal, {size} media types: on {n} threads, replies per second >= "
                     f"{THREAD_GOAL}x libxml2's on {n}: Kovrin {median}x ({low_high}), met? "
                     f"{'yes' if met else 'no'}; over one thread Kovrin "
                     f"x{scale['Kovrin']:.2f}, libxml2 x{scale['Libxml2']:.2f}")
    return lines


def parse_args():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--rounds", type=int, help="interleaved rounds (default 5, --quick 2)")
    parser.add_argument("--quick", action="store_true",
                        help="2 short rounds, no 200,000-media-type replies, no callgrind "
                             "of the deep reply: a minute or two")
    parser.add_argument("--filter", default=".", metavar="REGEX",
                        help="the cases to run, by name: 'reply/10000', '^(load|destroy)/', "
                             "'threads' (the thread table), 'memory'")
    parser.add_argument("--min-time", type=float,
                        help="seconds each side runs in a round (default 0.1, --quick 0.05)")
    parser.add_argument("--no-callgrind", action="store_true")
    parser.add_argument("--callgrind-all", action="store_true",
                        help="count the 200,000-media-type replies too (minutes each)")
    parser.add_argument("--cpu", metavar="CPU",
                        help="pin the single-thread benchmarks (and the query's client) to "
                             "this CPU with taskset, the simulator to the others")
    parser.add_argument("--build", default=os.path.join(ROOT, "build", "release"),
                        metavar="DIR", help="the build tree (default build/release)")
    parser.add_argument("--no-build", action="store_true", help="use the build tree as it is")
    parser.add_argument("--in-namespace", action="store_true", help=argparse.SUPPRESS)
    args = parser.parse_args()
    if args.rounds is None:
        args.rounds = 2 if args.quick else 5
    if args.min_time is None:
        args.min_time = 0.05 if args.quick else 0.1
    return args


def main():
    args = parse_args()
    if not args.in_namespace:
        if not args.no_build:
            build(args.build)
        if os.geteuid() != 0:
            argv = [a for a in sys.argv[1:] if a != "--no-build"]
            os.execvp("unshare", ["unshare", "-rn", sys.executable, os.path.abspath(__file__),
                                  *argv, "--no-build", "--in-namespace"])
    else:
        subprocess.run(["ip", "link", "set", "lo", "up"], check=True)

    started = time.monotonic()
    load_before = uptime()
    cpu = args.cpu
    others = None
    if cpu is not None:
        others = ",".join(str(c) for c in sorted(os.sched_getaffinity(0)) if str(c) != cpu)
    chosen = re.compile(args.filter)
    tree = args.build
    reply = Program(os.path.join(tree, "bench", "compare", "reply_compare"), cpu)
    query = Program(os.path.join(tree, "bench", "compare", "query_compare"), cpu)

    def wanted(case):
        if args.quick and case["media_types"] > 10000:
            return False
        return any(chosen.search(f"{case['name']}/{side}") for side in case["sides"])

    reply_cases = [c for c in reply.cases if wanted(c)]
    query_cases = [c for c in query.cases if wanted(c) and c["threads"] == [1]]
    query_threads = [c for c in query.cases if c["threads"] != [1] and chosen.search("threads")]
    want_threads = bool(chosen.search("threads"))
    want_memory = bool(chosen.search("memory"))

    simulator = start_simulator(tree, others) if query_cases or query_threads else None
    try:
        if reply_cases:
            reply.check(reply_cases)
        if query_cases or query_threads:
            query.check(query_cases + query_threads)

        rounds = {c["name"]: [] for c in reply_cases + query_cases + query_threads}
        # The largest replies' first run in a fresh process, a process per
        # side: the timed runs come after a first one that warms the memory.
        first_cases = [c for c in reply_cases
                       if re.fullmatch(r"reply/200000-\w+-cp932", c["name"])]
        first_rounds = {c["name"]: [] for c in first_cases}
        reply_thread_rounds, query_thread_rounds = [], []
        threads_binary = os.path.join(tree, "bench", "threads", "thread_scaling_bench")
        for r in range(args.rounds):
            order = reply_cases + query_cases
            random.Random(r).shuffle(order)
            for n, case in enumerate(order):
                log(f"round {r + 1}/{args.rounds}: {case['name']} ({n + 1}/{len(order)})")
                program = query if case in query_cases else reply
                rounds[case["name"]].append(program.run(case, args.min_time))
                if case in first_cases:
                    first_rounds[case["name"]].append(
                        {side: reply.first(case, side) for side in case["sides"]})
            if want_threads:
                log(f"round {r + 1}/{args.rounds}: threads")
                reply_thread_rounds.append(
                    scaling.run(threads_binary, max(args.min_time, 0.1), "threads:[1248]$"))
                for case in query_threads:
                    query_thread_rounds.append(query.run(case, max(args.min_time, 0.3)))
    finally:
        if simulator:
            simulator.terminate()
            simulator.wait(timeout=10)

    counts = {}
    if not args.no_callgrind and shutil.which("valgrind"):
        # Under callgrind a run takes fifty to a hundred times as long: the
        # largest replies would take minutes each.
        jobs = [(c, s) for c in reply_cases for s in c["sides"]
                if (args.callgrind_all or c["media_types"] <= 10000)
                and not (args.quick and "deep" in c["name"])]
        log(f"callgrind: {len(jobs)} runs, {min(6, os.cpu_count())} at a time")
        with tempfile.TemporaryDirectory() as directory, \
                ThreadPoolExecutor(max_workers=min(6, os.cpu_count())) as pool:
            found = pool.map(lambda job: reply.instructions(job[0], job[1], directory), jobs)
            counts = {(c["name"], s): n for (c, s), n in zip(jobs, found)}

    memory = None
    if want_memory:
        log("memory: tree_memory")
        memory = memory_rows(tree, cpu)
    load_after = uptime()

    cases = reply_cases + query_cases
    print(f"\nKovrin beside the general-purpose pipeline: median of {args.rounds} interleaved "
          f"rounds, ratio = Kovrin time / reference time (lower is better); instructions = "
          f"the same ratio of callgrind's counts for one run "
          f"({'all sizes' if args.callgrind_all else 'up to 10,000 media types'})")
    if cases:
        print()
        table(["work", "size", "Kovrin time, median (min-max)", "reference time", "ratio median",
               "ratio min-max", "goal", "met?", "instructions"],
              pair_rows(cases, rounds, counts))
        growth = growth_rows(reply_cases, rounds)
        if growth:
            print()
            table(["work", "media types", "side", "growth median", "min-max", "exponent", "goal",
                   "met?"],
                  growth)
    first = first_rows(reply_cases, first_rounds)
    if first:
        print("\nThe first reply in a fresh process, each side in a process of its own "
              "(no goal): ratio = Kovrin time / reference time")
        table(["work", "Kovrin time, median (min-max)", "reference time", "ratio median",
               "ratio min-max"], first)
    if memory:
        print("\nPeak resident memory of the tree, bytes per input byte (a process per load)")
        table(["reply", "input", "Kovrin", "libxml2", "pugixml", "Kovrin / libxml2", "goal",
               "met?"], memory)
    if reply_thread_rounds or query_thread_rounds:
        print("\nThroughput on N threads relative to one thread, each thread with its own "
              "replies (reply processing) or its own object and device (query); median "
              "(min-max)")
        header, rows = thread_rows(reply_thread_rounds, query_thread_rounds)
        table(header, rows)
        for line in thread_goals(reply_thread_rounds):
            print(line)

    print("\nMachine")
    for key, value in machine().items():
        print(f"  {key}: {value}")
    print(f"  load before: {load_before}")
    print(f"  load after:  {load_after}")
    print(f"  pinned: {'single-thread sides on CPU ' + cpu if cpu else 'no'}; "
          f"{'simulator' if simulator else 'no simulator'}; "
          f"took {time.monotonic() - started:.0f} s")


if __name__ == "__main__":
    main()
