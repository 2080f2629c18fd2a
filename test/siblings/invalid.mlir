// RUN: nexil-opt %s -split-input-file -verify-diagnostics

// expected-error @below {{expected 'in' or 'out'}}
hw.module.extern @M(inout a : i1)

// -----

// expected-error @below {{expected '('}}
hw.module.extern @M

// -----

// expected-error @below {{expected ':'}}
hw.module.extern @M<W i32>()

// -----

// The value of a parameter is read with the declared type.
// expected-error @below {{expected '>'}}
hw.module.extern @M<W: i32 = 8 : i64>()

// -----

// expected-error @below {{expected ':'}}
"hw.module.extern"() <{module_type = !hw.modty<in a i1>, sym_name = "M"}> : () -> ()

// -----

// expected-error @below {{'hw.module.extern' op has more than one parameter named 'W'}}
hw.module.extern @M<W: i32 = 1, W: i32 = 2>()

// -----

// expected-error @below {{'hw.module.extern' op port 'a' refers to undeclared parameter 'WIDTH'}}
hw.module.extern @M<W: i32 = 1>(in a : !hw.int<"WIDTH">)

// -----

// expected-error @below {{'hw.module.extern' op requires one port attribute dictionary per port; expected 2 but got 1}}
"hw.module.extern"() <{module_type = !hw.modty<in a : i1, out b : i1>, port_attrs = [{}], sym_name = "M"}> : () -> ()

// -----

// expected-error @below {{'hw.module.extern' op attribute 'parameters' failed to satisfy constraint: parameter array}}
"hw.module.extern"() <{module_type = !hw.modty<>, parameters = [1], sym_name = "M"}> : () -> ()

// -----

// expected-error @below {{'hw.module.extern' op requires attribute 'module_type'}}
"hw.module.extern"() <{sym_name = "M"}> : () -> ()

// -----

// expected-error @below {{'hw.module.extern' op attribute 'module_type' failed to satisfy constraint: type attribute of module type}}
"hw.module.extern"() <{module_type = i32, sym_name = "M"}> : () -> ()

// -----

func.func @f() {
  // expected-error @below {{'hw.module.extern' op expects parent op 'builtin.module'}}
  hw.module.extern @M()
  return
}

// -----

// expected-error @below {{invalid kind of attribute specified}}
%0 = hw.constant "x"

// -----

// expected-error @below {{'hw.constant' op failed to verify that all of {value, result} have same type}}
%0 = "hw.constant"() <{value = 1 : i8}> : () -> i4

// -----

// expected-error @below {{'hw.constant' op result #0 must be signless integer, but got 'f32'}}
%0 = "hw.constant"() <{value = 1 : i8}> : () -> f32

// -----

// expected-error @below {{'comb.and' op expected 1 or more operands, but found 0}}
%0 = "comb.and"() : () -> i8

// -----

%a = hw.constant 1 : i8
// expected-note @below {{prior use here}}
%b = hw.constant 1 : i4
// expected-error @below {{use of value '%b' expects different type than prior uses: 'i8' vs 'i4'}}
%0 = comb.xor %a, %b : i8

// -----

// expected-error @below {{'fsm.machine' op expects region #0 to have 0 or 1 blocks}}
"fsm.machine"() ({
^bb0:
  %0 = hw.constant 0 : i1
^bb1:
  %1 = hw.constant 1 : i1
}) : () -> ()
