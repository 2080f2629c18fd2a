//===- BinaryCells.cpp - Two-input arithmetic, logic and shift cells ------===//
//
// Port tables and result naming of the nine cells with inputs left and right
// and the output out, all of one type.
//
//===----------------------------------------------------------------------===//

#include "../../frame/CellPorts.h"
#include "nexil/CombinationalCells.h"

using namespace mlir;
using namespace orvex::nexil;

#define NEXIL_DEFINE_BINARY_CELL(Op)                                           \
  NEXIL_DEFINE_TABLE_CELL(Op, kLeftRightOutPorts, true)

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
