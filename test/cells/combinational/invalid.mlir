// RUN: nexil-opt %s -split-input-file -verify-diagnostics

// Cells that pass their generated checks stand in this component, so that the
// parent check passes; the generated checks run before the parent check, so
// cells that fail them stand at the top level.

//===----------------------------------------------------------------------===//
// Two-input cells
//===----------------------------------------------------------------------===//

// left against out is compared first.
// expected-error @below {{'nexil.std_add' op failed to verify that lhs and rhs types should be equivalent}}
%0:3 = nexil.std_add @c : i32, i32, i8

// -----

// Then left against right.
// expected-error @below {{'nexil.std_sub' op failed to verify that lhs and rhs types should be equivalent}}
%0:3 = nexil.std_sub @c : i32, i8, i32

// -----

// A signed and a signless integer of one width are different types.
// expected-error @below {{'nexil.std_xor' op failed to verify that lhs and rhs types should be equivalent}}
%0:3 = nexil.std_xor @c : i32, si32, i32

// -----

// The result count is a structural check, run before any generated one.
// expected-error @below {{'nexil.std_shru' op expected 3 results}}
%0:2 = nexil.std_shru @c : i32, i32

// -----

// expected-error @below {{'nexil.std_srsh' op expected 3 results}}
%0:4 = nexil.std_srsh @c : i32, i32, i32, i32

// -----

// expected-error @below {{'nexil.std_lsh' op requires attribute 'sym_name'}}
%0:3 = "nexil.std_lsh"() : () -> (i32, i32, i32)

// -----

// expected-error @below {{'nexil.std_rsh' op requires attribute 'sym_name'}}
%0:3 = "nexil.std_rsh"() <{other = "c"}> : () -> (i32, i32, i32)

// -----

// expected-error @below {{Invalid attribute `sym_name` in property conversion: 1 : i64}}
%0:3 = "nexil.std_and"() <{sym_name = 1}> : () -> (i32, i32, i32)

// -----

// A sym_name repeated in the dictionary is checked while parsing.
// expected-error @below {{'nexil.std_or' op attribute 'sym_name' failed to satisfy constraint: string attribute}}
%0:3 = nexil.std_or @c {sym_name = 5} : i32, i32, i32

// -----

// expected-error @below {{expected valid '@'-identifier for symbol name}}
%0:3 = nexil.std_add c : i32, i32, i32

// -----

// expected-error @below {{expected non-function type}}
%0:3 = nexil.std_add @c :

// -----

// A cell must stand directly in a component.
// expected-error-re @below {{'nexil.std_add' op has parent: {{.*}}"builtin.module"() ({{.*}}, expected ComponentInterface.}}
%0:3 = nexil.std_add @c : i32, i32, i32

// -----

// Only the direct parent counts.
nexil.comb_component @main(%in: i1) -> (%out: i1) {
  "nexil.wires"() ({
    // expected-error-re @below {{'nexil.std_add' op has parent: {{.*}}"nexil.wires"() ({{.*}}, expected ComponentInterface.}}
    %0:3 = nexil.std_add @c : i1, i1, i1
    "nexil.assign"(%out, %in) : (i1, i1) -> ()
  }) : () -> ()
}

// -----

//===----------------------------------------------------------------------===//
// Comparison cells
//===----------------------------------------------------------------------===//

// Every type check runs before the equality: out is checked first.
// expected-error @below {{'nexil.std_slt' op result #2 must be 1-bit signless integer, but got 'i8'}}
%0:3 = nexil.std_slt @c : i8, i8, i8

// -----

// expected-error @below {{'nexil.std_sge' op result #2 must be 1-bit signless integer, but got 'i32'}}
%0:3 = nexil.std_sge @c : i32, i16, i32

// -----

// Only the signless i1 is a one-bit output.
// expected-error @below {{'nexil.std_gt' op result #2 must be 1-bit signless integer, but got 'si1'}}
%0:3 = nexil.std_gt @c : i8, i8, si1

// -----

// expected-error @below {{'nexil.std_lt' op failed to verify that lhs and rhs types should be equivalent}}
%0:3 = nexil.std_lt @c : i32, i16, i1

// -----

// expected-error @below {{'nexil.std_sneq' op failed to verify that lhs and rhs types should be equivalent}}
%0:3 = nexil.std_sneq @c : i32, si32, i1

// -----

// expected-error @below {{'nexil.std_eq' op expected 3 results}}
%0:2 = nexil.std_eq @c : i32, i32

// -----

// expected-error @below {{'nexil.std_seq' op requires attribute 'sym_name'}}
%0:3 = "nexil.std_seq"() : () -> (i32, i32, i1)

