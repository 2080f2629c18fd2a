// RUN: nexil-opt %s -split-input-file -verify-diagnostics

// The generated checks of the stateful cells run before the parent check,
// so the cells below stand at the top level.

// Result types are checked in index order; write_en is result #1.
// expected-error @below {{'nexil.register' op result #1 must be 1-bit signless integer, but got 'i2'}}
%0:6 = nexil.register @r : i32, i2, i1, i2, i32, i1

// -----

// expected-error @below {{'nexil.register' op result #5 must be 1-bit signless integer, but got 'si1'}}
%0:6 = nexil.register @r : i32, i1, i1, i1, i32, si1

// -----

// in and out must have one type.
// expected-error @below {{'nexil.register' op failed to verify that lhs and rhs types should be equivalent}}
%0:6 = nexil.register @r : i32, i1, i1, i1, i16, i1

// -----

// The result count is a structural check, run before any generated one.
// expected-error @below {{'nexil.register' op expected 6 results}}
%0:5 = nexil.register @r : i32, i1, i1, i1, i32

// -----

// A sym_name repeated in the dictionary is checked while parsing.
// expected-error @below {{'nexil.register' op attribute 'sym_name' failed to satisfy constraint: string attribute}}
%0:6 = nexil.register @r {sym_name = 1} : i32, i1, i1, i1, i32, i1

// -----

// expected-error @below {{expected valid '@'-identifier for symbol name}}
%0:6 = nexil.register r : i32, i1, i1, i1, i32, i1

// -----

// expected-error @below {{'nexil.register' op requires attribute 'sym_name'}}
%0:6 = "nexil.register"() : () -> (i32, i1, i1, i1, i32, i1)

// -----

// A register must stand directly in a component.
// expected-error @below {{'nexil.register' op has parent: }}
%0:6 = nexil.register @r : i32, i1, i1, i1, i32, i1

// -----

// Memories: every result must be a signless integer.
// expected-error @below {{'nexil.memory' op result #1 must be variadic of signless integer, but got 'f32'}}
%0:6 = nexil.memory @m <[4] x 32> [2] : i2, f32, i1, i1, i32, i1

// -----

// expected-error @below {{'nexil.seq_mem' op result #0 must be variadic of signless integer, but got 'index'}}
%0:7 = nexil.seq_mem @m <[] x 32> [] : index, i1, i1, i1, i32, i32, i1

// -----

// The word width is a 64-bit signless integer.
// expected-error @below {{'nexil.memory' op attribute 'width' failed to satisfy constraint: 64-bit signless integer attribute}}
%0:5 = "nexil.memory"() <{addrSizes = [], sizes = [], sym_name = "m", width = 8 : i32}> : () -> (i8, i1, i1, i8, i1)

// -----

// Required properties are asked for in slot order.
// expected-error @below {{'nexil.memory' op requires attribute 'addrSizes'}}
%0:5 = "nexil.memory"() <{sym_name = "m", width = 8 : i64}> : () -> (i8, i1, i1, i8, i1)

// -----

// Properties written in the dictionary are checked while parsing.
// expected-error @below {{'nexil.seq_mem' op attribute 'addrSizes' failed to satisfy constraint: array attribute}}
%0:7 = nexil.seq_mem @m <[] x 32> [] {addrSizes = 1} : i1, i1, i1, i1, i32, i32, i1

// -----

// The own checks run after the parent check, inside a component. The
// dimension counts are compared before the result count.
"nexil.component"() <{function_type = (i1, i1, i1, i1) -> (), portNames = ["go", "clk", "reset", "done"], portAttributes = [{go}, {clk}, {reset}, {done}], portDirections = 8 : i4}> ({
^bb0(%go: i1, %clk: i1, %reset: i1, %done: i1):
  // expected-error @below {{'nexil.memory' op mismatched number of dimensions (2) and address sizes (1)}}
  %m:4 = nexil.memory @m <[4, 8] x 32> [2] : i2, i32, i1, i1
  "nexil.wires"() ({
    "nexil.assign"(%done, %go) : (i1, i1) -> ()
  }) : () -> ()
  "nexil.control"() ({
  ^bb0:
  }) : () -> ()
}) {sym_name = "main"} : () -> ()

// -----

