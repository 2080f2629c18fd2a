// Bytecode nests in the levels that text does: a chain of operations 8,192
// levels deep reads and prints, and one level deeper is refused at once.
// Two million levels overflow the stack of the scratch reading, as MLIR's
// reader walks what it read recursively, which is reported as such at once.
// Two million levels whose innermost operation is corrupt fail at once with
// the reader's error, where MLIR would report it only after destroying what
// it read, in time quadratic in its depth. The scratch reading allows
// unregistered dialects only where the run does.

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
// RUN: ( ulimit -t 1; nexil-opt %t.deeper.mlirbc --allow-unregistered-dialect; \
// RUN:   echo "exit code $?" ) 2>&1 \
// RUN:   | FileCheck %s --check-prefix=DEEPER
// DEEPER:      deeper.mlirbc: input nests 8193 levels deep, deeper than the 8192 levels this driver accepts
// DEEPER-NEXT: exit code 1

// RUN: python3 %S/bytecode.py 2000001 > %t.deepest.mlirbc
// RUN: ( ulimit -t %{cpu_refusal}; nexil-opt %t.deepest.mlirbc \
// RUN:   --allow-unregistered-dialect; echo "exit code $?" ) 2>&1 \
// RUN:   | FileCheck %s --check-prefix=DEEPEST
// DEEPEST:      deepest.mlirbc: error: input nests too deeply for the stack of the scratch reading of bytecode, 64 MiB, which overflowed; give it more with --stack-mib=128
// DEEPEST-NEXT: exit code 1

// RUN: python3 %S/bytecode.py 2000001 --corrupt > %t.corrupt.mlirbc
// RUN: ( ulimit -t %{cpu_refusal}; nexil-opt %t.corrupt.mlirbc \
// RUN:   --allow-unregistered-dialect; echo "exit code $?" ) 2>&1 \
// RUN:   | FileCheck %s --check-prefix=CORRUPT
// CORRUPT:      corrupt.mlirbc:0:0: error: invalid operation name index: 4
// CORRUPT-NEXT: corrupt.mlirbc:0:0: note: in bytecode version 6 produced by: MLIR22.1.8
// CORRUPT-NEXT: exit code 1

// RUN: not nexil-opt %t.deeper.mlirbc 2>&1 | FileCheck %s --check-prefix=UNKNOWN
// UNKNOWN: deeper.mlirbc:0:0: error: dialect 'u' is unknown. If this is intended, please call allowUnregisteredDialects() on the MLIRContext, or use -allow-unregistered-dialect with the MLIR tool used.

// Regions and the attributes and types inside them nest as their sum, and
// attributes kept as text are measured before MLIR parses them.
// RUN: python3 -c "print('\"u.op\"() ({\n' * 8191 + '%%0 = \"u.i\"() : () -> ' \
// RUN:   + 'tuple<' * 8191 + 'i1' + '>' * 8191 + '\n' + '}) : () -> ()\n' * 8191)" \
// RUN:   > %t.sum.mlir
// RUN: ulimit -s unlimited; mlir-opt --allow-unregistered-dialect %t.sum.mlir \
// RUN:   -emit-bytecode -o %t.sum.mlirbc
// RUN: not nexil-opt %t.sum.mlirbc --allow-unregistered-dialect 2>&1 \
// RUN:   | FileCheck %s --check-prefix=SUM
// SUM: sum.mlirbc: input nests 16374 levels deep, deeper than the 8192 levels this driver accepts
// RUN: echo '"u.op"() {a = affine_map<(d0) -> (d0)>} : () -> ()' \
// RUN:   | nexil-opt --allow-unregistered-dialect -emit-bytecode -o %t.map.mlirbc
// RUN: python3 %S/bytecode.py 3 --nest-text %t.map.mlirbc \
// RUN:   | nexil-opt --allow-unregistered-dialect | FileCheck %s --check-prefix=MAP
// MAP: #map = affine_map<(d0) -> (d0)>
// RUN: python3 %S/bytecode.py 60000 --nest-text %t.map.mlirbc > %t.nested.mlirbc
// RUN: not nexil-opt %t.nested.mlirbc --allow-unregistered-dialect 2>&1 \
// RUN:   | FileCheck %s --check-prefix=NESTED
// NESTED: nested.mlirbc: input nests 60002 levels deep, deeper than the 8192 levels this driver accepts
