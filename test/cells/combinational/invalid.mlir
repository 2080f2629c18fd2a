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
