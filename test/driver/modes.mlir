// Every mode of the driver either finishes deep input in about linear time or
// refuses it. Where MLIR destroys the IR itself, in time quadratic in its
// depth (split input, checked diagnostics, a round-trip check, reproducers,
// a dumped pipeline), the driver accepts 8,192 levels, 4,096 with a
// round-trip check; 32,768 are refused with the depth message and exit
// code 1.

// RUN: python3 %S/deep.py 32768 chain > %t.deep.mlir
// RUN: { nexil-opt %t.deep.mlir -split-input-file -o /dev/null; \
// RUN:   echo "exit code $?"; } 2>&1 | FileCheck %s --check-prefix=TORN
// RUN: { nexil-opt %t.deep.mlir -verify-diagnostics -o /dev/null; \
// RUN:   echo "exit code $?"; } 2>&1 | FileCheck %s --check-prefix=TORN
// RUN: { nexil-opt %t.deep.mlir -split-input-file -verify-diagnostics \
// RUN:   -o /dev/null; echo "exit code $?"; } 2>&1 \
// RUN:   | FileCheck %s --check-prefix=TORN
// RUN: { nexil-opt %t.deep.mlir -verify-roundtrip -o /dev/null; \
// RUN:   echo "exit code $?"; } 2>&1 | FileCheck %s --check-prefix=ROUNDTRIP
// RUN: { nexil-opt %t.deep.mlir -mlir-generate-reproducer=%t.r.mlir \
// RUN:   -o /dev/null; echo "exit code $?"; } 2>&1 \
// RUN:   | FileCheck %s --check-prefix=TORN
// RUN: { nexil-opt %t.deep.mlir -mlir-pass-pipeline-crash-reproducer=%t.c.mlir \
// RUN:   -o /dev/null; echo "exit code $?"; } 2>&1 \
// RUN:   | FileCheck %s --check-prefix=TORN
// RUN: { nexil-opt %t.deep.mlir -dump-pass-pipeline -o /dev/null; \
// RUN:   echo "exit code $?"; } 2>&1 | FileCheck %s --check-prefix=TORN
// TORN: input nests 32770 levels deep, deeper than the 8192 levels this driver accepts in this mode
// TORN-NEXT: exit code 1
// ROUNDTRIP: input nests 32770 levels deep, deeper than the 4096 levels this driver accepts in this mode
// ROUNDTRIP-NEXT: exit code 1

// Within that limit the modes give what the plain run gives.
// RUN: python3 %S/deep.py 4096 > %t.mlir
// RUN: nexil-opt %t.mlir -o %t.plain.mlir
// RUN: nexil-opt %t.mlir -split-input-file -o %t.split.mlir
// RUN: cmp %t.plain.mlir %t.split.mlir
// RUN: nexil-opt %t.mlir -verify-diagnostics -o %t.checked.mlir
// RUN: cmp %t.plain.mlir %t.checked.mlir

// A reproducer of deep input holds the design and the user's pipeline only,
// and replays to the same result; a dumped pipeline is the user's too.
// RUN: nexil-opt %t.mlir -cse -mlir-generate-reproducer=%t.repro.mlir \
// RUN:   -o %t.cse.mlir
// RUN: FileCheck %s --check-prefix=REPRO < %t.repro.mlir
// RUN: nexil-opt %t.repro.mlir -run-reproducer -o %t.replay.mlir
// RUN: cmp %t.cse.mlir %t.replay.mlir
// REPRO:     nexil.component @Deep
// REPRO-COUNT-2049: nexil.enable @A
// REPRO:     pipeline: "builtin.module(cse)",
// RUN: nexil-opt %t.mlir -cse -dump-pass-pipeline -o /dev/null 2>&1 \
// RUN:   | FileCheck %s --check-prefix=DUMP
// DUMP:      Pass Manager with 1 passes:
// DUMP-NEXT: builtin.module(
// DUMP-NEXT:   cse
// DUMP-NEXT: )

// Deep input that fails to verify, when read or after a pass, fails fast:
// the driver tears it down itself (within 30 s of CPU, where MLIR's own
// teardown takes about 45 s).
// RUN: python3 %S/deep.py 32768 chain | sed -e \
// RUN:   's/nexil.group_done %%go : i1/"nexil.group_done"() : () -> ()/' \
// RUN:   > %t.faulty.mlir
// RUN: ( ulimit -t 30; nexil-opt %t.faulty.mlir -o /dev/null; \
// RUN:   echo "exit code $?" ) 2>&1 | FileCheck %s --check-prefix=FAULTY
// RUN: ( ulimit -t 30; nexil-opt %t.faulty.mlir -strip-debuginfo \
// RUN:   --mlir-very-unsafe-disable-verifier-on-parsing -o /dev/null; \
// RUN:   echo "exit code $?" ) 2>&1 | FileCheck %s --check-prefix=FAULTY
// FAULTY: error: 'nexil.group_done' op expected 1 or more operands, but found 0
// FAULTY: exit code 1

// MLIR's split loops forever on a marker of two characters or fewer.
// RUN: not nexil-opt %t.mlir -split-input-file=ab 2>&1 \
// RUN:   | FileCheck %s --check-prefix=MARKER
// MARKER: split marker 'ab' is shorter than three characters
