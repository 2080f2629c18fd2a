#!/usr/bin/env python3
"""Times parse + verify + print of one component with many groups.

Generates one "nexil.component" whose wires hold N groups of guarded
assignments (N = 10^3, 10^4, 10^5 by default), each enabled by the control
program, and runs `nexil-opt` on it. Every group writes one of a few shared
registers, so the registers' ports have long use lists: a check that scanned
a use list, or the control program, per group or per assignment would show
as a time per operation that grows with N.

Run by hand (it is not part of the test suite):

    bench/wires.py [--nexil-opt build/bin/nexil-opt] [--sizes 1000 10000]

Prints, per size, the number of operations, the best wall time of a few
runs and the time per operation.
"""

import argparse
import os
import subprocess
import sys
import tempfile
import time

REGISTERS = 8


def generate(num_groups):
    """The text of the design and its number of operations."""
    lines = []
    ops = 0
    lines.append("module {")
    lines.append(
        "  nexil.component @bench(%in: i32, %go: i1 {go}, %clk: i1 {clk}, "
        "%reset: i1 {reset}) -> (%out: i32, %done: i1 {done}) {")
    ops += 1
    for k in range(REGISTERS):
        lines.append(
            f"    %r{k}.in, %r{k}.write_en, %r{k}.clk, %r{k}.reset, %r{k}.out, "
            f"%r{k}.done = nexil.register @r{k} : i32, i1, i1, i1, i32, i1")
    lines.append("    %lt.left, %lt.right, %lt.out = "
                 "nexil.std_lt @lt : i32, i32, i1")
    lines.append("    %true = hw.constant true")
    ops += REGISTERS + 2
    lines.append("    nexil.wires {")
    ops += 1
    for i in range(num_groups):
        k = i % REGISTERS
        lines.append(f"      nexil.group @g{i} {{")
        lines.append(f"        %g{i}.go = nexil.group_go %go ? %true : i1")
        lines.append(f"        nexil.assign %r{k}.in = %lt.out ? %in : i32")
        lines.append(
            f"        nexil.assign %r{k}.write_en = %g{i}.go ? %true : i1")
        lines.append(f"        nexil.group_done %go ? %r{k}.done : i1")
        lines.append("      }")
        ops += 5
    lines.append("      nexil.assign %lt.left = %in : i32")
    lines.append("      nexil.assign %lt.right = %r0.out : i32")
    lines.append("      nexil.assign %out = %go ? %r0.out : i32")
    lines.append("      nexil.assign %done = %go ? %r0.done : i1")
    lines.append("    }")
    ops += 4
    lines.append("    nexil.control {")
    lines.append("      nexil.seq {")
    ops += 2
    for i in range(num_groups):
        lines.append(f"        nexil.enable @g{i}")
        ops += 1
    lines.append("      }")
    lines.append("    }")
    lines.append("  }")
    lines.append("}")
    return "\n".join(lines) + "\n", ops + 1  # the builtin module


def run(nexil_opt, path, repeats):
    """The best wall time of `repeats` runs of parse + verify + print."""
    best = None
    for _ in range(repeats):
        start = time.perf_counter()
        result = subprocess.run([nexil_opt, path, "-o", os.devnull],
                                stdout=subprocess.DEVNULL,
                                stderr=subprocess.PIPE, text=True)
        elapsed = time.perf_counter() - start
        if result.returncode != 0:
            sys.exit(f"nexil-opt failed on {path}:\n{result.stderr}")
        best = elapsed if best is None else min(best, elapsed)
    return best


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--nexil-opt",
                        default=os.path.join(root, "build", "bin", "nexil-opt"))
    parser.add_argument("--sizes", type=int, nargs="+",
                        default=[1000, 10000, 100000])
    parser.add_argument("--repeats", type=int, default=3)
    args = parser.parse_args()

    print(f"{'groups':>8} {'operations':>11} {'seconds':>9} {'us/op':>7}")
    with tempfile.TemporaryDirectory() as tmp:
        for size in args.sizes:
            text, ops = generate(size)
            path = os.path.join(tmp, f"wires-{size}.mlir")
            with open(path, "w") as f:
                f.write(text)
            seconds = run(args.nexil_opt, path, args.repeats)
            print(f"{size:>8} {ops:>11} {seconds:>9.3f} "
                  f"{seconds / ops * 1e6:>7.2f}", flush=True)


if __name__ == "__main__":
    main()
