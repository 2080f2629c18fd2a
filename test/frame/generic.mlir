// RUN: nexil-opt %s -allow-unregistered-dialect -mlir-very-unsafe-disable-verifier-on-parsing -mlir-print-op-generic | FileCheck %s
// RUN: nexil-opt %s -allow-unregistered-dialect -mlir-very-unsafe-disable-verifier-on-parsing -emit-bytecode | nexil-opt -allow-unregistered-dialect -mlir-very-unsafe-disable-verifier-on-parsing -mlir-print-op-generic | FileCheck %s

// The operations stand outside any component, which their verifiers reject;
// only their properties are examined here, so parsing does not verify.

// The generic form shows properties as a dictionary in slot order (byte order
// of the names), whatever order they were written in; the bytecode encoding
// restores every slot, optional ones included.

// CHECK: "nexil.enable"() <{compiledGroups = [@a], groupName = @g}> : () -> ()
"nexil.enable"() <{groupName = @g, compiledGroups = [@a]}> : () -> ()

// Entries that are no property are ignored.
// CHECK: "nexil.enable"() <{groupName = @h}> : () -> ()
"nexil.enable"() <{groupName = @h, other = 1}> : () -> ()

// CHECK: "nexil.invoke"(%{{.*}}, %{{.*}}) <{callee = @c, inputNames = ["%x"], portNames = ["%c.in"], refCellsMap = []}> : (i32, i32) -> ()
%p, %x = "test.values"() : () -> (i32, i32)
"nexil.invoke"(%p, %x) <{refCellsMap = [], portNames = ["%c.in"], inputNames = ["%x"], callee = @c}> : (i32, i32) -> ()

// Operations without properties accept a dictionary and keep nothing.
// CHECK: "nexil.seq"() ({
// CHECK-NEXT: "nexil.par"() ({
// CHECK-NOT: <{
"nexil.seq"() ({
^bb0:
  "nexil.par"() ({
  ^bb0:
  }) : () -> ()
}) : () -> ()

// CHECK: "nexil.repeat"() <{count = 3 : i32}> ({
"nexil.repeat"() <{count = 3 : i32}> ({
^bb0:
}) : () -> ()
