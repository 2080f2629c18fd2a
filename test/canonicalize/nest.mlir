// A nest of parallel blocks, each enabling a group and holding a parallel
// block that enables it again (so that block stays) beside the next level:
// every level but the kept blocks goes into the outermost in one sweep of
// the driver, and canonicalizing the output again changes nothing.
//
// RUN: split-file %s %t
// RUN: python3 %t/nest.py 2000 > %t/deep.mlir
// RUN: nexil-opt %t/deep.mlir --pass-pipeline='builtin.module(canonicalize{test-convergence=true})' > %t/deep.out
// RUN: nexil-opt %t/deep.out -canonicalize > %t/deep.again
// RUN: diff %t/deep.out %t/deep.again
// RUN: grep -c nexil.par %t/deep.out | FileCheck %s --check-prefix=DEEP
// DEEP: 2001
//
// Bottom-up, the nest goes into the outermost block as directly.
// RUN: nexil-opt %t/deep.mlir --pass-pipeline='builtin.module(canonicalize{top-down=false test-convergence=true})' > %t/up.out
// RUN: nexil-opt %t/up.out --pass-pipeline='builtin.module(canonicalize{top-down=false})' | diff %t/up.out -
// RUN: grep -c nexil.par %t/up.out | FileCheck %s --check-prefix=DEEP
//
// Four levels in full, in both orders; with the inlining of parallel blocks disabled by its name
// nothing moves.
// RUN: python3 %t/nest.py 3 | nexil-opt --pass-pipeline='builtin.module(canonicalize{test-convergence=true})' | FileCheck %s
// RUN: python3 %t/nest.py 3 | nexil-opt --pass-pipeline='builtin.module(canonicalize{top-down=false test-convergence=true})' | FileCheck %s
// RUN: python3 %t/nest.py 3 | nexil-opt --pass-pipeline='builtin.module(canonicalize{disable-patterns=InlineNestedParallel})' | FileCheck %s --check-prefix=KEPT

// CHECK:      nexil.control {
// CHECK-NEXT:   nexil.par {
// CHECK-NEXT:     nexil.enable @c0
// CHECK-NEXT:     nexil.par {
// CHECK-NEXT:       nexil.enable @c0
// CHECK-NEXT:       nexil.enable @c3
// CHECK-NEXT:     }
// CHECK-NEXT:     nexil.enable @c1
// CHECK-NEXT:     nexil.par {
// CHECK-NEXT:       nexil.enable @c1
// CHECK-NEXT:       nexil.enable @c3
// CHECK-NEXT:     }
// CHECK-NEXT:     nexil.enable @c2
// CHECK-NEXT:     nexil.par {
// CHECK-NEXT:       nexil.enable @c2
// CHECK-NEXT:       nexil.enable @c3
// CHECK-NEXT:     }
// CHECK-NEXT:   }
// CHECK-NEXT: }

// KEPT:      nexil.control {
// KEPT-NEXT:   nexil.par {
// KEPT-NEXT:     nexil.enable @c0
// KEPT-NEXT:     nexil.par {
// KEPT-NEXT:       nexil.enable @c0
// KEPT-NEXT:       nexil.enable @c3
// KEPT-NEXT:     }
// KEPT-NEXT:     nexil.par {
// KEPT-NEXT:       nexil.enable @c1

//--- nest.py
# Prints a component whose control program is the nest of N levels: level i
# enables @ci and holds par { @ci @cN } and, but for the last, level i + 1.
import sys

n = int(sys.argv[1])
names = ["c%d" % i for i in range(n + 1)]
print("nexil.component @Nest(%go: i1 {go}, %clk: i1 {clk}, "
      "%reset: i1 {reset}) -> (%done: i1 {done}) {")
print("  nexil.wires {")
for name in names:
    print("    nexil.group @%s {\n      nexil.group_done %%go : i1\n    }"
          % name)
print("  }\n  nexil.control {")
for i in range(n):
    print("nexil.par {\nnexil.enable @c%d\nnexil.par {\nnexil.enable @c%d\n"
          "nexil.enable @c%d\n}" % (i, i, n))
print("}\n" * n + "  }\n}")
