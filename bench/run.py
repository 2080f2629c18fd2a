#!/usr/bin/env python3
"""Measures nexil-opt on whole designs against MLIR's own floor.

For each size, writes a design with bench/generate.py (the custom form, and
the generic form of the same design) and measures, over several runs, the
median wall time and the median peak resident memory of:

  (a) nexil-opt -mlir-disable-threading DESIGN -o /dev/null
        parse + verify + print of the custom form;
  (b) the same with -canonicalize;
  (c) mlir-opt --allow-unregistered-dialect -mlir-disable-threading
        GENERIC -o /dev/null: MLIR reading and printing the generic form
        with no dialect logic at all, the floor;
  (d) (a) with threading on: the components, isolated from above, are
        verified in parallel;
  (e) (a) without either verification (after parsing and before printing):
        the part of (a) that MLIR 22 runs on one thread whatever the
        threading flag, so (a)/(e) bounds what threading can gain.

It prints one table row per size, the ratios (a)/(c) of time and of memory,
(d)/(a), the time per operation of (a) and (b), and a closing comparison
with the targets. Run by hand (it is not part of the test suite), after a
Release build (scripts/setup.sh):

    python3 bench/run.py [--sizes 1000,10000,100000,1000000] [--runs 5]
                         [--groups 8] [--keep DIR]
                         [--nexil-opt build/bin/nexil-opt]
                         [--mlir-opt /usr/lib/llvm-22/bin/mlir-opt]
"""

import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import generate  # noqa: E402

MODES = ("a", "b", "c", "d", "e")


def commands(nexil_opt, mlir_opt, custom, generic):
    out = ["-o", os.devnull]
    return {
        "a": [nexil_opt, "-mlir-disable-threading", custom] + out,
        "b": [nexil_opt, "-mlir-disable-threading", "-canonicalize", custom]
        + out,
        "c": [mlir_opt, "--allow-unregistered-dialect",
              "-mlir-disable-threading", generic] + out,
        "d": [nexil_opt, custom] + out,
        "e": [nexil_opt, "-mlir-disable-threading",
              "--mlir-very-unsafe-disable-verifier-on-parsing",
              "--mlir-print-assume-verified", custom] + out,
    }


def measure(command):
    """Wall seconds, peak resident memory (MiB) and processor seconds (user
    and system) of one run."""
    start = time.perf_counter()
    process = subprocess.Popen(command, stdout=subprocess.DEVNULL,
                               stderr=subprocess.PIPE)
    # Read stderr while waiting so that a chatty failure cannot block.
    stderr = process.stderr.read()
    _, status, usage = os.wait4(process.pid, 0)
    seconds = time.perf_counter() - start
    process.returncode = os.waitstatus_to_exitcode(status)
    if process.returncode != 0:
        sys.exit(f"failed ({process.returncode}): {' '.join(command)}\n"
                 f"{stderr.decode(errors='replace')[:4000]}")
    return seconds, usage.ru_maxrss / 1024.0, usage.ru_utime + usage.ru_stime


def write_design(directory, size, groups, nexil_opt):
    """Writes the custom and generic forms; their paths and the op count."""
    text, ops = generate.design(generate.components_for(size, groups), groups)
    custom = os.path.join(directory, f"design-{size}.mlir")
    generic = os.path.join(directory, f"design-{size}.generic.mlir")
    with open(custom, "w") as f:
        f.write(text)
    with open(generic, "w") as f:
        f.write(generate.to_generic(nexil_opt, text))
    return custom, generic, ops


def startup(args, directory):
    """The median wall seconds of each mode on an empty module: the fixed
    cost of starting the tool, taken off for the net time per operation."""
    empty = os.path.join(directory, "empty.mlir")
    with open(empty, "w") as f:
        f.write("module {\n}\n")
    cmds = commands(args.nexil_opt, args.mlir_opt, empty, empty)
    return {mode: statistics.median(measure(cmds[mode])[0]
                                    for _ in range(args.runs))
            for mode in MODES}


def bench_size(args, directory, size):
    custom, generic, ops = write_design(directory, size, args.groups,
                                        args.nexil_opt)
    cmds = commands(args.nexil_opt, args.mlir_opt, custom, generic)
    samples = {mode: [] for mode in MODES}
    # One untimed warm-up round, then the modes in turn, so that drift of
    # the machine spreads over all of them alike.
    for mode in MODES:
        measure(cmds[mode])
    for _ in range(args.runs):
        for mode in MODES:
            samples[mode].append(measure(cmds[mode]))
    median = {
        mode: tuple(statistics.median(sample[i] for sample in samples[mode])
                    for i in range(3))
        for mode in MODES
    }
    return ops, median


