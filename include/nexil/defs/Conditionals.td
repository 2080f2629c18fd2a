//===- Conditionals.td - Conditionals and loops ------------*- tablegen -*-===//
//
// The conditionals, while loops and repetitions of the control program.
//
//===----------------------------------------------------------------------===//

#ifndef NEXIL_CONDITIONALS_TD
#define NEXIL_CONDITIONALS_TD

include "nexil/defs/NexilBase.td"
include "nexil/defs/NexilInterfaces.td"
include "mlir/Bytecode/BytecodeOpInterface.td"
include "mlir/IR/OpAsmInterface.td"
include "mlir/IR/RegionKindInterface.td"
include "mlir/IR/SymbolInterfaces.td"
include "nexil/defs/Control.td"

//===----------------------------------------------------------------------===//
// Conditionals
//===----------------------------------------------------------------------===//

// A conditional: a then region with one block and an else region with none
// or one. The group checks resolve names in `verifySymbolUses`, through the
// symbol tables the enclosing control region builds once.
class Nexil_IfOp<string mnemonic, list<Trait> traits = []>
    : Nexil_Op<mnemonic, !listconcat([NoRegionArguments, NoTerminator,
          SingleBlock], traits, [ControlLike, IfInterface,
          DeclareOpInterfaceMethods<SymbolUserOpInterface>])> {
  let regions = (region Nexil_Region1:$thenRegion, AnyRegion:$elseRegion);
  let skipDefaultBuilders = 1;
  let hasCanonicalizer = 1;
}

def IfOp : Nexil_IfOp<"if"> {
  let summary = "A conditional";
  let description = [{
    Runs the then region when `cond` holds and the else region, when there is
    one, otherwise. The optional group, named after `with`, computes the
    condition while it is tested; it must be a combinational or a static group
    that drives it (see "nexil.comb_group"). Each branch holds statements as
    "nexil.control" does; `IfInterface` gives both bodies.

    ```mlir
    nexil.component @Select(%sel: i1, %a: i32, %b: i32, %go: i1 {go},
                            %clk: i1 {clk}, %reset: i1 {reset})
        -> (%out: i32, %done: i1 {done}) {
      %r.in, %r.write_en, %r.clk, %r.reset, %r.out, %r.done =
          nexil.register @r : i32, i1, i1, i1, i32, i1
      nexil.wires {
        nexil.assign %out = %r.out : i32
      }
      nexil.control {
        nexil.if %sel {
          nexil.invoke @r(%r.in = %a) -> (i32)
        } else {
          nexil.invoke @r(%r.in = %b) -> (i32)
        }
      }
    }
    ```
  }];
  let arguments = (ins I1:$cond, OptionalAttr<FlatSymbolRefAttr>:$groupName);
  let builders = [
    OpBuilder<(ins "::mlir::Value":$cond,
                   "::mlir::FlatSymbolRefAttr":$groupName,
                   "bool":$elseBlock)>
  ];
  let assemblyFormat = [{
    $cond (`with` custom<FlatSymbolRef>($groupName)^)? $thenRegion (`else` $elseRegion^)? attr-dict
  }];
}

def StaticIfOp : Nexil_IfOp<"static_if"> {
  let summary = "A statically timed conditional";
  let description = [{
    A conditional whose branches hold only statically timed control. It names
    no condition group.

    ```mlir
    nexil.component @Maybe(%sel: i1, %in: i32, %go: i1 {go}, %clk: i1 {clk},
                           %reset: i1 {reset}) -> (%done: i1 {done}) {
      %r.in, %r.write_en, %r.clk, %r.reset, %r.out, %r.done =
          nexil.register @r : i32, i1, i1, i1, i32, i1
      nexil.wires {
        nexil.static_group latency<1> @write {
          %0 = nexil.cycle 0
          nexil.assign %r.in = %in : i32
          nexil.assign %r.write_en = %0 : i1
        }
      }
      nexil.control {
        nexil.static_if %sel {
          nexil.enable @write
        }
      }
    }
    ```
  }];
  let arguments = (ins I1:$cond);
  let builders = [
    OpBuilder<(ins "::mlir::Value":$cond, "bool":$elseBlock)>
  ];
  let assemblyFormat = [{
    $cond $thenRegion (`else` $elseRegion^)? attr-dict
  }];
}

