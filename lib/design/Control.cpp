//===- Control.cpp - The control program ----------------------------------===//
//
// The control region, the control-like verifier, enables and the
// composition operators with their patterns.
//
//===----------------------------------------------------------------------===//

#include "DesignQueries.h"

#include "mlir/IR/Builders.h"

using namespace mlir;
using namespace orvex::nexil;

//===----------------------------------------------------------------------===//
// Region builders
//===----------------------------------------------------------------------===//

/// Adds the body region with its one empty block.
static void buildBodyRegion(OperationState &state) {
  state.addRegion()->push_back(new Block());
}

void ControlOp::build(OpBuilder &, OperationState &state) {
  buildBodyRegion(state);
}
void SeqOp::build(OpBuilder &, OperationState &state) {
  buildBodyRegion(state);
}
void ParOp::build(OpBuilder &, OperationState &state) {
  buildBodyRegion(state);
}
void StaticSeqOp::build(OpBuilder &, OperationState &state) {
  buildBodyRegion(state);
}
void StaticParOp::build(OpBuilder &, OperationState &state) {
  buildBodyRegion(state);
}

//===----------------------------------------------------------------------===//
// Control-like verification
//===----------------------------------------------------------------------===//

LogicalResult orvex::nexil::verifyControlLikeOp(Operation *) {
  return success();
}
