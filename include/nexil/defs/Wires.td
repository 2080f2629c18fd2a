//===- Wires.td - Wires, groups, assignments, holes --------*- tablegen -*-===//
//
// The wires region with its groups, guarded assignments, go/done holes and
// cycle references.
//
//===----------------------------------------------------------------------===//

#ifndef NEXIL_WIRES_TD
#define NEXIL_WIRES_TD

include "nexil/defs/NexilBase.td"
include "nexil/defs/NexilInterfaces.td"
include "mlir/Bytecode/BytecodeOpInterface.td"
include "mlir/IR/OpAsmInterface.td"
include "mlir/IR/RegionKindInterface.td"
include "mlir/IR/SymbolInterfaces.td"

//===----------------------------------------------------------------------===//
// Wires
//===----------------------------------------------------------------------===//

def WiresOp : Nexil_Op<"wires", [
    ParentOneOf<["ComponentOp", "CombComponentOp"]>, NoRegionArguments,
    NoTerminator, SingleBlock, SymbolTable,
    DeclareOpInterfaceMethods<RegionKindInterface>]> {
  let summary = "The wires section of a component";
  let description = [{
    Holds the groups of a component and its continuous assignments, which
    hold at all times. The body is a graph region: a value may be used above
    the assignment or cell that drives it. Every group must be named by the
    control program (see "nexil.group").

    ```mlir
    nexil.comb_component @Swap(%a: i8, %b: i8) -> (%x: i8, %y: i8) {
      nexil.wires {
        nexil.assign %x = %b : i8
        nexil.assign %y = %a : i8
      }
    }
    ```
  }];
  let regions = (region Nexil_Region1:$body);
  let skipDefaultBuilders = 1;
  let builders = [OpBuilder<(ins)>];
  let assemblyFormat = "$body attr-dict";
  let hasVerifier = 1;
}

//===----------------------------------------------------------------------===//
// Groups
//===----------------------------------------------------------------------===//

class Nexil_GroupOp<string mnemonic, list<Trait> traits = []>
    : Nexil_Op<mnemonic, !listconcat([HasParent<"WiresOp">, NoRegionArguments,
          SingleBlock], traits, [
          DeclareOpInterfaceMethods<GroupInterface, ["drivesPort",
              "drivesAllPorts", "drivesAnyPort", "readsAnyPort"]>,
          DeclareOpInterfaceMethods<RegionKindInterface>,
          Symbol])> {
  let regions = (region Nexil_Region1:$body);
  let assemblyFormat = "custom<CellSymbolName>($sym_name) $body attr-dict";
  let skipDefaultBuilders = 1;
}

// The two builders of a plain or combinational group: the name as text or as
// a string attribute; both add the body region with one empty block.
defvar Nexil_NamedGroupBuilders = [
  OpBuilder<(ins "::llvm::StringRef":$name)>,
  OpBuilder<(ins "::mlir::StringAttr":$name)>
];

def GroupOp : Nexil_GroupOp<"group"> {
  let summary = "A group of assignments with a done condition";
  let description = [{
    A plain group: its assignments hold while the group is enabled, and its
    body ends in a `nexil.group_done` that says when it has finished. The
    control program runs it with `nexil.enable`.

    Every group of a component's wires, of the three kinds, is named by its
    control program, by an enable or after `with`; one that is not fails
    with `error: 'nexil.group' op with name: "B" is unused in the control
    execution schedule`.

    ```mlir
    nexil.component @Load(%in: i32, %go: i1 {go}, %clk: i1 {clk},
                          %reset: i1 {reset}) -> (%out: i32, %done: i1 {done}) {
      %r.in, %r.write_en, %r.clk, %r.reset, %r.out, %r.done =
          nexil.register @r : i32, i1, i1, i1, i32, i1
      %true = hw.constant true
      nexil.wires {
        nexil.group @load {
          nexil.assign %r.in = %in : i32
          nexil.assign %r.write_en = %true : i1
          nexil.group_done %r.done : i1
        }
        nexil.assign %out = %r.out : i32
      }
      nexil.control {
        nexil.enable @load
      }
    }
    ```
  }];
  let arguments = (ins StrAttr:$sym_name);
  let builders = Nexil_NamedGroupBuilders;
  let extraClassDeclaration = [{
    /// The first "nexil.group_go" directly in the body; null when none.
    GroupGoOp getGoOp();
    /// The body's terminator as a done hole; null when the body does not
    /// end with one (an unverified group).
    GroupDoneOp getDoneOp();
  }];
}

