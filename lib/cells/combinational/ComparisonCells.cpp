//===- ComparisonCells.cpp - Comparison cells -----------------------------===//
//
// Port tables and result naming of the twelve comparison cells: inputs left
// and right of one type and the one-bit output out.
//
//===----------------------------------------------------------------------===//

#include "../../frame/CellPorts.h"
#include "nexil/CombinationalCells.h"

using namespace mlir;
using namespace orvex::nexil;

#define NEXIL_DEFINE_COMPARE_CELL(Op)                                          \
  NEXIL_DEFINE_TABLE_CELL(Op, kLeftRightOutPorts, true)

NEXIL_DEFINE_COMPARE_CELL(LtLibOp)
NEXIL_DEFINE_COMPARE_CELL(GtLibOp)
NEXIL_DEFINE_COMPARE_CELL(EqLibOp)
NEXIL_DEFINE_COMPARE_CELL(NeqLibOp)
NEXIL_DEFINE_COMPARE_CELL(GeLibOp)
NEXIL_DEFINE_COMPARE_CELL(LeLibOp)
NEXIL_DEFINE_COMPARE_CELL(SltLibOp)
NEXIL_DEFINE_COMPARE_CELL(SgtLibOp)
NEXIL_DEFINE_COMPARE_CELL(SeqLibOp)
NEXIL_DEFINE_COMPARE_CELL(SneqLibOp)
NEXIL_DEFINE_COMPARE_CELL(SgeLibOp)
NEXIL_DEFINE_COMPARE_CELL(SleLibOp)

#undef NEXIL_DEFINE_COMPARE_CELL
