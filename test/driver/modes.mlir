// What the driver does beside MlirOptMain, on a design at the deepest
// nesting it accepts where depth matters.

// A reproducer holds the design and the user's pipeline, and replays to the
// same result; a dumped pipeline is the user's too.
// RUN: python3 %S/deep.py 8192 > %t.mlir
// RUN: nexil-opt %t.mlir -cse -mlir-generate-reproducer=%t.repro.mlir \
// RUN:   -o %t.cse.mlir
// RUN: FileCheck %s --check-prefix=REPRO < %t.repro.mlir
// RUN: nexil-opt %t.repro.mlir -run-reproducer -o %t.replay.mlir
// RUN: cmp %t.cse.mlir %t.replay.mlir
// REPRO:     nexil.component @Deep
// REPRO-COUNT-8191: nexil.enable @A
// REPRO:     pipeline: "builtin.module(cse)",
// RUN: nexil-opt %t.mlir -cse -dump-pass-pipeline -o /dev/null 2>&1 \
// RUN:   | FileCheck %s --check-prefix=DUMP
// DUMP:      Pass Manager with 1 passes:
// DUMP-NEXT: builtin.module(
// DUMP-NEXT:   cse
// DUMP-NEXT: )

// A design that fails to verify after a pass fails within the CPU limit.
// RUN: python3 %S/deep.py 8192 --fault top > %t.faulty.mlir
// RUN: ( ulimit -t %{cpu_limit}; nexil-opt %t.faulty.mlir -strip-debuginfo \
// RUN:   --mlir-very-unsafe-disable-verifier-on-parsing -o /dev/null; \
// RUN:   echo "exit code $?" ) 2>&1 | FileCheck %s --check-prefix=FAULTY
// FAULTY:      error: 'nexil.component' op is missing the following required port attribute identifiers: done
// FAULTY-NEXT: exit code 1

// From 256 levels on, an error leaves the operation out unless the user
// asks for it; 255 levels deep it is printed.
// RUN: python3 %S/deep.py 256 --fault top > %t.256.mlir
// RUN: python3 %S/deep.py 255 --fault top > %t.255.mlir
// RUN: not nexil-opt %t.256.mlir 2>&1 | FileCheck %s --check-prefix=QUIET
// RUN: not nexil-opt %t.255.mlir 2>&1 | FileCheck %s --check-prefix=OP
// RUN: not nexil-opt %t.256.mlir --mlir-print-op-on-diagnostic 2>&1 \
// RUN:   | FileCheck %s --check-prefix=OP
// RUN: not nexil-opt %t.255.mlir --mlir-print-op-on-diagnostic=false 2>&1 \
// RUN:   | FileCheck %s --check-prefix=QUIET
// QUIET:     error: 'nexil.component' op is missing the following required port attribute identifiers: done
// QUIET-NOT: see current operation
// OP:        error: 'nexil.component' op is missing the following required port attribute identifiers: done
// OP:        note: see current operation:
// OP-NEXT:   "nexil.component"()

// An output file that is the input file, named by any option that names an
// output or read as standard input, and standard output opened onto the
// input, are refused before anything is opened: the input stays as it was.
// RUN: cp %t.mlir %t.same.mlir
// RUN: not nexil-opt %t.same.mlir -o %t.same.mlir 2>&1 \
// RUN:   | FileCheck %s --check-prefix=SAME
// RUN: not nexil-opt -o %t.same.mlir < %t.same.mlir 2>&1 \
// RUN:   | FileCheck %s --check-prefix=SAME
// RUN: not nexil-opt %t.same.mlir -cse --log-actions-to=%t.same.mlir 2>&1 \
// RUN:   | FileCheck %s --check-prefix=SAME-LOG
// RUN: not nexil-opt %t.same.mlir -cse \
// RUN:   --mlir-generate-reproducer=%t.same.mlir 2>&1 \
// RUN:   | FileCheck %s --check-prefix=SAME-REPRO
// RUN: not nexil-opt %t.same.mlir -cse \
// RUN:   --mlir-pass-pipeline-crash-reproducer=%t.same.mlir 2>&1 \
// RUN:   | FileCheck %s --check-prefix=SAME-CRASH
// RUN: not nexil-opt %t.same.mlir -cse --remark-format=yaml \
// RUN:   --remarks-output-file=%t.same.mlir 2>&1 \
// RUN:   | FileCheck %s --check-prefix=SAME-REMARKS
// RUN: not nexil-opt -split-input-file %t.same.mlir 2>&1 1<>%t.same.mlir \
// RUN:   | FileCheck %s --check-prefix=SAME-STDOUT
// RUN: not nexil-opt %t.same.mlir -o %t.other.mlir 2>&1 1<>%t.same.mlir \
// RUN:   | FileCheck %s --check-prefix=SAME-STDOUT
// RUN: cmp %t.mlir %t.same.mlir
// SAME: same.mlir: the output file is the input file, which writing the output would destroy
// SAME-LOG: same.mlir: the output file of --log-actions-to is the input file, which writing the output would destroy
// SAME-REPRO: same.mlir: the output file of --mlir-generate-reproducer is the input file, which writing the output would destroy
// SAME-CRASH: same.mlir: the output file of --mlir-pass-pipeline-crash-reproducer is the input file, which writing the output would destroy
// SAME-REMARKS: same.mlir: the output file of --remarks-output-file is the input file, which writing the output would destroy
// SAME-STDOUT: <stdout>: the output file is the input file, which writing the output would destroy

// MLIR's split loops forever on a marker of two characters or fewer.
// RUN: not nexil-opt %t.mlir -split-input-file=ab 2>&1 \
// RUN:   | FileCheck %s --check-prefix=MARKER
// MARKER: split marker 'ab' is shorter than three characters