def CombGroupOp : Nexil_GroupOp<"comb_group", [NoTerminator]> {
  let summary = "A group of combinational assignments";
  let description = [{
    A combinational group has no done condition; it computes the condition of
    a conditional or a loop while that is tested. It reads and writes only
    combinational values: component ports, ports of combinational cells and
    instances, a register's `out`, memory reads and `hw` values such as
    `hw.constant` (not the output of a "nexil.constant").

    ```mlir
    nexil.component @Max(%a: i32, %b: i32, %go: i1 {go}, %clk: i1 {clk},
                         %reset: i1 {reset}) -> (%out: i32, %done: i1 {done}) {
      %gt.left, %gt.right, %gt.out = nexil.std_gt @gt : i32, i32, i1
      %r.in, %r.write_en, %r.clk, %r.reset, %r.out, %r.done =
          nexil.register @r : i32, i1, i1, i1, i32, i1
      nexil.wires {
        nexil.comb_group @compare {
          nexil.assign %gt.left = %a : i32
          nexil.assign %gt.right = %b : i32
        }
        nexil.assign %out = %r.out : i32
      }
      nexil.control {
        nexil.if %gt.out with @compare {
          nexil.invoke @r(%r.in = %a) -> (i32)
        } else {
          nexil.invoke @r(%r.in = %b) -> (i32)
        }
      }
    }
    ```
  }];
  let arguments = (ins StrAttr:$sym_name);
  let builders = Nexil_NamedGroupBuilders;
  let hasVerifier = 1;
}

def StaticGroupOp : Nexil_GroupOp<"static_group", [NoTerminator]> {
  let summary = "A group with a fixed latency";
  let description = [{
    A statically timed group runs for exactly `latency` cycles and has no
    holes; `nexil.cycle` tells its assignments which cycle it is in.

    ```mlir
    nexil.component @Pulse(%in: i32, %go: i1 {go}, %clk: i1 {clk},
                           %reset: i1 {reset}) -> (%done: i1 {done}) {
      %r.in, %r.write_en, %r.clk, %r.reset, %r.out, %r.done =
          nexil.register @r : i32, i1, i1, i1, i32, i1
      nexil.wires {
        nexil.static_group latency<2> @write {
          %0 = nexil.cycle 0
          nexil.assign %r.in = %in : i32
          nexil.assign %r.write_en = %0 : i1
        }
      }
      nexil.control {
        nexil.enable @write
      }
    }
    ```
  }];
  let arguments = (ins StrAttr:$sym_name, I64Attr:$latency);
  let assemblyFormat = [{
    `latency` `<` $latency `>` custom<CellSymbolName>($sym_name) $body
    attr-dict
  }];
  let builders = [
    OpBuilder<(ins "::llvm::StringRef":$name, "uint64_t":$latency)>,
    OpBuilder<(ins "::mlir::StringAttr":$name, "uint64_t":$latency)>
  ];
}

//===----------------------------------------------------------------------===//
// Assignments, holes and cycles
//===----------------------------------------------------------------------===//

def AssignOp : Nexil_Op<"assign", [
    ParentOneOf<["GroupOp", "CombGroupOp", "StaticGroupOp", "WiresOp"]>,
    Nexil_SameType<"src", "dest">]> {
  let summary = "A guarded assignment";
  let description = [{
    Drives `dest` from `src`; with a 1-bit guard, written before the source
    and followed by `?`, only while the guard holds. In a group it holds while
    the group runs; directly in the wires it holds at all times.

    ```mlir
    nexil.comb_component @Gate(%en: i1, %in: i8) -> (%out: i8) {
      nexil.wires {
        nexil.assign %out = %en ? %in : i8
      }
    }
    ```
  }];
  let arguments = (ins Nexil_AnyNonToken:$dest, Nexil_AnyNonToken:$src,
                       Optional<I1>:$guard);
  let builders = [OpBuilder<(ins "::mlir::Value":$dest, "::mlir::Value":$src)>];
  let assemblyFormat = [{
    $dest `=` custom<GuardedSource>($guard, $src) attr-dict `:` type($src)
  }];
  let hasVerifier = 1;
}

