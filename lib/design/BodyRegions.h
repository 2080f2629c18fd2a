//===- BodyRegions.h - Operations with one body block -----------*- C++ -*-===//
//
// Building and finding the one-block body region that wires, groups and the
// control operations share.
//
//===----------------------------------------------------------------------===//

#ifndef NEXIL_LIB_DESIGN_BODYREGIONS_H
#define NEXIL_LIB_DESIGN_BODYREGIONS_H

#include "nexil/Design.h"

#include "mlir/IR/Builders.h"

namespace orvex::nexil::design {

/// Adds a body region with its one empty block to `state`.
inline void buildBodyRegion(mlir::OperationState &state) {
  state.addRegion()->push_back(new mlir::Block());
}

/// The first block of region 0 of `op`; null for a null `op` and where `op`,
/// read before its own verification, has no region or an empty one.
inline mlir::Block *getBodyBlock(mlir::Operation *op) {
  if (!op || op->getNumRegions() == 0 || op->getRegion(0).empty())
    return nullptr;
  return &op->getRegion(0).front();
}

/// The statement of `block` when it holds exactly one; null for a null or
/// empty `block` and for one that holds more.
inline mlir::Operation *getSoleStatement(mlir::Block *block) {
  if (!block || block->empty() || &block->front() != &block->back())
    return nullptr;
  return &block->front();
}

} // namespace orvex::nexil::design

#endif // NEXIL_LIB_DESIGN_BODYREGIONS_H
