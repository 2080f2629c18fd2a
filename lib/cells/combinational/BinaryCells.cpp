//===- BinaryCells.cpp - Two-input arithmetic, logic and shift cells ------===//
//
// Port tables and result naming of the nine cells with inputs left and right
// and the output out, all of one type.
//
//===----------------------------------------------------------------------===//

#include "CombCellPorts.h"

using namespace mlir;
using namespace orvex::nexil;

static constexpr StringLiteral binaryPortNames[] = {"left", "right", "out"};
static constexpr Direction binaryPortDirections[] = {Input, Input, Output};

#define NEXIL_DEFINE_BINARY_CELL(Op)                                           \
  NEXIL_DEFINE_COMB_CELL(Op, binaryPortNames, binaryPortDirections)

NEXIL_DEFINE_BINARY_CELL(AddLibOp)
NEXIL_DEFINE_BINARY_CELL(SubLibOp)
NEXIL_DEFINE_BINARY_CELL(ShruLibOp)
NEXIL_DEFINE_BINARY_CELL(RshLibOp)
NEXIL_DEFINE_BINARY_CELL(SrshLibOp)
NEXIL_DEFINE_BINARY_CELL(LshLibOp)
NEXIL_DEFINE_BINARY_CELL(AndLibOp)
NEXIL_DEFINE_BINARY_CELL(OrLibOp)
NEXIL_DEFINE_BINARY_CELL(XorLibOp)

#undef NEXIL_DEFINE_BINARY_CELL
