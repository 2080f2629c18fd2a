#!/usr/bin/env python3
"""Times the verification and canonicalization of conditionals and loops.

Generates designs with N conditionals (or loops), each with its own
condition group and comparison cell, or all testing one condition and naming
one group ("flat"), and reports the time per conditional that nexil-opt
spends verifying and canonicalizing them. Verification time is that of a
trivial pass (strip-debuginfo) followed by the verifier, minus that of the
pass alone, on a design parsed without verification. Run by hand:

    python3 bench/conditionals.py [--nexil-opt build/bin/nexil-opt]
                                  [--sizes 1000 10000] [--runs 3]
                                  [--scenarios "flat if" "flat while"]
"""

import argparse
import os
import re
import subprocess
import sys
import tempfile

HEADER = ("nexil.component @main(%go: i1 {go}, %clk: i1 {clk}, "
          "%reset: i1 {reset}) -> (%done: i1 {done}) {\n"
          "  %r.in, %r.write_en, %r.clk, %r.reset, %r.out, %r.done = "
          "nexil.register @r : i32, i1, i1, i1, i32, i1\n")


def cells(n):
    return "".join(
        f"  %lt{i}.left, %lt{i}.right, %lt{i}.out = "
        f"nexil.std_lt @lt{i} : i32, i32, i1\n" for i in range(n))


def condition_groups(n, kind="comb_group", extra=""):
    return "".join(
        f'    "nexil.{kind}"() <{{{extra}sym_name = "cond{i}"}}> ({{\n'
        f'      "nexil.assign"(%lt{i}.left, %r.out) : (i32, i32) -> ()\n'
        f'      "nexil.assign"(%lt{i}.right, %r.out) : (i32, i32) -> ()\n'
        f"    }}) : () -> ()\n" for i in range(n))


def plain_groups(n):
    return "".join(
        f'    "nexil.group"() <{{sym_name = "G{i}"}}> ({{\n'
        '      "nexil.group_done"(%r.done) : (i1) -> ()\n'
        "    }) : () -> ()\n" for i in range(n))


PLAIN_GROUP = ('    "nexil.group"() <{sym_name = "A"}> ({\n'
               '      "nexil.group_done"(%r.done) : (i1) -> ()\n'
               "    }) : () -> ()\n")
STATIC_GROUP = ('    "nexil.static_group"() <{latency = 1 : i64, '
                'sym_name = "S"}> ({\n    ^bb0:\n    }) : () -> ()\n')


def design(n, statement, groups, outer="nexil.seq", keep="", cells=cells):
    body = "".join(statement(i) for i in range(n))
    return (HEADER + cells(n) + '  "nexil.wires"() ({\n' + groups +
            "  }) : () -> ()\n  nexil.control {\n    " + outer + " {\n" +
            body + keep + "    }\n  }\n}\n")


def one_cell(n):
    return cells(1)


