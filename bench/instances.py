#!/usr/bin/env python3
"""Time the verification of designs with many components and instances.

Each design has N components. Every component but the first few places
INSTANCES instances of earlier components, spread over the whole module, and
drives their ports from groups and continuous assignments; the last component
is the entry point. The script writes each design to a temporary file, runs
nexil-opt on it with MLIR's timing report, and prints the time spent in
verification per operation, so that growth with N shows.

Run by hand:  python3 bench/instances.py [--nexil-opt PATH] [--sizes 250,...]
"""

import argparse
import os
import re
import subprocess
import sys
import tempfile

PORTS = "(%in: i32, %go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%out: i32, %done: i1 {done})"


def leaf(name):
    return f"""nexil.component @{name}{PORTS} {{
  nexil.wires {{
    nexil.assign %out = %in : i32
    nexil.assign %done = %go : i1
  }}
  nexil.control {{}}
}}
"""


def component(index, instances):
    """Component `index` with instances of components spread over 0..index-1."""
    lines = [f"nexil.component @C{index}{PORTS} {{"]
    # Spread the targets over all earlier components, the first ones as
    # likely as the last ones.
    targets = [(index * 2654435761 + j * 40503) % 4294967291 % index
               for j in range(instances)]
    for j, target in enumerate(targets):
        lines.append(
            f"  %i{j}.in, %i{j}.go, %i{j}.clk, %i{j}.reset, %i{j}.out, %i{j}.done"
            f" = nexil.instance @i{j} of @C{target} : i32, i1, i1, i1, i32, i1")
    lines.append("  nexil.wires {")
    for j in range(instances):
        source = "%in" if j == 0 else f"%i{j - 1}.out"
        lines += [
            f"    nexil.group @g{j} {{",
            f"      nexil.assign %i{j}.in = {source} : i32",
            f"      nexil.assign %i{j}.go = %go : i1",
            f"      nexil.assign %i{j}.clk = %clk : i1",
            f"      nexil.assign %i{j}.reset = %reset : i1",
            f"      nexil.group_done %i{j}.done : i1",
            "    }",
        ]
    lines.append(f"    nexil.assign %out = %i{instances - 1}.out : i32")
    lines.append(f"    nexil.assign %done = %i{instances - 1}.done : i1")
    lines.append("  }")
    lines.append("  nexil.control {")
    lines.append("    nexil.seq {")
    for j in range(instances):
        lines.append(f"      nexil.enable @g{j}")
    lines.append("    }")
    lines.append("  }")
    lines.append("}")
    return "\n".join(lines) + "\n"


def design(size, instances):
    leaves = 4
    parts = [f'module attributes {{nexil.entrypoint = "C{size - 1}"}} {{\n']
    parts += [leaf(f"C{i}") for i in range(leaves)]
    parts += [component(i, instances) for i in range(leaves, size)]
    parts.append("}\n")
    return "".join(parts)


def count_ops(text):
    # One operation per line that names one, plus the module.
    return 1 + sum(1 for line in text.splitlines()
                   if re.search(r"\bnexil\.\w+|hw\.\w+", line) and "//" not in line)


def seconds_of(report, name):
    """Wall time of the timing report's line for `name`, in seconds."""
    for line in report.splitlines():
        if line.strip().endswith(name):
            return float(line.split()[0])
    return None


def run(nexil_opt, path, *args):
    result = subprocess.run(
        [nexil_opt, path, "-o", os.devnull, "-mlir-timing",
         "-mlir-disable-threading", *args],
        capture_output=True, text=True)
    if result.returncode != 0:
        sys.exit(f"nexil-opt failed:\n{result.stderr[:2000]}")
    return result.stderr


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--nexil-opt",
                        default=os.path.join(here, "..", "build", "bin", "nexil-opt"))
    parser.add_argument("--sizes", default="500,1000,2000,4000",
                        help="comma-separated component counts")
    parser.add_argument("--instances", type=int, default=4,
                        help="instances per component")
    parser.add_argument("--repeat", type=int, default=5,
                        help="runs per size and mode; the fastest counts")
    args = parser.parse_args()

    print(f"{'components':>10} {'ops':>9} {'verify ms':>10} {'ns/op':>8}")
    for size in (int(s) for s in args.sizes.split(",")):
        text = design(size, args.instances)
        ops = count_ops(text)
        with tempfile.NamedTemporaryFile("w", suffix=".mlir", delete=False) as f:
            f.write(text)
            path = f.name
        try:
            # The parser's time includes the verification that follows it;
            # the fastest of several runs with and without it are compared.
            verified = min(
                seconds_of(run(args.nexil_opt, path), "Parser")
                for _ in range(args.repeat))
            unverified = min(
                seconds_of(run(args.nexil_opt, path,
                               "-mlir-very-unsafe-disable-verifier-on-parsing"),
                           "Parser")
                for _ in range(args.repeat))
            best = max(verified - unverified, 0.0)
        finally:
            os.unlink(path)
        print(f"{size:>10} {ops:>9} {best * 1e3:>10.1f} {best * 1e9 / ops:>8.0f}")


if __name__ == "__main__":
    main()