// The message names the dimensions, not the expected result count.
"nexil.component"() <{function_type = (i1, i1, i1, i1) -> (), portNames = ["go", "clk", "reset", "done"], portAttributes = [{go}, {clk}, {reset}, {done}], portDirections = 8 : i4}> ({
^bb0(%go: i1, %clk: i1, %reset: i1, %done: i1):
  // expected-error @below {{'nexil.memory' op incorrect number of address ports, expected 1}}
  %m:7 = nexil.memory @m <[4] x 32> [2] : i2, i2, i32, i1, i1, i32, i1
  "nexil.wires"() ({
    "nexil.assign"(%done, %go) : (i1, i1) -> ()
  }) : () -> ()
  "nexil.control"() ({
  ^bb0:
  }) : () -> ()
}) {sym_name = "main"} : () -> ()

// -----

// A sequential memory has two fixed ports more.
"nexil.component"() <{function_type = (i1, i1, i1, i1) -> (), portNames = ["go", "clk", "reset", "done"], portAttributes = [{go}, {clk}, {reset}, {done}], portDirections = 8 : i4}> ({
^bb0(%go: i1, %clk: i1, %reset: i1, %done: i1):
  // expected-error @below {{'nexil.seq_mem' op incorrect number of address ports, expected 1}}
  %m:6 = nexil.seq_mem @m <[4] x 32> [2] : i2, i1, i1, i1, i1, i32
  "nexil.wires"() ({
    "nexil.assign"(%done, %go) : (i1, i1) -> ()
  }) : () -> ()
  "nexil.control"() ({
  ^bb0:
  }) : () -> ()
}) {sym_name = "main"} : () -> ()

// -----

// 16 words need 4 address bits.
"nexil.component"() <{function_type = (i1, i1, i1, i1) -> (), portNames = ["go", "clk", "reset", "done"], portAttributes = [{go}, {clk}, {reset}, {done}], portDirections = 8 : i4}> ({
^bb0(%go: i1, %clk: i1, %reset: i1, %done: i1):
  // expected-error @below {{'nexil.memory' op address size (3) for dimension 0 can't address the entire range (16)}}
  %m:6 = nexil.memory @m <[16] x 32> [3] : i3, i32, i1, i1, i32, i1
  "nexil.wires"() ({
    "nexil.assign"(%done, %go) : (i1, i1) -> ()
  }) : () -> ()
  "nexil.control"() ({
  ^bb0:
  }) : () -> ()
}) {sym_name = "main"} : () -> ()

// -----

// Only the first dimension that falls short is reported.
"nexil.component"() <{function_type = (i1, i1, i1, i1) -> (), portNames = ["go", "clk", "reset", "done"], portAttributes = [{go}, {clk}, {reset}, {done}], portDirections = 8 : i4}> ({
^bb0(%go: i1, %clk: i1, %reset: i1, %done: i1):
  // expected-error @below {{'nexil.seq_mem' op address size (4) for dimension 1 can't address the entire range (17)}}
  %m:10 = nexil.seq_mem @m <[2, 17, 0] x 8> [1, 4, 1] : i1, i4, i1, i1, i1, i1, i1, i8, i8, i1
  "nexil.wires"() ({
    "nexil.assign"(%done, %go) : (i1, i1) -> ()
  }) : () -> ()
  "nexil.control"() ({
  ^bb0:
  }) : () -> ()
}) {sym_name = "main"} : () -> ()

// -----

// A size of 0 or below needs all 64 bits.
"nexil.component"() <{function_type = (i1, i1, i1, i1) -> (), portNames = ["go", "clk", "reset", "done"], portAttributes = [{go}, {clk}, {reset}, {done}], portDirections = 8 : i4}> ({
^bb0(%go: i1, %clk: i1, %reset: i1, %done: i1):
  // expected-error @below {{'nexil.memory' op address size (63) for dimension 0 can't address the entire range (-1)}}
  %m:6 = nexil.memory @m <[-1] x 32> [63] : i1, i32, i1, i1, i32, i1
  "nexil.wires"() ({
    "nexil.assign"(%done, %go) : (i1, i1) -> ()
  }) : () -> ()
  "nexil.control"() ({
  ^bb0:
  }) : () -> ()
}) {sym_name = "main"} : () -> ()

// -----