// -----

// expected-error @below {{'nexil.std_sle' op attribute 'sym_name' failed to satisfy constraint: string attribute}}
%0:3 = nexil.std_sle @c {sym_name = [1]} : i32, i32, i1

// -----

// A well-typed comparison outside a component fails the parent check.
// expected-error @below {{'nexil.std_neq' op has parent: }}
%0:3 = nexil.std_neq @c : i32, i32, i1

// -----

//===----------------------------------------------------------------------===//
// One-input cells
//===----------------------------------------------------------------------===//

// Pad widens strictly.
nexil.comb_component @main(%in: i1) -> (%out: i1) {
  // expected-error @below {{'nexil.std_pad' op expected input bits (16) to be less than output bits (8)}}
  %0:2 = nexil.std_pad @p : i16, i8
  "nexil.wires"() ({
    "nexil.assign"(%out, %in) : (i1, i1) -> ()
  }) : () -> ()
}

// -----

nexil.comb_component @main(%in: i1) -> (%out: i1) {
  // expected-error @below {{'nexil.std_pad' op expected input bits (8) to be less than output bits (8)}}
  %0:2 = nexil.std_pad @p : i8, i8
  "nexil.wires"() ({
    "nexil.assign"(%out, %in) : (i1, i1) -> ()
  }) : () -> ()
}

// -----

// Slice narrows strictly.
nexil.comb_component @main(%in: i1) -> (%out: i1) {
  // expected-error @below {{'nexil.std_slice' op expected input bits (8) to be greater than output bits (8)}}
  %0:2 = nexil.std_slice @s : i8, i8
  "nexil.wires"() ({
    "nexil.assign"(%out, %in) : (i1, i1) -> ()
  }) : () -> ()
}

// -----

nexil.comb_component @main(%in: i1) -> (%out: i1) {
  // expected-error @below {{'nexil.std_slice' op expected input bits (4) to be greater than output bits (8)}}
  %0:2 = nexil.std_slice @s : i4, si8
  "nexil.wires"() ({
    "nexil.assign"(%out, %in) : (i1, i1) -> ()
  }) : () -> ()
}

// -----

// The integer check runs before the width check.
// expected-error @below {{'nexil.std_pad' op result #0 must be integer, but got 'index'}}
%0:2 = nexil.std_pad @p : index, i16

// -----

// expected-error @below {{'nexil.std_slice' op result #0 must be integer, but got 'f32'}}
%0:2 = nexil.std_slice @s : f32, i4

// -----

// So does the parent check: a bad pad outside a component gets no width
// diagnostic.
// expected-error @below {{'nexil.std_pad' op has parent: }}
%0:2 = nexil.std_pad @p : i16, i8

// -----

// A wire keeps its type.
// expected-error @below {{'nexil.std_wire' op failed to verify that lhs and rhs types should be equivalent}}
%0:2 = nexil.std_wire @w : i8, i16

// -----

// expected-error @below {{'nexil.std_wire' op result #0 must be integer, but got 'index'}}
%0:2 = nexil.std_wire @w : index, index

// -----

// expected-error @below {{'nexil.std_signext' op result #1 must be integer, but got 'f32'}}
%0:2 = nexil.std_signext @x : i8, f32

// -----

// expected-error @below {{'nexil.std_not' op expected 2 results}}
%0:3 = nexil.std_not @n : i8, i8, i8

// -----

// expected-error @below {{'nexil.std_slice' op requires attribute 'sym_name'}}
%0:2 = "nexil.std_slice"() <{}> : () -> (i8, i4)

// -----

//===----------------------------------------------------------------------===//
// Multiplexer
//===----------------------------------------------------------------------===//

// expected-error @below {{'nexil.std_mux' op result #0 must be 1-bit signless integer, but got 'i2'}}
%0:4 = nexil.std_mux @m : i2, i32, i32, i32

// -----

// tru against fal is compared first.
// expected-error @below {{'nexil.std_mux' op failed to verify that lhs and rhs types should be equivalent}}
%0:4 = nexil.std_mux @m : i1, i32, i16, i16

// -----

// Then tru against out.
// expected-error @below {{'nexil.std_mux' op failed to verify that lhs and rhs types should be equivalent}}
%0:4 = nexil.std_mux @m : i1, i32, i32, i16

// -----

// expected-error @below {{'nexil.std_mux' op expected 4 results}}
%0:3 = nexil.std_mux @m : i1, i32, i32

// -----

// expected-error @below {{'nexil.std_mux' op has parent: }}
%0:4 = nexil.std_mux @m : i1, i32, i32, i32
