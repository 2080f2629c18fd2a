//===- DesignCells.td - Instances, primitives, constants ---*- tablegen -*-===//
//
// The cells of the design level: instances of components, primitives of
// external modules, constants and undefined values.
//
//===----------------------------------------------------------------------===//

#ifndef NEXIL_DESIGN_CELLS_TD
#define NEXIL_DESIGN_CELLS_TD

include "nexil/defs/NexilBase.td"
include "nexil/defs/NexilInterfaces.td"
include "mlir/Bytecode/BytecodeOpInterface.td"
include "mlir/IR/OpAsmInterface.td"
include "mlir/IR/RegionKindInterface.td"
include "mlir/IR/SymbolInterfaces.td"


#endif // NEXIL_DESIGN_CELLS_TD