// The most negative size needs all 64 bits too.
"nexil.component"() <{function_type = (i1, i1, i1, i1) -> (), portNames = ["go", "clk", "reset", "done"], portAttributes = [{go}, {clk}, {reset}, {done}], portDirections = 8 : i4}> ({
^bb0(%go: i1, %clk: i1, %reset: i1, %done: i1):
  // expected-error @below {{'nexil.seq_mem' op address size (63) for dimension 0 can't address the entire range (-9223372036854775808)}}
  %m:8 = nexil.seq_mem @m <[-9223372036854775808] x 32> [63] : i1, i1, i1, i1, i1, i32, i32, i1
  "nexil.wires"() ({
    "nexil.assign"(%done, %go) : (i1, i1) -> ()
  }) : () -> ()
  "nexil.control"() ({
  ^bb0:
  }) : () -> ()
}) {sym_name = "main"} : () -> ()

// -----

// A negative address size addresses nothing, not even one word.
"nexil.component"() <{function_type = (i1, i1, i1, i1) -> (), portNames = ["go", "clk", "reset", "done"], portAttributes = [{go}, {clk}, {reset}, {done}], portDirections = 8 : i4}> ({
^bb0(%go: i1, %clk: i1, %reset: i1, %done: i1):
  // expected-error @below {{'nexil.memory' op address size (-1) for dimension 0 can't address the entire range (1)}}
  %m:6 = nexil.memory @m <[1] x 32> [-1] : i1, i32, i1, i1, i32, i1
  "nexil.wires"() ({
    "nexil.assign"(%done, %go) : (i1, i1) -> ()
  }) : () -> ()
  "nexil.control"() ({
  ^bb0:
  }) : () -> ()
}) {sym_name = "main"} : () -> ()

// -----

// Dimension entries must be integers of at most 64 bits.
"nexil.component"() <{function_type = (i1, i1, i1, i1) -> (), portNames = ["go", "clk", "reset", "done"], portAttributes = [{go}, {clk}, {reset}, {done}], portDirections = 8 : i4}> ({
^bb0(%go: i1, %clk: i1, %reset: i1, %done: i1):
  // expected-error @below {{'nexil.memory' op attribute 'sizes' entry #1 must be an integer of at most 64 bits, but got "8"}}
  %m:7 = nexil.memory @m <[4, "8"] x 32> [2, 3] : i2, i3, i32, i1, i1, i32, i1
  "nexil.wires"() ({
    "nexil.assign"(%done, %go) : (i1, i1) -> ()
  }) : () -> ()
  "nexil.control"() ({
  ^bb0:
  }) : () -> ()
}) {sym_name = "main"} : () -> ()

// -----

"nexil.component"() <{function_type = (i1, i1, i1, i1) -> (), portNames = ["go", "clk", "reset", "done"], portAttributes = [{go}, {clk}, {reset}, {done}], portDirections = 8 : i4}> ({
^bb0(%go: i1, %clk: i1, %reset: i1, %done: i1):
  // expected-error @below {{'nexil.seq_mem' op attribute 'addrSizes' entry #0 must be an integer of at most 64 bits, but got 4 : i128}}
  %m:8 = nexil.seq_mem @m <[4] x 32> [4 : i128] : i4, i1, i1, i1, i1, i32, i32, i1
  "nexil.wires"() ({
    "nexil.assign"(%done, %go) : (i1, i1) -> ()
  }) : () -> ()
  "nexil.control"() ({
  ^bb0:
  }) : () -> ()
}) {sym_name = "main"} : () -> ()

// -----

"nexil.component"() <{function_type = (i1, i1, i1, i1) -> (), portNames = ["go", "clk", "reset", "done"], portAttributes = [{go}, {clk}, {reset}, {done}], portDirections = 8 : i4}> ({
^bb0(%go: i1, %clk: i1, %reset: i1, %done: i1):
  // expected-error @below {{'nexil.memory' op attribute 'addrSizes' entry #0 must be an integer of at most 64 bits, but got 2.000000e+00 : f32}}
  %m:6 = nexil.memory @m <[4] x 32> [2.0 : f32] : i2, i32, i1, i1, i32, i1
  "nexil.wires"() ({
    "nexil.assign"(%done, %go) : (i1, i1) -> ()
  }) : () -> ()
  "nexil.control"() ({
  ^bb0:
  }) : () -> ()
}) {sym_name = "main"} : () -> ()

