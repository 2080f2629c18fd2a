// RUN: nexil-opt %s | FileCheck %s
// RUN: nexil-opt %s | nexil-opt | FileCheck %s
// RUN: nexil-opt %s -mlir-print-op-generic | nexil-opt | FileCheck %s
// RUN: nexil-opt %s -emit-bytecode | nexil-opt | FileCheck %s
// RUN: nexil-opt %s | nexil-opt -mlir-print-op-generic | FileCheck %s --check-prefix=GENERIC

// The signature names the ports; the body refers to them under those names.
// Markers survive, an empty port dictionary is dropped, and an ordinary
// attribute follows the body.
// CHECK-LABEL: nexil.component @Adder(%left: i32, %go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%out: i32, %done: i1 {done}) {
// CHECK:         %out{{.*}}%left
// CHECK:       } {note = "adder"}
// GENERIC-LABEL: "nexil.component"() <{function_type = (i32, i1, i1, i1, i32, i1) -> (), portAttributes = [{}, {go}, {clk}, {reset}, {}, {done}], portDirections = -16 : i6, portNames = ["left", "go", "clk", "reset", "out", "done"]}>
// GENERIC:       }) {note = "adder", sym_name = "Adder"} : () -> ()
nexil.component @Adder(%left: i32 {}, %go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%out: i32, %done: i1 {done}) {
  "nexil.wires"() ({
    "nexil.assign"(%out, %left) : (i32, i32) -> ()
  }) : () -> ()
  "nexil.control"() ({
  ^bb0:
  }) : () -> ()
} {note = "adder"}

// A combinational component prints like a component. Marker values and other
// port attributes are kept as written.
// CHECK-LABEL: nexil.comb_component @Xor(%a: i8 {go = true, width = 8 : i32}, %b: i8) -> (%c: i8) {
// CHECK:         %c{{.*}}%a
// GENERIC-LABEL: "nexil.comb_component"() <{function_type = (i8, i8, i8) -> (), portAttributes = [{go = true, width = 8 : i32}, {}, {}], portDirections = -4 : i3, portNames = ["a", "b", "c"]}>
nexil.comb_component @Xor(%a: i8 {width = 8 : i32, go = 1 : i1}, %b: i8) -> (%c: i8) {
  "nexil.wires"() ({
    "nexil.assign"(%c, %a) : (i8, i8) -> ()
  }) : () -> ()
}

// Port names that the printer cannot show as written (a number, an empty or
// repeated name) keep their text in `portNames`; the SSA names that stand for
// them in the text parse back.
// CHECK-LABEL: @Renamed
// CHECK-SAME:    (%_0: i1, %a: i1, %{{[0-9]+}}: i1) -> (%[[A:a_[0-9]+]]: i1) {
// CHECK:         %[[A]]{{.*}}%_0
// CHECK:       } {portNames = ["0", "a", "", "a"]}
// GENERIC-LABEL: "nexil.comb_component"() <{function_type = (i1, i1, i1, i1) -> (), portAttributes = [{}, {}, {}, {}], portDirections = -8 : i4, portNames = ["0", "a", "", "a"]}>
"nexil.comb_component"() <{function_type = (i1, i1, i1, i1) -> (), portAttributes = [{}, {}, {}, {}], portDirections = 8 : i4, portNames = ["0", "a", "", "a"]}> ({
^bb0(%p0: i1, %p1: i1, %p2: i1, %p3: i1):
  "nexil.wires"() ({
    "nexil.assign"(%p3, %p0) : (i1, i1) -> ()
  }) : () -> ()
}) {sym_name = "Renamed"} : () -> ()

// The numeric SSA name %0 is the port name "0".
// CHECK-LABEL: nexil.comb_component @Numeric(%x: i1) -> (%_0: i1) {
// CHECK:       } {portNames = ["x", "0"]}
// GENERIC-LABEL: "nexil.comb_component"() <{function_type = (i1, i1) -> (), portAttributes = [{}, {}], portDirections = -2 : i2, portNames = ["x", "0"]}>
nexil.comb_component @Numeric(%x: i1) -> (%0: i1) {
  "nexil.wires"() ({
    "nexil.assign"(%0, %x) : (i1, i1) -> ()
  }) : () -> ()
}

