// Nests that empty out, collapse, inline or hoist level by level, 64 levels
// deep: in either order canonicalization reaches its fixpoint within three
// sweeps of the driver (one that rewrites, one in which the conditionals and
// loops that the first emptied go in one walk, one that finds nothing), its
// output verifies, and canonicalizing it again changes nothing.
//
// RUN: split-file %s %t
// RUN: python3 %t/families.py --opt nexil-opt --levels 64 --max-iterations 3
//
// The two smallest witnesses in full, in both orders: an else branch of ten
// empty repetitions goes with the branch, and eleven empty repetitions
// after an enable go in one run.
// RUN: python3 %t/families.py --print else-repeats --levels 10 | nexil-opt --pass-pipeline='builtin.module(canonicalize{test-convergence=true})' | FileCheck %s --check-prefix=ELSE
// RUN: python3 %t/families.py --print else-repeats --levels 10 | nexil-opt --pass-pipeline='builtin.module(canonicalize{top-down=false test-convergence=true})' | FileCheck %s --check-prefix=ELSE
// RUN: python3 %t/families.py --print empty-repeat --levels 11 | nexil-opt --pass-pipeline='builtin.module(canonicalize{test-convergence=true max-iterations=2})' | FileCheck %s --check-prefix=ENABLE
// RUN: python3 %t/families.py --print empty-repeat --levels 11 | nexil-opt --pass-pipeline='builtin.module(canonicalize{top-down=false test-convergence=true max-iterations=2})' | FileCheck %s --check-prefix=ENABLE

//
// Disabling a pattern by its name stops that rewrite and no other.
// RUN: nexil-opt %t/names.mlir --pass-pipeline='builtin.module(canonicalize{disable-patterns=InlineNestedParallel})' | FileCheck %t/names.mlir --check-prefix=NO-INLINE
// RUN: nexil-opt %t/names.mlir --pass-pipeline='builtin.module(canonicalize{disable-patterns=CollapseUnaryControl})' | FileCheck %t/names.mlir --check-prefix=NO-COLLAPSE

// ELSE:      nexil.control {
// ELSE-NEXT:   nexil.seq {
// ELSE-NEXT:     nexil.enable @A
// ELSE-NEXT:   }
// ELSE-NEXT: }

// ENABLE:      nexil.control {
// ENABLE-NEXT:   nexil.seq {
// ENABLE-NEXT:     nexil.enable @A
// ENABLE-NEXT:   }
// ENABLE-NEXT: }

//--- families.py
"""Generates nests of control statements by family and checks that
canonicalization takes each to its fixpoint within a fixed number of
sweeps, in both orders, with output that verifies and does not change when
canonicalized again."""

import argparse
import subprocess
import sys

WRAP = {"seq": "nexil.seq", "par": "nexil.par", "repeat": "nexil.repeat 2",
        "while": "nexil.while %go", "if": "nexil.if %go"}


def enable(names, name):
    names.add(name)
    return "nexil.enable @%s\n" % name


def empty_nest(kinds, n):
    return "".join(WRAP[kinds[i % len(kinds)]] + " {\n"
                   for i in range(n)) + "}\n" * n


def hoist_par(names, k, n):
    """Conditionals each in a parallel block of the one above, beside a
    sequence that may not move; the innermost share @E, which moves up."""
    if k == n - 1:
        return ("nexil.if %go {\nnexil.par {\n" + enable(names, "X") +
                enable(names, "E") + "}\n} else {\nnexil.par {\n" +
                enable(names, "Y") + enable(names, "E") + "}\n}\n")
    return ("nexil.if %go {\nnexil.par {\nnexil.seq {\n" +
            enable(names, "P%d" % k) + enable(names, "Q%d" % k) + "}\n" +
            hoist_par(names, k + 1, n) + "}\n} else {\nnexil.par {\n" +
            enable(names, "E") + enable(names, "R%d" % k) + "}\n}\n")


def hoist_seq(names, k, n):
    """Conditionals each ending a sequence of the one above; the innermost
    share the trailing @E, which moves out level by level."""
    if k == n - 1:
        return ("nexil.if %go {\nnexil.seq {\n" + enable(names, "X") +
                enable(names, "E") + "}\n} else {\nnexil.seq {\n" +
                enable(names, "Y") + enable(names, "E") + "}\n}\n")
    return ("nexil.if %go {\nnexil.seq {\n" + enable(names, "P%d" % k) +
            hoist_seq(names, k + 1, n) + "}\n} else {\nnexil.seq {\n" +
            enable(names, "R%d" % k) + enable(names, "E") + "}\n}\n")


def hoist_emptying(names, k, n):
    """Conditionals each in the then block of the one above, beside
    enables that stay; every else block holds only @B, which the innermost
    pair shares, so each hoist empties the else block above it."""
    if k == n - 1:
        return ("nexil.if %go {\nnexil.par {\n" + enable(names, "C") +
                enable(names, "B") + "}\n} else {\nnexil.par {\n" +
                enable(names, "D") + enable(names, "B") + "}\n}\n")
    return ("nexil.if %go {\nnexil.par {\n" + enable(names, "X%d" % k) +
            "nexil.par {\n" + enable(names, "X%d" % k) + "}\n" +
            hoist_emptying(names, k + 1, n) + "}\n} else {\nnexil.par {\n" +
            enable(names, "B") + "}\n}\n")


