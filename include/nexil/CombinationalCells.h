//===- CombinationalCells.h - Combinational library cells -------*- C++ -*-===//
//
// The 27 combinational library cells. Their classes are generated with the
// other operations; this header is the one that users of these cells include.
//
//===----------------------------------------------------------------------===//

#ifndef NEXIL_COMBINATIONALCELLS_H
#define NEXIL_COMBINATIONALCELLS_H

#include "nexil/NexilOps.h"

namespace orvex {
namespace nexil {

/// The port dictionaries of a combinational cell with `numPorts` ports: one
/// empty dictionary per port, since none of them is an interface port.
llvm::SmallVector<mlir::DictionaryAttr>
getEmptyPortAttributes(mlir::MLIRContext *context, unsigned numPorts);

} // namespace nexil
} // namespace orvex

#endif // NEXIL_COMBINATIONALCELLS_H