# Each scenario: (name, what the canonicalizer does, design of size n).
SCENARIOS = [
    ("if", "nothing to rewrite",
     lambda n: design(n, lambda i: f"      nexil.if %lt{i}.out with @cond{i} "
                      "{ nexil.enable @A }\n",
                      condition_groups(n) + PLAIN_GROUP)),
    ("while", "nothing to rewrite",
     lambda n: design(n, lambda i: f"      nexil.while %lt{i}.out with "
                      f"@cond{i} {{ nexil.enable @A }}\n",
                      condition_groups(n) + PLAIN_GROUP)),
    ("flat if", "nothing to rewrite; all on one condition and group",
     lambda n: design(n, lambda i: "      nexil.if %lt0.out with @cond0 "
                      "{ nexil.enable @A }\n",
                      condition_groups(1) + PLAIN_GROUP, cells=one_cell)),
    ("flat while", "nothing to rewrite; all on one condition and group",
     lambda n: design(n, lambda i: "      nexil.while %lt0.out with @cond0 "
                      "{ nexil.enable @A }\n",
                      condition_groups(1) + PLAIN_GROUP, cells=one_cell)),
    ("static_if", "nothing to rewrite",
     lambda n: design(n, lambda i: f"      nexil.static_if %lt{i}.out "
                      "{ nexil.enable @S } else { nexil.enable @S }\n",
                      STATIC_GROUP, outer="nexil.static_seq")),
    ("empty if", "erases every conditional, group and cell",
     lambda n: design(n, lambda i: f"      nexil.if %lt{i}.out with @cond{i} "
                      "{ }\n",
                      condition_groups(n) + PLAIN_GROUP,
                      keep="      nexil.enable @A\n")),
    ("zero rep", "erases every repetition and its group",
     lambda n: design(n, lambda i: f"      nexil.repeat 0 {{ nexil.enable @G{i} }}"
                      "\n", plain_groups(n) + PLAIN_GROUP,
                      keep="      nexil.enable @A\n")),
    ("hoist par", "hoists one enable out of every conditional",
     lambda n: design(n, lambda i: f"      nexil.if %lt{i}.out with @cond{i} "
                      "{ nexil.par { nexil.enable @A nexil.enable @B } } "
                      "else { nexil.par { nexil.enable @A nexil.enable @C } }"
                      "\n",
                      condition_groups(n) + PLAIN_GROUP +
                      PLAIN_GROUP.replace('"A"', '"B"') +
                      PLAIN_GROUP.replace('"A"', '"C"'))),
]


def timings(tool, path, *flags):
    """The wall times of the timing report of one nexil-opt run, by name."""
    result = subprocess.run(
        [tool, path, "-mlir-timing", "-mlir-disable-threading", "-o",
         os.devnull, *flags],
        capture_output=True, text=True)
    if result.returncode != 0:
        sys.exit(f"nexil-opt failed on {path}:\n{result.stderr[:2000]}")
    times = {}
    for line in result.stderr.splitlines():
        match = re.match(r"\s*([0-9.]+) \(\s*[0-9.]+%\)\s+(\S.*)$", line)
        if match:
            times[match.group(2).strip()] = float(match.group(1))
    return times


def best(tool, path, runs, name, *flags):
    return min(timings(tool, path, *flags).get(name, 0.0) for _ in range(runs))


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--nexil-opt",
                        default=os.path.join(root, "build", "bin", "nexil-opt"))
    parser.add_argument("--sizes", type=int, nargs="+", default=[1000, 10000])
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--scenarios", nargs="+",
                        help="names of the scenarios to run (default all)")
    args = parser.parse_args()

    print(f"{'scenario':<10} {'N':>7} {'verify s':>9} {'us/op':>7} "
          f"{'canon s':>9} {'us/op':>7}  canonicalizer")
    with tempfile.TemporaryDirectory() as tmp:
        for name, effect, make in SCENARIOS:
            if args.scenarios and name not in args.scenarios:
                continue
            for n in args.sizes:
                path = os.path.join(tmp, "design.mlir")
                with open(path, "w") as f:
                    f.write(make(n))
                trivial = ("--mlir-very-unsafe-disable-verifier-on-parsing",
                           "-strip-debuginfo")
                verified = best(args.nexil_opt, path, args.runs,
                                "StripDebugInfo", *trivial, "-verify-each=1")
                unverified = best(args.nexil_opt, path, args.runs,
                                  "StripDebugInfo", *trivial, "-verify-each=0")
                verify = max(verified - unverified, 0.0)
                canon = best(args.nexil_opt, path, args.runs, "Canonicalizer",
                             "-canonicalize")
                print(f"{name:<10} {n:>7} {verify:>9.4f} "
                      f"{verify / n * 1e6:>7.2f} {canon:>9.4f} "
                      f"{canon / n * 1e6:>7.2f}  {effect}")


if __name__ == "__main__":
    main()
