//===- BinaryCells.cpp - Two-input arithmetic, logic and shift cells ------===//
//
// Port tables and result naming of the nine cells with inputs left and right
// and the output out, all of one type.
//
//===----------------------------------------------------------------------===//

#include "../../frame/Internal.h"
#include "nexil/CombinationalCells.h"

using namespace mlir;
using namespace orvex::nexil;

/// The members of CellInterface and OpAsmOpInterface of a two-input cell.
#define NEXIL_DEFINE_BINARY_CELL(Op)                                           \
  SmallVector<StringRef> Op::portNames() { return {"left", "right", "out"}; }  \
  SmallVector<Direction> Op::portDirections() {                                \
    return {Direction::Input, Direction::Input, Direction::Output};            \
  }                                                                            \
  SmallVector<DictionaryAttr> Op::portAttributes() {                           \
    return getEmptyPortAttributes(getContext(), 3);                            \
  }                                                                            \
  bool Op::isCombinational() { return true; }                                  \
  void Op::getAsmResultNames(OpAsmSetValueNameFn setNameFn) {                  \
    getCellAsmResultNames(setNameFn, *this, portNames());                      \
  }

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
