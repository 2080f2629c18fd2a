//===- Invocations.td - Invocations ------------------------*- tablegen -*-===//
//
// The invocation of a cell from the control program.
//
//===----------------------------------------------------------------------===//

#ifndef NEXIL_INVOCATIONS_TD
#define NEXIL_INVOCATIONS_TD

include "nexil/defs/NexilBase.td"
include "nexil/defs/NexilInterfaces.td"
include "mlir/Bytecode/BytecodeOpInterface.td"
include "mlir/IR/OpAsmInterface.td"
include "mlir/IR/RegionKindInterface.td"
include "mlir/IR/SymbolInterfaces.td"

//===----------------------------------------------------------------------===//
// Invocations
//===----------------------------------------------------------------------===//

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


#endif // NEXIL_INVOCATIONS_TD
