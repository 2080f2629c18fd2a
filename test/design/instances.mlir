// RUN: nexil-opt %s | FileCheck %s
// RUN: nexil-opt %s | nexil-opt | FileCheck %s
// RUN: nexil-opt %s -mlir-print-op-generic | nexil-opt | FileCheck %s
// RUN: nexil-opt %s -emit-bytecode | nexil-opt | FileCheck %s
// RUN: nexil-opt %s -mlir-print-op-generic | FileCheck %s --check-prefix=GENERIC

// Instances of components: one result per port of the component, named after
// the instance and the port; extra attributes print between the reference
// and the types, never repeating sym_name or componentName.

module attributes {nexil.entrypoint = "Main"} {
  nexil.component @Adder(%left: i32, %right: i32, %go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%out: i32, %done: i1 {done}) {
    nexil.wires {
      nexil.assign %out = %left : i32
    }
    nexil.control {}
  }

  // A combinational component without ports: its instances have no results.
  nexil.comb_component @Empty() -> () {
    %w.in, %w.out = nexil.std_wire @w : i1, i1
    nexil.wires {
      nexil.assign %w.in = %w.out : i1
    }
  }

  // CHECK-LABEL: nexil.component @Main
  nexil.component @Main(%in: i32, %go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%out: i32, %done: i1 {done}) {
    // CHECK: %add0.left, %add0.right, %add0.go, %add0.clk, %add0.reset, %add0.out, %add0.done = nexil.instance @add0 of @Adder : i32, i32, i1, i1, i1, i32, i1
    // GENERIC: "nexil.instance"() <{componentName = @Adder, sym_name = "add0"}> : () -> (i32, i32, i1, i1, i1, i32, i1)
    %a:7 = nexil.instance @add0 of @Adder : i32, i32, i1, i1, i1, i32, i1

    // CHECK: %add1.left, %add1.right, %add1.go, %add1.clk, %add1.reset, %add1.out, %add1.done = nexil.instance @add1 of @Adder {keep, note = "x"} : i32, i32, i1, i1, i1, i32, i1
    // GENERIC: "nexil.instance"() <{componentName = @Adder, sym_name = "add1"}> {keep, note = "x"}
    %b:7 = nexil.instance @add1 of @Adder {note = "x", keep} : i32, i32, i1, i1, i1, i32, i1

    // Without a colon the instance has no results.
    // CHECK: nexil.instance @e of @Empty{{$}}
    // GENERIC: "nexil.instance"() <{componentName = @Empty, sym_name = "e"}> : () -> ()
    nexil.instance @e of @Empty

    nexil.wires {
      nexil.assign %out = %a#5 : i32
    }
    nexil.control {}
  }

  // An instance of a combinational component inside that same combinational
  // component is no recursion: only a "nexil.component" is looked for.

  // CHECK-LABEL: nexil.comb_component @Self
  // CHECK: nexil.instance @s of @Self{{$}}
  nexil.comb_component @Self() -> () {
    nexil.instance @s of @Self
    %w.in, %w.out = nexil.std_wire @w : i1, i1
    nexil.wires {
      nexil.assign %w.in = %w.out : i1
    }
  }
}
