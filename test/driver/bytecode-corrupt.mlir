// Corrupt bytecode ends at once with an error, where MLIR's reader would
// run forever, take all memory or read past a table: an attribute that
// holds itself, a count of blocks that the bytes left cannot hold, more
// attributes listed than counted, the use-list order of a block argument
// that the top-level block does not have. Single-byte changes of the
// examples' bytecode, sampled, each exit 0 or 1 within 10 s.

// RUN: nexil-opt %S/../../examples/counter.mlir -emit-bytecode -o %t.counter
// RUN: nexil-opt %S/../../examples/sort2.mlir -emit-bytecode -o %t.sort2

// A dictionary named by the array that holds it.
// RUN: python3 %S/corrupt.py --set 181=0x33 %t.counter > %t.cycle.mlirbc
// RUN: ( ulimit -t %{cpu_refusal}; nexil-opt %t.cycle.mlirbc; \
// RUN:   echo "exit code $?" ) 2>&1 | FileCheck %s --check-prefix=CYCLE
// CYCLE:      cycle.mlirbc: attribute 10 of the bytecode holds itself, which MLIR's reader would resolve forever
// CYCLE-NEXT: exit code 1

// RUN: python3 %S/corrupt.py --set 777=0xf0 %t.counter > %t.blocks.mlirbc
// RUN: ( ulimit -t %{cpu_refusal}; nexil-opt %t.blocks.mlirbc; \
// RUN:   echo "exit code $?" ) 2>&1 | FileCheck %s --check-prefix=BLOCKS
// BLOCKS:      blocks.mlirbc: byte 777 of the bytecode counts 2161649679 blocks in the 28 bytes left, which MLIR's reader would allocate before it fails
// BLOCKS-NEXT: exit code 1

// RUN: python3 %S/corrupt.py --set 48=0x9e %t.sort2 > %t.listed.mlirbc
// RUN: ( ulimit -t %{cpu_refusal}; nexil-opt %t.listed.mlirbc; \
// RUN:   echo "exit code $?" ) 2>&1 | FileCheck %s --check-prefix=LISTED
// LISTED:      listed.mlirbc: the bytecode lists 657 more attributes and types than it counts, which MLIR's reader would store past their end
// LISTED-NEXT: exit code 1

// RUN: python3 %S/corrupt.py --set 442=0xfb %t.sort2 > %t.uses.mlirbc
// RUN: ( ulimit -t %{cpu_refusal}; nexil-opt %t.uses.mlirbc; \
// RUN:   echo "exit code $?" ) 2>&1 | FileCheck %s --check-prefix=USES
// USES:      uses.mlirbc: byte 445 of the bytecode orders the uses of value 0 of 0 values, which MLIR's reader would look up past their end
// USES-NEXT: exit code 1

// RUN: python3 %S/corrupt.py nexil-opt %t.sampled 400 \
// RUN:   %S/../../examples/counter.mlir %S/../../examples/sort2.mlir \
// RUN:   | FileCheck %s --check-prefix=SAMPLED
// SAMPLED:      counter.mlir: 400 changes, {{[0-9]+}} exit 0, {{[0-9]+}} exit 1{{$}}
// SAMPLED-NEXT: sort2.mlir: 400 changes, {{[0-9]+}} exit 0, {{[0-9]+}} exit 1{{$}}
// SAMPLED-NOT:  {{.}}
