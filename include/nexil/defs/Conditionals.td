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
// Conditionals and loops
//===----------------------------------------------------------------------===//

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


#endif // NEXIL_CONDITIONALS_TD