// Argument attributes of the function interface have no place in the
// signature and stay in the dictionary.
// CHECK-LABEL: nexil.comb_component @ArgAttrs(%a: i1) -> (%b: i1) {
// CHECK:       } {arg_attrs = [{nexil.note = "x"}, {}]}
"nexil.comb_component"() <{arg_attrs = [{nexil.note = "x"}, {}], function_type = (i1, i1) -> (), portAttributes = [{}, {}], portDirections = 2 : i2, portNames = ["a", "b"]}> ({
^bb0(%a: i1, %b: i1):
  "nexil.wires"() ({
    "nexil.assign"(%b, %a) : (i1, i1) -> ()
  }) : () -> ()
}) {sym_name = "ArgAttrs"} : () -> ()

// Ports stored out of order print inputs first; the text then holds them in
// that order.
// CHECK-LABEL: nexil.comb_component @Unordered(%b: i1) -> (%a: i1 {done}) {
// CHECK:         %a{{.*}}%b
// CHECK-NOT:   portNames
// GENERIC-LABEL: "nexil.comb_component"() <{function_type = (i1, i1) -> (), portAttributes = [{}, {done}], portDirections = -2 : i2, portNames = ["b", "a"]}>
"nexil.comb_component"() <{function_type = (i1, i1) -> (), portAttributes = [{done}, {}], portDirections = 1 : i2, portNames = ["a", "b"]}> ({
^bb0(%a: i1, %b: i1):
  "nexil.wires"() ({
    "nexil.assign"(%a, %b) : (i1, i1) -> ()
  }) : () -> ()
}) {sym_name = "Unordered"} : () -> ()

// Markers may sit on any ports, several on one port. A state machine alone
// in the control counts as doing something.
// CHECK-LABEL: nexil.component @Machine(%p: i1 {clk, go, reset}) -> (%q: i1 {done}) {
// CHECK:         fsm.machine
nexil.component @Machine(%p: i1 {go, clk, reset}) -> (%q: i1 {done}) {
  "nexil.wires"() ({^bb0:}) : () -> ()
  "nexil.control"() ({
    fsm.machine {
    }
  }) : () -> ()
}

// An enable nested in the control program counts too, without any
// continuous assignment.
// CHECK-LABEL: nexil.component @Nested(%in: i1, %done: i1 {done}) -> (%out: i1, %go: i1 {clk, go, reset}) {
nexil.component @Nested(%in: i1, %done: i1 {done}) -> (%out: i1, %go: i1 {go, clk, reset}) {
  "nexil.wires"() ({
    "nexil.group"() <{sym_name = "A"}> ({
      "nexil.assign"(%out, %in) : (i1, i1) -> ()
      "nexil.group_done"(%in) : (i1) -> ()
    }) : () -> ()
  }) : () -> ()
  "nexil.control"() ({
    "nexil.seq"() ({
      "nexil.enable"() <{groupName = @A}> : () -> ()
    }) : () -> ()
  }) : () -> ()
}

// A combinational component is not asked about static groups.
// CHECK-LABEL: nexil.comb_component @Static(%in: i1) -> (%out: i1) {
nexil.comb_component @Static(%in: i1) -> (%out: i1) {
  "nexil.wires"() ({
    "nexil.assign"(%out, %in) : (i1, i1) -> ()
    "nexil.static_group"() <{latency = 1 : i64, sym_name = "S"}> ({^bb0:}) : () -> ()
  }) : () -> ()
}

// The body of a component is a graph region: a cell may be used before it
// is defined.
// CHECK-LABEL: nexil.component @Graph(
// CHECK:         nexil.assign
// CHECK:         nexil.std_wire @w
nexil.component @Graph(%in: i1, %go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%out: i1, %done: i1 {done}) {
  "nexil.wires"() ({
    "nexil.assign"(%w.in, %in) : (i1, i1) -> ()
  }) : () -> ()
  %w.in, %w.out = nexil.std_wire @w : i1, i1
  "nexil.control"() ({^bb0:}) : () -> ()
}
