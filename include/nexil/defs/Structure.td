//===- Structure.td - Wires, groups and the control program -*- tablegen -*-===//
//
// The structural operations inside a component: the wires region with its
// groups, assignments, holes and cycle references, and the control region
// with its statements.
//
//===----------------------------------------------------------------------===//

#ifndef NEXIL_STRUCTURE_TD
#define NEXIL_STRUCTURE_TD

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
    Holds the groups of a component and its continuous assignments. The body
    is a graph region.
  }];
  let regions = (region Nexil_Region1:$body);
  let skipDefaultBuilders = 1;
  let builders = [OpBuilder<(ins)>];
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
}

def GroupOp : Nexil_GroupOp<"group"> {
  let summary = "A group of assignments with a done condition";
  let description = [{
    A plain group: its assignments run while the group is enabled, and its
    body ends in a `nexil.group_done` that signals completion.
  }];
  let arguments = (ins StrAttr:$sym_name);
}

def CombGroupOp : Nexil_GroupOp<"comb_group", [NoTerminator]> {
  let summary = "A group of combinational assignments";
  let description = [{
    A combinational group has no done condition; it drives the condition of
    a conditional or a loop.
  }];
  let arguments = (ins StrAttr:$sym_name);
}

def StaticGroupOp : Nexil_GroupOp<"static_group", [NoTerminator]> {
  let summary = "A group with a fixed latency";
  let description = [{
    A statically timed group runs for exactly `latency` cycles.
  }];
  let arguments = (ins StrAttr:$sym_name, I64Attr:$latency);
}

//===----------------------------------------------------------------------===//
// Assignments, holes and cycles
//===----------------------------------------------------------------------===//

def AssignOp : Nexil_Op<"assign", [
    ParentOneOf<["GroupOp", "CombGroupOp", "StaticGroupOp", "WiresOp"]>]> {
  let summary = "A guarded assignment";
  let description = [{
    Drives `dest` from `src` while the optional 1-bit guard holds.
  }];
  let arguments = (ins Nexil_AnyNonToken:$dest, Nexil_AnyNonToken:$src,
                       Optional<I1>:$guard);
}

def GroupGoOp : Nexil_Op<"group_go", [HasParent<"GroupOp">,
    DeclareOpInterfaceMethods<OpAsmOpInterface, ["getAsmResultNames"]>]> {
  let summary = "The go hole of a group";
  let description = [{
    The value that starts the enclosing group.
  }];
  let arguments = (ins I1:$src, Optional<I1>:$guard);
  let results = (outs I1);
}

def GroupDoneOp : Nexil_Op<"group_done", [HasParent<"GroupOp">,
    Terminator]> {
  let summary = "The done hole of a group";
  let description = [{
    Ends the body of a group: the group is done when `src` holds (under the
    optional guard).
  }];
  let arguments = (ins I1:$src, Optional<I1>:$guard);
}

def CycleOp : Nexil_Op<"cycle", [HasParent<"StaticGroupOp">]> {
  let summary = "A cycle or a range of cycles of a static group";
  let description = [{
    Holds during cycle `start` of the enclosing static group or, with `end`,
    during the cycles from `start` to `end`.
  }];
  let arguments = (ins I32Attr:$start, OptionalAttr<I32Attr>:$end);
  let results = (outs I1);
}

//===----------------------------------------------------------------------===//
// Control
//===----------------------------------------------------------------------===//

def ControlOp : Nexil_Op<"control", [HasParent<"ComponentOp">,
    NoRegionArguments, NoTerminator, SingleBlock, SymbolTable]> {
  let summary = "The control program of a component";
  let description = [{
    Holds the statement that schedules the component's groups.
  }];
  let regions = (region Nexil_Region1:$body);
  let skipDefaultBuilders = 1;
  let builders = [OpBuilder<(ins)>];
}

def EnableOp : Nexil_Op<"enable", [ControlLike]> {
  let summary = "Enables a group";
  let description = [{
    Runs the group named `groupName` until it is done.
  }];
  let arguments = (ins FlatSymbolRefAttr:$groupName,
                       OptionalAttr<ArrayAttr>:$compiledGroups);
}

def InvokeOp : Nexil_Op<"invoke", [SameVariadicOperandSize, ControlLike]> {
  let summary = "Invokes a cell";
  let description = [{
    Connects `ports[i]` with `inputs[i]` and runs the invoked cell until it
    is done.
  }];
  let arguments = (ins FlatSymbolRefAttr:$callee,
                       Variadic<Nexil_AnyNonToken>:$ports,
                       Variadic<Nexil_AnyNonToken>:$inputs,
                       ArrayAttr:$refCellsMap, ArrayAttr:$portNames,
                       ArrayAttr:$inputNames);
}

class Nexil_BlockOp<string mnemonic, list<Trait> traits = []>
    : Nexil_Op<mnemonic, !listconcat([NoRegionArguments, NoTerminator,
          SingleBlock], traits, [ControlLike])> {
  let regions = (region Nexil_Region1:$body);
}

class Nexil_CompositionOp<string mnemonic> : Nexil_BlockOp<mnemonic> {
  let skipDefaultBuilders = 1;
  let builders = [OpBuilder<(ins)>];
}

def SeqOp : Nexil_CompositionOp<"seq"> {
  let summary = "Runs its statements one after the other";
  let description = [{
    Each statement starts when the one before it is done.
  }];
}

def ParOp : Nexil_CompositionOp<"par"> {
  let summary = "Runs its statements side by side";
  let description = [{
    All statements start together; the block is done when all are done.
  }];
}

def StaticSeqOp : Nexil_CompositionOp<"static_seq"> {
  let summary = "A statically timed sequence";
  let description = [{
    A sequence whose statements are all statically timed control.
  }];
}

def StaticParOp : Nexil_CompositionOp<"static_par"> {
  let summary = "A statically timed parallel block";
  let description = [{
    A parallel block whose statements are all statically timed control.
  }];
}

class Nexil_IfOp<string mnemonic, list<Trait> traits = []>
    : Nexil_Op<mnemonic, !listconcat([NoRegionArguments, NoTerminator,
          SingleBlock], traits, [ControlLike, IfInterface])> {
  let regions = (region Nexil_Region1:$thenRegion, AnyRegion:$elseRegion);
}

def IfOp : Nexil_IfOp<"if"> {
  let summary = "A conditional";
  let description = [{
    Runs the then region when `cond` holds and the else region otherwise;
    the optional group computes the condition.
  }];
  let arguments = (ins I1:$cond, OptionalAttr<FlatSymbolRefAttr>:$groupName);
}

def StaticIfOp : Nexil_IfOp<"static_if"> {
  let summary = "A statically timed conditional";
  let description = [{
    A conditional whose branches are statically timed control.
  }];
  let arguments = (ins I1:$cond);
}

def WhileOp : Nexil_BlockOp<"while"> {
  let summary = "A loop";
  let description = [{
    Runs its body while `cond` holds; the optional group computes the
    condition.
  }];
  let arguments = (ins I1:$cond, OptionalAttr<FlatSymbolRefAttr>:$groupName);
}

def RepeatOp : Nexil_BlockOp<"repeat"> {
  let summary = "Runs its body a fixed number of times";
  let description = [{
    Runs its body `count` times, one run after the other.
  }];
  let arguments = (ins I32Attr:$count);
}

def StaticRepeatOp : Nexil_BlockOp<"static_repeat"> {
  let summary = "A statically timed repetition";
  let description = [{
    Runs its statically timed body `count` times.
  }];
  let arguments = (ins I32Attr:$count);
}

#endif // NEXIL_STRUCTURE_TD
