// Bytecode nests in the levels that text does: a chain of operations 8,192
// levels deep reads and prints, one level deeper is refused at once, and so
// are two million levels. Two million levels whose innermost operation is
// corrupt fail at once with the reader's error, where MLIR would report it
// only after destroying what it read, in time quadratic in its depth.

// The chains are written as MLIR's own writer writes them.
// RUN: python3 %S/bytecode.py 300 > %t.300.mlirbc
// RUN: python3 %S/bytecode.py 300 --text \
// RUN:   | nexil-opt --allow-unregistered-dialect -strip-debuginfo \
// RUN:     -emit-bytecode | cmp - %t.300.mlirbc

// RUN: python3 %S/bytecode.py 8193 > %t.limit.mlirbc
// RUN: ( ulimit -t %{cpu_limit}; nexil-opt %t.limit.mlirbc \
// RUN:   --allow-unregistered-dialect ) | FileCheck %s --check-prefix=LIMIT
// LIMIT-COUNT-8193: "u.op"() ({

// RUN: python3 %S/bytecode.py 8194 > %t.deeper.mlirbc
// RUN: ( ulimit -t 1; nexil-opt %t.deeper.mlirbc; echo "exit code $?" ) 2>&1 \
// RUN:   | FileCheck %s --check-prefix=DEEPER
// DEEPER:      deeper.mlirbc: input nests 8193 levels deep, deeper than the 8192 levels this driver accepts
// DEEPER-NEXT: exit code 1

// RUN: python3 %S/bytecode.py 2000001 > %t.deepest.mlirbc
// RUN: ( ulimit -t %{cpu_refusal}; nexil-opt %t.deepest.mlirbc; \
// RUN:   echo "exit code $?" ) 2>&1 | FileCheck %s --check-prefix=DEEPEST
// DEEPEST:      deepest.mlirbc: input nests 2000000 levels deep, deeper than the 8192 levels this driver accepts
// DEEPEST-NEXT: exit code 1

// RUN: python3 %S/bytecode.py 2000001 --corrupt > %t.corrupt.mlirbc
// RUN: ( ulimit -t %{cpu_refusal}; nexil-opt %t.corrupt.mlirbc; \
// RUN:   echo "exit code $?" ) 2>&1 | FileCheck %s --check-prefix=CORRUPT
// CORRUPT:      corrupt.mlirbc:0:0: error: invalid operation name index: 4
// CORRUPT-NEXT: corrupt.mlirbc:0:0: note: in bytecode version 6 produced by: MLIR22.1.8
// CORRUPT-NEXT: exit code 1
