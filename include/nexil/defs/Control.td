//===- Control.td - The control program --------------------*- tablegen -*-===//
//
// The control region, enables and the composition operators, and the base
// class of every control operation with a body.
//
//===----------------------------------------------------------------------===//

#ifndef NEXIL_CONTROL_TD
#define NEXIL_CONTROL_TD

include "nexil/defs/NexilBase.td"
include "nexil/defs/NexilInterfaces.td"
include "mlir/Bytecode/BytecodeOpInterface.td"
include "mlir/IR/OpAsmInterface.td"
include "mlir/IR/RegionKindInterface.td"
include "mlir/IR/SymbolInterfaces.td"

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
  let assemblyFormat = "$body attr-dict";
}

def EnableOp : Nexil_Op<"enable", [ControlLike]> {
  let summary = "Enables a group";
  let description = [{
    Runs the group named `groupName` until it is done.
  }];
  let arguments = (ins FlatSymbolRefAttr:$groupName,
                       OptionalAttr<ArrayAttr>:$compiledGroups);
  let assemblyFormat = "$groupName attr-dict";
}

//===----------------------------------------------------------------------===//
// Composition operators
//===----------------------------------------------------------------------===//

class Nexil_BlockOp<string mnemonic, list<Trait> traits = []>
    : Nexil_Op<mnemonic, !listconcat([NoRegionArguments, NoTerminator,
          SingleBlock], traits, [ControlLike])> {
  let regions = (region Nexil_Region1:$body);
}

class Nexil_CompositionOp<string mnemonic> : Nexil_BlockOp<mnemonic> {
  let skipDefaultBuilders = 1;
  let builders = [OpBuilder<(ins)>];
  let assemblyFormat = "$body attr-dict";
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


#endif // NEXIL_CONTROL_TD
