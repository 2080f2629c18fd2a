//===- UnaryCells.cpp - One-input cells -----------------------------------===//
//
// Port tables and result naming of pad, slice, not, wire and sign extension,
// each with the input in and the output out, and the width checks of pad and
// slice.
//
//===----------------------------------------------------------------------===//

#include "../../frame/CellPorts.h"
#include "nexil/CombinationalCells.h"

using namespace mlir;
using namespace orvex::nexil;

static constexpr CellPortSpec unaryPorts[] = {{"in", Input}, {"out", Output}};

#define NEXIL_DEFINE_UNARY_CELL(Op)                                            \
  NEXIL_DEFINE_TABLE_CELL(Op, unaryPorts, true)

NEXIL_DEFINE_UNARY_CELL(PadLibOp)
NEXIL_DEFINE_UNARY_CELL(SliceLibOp)
NEXIL_DEFINE_UNARY_CELL(NotLibOp)
NEXIL_DEFINE_UNARY_CELL(WireLibOp)
NEXIL_DEFINE_UNARY_CELL(ExtSILibOp)

#undef NEXIL_DEFINE_UNARY_CELL

/// Checks that the input of a width-changing cell is strictly narrower than
/// its output (`widens`) or strictly wider (otherwise). The generated checks
/// have already made both ports integers; anything else is left to them.
static LogicalResult verifyWidthChange(Operation *op, Value in, Value out,
                                       bool widens) {
  auto inType = dyn_cast<IntegerType>(in.getType());
  auto outType = dyn_cast<IntegerType>(out.getType());
  if (!inType || !outType)
    return success();
  unsigned inBits = inType.getWidth(), outBits = outType.getWidth();
  if (widens ? inBits < outBits : inBits > outBits)
    return success();
  return op->emitOpError() << "expected input bits (" << inBits << ")"
                           << (widens ? " to be less than output bits ("
                                      : " to be greater than output bits (")
                           << outBits << ")";
}

LogicalResult PadLibOp::verify() {
  return verifyWidthChange(*this, getIn(), getOut(), /*widens=*/true);
}

LogicalResult SliceLibOp::verify() {
  return verifyWidthChange(*this, getIn(), getOut(), /*widens=*/false);
}