//===----------------------------------------------------------------------===//
// Loops and repetitions
//===----------------------------------------------------------------------===//

def WhileOp : Nexil_BlockOp<"while", [
    DeclareOpInterfaceMethods<SymbolUserOpInterface>]> {
  let summary = "A loop";
  let description = [{
    Runs its body again while `cond` holds. The optional group computes the
    condition before each run, as for "nexil.if". The body holds statements
    as "nexil.control" does. This one counts a register
    from 0 up to 8; the limit is an `hw` constant, as the output of a
    "nexil.constant" is no combinational value for a "nexil.comb_group":

    ```mlir
    nexil.component @CountTo8(%go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset})
        -> (%done: i1 {done}) {
      %r.in, %r.write_en, %r.clk, %r.reset, %r.out, %r.done =
          nexil.register @r : i8, i1, i1, i1, i8, i1
      %add.left, %add.right, %add.out = nexil.std_add @add : i8, i8, i8
      %lt.left, %lt.right, %lt.out = nexil.std_lt @lt : i8, i8, i1
      %c1_i8 = nexil.constant @one <1 : i8> : i8
      %c8_i8 = hw.constant 8 : i8
      %true = hw.constant true
      nexil.wires {
        nexil.comb_group @below {
          nexil.assign %lt.left = %r.out : i8
          nexil.assign %lt.right = %c8_i8 : i8
        }
        nexil.group @incr {
          nexil.assign %add.left = %r.out : i8
          nexil.assign %add.right = %c1_i8 : i8
          nexil.assign %r.in = %add.out : i8
          nexil.assign %r.write_en = %true : i1
          nexil.group_done %r.done : i1
        }
      }
      nexil.control {
        nexil.while %lt.out with @below {
          nexil.enable @incr
        }
      }
    }
    ```
  }];
  let arguments = (ins I1:$cond, OptionalAttr<FlatSymbolRefAttr>:$groupName);
  let skipDefaultBuilders = 1;
  let builders = [
    OpBuilder<(ins "::mlir::Value":$cond,
                   "::mlir::FlatSymbolRefAttr":$groupName)>
  ];
  let hasCanonicalizer = 1;
  let assemblyFormat = "$cond (`with` custom<FlatSymbolRef>($groupName)^)? $body attr-dict";
}

// A repetition: runs its body `count` times, one run after the other.
class Nexil_RepeatOp<string mnemonic, list<Trait> traits = []>
    : Nexil_BlockOp<mnemonic, traits> {
  let arguments = (ins I32Attr:$count);
  let skipDefaultBuilders = 1;
  let builders = [OpBuilder<(ins "uint32_t":$count)>];
  let hasCanonicalizer = 1;
  let assemblyFormat = "$count $body attr-dict";
}

def RepeatOp : Nexil_RepeatOp<"repeat"> {
  let summary = "Runs its body a fixed number of times";
  let description = [{
    Runs its body `count` times, one run after the other; a count of zero runs
    nothing. The body holds statements as "nexil.control" does.

    ```mlir
    nexil.repeat 4 { nexil.enable @step }
    ```
  }];
}

def StaticRepeatOp : Nexil_RepeatOp<"static_repeat", [
    DeclareOpInterfaceMethods<SymbolUserOpInterface>]> {
  let summary = "A statically timed repetition";
  let description = [{
    A repetition whose body holds only statically timed control.

    ```mlir
    nexil.static_repeat 2 { nexil.enable @S }
    ```
  }];
}

#endif // NEXIL_CONDITIONALS_TD
