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
    Holds the groups of a component and its continuous assignments. The body
    is a graph region.
  }];
  let regions = (region Nexil_Region1:$body);
  let skipDefaultBuilders = 1;
  let builders = [OpBuilder<(ins)>];
  let hasCustomAssemblyFormat = 1;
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
  let hasCustomAssemblyFormat = 1;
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
    A plain group: its assignments run while the group is enabled, and its
    body ends in a `nexil.group_done` that signals completion.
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
    A combinational group has no done condition; it drives the condition of
    a conditional or a loop.
  }];
  let arguments = (ins StrAttr:$sym_name);
  let builders = Nexil_NamedGroupBuilders;
  let hasVerifier = 1;
}

def StaticGroupOp : Nexil_GroupOp<"static_group", [NoTerminator]> {
  let summary = "A group with a fixed latency";
  let description = [{
    A statically timed group runs for exactly `latency` cycles.
  }];
  let arguments = (ins StrAttr:$sym_name, I64Attr:$latency);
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
    TypesMatchWith<"lhs and rhs types should be equivalent", "dest", "src",
                   "$_self">]> {
  let summary = "A guarded assignment";
  let description = [{
    Drives `dest` from `src` while the optional 1-bit guard holds.
  }];
  let arguments = (ins Nexil_AnyNonToken:$dest, Nexil_AnyNonToken:$src,
                       Optional<I1>:$guard);
  let builders = [OpBuilder<(ins "::mlir::Value":$dest, "::mlir::Value":$src)>];
  let hasCustomAssemblyFormat = 1;
  let hasVerifier = 1;
}

def GroupGoOp : Nexil_Op<"group_go", [HasParent<"GroupOp">,
    DeclareOpInterfaceMethods<OpAsmOpInterface, ["getAsmResultNames"]>]> {
  let summary = "The go hole of a group";
  let description = [{
    The value that starts the enclosing group.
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
    Ends the body of a group: the group is done when `src` holds (under the
    optional guard).
  }];
  let arguments = (ins I1:$src, Optional<I1>:$guard);
  let builders = [OpBuilder<(ins "::mlir::Value":$src)>];
  let hasCustomAssemblyFormat = 1;
  let hasVerifier = 1;
}

def CycleOp : Nexil_Op<"cycle", [HasParent<"StaticGroupOp">]> {
  let summary = "A cycle or a range of cycles of a static group";
  let description = [{
    Holds during cycle `start` of the enclosing static group or, with `end`,
    during the cycles from `start` to `end`.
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
  let hasCustomAssemblyFormat = 1;
  let hasVerifier = 1;
}


#endif // NEXIL_WIRES_TD
