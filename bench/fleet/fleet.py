#!/usr/bin/env python3
"""Fleet benchmark: kovrin-simulator serving 1,000 loopback addresses at
port 80 and kovrin-query --json over them, with 64 jobs and with 1, so that
one run gives devices per second and the scaling ratio. Runs over 100 and
over 1,000 devices show whether descriptors or memory grow with the fleet,
in the query tool (peak descriptors, peak resident memory) and in the
simulator (before and after all runs).

Usage: bench/fleet/fleet.py [BUILD_DIR]   (default build/release; builds
kovrin-query and kovrin-simulator there quietly). Port 80 needs root;
without root it runs itself inside `unshare -rn`. It binds 127.0.4.1 to
127.0.7.250 (x.1 to x.250 of each), so run it while no test uses them.
"""

import os
import pathlib
import resource
import subprocess
import sys
import tempfile
import threading
import time

ROOT = pathlib.Path(__file__).resolve().parents[2]
RANGES = [f"127.0.{o}.1-127.0.{o}.250" for o in range(4, 8)]
ADDRESSES = [f"127.0.{o}.{h}" for o in range(4, 8) for h in range(1, 251)]
# (devices, jobs); the last run repeats the first to show a steady state.
RUNS = [(100, 64), (1000, 64), (100, 1), (1000, 1), (1000, 64)]


def process_state(pid, field="VmRSS:"):
    """(open descriptors, KiB of the status field) of a running process."""
    fds = len(os.listdir(f"/proc/{pid}/fd"))
    with open(f"/proc/{pid}/status") as status:
        kib = next(int(line.split()[1]) for line in status if line.startswith(field))
    return fds, kib


def run_query(build, count, jobs, directory):
    listing = pathlib.Path(directory) / f"fleet-{count}.txt"
    listing.write_text("\n".join(ADDRESSES[:count]) + "\n")
    command = [str(build / "cli/kovrin-query"), "--json", "--jobs", str(jobs), f"@{listing}"]
    start = time.monotonic()
    query = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    peak_fds = peak_rss = 0
    done = threading.Event()

    # The resident high-water mark as last seen: getrusage's maxrss would
    # carry over the forking Python process's, which execve keeps.
    def sample():
        nonlocal peak_fds, peak_rss
        while not done.is_set():
            try:
                fds, hwm = process_state(query.pid, "VmHWM:")
                peak_fds, peak_rss = max(peak_fds, fds), max(peak_rss, hwm)
            except (OSError, StopIteration):
                pass
            time.sleep(0.002)

    sampler = threading.Thread(target=sample)
    sampler.start()
    out = query.stdout.read()
    status = os.waitpid(query.pid, 0)[1]
    seconds = time.monotonic() - start
    done.set()
    sampler.join()
    query.returncode = os.waitstatus_to_exitcode(status)
    lines = out.decode("utf-8").splitlines()
    answered = sum('"code":"0x00000000"' in line and '"mediaTypes":[{' in line for line in lines)
    return {
        "devices": count,
        "jobs": jobs,
        "answered": answered,
        "exit": query.returncode,
        "seconds": seconds,
        "per_second": count / seconds,
        "peak_fds": peak_fds,
        "peak_rss_kib": peak_rss,
    }


def main():
    build = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 and sys.argv[1] != "--in-namespace"
                         else ROOT / "build/release").resolve()
    if "--in-namespace" not in sys.argv:
        for target in ("kovrin-query", "kovrin-simulator"):
            subprocess.run([str(ROOT / "tools/quiet-build.sh"), str(build), target,
                            "-DCMAKE_BUILD_TYPE=RelWithDebInfo"], check=True)
        if os.geteuid() != 0:
            os.execvp("unshare", ["unshare", "-rn", sys.executable, __file__, str(build),
                                  "--in-namespace"])
    else:
        subprocess.run(["ip", "link", "set", "lo", "up"], check=True)

    listens = [arg for r in RANGES for arg in ("--listen", r)]
    simulator = subprocess.Popen([str(build / "tests/simulator/kovrin-simulator"), "--quiet",
                                  *listens], stdout=subprocess.PIPE, text=True)
    try:
        ready = simulator.stdout.readline()
        if not ready.startswith("kovrin-simulator: ready"):
            sys.exit("fleet: the simulator did not start")
        print(ready.strip())
        states = [process_state(simulator.pid)]
        results = []
        with tempfile.TemporaryDirectory() as directory:
            for count, jobs in RUNS:
                results.append(run_query(build, count, jobs, directory))
                states.append(process_state(simulator.pid))
    finally:
        simulator.terminate()
        simulator.wait(timeout=10)

    print(f"{'devices':>8} {'jobs':>5} {'answered':>9} {'exit':>5} {'seconds':>8} "
          f"{'devices/s':>10} {'peak fds':>9} {'peak RSS KiB':>13}")
    for r in results:
        print(f"{r['devices']:>8} {r['jobs']:>5} {r['answered']:>9} {r['exit']:>5} "
              f"{r['seconds']:>8.2f} {r['per_second']:>10.0f} {r['peak_fds']:>9} "
              f"{r['peak_rss_kib']:>13}")
    by = {(r["devices"], r["jobs"]): r for r in results[:4]}
    print(f"scaling, 1,000 devices: 64 jobs {by[(1000, 64)]['per_second'] / by[(1000, 1)]['per_second']:.1f}"
          f" times as fast as 1 job")
    for jobs in (64, 1):
        small, large = by[(100, jobs)], by[(1000, jobs)]
        print(f"{jobs} jobs, 100 -> 1,000 devices: peak fds {small['peak_fds']} -> "
              f"{large['peak_fds']}, peak RSS {small['peak_rss_kib']} -> "
              f"{large['peak_rss_kib']} KiB")
    print("simulator before and after each run: fds " +
          " -> ".join(str(fds) for fds, _ in states) + ", RSS KiB " +
          " -> ".join(str(rss) for _, rss in states))
    failed = [r for r in results if r["answered"] != r["devices"] or r["exit"] != 0]
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
