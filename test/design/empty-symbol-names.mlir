// RUN: nexil-opt %s -split-input-file | FileCheck %s
// RUN: nexil-opt %s -split-input-file | nexil-opt -split-input-file | FileCheck %s

// An empty name prints as @"" wherever the syntax writes a symbol reference,
// so the text reads back. (MLIR's generic form writes an empty symbol
// reference as text it cannot read.)

// CHECK-LABEL: nexil.component @Unnamed(
// CHECK:         nexil.group @"" {
// CHECK:         nexil.enable @""
// CHECK-NEXT:    nexil.enable @"" {note}
nexil.component @Unnamed(%go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%done: i1 {done}) {
  %r.in, %r.write_en, %r.clk, %r.reset, %r.out, %r.done = nexil.register @r : i1, i1, i1, i1, i1, i1
  nexil.wires {
    nexil.group @"" {
      nexil.assign %r.in = %go : i1
      nexil.assign %r.write_en = %go : i1
      nexil.group_done %r.done : i1
    }
  }
  nexil.control {
    nexil.seq {
      nexil.enable @""
      nexil.enable @"" {note}
    }
  }
}

// -----

// CHECK-LABEL: nexil.component @UnnamedCondition(
// CHECK:         nexil.comb_group @"" {
// CHECK:         nexil.if %lt.out with @"" {
// CHECK:         nexil.while %lt.out with @"" {
nexil.component @UnnamedCondition(%go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%done: i1 {done}) {
  %r.in, %r.write_en, %r.clk, %r.reset, %r.out, %r.done = nexil.register @r : i1, i1, i1, i1, i1, i1
  %lt.left, %lt.right, %lt.out = nexil.std_lt @lt : i1, i1, i1
  nexil.wires {
    nexil.group @A {
      nexil.assign %r.in = %go : i1
      nexil.assign %r.write_en = %go : i1
      nexil.group_done %r.done : i1
    }
    nexil.comb_group @"" {
      nexil.assign %lt.left = %go : i1
      nexil.assign %lt.right = %go : i1
    }
  }
  nexil.control {
    nexil.seq {
      nexil.if %lt.out with @"" {
        nexil.enable @A
      }
      nexil.while %lt.out with @"" {
        nexil.enable @A
      }
    }
  }
}

// -----

// CHECK-LABEL: nexil.component @""(
nexil.component @""(%go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%done: i1 {done}) {
  nexil.wires {
    nexil.assign %done = %go : i1
  }
  nexil.control {}
}
// CHECK-LABEL: nexil.component @Instances(
// CHECK:         nexil.instance @i of @"" : i1, i1, i1, i1
nexil.component @Instances(%go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%done: i1 {done}) {
  %i.go, %i.clk, %i.reset, %i.done = nexil.instance @i of @"" : i1, i1, i1, i1
  nexil.wires {
    nexil.assign %done = %go : i1
  }
  nexil.control {}
}

// -----

nexil.component @Sub(%in: i32, %go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%done: i1 {done}) {
  nexil.wires {
    nexil.assign %done = %go : i1
  }
  nexil.control {}
}
// CHECK-LABEL: nexil.component @Invocations(
// CHECK:         nexil.instance @"" of @Sub : i32, i1, i1, i1, i1
// CHECK:         nexil.invoke @""(%[[IN:.+]] = %x) -> (i32)
nexil.component @Invocations(%x: i32, %go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%done: i1 {done}) {
  %0:5 = nexil.instance @"" of @Sub : i32, i1, i1, i1, i1
  nexil.wires {
    nexil.assign %done = %go : i1
  }
  nexil.control {
    nexil.invoke @""(%0#0 = %x) -> (i32)
  }
}