def net(medians, base, mode, ops):
    """Microseconds per operation without the start-up time."""
    return max(medians[mode][0] - base[mode], 0.0) / ops * 1e6


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--sizes", default="1000,10000,100000,1000000",
                        help="comma-separated operation counts to aim for")
    parser.add_argument("--runs", type=int, default=5,
                        help="timed runs per size and mode (default 5)")
    parser.add_argument("--groups", type=int, default=8,
                        help="plain groups per component (default 8)")
    parser.add_argument("--nexil-opt",
                        default=os.path.join(root, "build", "bin", "nexil-opt"))
    parser.add_argument("--mlir-opt",
                        default="/usr/lib/llvm-22/bin/mlir-opt")
    parser.add_argument("--keep", metavar="DIR",
                        help="write the designs into DIR and keep them")
    args = parser.parse_args()
    sizes = [int(s) for s in args.sizes.split(",")]

    if not os.access(args.nexil_opt, os.X_OK):
        sys.exit(f"not found: {args.nexil_opt}; build it first with "
                 "scripts/setup.sh (a Release build into build/)")
    if not os.access(args.mlir_opt, os.X_OK):
        sys.exit(f"not found: {args.mlir_opt} (Debian's mlir-22-tools)")

    print(f"cores: {os.cpu_count()}; median of {args.runs} runs; "
          f"{args.groups} plain groups per component")
    print("(a) nexil-opt  (b) nexil-opt -canonicalize  (c) mlir-opt generic "
          "(floor)  (d) nexil-opt with threads  (e) nexil-opt without "
          "verification; s: wall seconds, cpu: processor seconds")
    head = (f"{'ops':>8} {'comps':>5} |" +
            "".join(f" {m + ' s':>7} {m + ' MiB':>7} |" for m in MODES) +
            f" {'a/c':>5} {'a/c cpu':>7} {'a/c mem':>7} {'d/a':>5} {'e/a':>5} |"
            f" {'a us/op':>7} {'b us/op':>7} {'a net':>7} {'b net':>7}")
    rows = {}
    with tempfile.TemporaryDirectory() as tmp:
        directory = args.keep or tmp
        os.makedirs(directory, exist_ok=True)
        base = startup(args, directory)
        print("start-up on an empty module (s): " +
              ", ".join(f"({m}) {base[m]:.3f}" for m in MODES) +
              "; 'net' time per operation leaves it out")
        print(head)
        print("-" * len(head))
        for size in sizes:
            ops, m = bench_size(args, directory, size)
            rows[size] = (ops, m)
            comps = generate.components_for(size, args.groups)
            print(f"{ops:>8} {comps:>5} |" +
                  "".join(f" {m[x][0]:>7.3f} {m[x][1]:>7.1f} |"
                          for x in MODES) +
                  f" {m['a'][0] / m['c'][0]:>5.2f}"
                  f" {m['a'][2] / m['c'][2]:>7.2f}"
                  f" {m['a'][1] / m['c'][1]:>7.2f}"
                  f" {m['d'][0] / m['a'][0]:>5.2f}"
                  f" {m['e'][0] / m['a'][0]:>5.2f} |"
                  f" {m['a'][0] / ops * 1e6:>7.3f}"
                  f" {m['b'][0] / ops * 1e6:>7.3f}"
                  f" {net(m, base, 'a', ops):>7.3f}"
                  f" {net(m, base, 'b', ops):>7.3f}", flush=True)

    print()
    print("targets (ratios at 10^5 and 10^6 operations; time per operation"
          " compares 10^6 with 10^4):")
    for size in (100000, 1000000):
        if size in rows:
            _, m = rows[size]
            print(f"  {size:>7} ops: (a)/(c) time {m['a'][0] / m['c'][0]:.2f}"
                  f" (processor time {m['a'][2] / m['c'][2]:.2f})"
                  f" (target <= 1.5, aim 1.25); (a)/(c) peak memory "
                  f"{m['a'][1] / m['c'][1]:.2f} (target <= 1.5); (a)/(d) "
                  f"{m['a'][0] / m['d'][0]:.2f} (target >= 3 on 8+ cores; "
                  f"at most (a)/(e) {m['a'][0] / m['e'][0]:.2f} with "
                  f"verification free)")
    if 10000 in rows and 1000000 in rows:
        (small_ops, small), (large_ops, large) = rows[10000], rows[1000000]
        for mode in ("a", "b", "c"):
            ratio = (large[mode][0] / large_ops) / (small[mode][0] / small_ops)
            net_ratio = (net(large, base, mode, large_ops) /
                         net(small, base, mode, small_ops))
            print(f"  ({mode}) time/op at 10^6 over 10^4: {ratio:.2f}, "
                  f"net of start-up {net_ratio:.2f}" +
                  (" (target <= 1.3)" if mode != "c" else " (the floor)"))


if __name__ == "__main__":
    main()