def hoist_past_emptied(names, k, n):
    """Conditionals each at the end of the else branch of the one above,
    under a repetition, after the enable that both branches of the one above
    end with; the innermost empties, and each hoist above sees past it."""
    if k == n - 1:
        return "nexil.if %go {\nnexil.repeat 0 {\n}\n}\n"
    return ("nexil.if %go {\nnexil.seq {\n" + enable(names, "U%d" % k) +
            "}\n} else {\nnexil.seq {\n" + enable(names, "U%d" % k) +
            "nexil.repeat 1 {\n" + hoist_past_emptied(names, k + 1, n) +
            "}\n}\n}\n")


def control(family, n, names):
    if family == "else-repeats":
        return ("nexil.seq {\n" + enable(names, "A") +
                "nexil.if %go {\n} else {\n" + empty_nest(["repeat"], n) +
                "}\n}\n")
    if family.startswith("empty-"):
        kinds = family[len("empty-"):].split("-")
        return "nexil.seq {\n" + enable(names, "A") + empty_nest(kinds, n) + "}\n"
    if family == "collapse":
        return ("nexil.par {\n" + enable(names, "A") +
                "".join(("nexil.seq" if i % 2 == 0 else "nexil.par") + " {\n"
                        for i in range(n)) +
                enable(names, "B") + "}\n" * n + "}\n")
    if family.startswith("inline-"):
        kind = "nexil." + family[len("inline-"):]
        return "".join(kind + " {\n" + enable(names, "c%d" % i)
                       for i in range(n)) + "}\n" * n
    if family == "hoist-par":
        return "nexil.par {\n" + enable(names, "S") + hoist_par(names, 0, n) + "}\n"
    if family == "hoist-empties":
        return hoist_emptying(names, 0, n)
    if family == "hoist-past-emptied":
        return ("nexil.seq {\n" + enable(names, "A") +
                hoist_past_emptied(names, 0, n) + "}\n")
    if family == "hoist-seq":
        return "nexil.seq {\n" + enable(names, "S") + hoist_seq(names, 0, n) + "}\n"
    sys.exit("unknown family " + family)


FAMILIES = ["else-repeats", "empty-repeat", "empty-seq-par", "empty-while",
            "empty-if", "empty-seq-par-repeat-while-if", "collapse",
            "inline-seq", "inline-par", "hoist-par", "hoist-empties",
            "hoist-past-emptied", "hoist-seq"]


def component(family, n):
    names = set()
    body = control(family, n, names)
    groups = "".join("    nexil.group @%s {\n      nexil.group_done %%go : i1\n"
                     "    }\n" % name for name in sorted(names))
    return ("nexil.component @main(%go: i1 {go}, %clk: i1 {clk}, "
            "%reset: i1 {reset}) -> (%done: i1 {done}) {\n  nexil.wires {\n" +
            groups + "  }\n  nexil.control {\n" + body + "  }\n}\n")


def run(opt, args, text):
    proc = subprocess.run([opt] + args, input=text, capture_output=True,
                          text=True, timeout=300)
    return proc.returncode, proc.stdout, proc.stderr


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--opt", help="path of nexil-opt")
    parser.add_argument("--levels", type=int, default=64)
    parser.add_argument("--max-iterations", type=int, default=3)
    parser.add_argument("--print", metavar="FAMILY",
                        help="print the component of FAMILY and exit")
    args = parser.parse_args()
    if args.print:
        sys.stdout.write(component(args.print, args.levels))
        return
    failures = 0
    for family in FAMILIES:
        text = component(family, args.levels)
        for order in ("true", "false"):
            pipeline = ("--pass-pipeline=builtin.module(canonicalize{"
                        "top-down=%s test-convergence=true max-iterations=%d})"
                        % (order, args.max_iterations))
            what = "%s (top-down=%s)" % (family, order)
            rc, out, err = run(args.opt, [pipeline], text)
            if rc != 0:
                print("%s: no fixpoint within %d sweeps:\n%s"
                      % (what, args.max_iterations, err[:2000]))
                failures += 1
                continue
            rc, again, err = run(args.opt, ["-canonicalize"], out)
            if rc != 0:
                print("%s: output does not verify:\n%s" % (what, err[:2000]))
                failures += 1
            elif again != out:
                print("%s: a second run changes the output" % what)
                failures += 1
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()

//--- names.mlir
// NO-INLINE:      nexil.par {
// NO-INLINE-NEXT:   nexil.enable @X
// NO-INLINE-NEXT:   nexil.par {
// NO-INLINE-NEXT:     nexil.enable @B
// NO-INLINE-NEXT:     nexil.enable @C
// NO-INLINE-NEXT:   }
// NO-INLINE-NEXT: }

// NO-COLLAPSE:      nexil.par {
// NO-COLLAPSE-NEXT:   nexil.seq {
// NO-COLLAPSE-NEXT:     nexil.enable @X
// NO-COLLAPSE-NEXT:   }
// NO-COLLAPSE-NEXT:   nexil.enable @B
// NO-COLLAPSE-NEXT:   nexil.enable @C
// NO-COLLAPSE-NEXT: }
nexil.component @main(%go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%done: i1 {done}) {
  nexil.wires {
    nexil.group @X {
      nexil.group_done %go : i1
    }
    nexil.group @B {
      nexil.group_done %go : i1
    }
    nexil.group @C {
      nexil.group_done %go : i1
    }
  }
  nexil.control {
    nexil.par {
      nexil.seq {
        nexil.enable @X
      }
      nexil.par {
        nexil.enable @B
        nexil.enable @C
      }
    }
  }
}
