// RUN: nexil-opt %s | FileCheck %s
// RUN: nexil-opt %s | nexil-opt | FileCheck %s
// RUN: nexil-opt %s -mlir-print-op-generic | nexil-opt | FileCheck %s
// RUN: nexil-opt %s -emit-bytecode | nexil-opt | FileCheck %s
// RUN: nexil-opt %s | nexil-opt -mlir-print-op-generic | FileCheck %s --check-prefix=GENERIC

// Discardable attributes on assignments, holes, cycle references and
// invocations print before the colon (the arrow of an invocation) and read
// back; without them the text is as it always was.

// CHECK-LABEL: nexil.component @Tagged(
// CHECK:         nexil.group @A {
// CHECK-NEXT:      %A.go = nexil.group_go %[[T:.+]] {tag = 1 : i32} : i1
// CHECK-NEXT:      %[[G:.+]] = nexil.group_go %go ? %[[T]] {note = "x", tag = 2 : i32} : i1
// CHECK-NEXT:      %[[G3:.+]] = nexil.group_go %[[T]] : i1
// CHECK-NEXT:      nexil.assign %r.in = %in {tag = 3 : i32} : i32
// CHECK-NEXT:      nexil.assign %r.write_en = %A.go ? %[[T]] {keep} : i1
// CHECK-NEXT:      nexil.assign %r.in = %in : i32
// CHECK-NEXT:      nexil.group_done %go ? %r.done {tag = 4 : i32} : i1
// CHECK-NEXT:    }
// CHECK-NEXT:    nexil.group @B {
// CHECK-NEXT:      nexil.group_done %r.done {tag = 5 : i32} : i1
// CHECK-NEXT:    }
// CHECK-NEXT:    nexil.group @C {
// CHECK-NEXT:      nexil.group_done %go ? %r.done : i1
// CHECK-NEXT:    }
// CHECK-NEXT:    nexil.static_group latency<4> @S {
// CHECK-NEXT:      %[[C0:.+]] = nexil.cycle 2 {tag = 6 : i32}
// CHECK-NEXT:      %[[C1:.+]] = nexil.cycle [1:3] {tag = 7 : i32}
// CHECK-NEXT:      %[[C2:.+]] = nexil.cycle 3
// CHECK-NEXT:      %[[C3:.+]] = nexil.cycle [0:2]
// CHECK:         }
// CHECK:         nexil.assign %out = %r.out {tag = 8 : i32} : i32
// CHECK-NEXT:    nexil.assign %done = %go ? %r.done {tag = 9 : i32} : i1
// CHECK-NEXT:    nexil.assign %done = %reset ? %r.done : i1
// CHECK-NEXT:  }
// CHECK-NEXT:  nexil.control {
// CHECK-NEXT:    nexil.seq {
// CHECK-NEXT:      nexil.enable @A
// CHECK-NEXT:      nexil.enable @B
// CHECK-NEXT:      nexil.enable @C
// CHECK-NEXT:      nexil.enable @S
// CHECK-NEXT:      nexil.invoke @r(%r.in = %in) {tag = 10 : i32} -> (i32)
// CHECK-NEXT:      nexil.invoke @r[mem = r](%r.in = %in, %out = %r.out) {note = "y"} -> (i32, i32)
// CHECK-NEXT:      nexil.invoke @r[mem = r]() {tag = 11 : i32} -> ()
// CHECK-NEXT:      nexil.invoke @r(%r.in = %in) -> (i32)
// GENERIC-LABEL: "nexil.component"()
// GENERIC:         "nexil.group_go"(%{{.+}}) {tag = 1 : i32} : (i1) -> i1
// GENERIC-NEXT:    "nexil.group_go"(%{{.+}}, %{{.+}}) {note = "x", tag = 2 : i32} : (i1, i1) -> i1
// GENERIC-NEXT:    "nexil.group_go"(%{{.+}}) : (i1) -> i1
// GENERIC-NEXT:    "nexil.assign"(%{{.+}}, %{{.+}}) {tag = 3 : i32} : (i32, i32) -> ()
// GENERIC-NEXT:    "nexil.assign"(%{{.+}}, %{{.+}}, %{{.+}}) {keep} : (i1, i1, i1) -> ()
// GENERIC-NEXT:    "nexil.assign"(%{{.+}}, %{{.+}}) : (i32, i32) -> ()
// GENERIC-NEXT:    "nexil.group_done"(%{{.+}}, %{{.+}}) {tag = 4 : i32} : (i1, i1) -> ()
// GENERIC:         "nexil.cycle"() <{start = 2 : i32}> {tag = 6 : i32} : () -> i1
// GENERIC-NEXT:    "nexil.cycle"() <{end = 3 : i32, start = 1 : i32}> {tag = 7 : i32} : () -> i1
// GENERIC-NEXT:    "nexil.cycle"() <{start = 3 : i32}> : () -> i1
// GENERIC:         "nexil.invoke"(%{{.+}}, %{{.+}}) <{callee = @r, inputNames = ["%in"], portNames = ["%r.in"], refCellsMap = []}> {tag = 10 : i32} : (i32, i32) -> ()
// GENERIC-NEXT:    "nexil.invoke"({{.+}}) <{callee = @r, {{.+}}, refCellsMap = [{mem = @r}]}> {note = "y"} : (i32, i32, i32, i32) -> ()
// GENERIC-NEXT:    "nexil.invoke"() <{callee = @r, inputNames = [], portNames = [], refCellsMap = [{mem = @r}]}> {tag = 11 : i32} : () -> ()
// GENERIC-NEXT:    "nexil.invoke"(%{{.+}}, %{{.+}}) <{{{.+}}}> : (i32, i32) -> ()
nexil.component @Tagged(%in: i32, %go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%out: i32, %done: i1 {done}) {
  %r.in, %r.write_en, %r.clk, %r.reset, %r.out, %r.done = nexil.register @r : i32, i1, i1, i1, i32, i1
  %true = hw.constant true
  nexil.wires {
    nexil.group @A {
      %A.go = nexil.group_go %true {tag = 1 : i32} : i1
      %again = nexil.group_go %go ? %true {tag = 2 : i32, note = "x"} : i1
      %plain = nexil.group_go %true : i1
      nexil.assign %r.in = %in {tag = 3 : i32} : i32
      nexil.assign %r.write_en = %A.go ? %true {keep} : i1
      nexil.assign %r.in = %in : i32
      nexil.group_done %go ? %r.done {tag = 4 : i32} : i1
    }
    nexil.group @B {
      nexil.group_done %r.done {tag = 5 : i32} : i1
    }
    nexil.group @C {
      nexil.group_done %go ? %r.done : i1
    }
    nexil.static_group latency<4> @S {
      %0 = nexil.cycle 2 {tag = 6 : i32}
      %1 = nexil.cycle [1:3] {tag = 7 : i32}
      %2 = nexil.cycle 3
      %3 = nexil.cycle [0:2]
      nexil.assign %r.write_en = %0 : i1
      nexil.assign %r.in = %in : i32
    }
    nexil.assign %out = %r.out {tag = 8 : i32} : i32
    nexil.assign %done = %go ? %r.done {tag = 9 : i32} : i1
    nexil.assign %done = %reset ? %r.done : i1
  }
  nexil.control {
    nexil.seq {
      nexil.enable @A
      nexil.enable @B
      nexil.enable @C
      nexil.enable @S
      nexil.invoke @r(%r.in = %in) {tag = 10 : i32} -> (i32)
      nexil.invoke @r[mem = r](%r.in = %in, %out = %r.out) {note = "y"} -> (i32, i32)
      nexil.invoke @r[mem = r]() {tag = 11 : i32} -> ()
      nexil.invoke @r(%r.in = %in) -> (i32)
    }
  }
}
