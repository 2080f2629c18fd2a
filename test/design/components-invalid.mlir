// RUN: nexil-opt %s -allow-unregistered-dialect -split-input-file -verify-diagnostics

//===----------------------------------------------------------------------===//
// Signature syntax
//===----------------------------------------------------------------------===//

// expected-error @below {{expected valid '@'-identifier for symbol name}}
nexil.component (%a: i1) -> () {}

// -----

// expected-error @below {{expected '->'}}
nexil.component @C(%a: i1) (%b: i1) {}

// -----

// expected-error @below {{expected ':'}}
nexil.component @C(%a {go}) -> () {}

// -----

// A port dictionary that is started but not closed fails the port list.
// expected-error @below {{expected '}' in attribute dictionary}}
nexil.component @C(%a: i32 {x = 1 : i32) -> () {}

// -----

// Port names are SSA names of one scope.
// expected-note @below {{previously referenced here}}
// expected-error @below {{region entry argument '%a' is already in use}}
nexil.component @C(%a: i1) -> (%a: i1) {}

// -----

// The body may not shadow a port.
// expected-note @below {{previously defined here}}
nexil.comb_component @C(%a: i1) -> () {
  // expected-error @below {{redefinition of SSA value '%a'}}
  %a = "test.value"() : () -> i1
}

//===----------------------------------------------------------------------===//
// Generated checks and the parent
//===----------------------------------------------------------------------===//

// -----

// expected-error @below {{'nexil.component' op requires attribute 'function_type'}}
"nexil.component"() <{portAttributes = [], portDirections = 0 : i0, portNames = []}> ({
^bb0:
}) {sym_name = "C"} : () -> ()

// -----

// expected-error @below {{'nexil.comb_component' op attribute 'function_type' failed to satisfy constraint: type attribute of function type}}
"nexil.comb_component"() <{function_type = i32, portAttributes = [], portDirections = 0 : i0, portNames = []}> ({
^bb0:
}) {sym_name = "C"} : () -> ()

// -----

// The symbol name is an ordinary attribute that MLIR's symbol check asks for.
// expected-error @below {{'nexil.comb_component' op requires string attribute 'sym_name'}}
"nexil.comb_component"() <{function_type = () -> (), portAttributes = [], portDirections = 0 : i0, portNames = []}> ({
^bb0:
}) : () -> ()

// -----

"test.op"() ({
  // expected-error @below {{'nexil.comb_component' op expects parent op 'builtin.module'}}
  nexil.comb_component @C() -> () {}
}) : () -> ()

// -----

// The body arguments must match the function type (MLIR's function check).
// expected-error @below {{'nexil.comb_component' op entry block must have 1 arguments to match function signature}}
"nexil.comb_component"() <{function_type = (i1) -> (), portAttributes = [{}], portDirections = 0 : i1, portNames = ["a"]}> ({
^bb0:
}) {sym_name = "C"} : () -> ()

//===----------------------------------------------------------------------===//
// Port properties that disagree (generic form only)
//===----------------------------------------------------------------------===//

// -----

// expected-error @below {{'nexil.comb_component' op requires one entry of 'portNames' per port (2), but it has 1}}
"nexil.comb_component"() <{function_type = (i1, i1) -> (), portAttributes = [{}, {}], portDirections = 2 : i2, portNames = ["a"]}> ({
^bb0(%a: i1, %b: i1):
}) {sym_name = "C"} : () -> ()

// -----

// expected-error @below {{'nexil.component' op requires one entry of 'portNames' per port (1), but it has 2}}
"nexil.component"() <{function_type = (i1) -> (), portAttributes = [{}], portDirections = 0 : i1, portNames = ["a", "b"]}> ({
^bb0(%a: i1):
}) {sym_name = "C"} : () -> ()

// -----

// expected-error @below {{'nexil.comb_component' op requires 'portNames' entry #1 to be a string attribute, but got 1 : i64}}
"nexil.comb_component"() <{function_type = (i1, i1) -> (), portAttributes = [{}, {}], portDirections = 2 : i2, portNames = ["a", 1]}> ({
^bb0(%a: i1, %b: i1):
}) {sym_name = "C"} : () -> ()

// -----

// expected-error @below {{'nexil.component' op requires one entry of 'portAttributes' per port (2), but it has 0}}
"nexil.component"() <{function_type = (i1, i1) -> (), portAttributes = [], portDirections = 2 : i2, portNames = ["a", "b"]}> ({
^bb0(%a: i1, %b: i1):
}) {sym_name = "C"} : () -> ()

// -----

// expected-error @below {{'nexil.comb_component' op requires 'portAttributes' entry #0 to be a dictionary attribute, but got "go"}}
"nexil.comb_component"() <{function_type = (i1) -> (), portAttributes = ["go"], portDirections = 0 : i1, portNames = ["a"]}> ({
^bb0(%a: i1):
}) {sym_name = "C"} : () -> ()

// -----

// expected-error @below {{'nexil.component' op requires 'portDirections' to be a signless integer of one bit per port (3), but it has type 'i2'}}
"nexil.component"() <{function_type = (i1, i1, i1) -> (), portAttributes = [{}, {}, {}], portDirections = 2 : i2, portNames = ["a", "b", "c"]}> ({
^bb0(%a: i1, %b: i1, %c: i1):
}) {sym_name = "C"} : () -> ()

// -----

// expected-error @below {{'nexil.comb_component' op requires 'portDirections' to be a signless integer of one bit per port (1), but it has type 'index'}}
"nexil.comb_component"() <{function_type = (i1) -> (), portAttributes = [{}], portDirections = 0 : index, portNames = ["a"]}> ({
^bb0(%a: i1):
}) {sym_name = "C"} : () -> ()

// -----

// The signature syntax packs a signless integer; an unsigned one of the right
// width would change on a custom print.
// expected-error @below {{'nexil.component' op requires 'portDirections' to be a signless integer of one bit per port (2), but it has type 'ui2'}}
"nexil.component"() <{function_type = (i1, i1) -> (), portAttributes = [{}, {}], portDirections = 2 : ui2, portNames = ["a", "b"]}> ({
^bb0(%a: i1, %b: i1):
}) {sym_name = "C"} : () -> ()

// -----

// The signature has no place for results.
// expected-error @below {{'nexil.comb_component' op requires a function type without results, but it has 1}}
"nexil.comb_component"() <{function_type = (i1) -> i1, portAttributes = [{}], portDirections = 0 : i1, portNames = ["a"]}> ({
^bb0(%a: i1):
}) {sym_name = "C"} : () -> ()

//===----------------------------------------------------------------------===//
// nexil.component
//===----------------------------------------------------------------------===//

// -----

// An empty body parses and holds neither wires nor control.
// expected-error @below {{'nexil.component' op requires exactly one of each: 'nexil.wires', 'nexil.control'.}}
nexil.component @C() -> () {}

// -----

// expected-error @below {{'nexil.component' op requires exactly one of each: 'nexil.wires', 'nexil.control'.}}
nexil.component @C() -> () {
  "nexil.wires"() ({^bb0:}) : () -> ()
  "nexil.wires"() ({^bb0:}) : () -> ()
}

// -----

// expected-error @below {{'nexil.component' op requires exactly one of each: 'nexil.wires', 'nexil.control'.}}
nexil.component @C() -> () {
  "nexil.wires"() ({^bb0:}) : () -> ()
  "nexil.control"() ({^bb0:}) : () -> ()
  "nexil.control"() ({^bb0:}) : () -> ()
}

// -----

// expected-error @below {{'nexil.component' op is missing the following required port attribute identifiers: clk, done, go, reset}}
nexil.component @C(%in: i1) -> (%out: i1) {
  "nexil.wires"() ({^bb0:}) : () -> ()
  "nexil.control"() ({^bb0:}) : () -> ()
}

// -----

// Only marker keys count: a port named reset is no reset port.
// expected-error @below {{'nexil.component' op is missing the following required port attribute identifiers: reset}}
nexil.component @C(%go: i1 {go}, %clk: i1 {clk = 0 : i1}, %reset: i1 {nexil.reset}) -> (%done: i1 {done}) {
  "nexil.wires"() ({^bb0:}) : () -> ()
  "nexil.control"() ({^bb0:}) : () -> ()
}

// -----

// expected-error @below {{'nexil.component' op is missing the following required port attribute identifiers: done, reset}}
nexil.component @C(%go: i1 {go, clk}) -> () {
  "nexil.wires"() ({^bb0:}) : () -> ()
  "nexil.control"() ({^bb0:}) : () -> ()
}

// -----

// Assignments inside a group are no continuous assignments.
// expected-error @below {{'nexil.component' op The component currently does nothing. It needs to either have continuous assignments in the Wires region or control constructs in the Control region. The Control region should contain at least one of 'nexil.enable' , 'nexil.invoke' or 'fsm.machine'.}}
nexil.component @C(%in: i1, %go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%out: i1, %done: i1 {done}) {
  "nexil.wires"() ({
    "nexil.group"() <{sym_name = "A"}> ({
      "nexil.assign"(%out, %in) : (i1, i1) -> ()
      "nexil.group_done"(%in) : (i1) -> ()
    }) : () -> ()
  }) : () -> ()
  "nexil.control"() ({^bb0:}) : () -> ()
}

// -----

// An enable inside a nested symbol table runs in that table's component, not
// in this one.
// expected-error @below {{'nexil.component' op The component currently does nothing.}}
nexil.component @C(%in: i1, %go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%out: i1, %done: i1 {done}) {
  nexil.wires {
    nexil.group @A {
      nexil.group_done %in : i1
    }
  }
  nexil.control {
    builtin.module {
      nexil.component @Inner(%g: i1 {go}, %c: i1 {clk}, %r: i1 {reset}) -> (%d: i1 {done}) {
        nexil.wires {
          nexil.group @A {
            nexil.group_done %g : i1
          }
        }
        nexil.control {
          nexil.enable @A
        }
      }
    }
  }
}

//===----------------------------------------------------------------------===//
// nexil.comb_component
//===----------------------------------------------------------------------===//

// -----

// expected-error @below {{'nexil.comb_component' op requires exactly one nexil.wires op.}}
nexil.comb_component @C() -> () {}

// -----

// expected-error @below {{'nexil.comb_component' op requires exactly one nexil.wires op.}}
nexil.comb_component @C() -> () {
  "nexil.wires"() ({^bb0:}) : () -> ()
  "nexil.wires"() ({^bb0:}) : () -> ()
}

// -----

// expected-error @below {{'nexil.comb_component' op must not have a `nexil.control` op.}}
nexil.comb_component @C(%in: i1) -> (%out: i1) {
  "nexil.wires"() ({
    "nexil.assign"(%out, %in) : (i1, i1) -> ()
  }) : () -> ()
  "nexil.control"() ({^bb0:}) : () -> ()
}

// -----

// A comb group is no continuous assignment.
// expected-error @below {{'nexil.comb_component' op The component currently does nothing. It needs to either have continuous assignments in the Wires region.}}
nexil.comb_component @C(%in: i1) -> (%out: i1) {
  "nexil.wires"() ({
    "nexil.comb_group"() <{sym_name = "B"}> ({
      "nexil.assign"(%out, %in) : (i1, i1) -> ()
    }) : () -> ()
  }) : () -> ()
}

// -----

// expected-error @below {{'nexil.comb_component' op contains non-combinational cell r}}
nexil.comb_component @C(%in: i1) -> (%out: i1) {
  %r.in, %r.write_en, %r.clk, %r.reset, %r.out, %r.done = nexil.register @r : i1, i1, i1, i1, i1, i1
  "nexil.wires"() ({
    "nexil.assign"(%out, %in) : (i1, i1) -> ()
  }) : () -> ()
}

// -----

// expected-error @below {{'nexil.comb_component' op contains group A}}
nexil.comb_component @C(%in: i1) -> (%out: i1) {
  "nexil.wires"() ({
    "nexil.assign"(%out, %in) : (i1, i1) -> ()
    "nexil.comb_group"() <{sym_name = "B"}> ({^bb0:}) : () -> ()
    "nexil.group"() <{sym_name = "A"}> ({
      "nexil.group_done"(%in) : (i1) -> ()
    }) : () -> ()
  }) : () -> ()
}

// -----

// expected-error @below {{'nexil.comb_component' op contains comb group B}}
nexil.comb_component @C(%in: i1) -> (%out: i1) {
  "nexil.wires"() ({
    "nexil.assign"(%out, %in) : (i1, i1) -> ()
    "nexil.comb_group"() <{sym_name = "B"}> ({^bb0:}) : () -> ()
  }) : () -> ()
}

// -----

// Names given in the trailing dictionary replace those of the signature and
// must still describe every port.
// expected-error @below {{'nexil.comb_component' op requires one entry of 'portNames' per port (1), but it has 2}}
nexil.comb_component @C(%a: i1) -> () {
} {portNames = ["a", "b"]}

// -----

// The body of a combinational component is an SSA region: a cell must be
// defined before the wires use it.
nexil.comb_component @C(%in: i1) -> (%out: i1) {
  "nexil.wires"() ({
    // expected-error @below {{operand #0 does not dominate this use}}
    "nexil.assign"(%w.in, %in) : (i1, i1) -> ()
  }) : () -> ()
  // expected-note @below {{operand defined here}}
  %w.in, %w.out = nexil.std_wire @w : i1, i1
}