// -----

// Pipelined cells: the 1-bit ports are checked before the data types.
// expected-error @below {{'nexil.std_mult_pipe' op result #0 must be 1-bit signless integer, but got 'i2'}}
%0:7 = nexil.std_mult_pipe @p : i2, i1, i1, i32, i16, i32, i1

// -----

// go must be signless.
// expected-error @below {{'nexil.std_divu_pipe' op result #2 must be 1-bit signless integer, but got 'ui1'}}
%0:7 = nexil.std_divu_pipe @p : i1, i1, ui1, i32, i32, i32, i1

// -----

// left is compared with the data output first, then with right.
// expected-error @below {{'nexil.std_divs_pipe' op failed to verify that lhs and rhs types should be equivalent}}
%0:7 = nexil.std_divs_pipe @p : i1, i1, i1, i32, i32, i16, i1

// -----

// expected-error @below {{'nexil.std_remu_pipe' op failed to verify that lhs and rhs types should be equivalent}}
%0:7 = nexil.std_remu_pipe @p : i1, i1, i1, i32, i16, i32, i1

// -----

// expected-error @below {{'nexil.std_rems_pipe' op expected 7 results}}
%0:6 = nexil.std_rems_pipe @p : i1, i1, i1, i32, i32, i32

// -----

// expected-error @below {{'nexil.std_mult_pipe' op requires attribute 'sym_name'}}
%0:7 = "nexil.std_mult_pipe"() <{}> : () -> (i1, i1, i1, i32, i32, i32, i1)

// -----

// IEEE 754 cells: exceptionalFlags is 5 bits wide.
// expected-error @below {{'nexil.ieee754.add' op result #9 must be 5-bit signless integer, but got 'i1'}}
%0:11 = nexil.ieee754.add @a : i1, i1, i1, i1, i1, i32, i32, i3, i32, i1, i1

// -----

// roundingMode is 3 bits wide.
// expected-error @below {{'nexil.ieee754.mul' op result #6 must be 3-bit signless integer, but got 'i2'}}
%0:10 = nexil.ieee754.mul @m : i1, i1, i1, i1, i32, i32, i2, i32, i5, i1

// -----

// The data ports must be signless integers.
// expected-error @below {{'nexil.ieee754.divSqrt' op result #5 must be signless integer, but got 'si32'}}
%0:11 = nexil.ieee754.divSqrt @d : i1, i1, i1, i1, i1, si32, si32, i3, si32, i5, i1

// -----

// expected-error @below {{'nexil.ieee754.fpToInt' op result #3 must be signless integer, but got 'f32'}}
%0:7 = nexil.ieee754.fpToInt @f : i1, i1, i1, f32, i1, i32, i1

// -----

// One message even when right and out both differ from left.
// expected-error @below {{'nexil.ieee754.add' op failed to verify that lhs and rhs types should be equivalent}}
%0:11 = nexil.ieee754.add @a : i1, i1, i1, i1, i1, i32, i16, i3, i8, i5, i1

// -----

// expected-error @below {{'nexil.ieee754.compare' op failed to verify that lhs and rhs types should be equivalent}}
%0:12 = nexil.ieee754.compare @c : i1, i1, i1, i32, i64, i1, i1, i1, i1, i1, i5, i1

// -----

// expected-error @below {{'nexil.ieee754.compare' op result #10 must be 5-bit signless integer, but got 'i4'}}
%0:12 = nexil.ieee754.compare @c : i1, i1, i1, i32, i32, i1, i1, i1, i1, i1, i4, i1

// -----

// expected-error @below {{'nexil.ieee754.intToFp' op expected 7 results}}
%0:8 = nexil.ieee754.intToFp @i : i1, i1, i1, i32, i1, i32, i1, i1

// -----

// expected-error @below {{'nexil.ieee754.intToFp' op attribute 'sym_name' failed to satisfy constraint: string attribute}}
%0:7 = nexil.ieee754.intToFp @i {sym_name = ["i"]} : i1, i1, i1, i32, i1, i32, i1

// -----

// expected-error @below {{expected valid '@'-identifier for symbol name}}
%0:12 = nexil.ieee754.compare : i1, i1, i1, i32, i32, i1, i1, i1, i1, i1, i5, i1