def GroupGoOp : Nexil_Op<"group_go", [HasParent<"GroupOp">,
    DeclareOpInterfaceMethods<OpAsmOpInterface, ["getAsmResultNames"]>]> {
  let summary = "The go hole of a group";
  let description = [{
    The go hole of a plain group: a 1-bit value that holds while the group
    runs, driven from `src` under the optional guard. Its result is named after
    the group.

    ```mlir
    nexil.component @Hold(%in: i32, %go: i1 {go}, %clk: i1 {clk},
                          %reset: i1 {reset}) -> (%done: i1 {done}) {
      %r.in, %r.write_en, %r.clk, %r.reset, %r.out, %r.done =
          nexil.register @r : i32, i1, i1, i1, i32, i1
      %true = hw.constant true
      nexil.wires {
        nexil.group @hold {
          %hold.go = nexil.group_go %true : i1
          nexil.assign %r.in = %in : i32
          nexil.assign %r.write_en = %hold.go ? %true : i1
          nexil.group_done %r.done : i1
        }
      }
      nexil.control {
        nexil.enable @hold
      }
    }
    ```
  }];
  let arguments = (ins I1:$src, Optional<I1>:$guard);
  let results = (outs I1);
  let builders = [OpBuilder<(ins "::mlir::Value":$src)>];
  let hasCustomAssemblyFormat = 1;
  let hasVerifier = 1;
}

def GroupDoneOp : Nexil_Op<"group_done", [HasParent<"GroupOp">,
    Terminator]> {
  let summary = "The done hole of a group";
  let description = [{
    Ends the body of a plain group: the group is done when `src` holds; with
    a guard, written `nexil.group_done %g ? %src : i1`, only while the guard
    holds too. The source is not a constant: a group done at once is a
    "nexil.comb_group".

    ```mlir
    nexil.component @Wait(%ready: i1, %go: i1 {go}, %clk: i1 {clk},
                          %reset: i1 {reset}) -> (%done: i1 {done}) {
      nexil.wires {
        nexil.group @wait {
          nexil.group_done %ready : i1
        }
      }
      nexil.control {
        nexil.enable @wait
      }
    }
    ```
  }];
  let arguments = (ins I1:$src, Optional<I1>:$guard);
  let builders = [OpBuilder<(ins "::mlir::Value":$src)>];
  let hasCustomAssemblyFormat = 1;
  let hasVerifier = 1;
}

def CycleOp : Nexil_Op<"cycle", [HasParent<"StaticGroupOp">]> {
  let summary = "A cycle or a range of cycles of a static group";
  let description = [{
    A 1-bit value that holds during cycle `start` of the enclosing static group
    or, written `[start:end]`, during the cycles from `start` to `end`; both lie
    within the group's latency.

    ```mlir
    nexil.component @Burst(%in: i32, %go: i1 {go}, %clk: i1 {clk},
                           %reset: i1 {reset}) -> (%done: i1 {done}) {
      %r.in, %r.write_en, %r.clk, %r.reset, %r.out, %r.done =
          nexil.register @r : i32, i1, i1, i1, i32, i1
      nexil.wires {
        nexil.static_group latency<4> @burst {
          %0 = nexil.cycle [1:3]
          nexil.assign %r.in = %0 ? %in : i32
          nexil.assign %r.write_en = %0 : i1
        }
      }
      nexil.control {
        nexil.enable @burst
      }
    }
    ```
  }];
  let arguments = (ins I32Attr:$start, OptionalAttr<I32Attr>:$end);
  let results = (outs I1);
  let builders = [
    OpBuilder<(ins "uint32_t":$start)>,
    OpBuilder<(ins "uint32_t":$start, "uint32_t":$end)>
  ];
  let extraClassDeclaration = [{
    /// The whole `latency` of the nearest enclosing "nexil.static_group";
    /// 0 when there is none or it has no latency. Not truncated: a latency
    /// beyond 32 bits bounds no 32-bit cycle number.
    uint64_t getGroupLatency();
  }];
  // Hand-written: a missing start cycle is reported at the operation name as
  // "Could not parse start cycle", and the written form (`N` or `[N:M]`)
  // follows from whether `end` is set.
  let hasCustomAssemblyFormat = 1;
  let hasVerifier = 1;
}


#endif // NEXIL_WIRES_TD
