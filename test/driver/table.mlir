// Every mode of the driver on every fault, at the deepest nesting it
// accepts: each cell exits as it should, within a CPU limit that a path
// quadratic in the depth cannot meet (MLIR's own teardown takes about 2 s
// here), under 1 GiB of memory and with under 1 MiB of errors; a verifier
// error leaves the deep operation out. Bytecode is read from the valid
// design and from the faulty ones written unverified; the corrupt bytecode
// is the valid one with a byte changed half-way. A valid design gives the
// same output in every mode, keeps its resource block and reads back the
// same from bytecode; one level deeper is refused at once. Runs on MLIR's
// worker threads succeed and read back, or fail in words, and so does an
// overflow of a thread's stack, leaving no output.

// RUN: python3 %S/table.py nexil-opt %t %bounds_scale \
// RUN:   | FileCheck %s --implicit-check-not=OVER

// CHECK: plain valid: exit 0 [{{[^]]*}}]:
// CHECK-NEXT: plain garbage: exit 1 [{{[^]]*}}]: garbage.mlir:24581:1: error: custom op 'garbage' is unknown (tried 'builtin.garbage' as well)
// CHECK-NEXT: plain brace: exit 1 [{{[^]]*}}]: brace.mlir:24579:4: error: expected operation name in quotes
// CHECK-NEXT: plain top: exit 1 [{{[^]]*}}]: top.mlir:1:1: error: 'nexil.component' op is missing the following required port attribute identifiers: done
// CHECK-NEXT: plain bottom: exit 1 [{{[^]]*}}]: bottom.mlir:16388:1: error: 'nexil.enable' op with group 'B', which does not exist.
// CHECK-NEXT: plain corrupt: exit 1 [{{[^]]*}}]: corrupt.mlirbc:0:0: error: expected attribute of type: mlir::DictionaryAttr, but got: "go"
// CHECK-NEXT: emit-bytecode valid: exit 0 [{{[^]]*}}]:
// CHECK-NEXT: emit-bytecode garbage: exit 1 [{{[^]]*}}]: garbage.mlir:24581:1: error: custom op 'garbage' is unknown (tried 'builtin.garbage' as well)
// CHECK-NEXT: emit-bytecode brace: exit 1 [{{[^]]*}}]: brace.mlir:24579:4: error: expected operation name in quotes
// CHECK-NEXT: emit-bytecode top: exit 1 [{{[^]]*}}]: top.mlir:1:1: error: 'nexil.component' op is missing the following required port attribute identifiers: done
// CHECK-NEXT: emit-bytecode bottom: exit 1 [{{[^]]*}}]: bottom.mlir:16388:1: error: 'nexil.enable' op with group 'B', which does not exist.
// CHECK-NEXT: emit-bytecode corrupt: exit 1 [{{[^]]*}}]: corrupt.mlirbc:0:0: error: expected attribute of type: mlir::DictionaryAttr, but got: "go"
// CHECK-NEXT: bytecode valid: exit 0 [{{[^]]*}}]:
// CHECK-NEXT: bytecode top: exit 1 [{{[^]]*}}]: top.mlir:1:1: error: 'nexil.component' op is missing the following required port attribute identifiers: done
// CHECK-NEXT: bytecode bottom: exit 1 [{{[^]]*}}]: bottom.mlir:16388:1: error: 'nexil.enable' op with group 'B', which does not exist.
// CHECK-NEXT: bytecode corrupt: exit 1 [{{[^]]*}}]: corrupt.mlirbc:0:0: error: expected attribute of type: mlir::DictionaryAttr, but got: "go"
// CHECK-NEXT: split valid: exit 0 [{{[^]]*}}]:
// CHECK-NEXT: split garbage: exit 1 [{{[^]]*}}]: garbage.mlir:24581:1: error: custom op 'garbage' is unknown (tried 'builtin.garbage' as well)
// CHECK-NEXT: split brace: exit 1 [{{[^]]*}}]: brace.mlir:24579:4: error: expected operation name in quotes
// CHECK-NEXT: split top: exit 1 [{{[^]]*}}]: top.mlir:1:1: error: 'nexil.component' op is missing the following required port attribute identifiers: done
// CHECK-NEXT: split bottom: exit 1 [{{[^]]*}}]: bottom.mlir:16388:1: error: 'nexil.enable' op with group 'B', which does not exist.
// CHECK-NEXT: split corrupt: exit 1 [{{[^]]*}}]: corrupt.mlirbc:0:0: error: expected attribute of type: mlir::DictionaryAttr, but got: "go"
// CHECK-NEXT: verify-diagnostics valid: exit 0 [{{[^]]*}}]:
// CHECK-NEXT: verify-diagnostics garbage: exit 1 [{{[^]]*}}]: garbage.mlir:24581:1: error: unexpected error: custom op 'garbage' is unknown (tried 'builtin.garbage' as well)
// CHECK-NEXT: verify-diagnostics brace: exit 1 [{{[^]]*}}]: brace.mlir:24579:4: error: unexpected error: expected operation name in quotes
// CHECK-NEXT: verify-diagnostics top: exit 1 [{{[^]]*}}]: top.mlir:1:1: error: unexpected error: 'nexil.component' op is missing the following required port attribute identifiers: done
// CHECK-NEXT: verify-diagnostics bottom: exit 1 [{{[^]]*}}]: bottom.mlir:16388:1: error: unexpected error: 'nexil.enable' op with group 'B', which does not exist.
// CHECK-NEXT: verify-diagnostics corrupt: exit 1 [{{[^]]*}}]: corrupt.mlirbc:0:0: error: expected attribute of type: mlir::DictionaryAttr, but got: "go"
// CHECK-NEXT: verify-roundtrip valid: exit 0 [{{[^]]*}}]:
// CHECK-NEXT: verify-roundtrip garbage: exit 1 [{{[^]]*}}]: garbage.mlir:24581:1: error: custom op 'garbage' is unknown (tried 'builtin.garbage' as well)
// CHECK-NEXT: verify-roundtrip brace: exit 1 [{{[^]]*}}]: brace.mlir:24579:4: error: expected operation name in quotes
// CHECK-NEXT: verify-roundtrip top: exit 1 [{{[^]]*}}]: top.mlir:1:1: error: 'nexil.component' op is missing the following required port attribute identifiers: done
// CHECK-NEXT: verify-roundtrip bottom: exit 1 [{{[^]]*}}]: bottom.mlir:16388:1: error: 'nexil.enable' op with group 'B', which does not exist.
// CHECK-NEXT: verify-roundtrip corrupt: exit 1 [{{[^]]*}}]: corrupt.mlirbc:0:0: error: expected attribute of type: mlir::DictionaryAttr, but got: "go"
// CHECK-NEXT: reproducer valid: exit 0 [{{[^]]*}}]:
// CHECK-NEXT: reproducer garbage: exit 1 [{{[^]]*}}]: garbage.mlir:24581:1: error: custom op 'garbage' is unknown (tried 'builtin.garbage' as well)
// CHECK-NEXT: reproducer brace: exit 1 [{{[^]]*}}]: brace.mlir:24579:4: error: expected operation name in quotes
// CHECK-NEXT: reproducer top: exit 1 [{{[^]]*}}]: top.mlir:1:1: error: 'nexil.component' op is missing the following required port attribute identifiers: done
// CHECK-NEXT: reproducer bottom: exit 1 [{{[^]]*}}]: bottom.mlir:16388:1: error: 'nexil.enable' op with group 'B', which does not exist.
// CHECK-NEXT: reproducer corrupt: exit 1 [{{[^]]*}}]: corrupt.mlirbc:0:0: error: expected attribute of type: mlir::DictionaryAttr, but got: "go"
// CHECK-NEXT: modes agree: True
// CHECK-NEXT: resource block kept: True
// CHECK-NEXT: text reads back: True bytecode: True version 5: True
// CHECK-NEXT: 8193 levels: exit 1: deeper.mlir: input nests 8193 levels deep, deeper than the 8192 levels this driver accepts
// CHECK-NEXT: 2000000 levels: exit 1: deeper.mlir: input nests 2000000 levels deep, deeper than the 8192 levels this driver accepts
// CHECK-NEXT: nested pipeline: exit 0, reads back:
// CHECK-NEXT: crash reproducer: exit 1: top.mlir:1:1: error: 'nexil.component' op is missing the following required port attribute identifiers: done
// CHECK-NEXT: driver overflow: exit 1: valid.mlir: error: input nests too deeply for the stack of the driver's thread, 1 MiB, which overflowed; give it more with --stack-mib=2
// CHECK-NEXT: worker overflow: exit 1: two.mlir: error: input nests too deeply for the stack of an MLIR worker thread, 12 MiB, which overflowed; run on the driver's thread of 24 MiB with --mlir-disable-threading, or give every thread more with --stack-mib=48
// CHECK-NEXT: on one thread: exit 0, reads back:
