//===- PipelinedCells.cpp - Pipelined multiply, divide, remainder ---------===//
//
// Port tables and result naming of the five pipelined arithmetic cells. They
// share one layout and differ only in the name of the data output.
//
//===----------------------------------------------------------------------===//

#include "../../frame/Internal.h"
#include "CellPorts.h"
#include "nexil/StatefulCells.h"

#include <array>

using namespace mlir;
using namespace orvex::nexil;

/// clk, reset, go, left, right, the data output `out` and done.
static constexpr std::array<CellPortSpec, 7> getPipePorts(StringRef out) {
  return {{{"clk", Input, "clk"},
           {"reset", Input, "reset"},
           {"go", Input, "go"},
           {"left", Input},
           {"right", Input},
           {out, Output},
           {"done", Output, "done"}}};
}

static constexpr auto multPorts = getPipePorts("out");
static constexpr auto quotientPorts = getPipePorts("out_quotient");
static constexpr auto remainderPorts = getPipePorts("out_remainder");

/// The members of CellInterface and OpAsmOpInterface of a pipelined cell
/// whose port table is `ports`.
#define NEXIL_DEFINE_PIPE_CELL(Op, ports)                                      \
  SmallVector<StringRef> Op::portNames() { return getTablePortNames(ports); }  \
  SmallVector<Direction> Op::portDirections() {                                \
    return getTablePortDirections(ports);                                      \
  }                                                                            \
  SmallVector<DictionaryAttr> Op::portAttributes() {                           \
    return getTablePortAttributes(getContext(), ports);                        \
  }                                                                            \
  bool Op::isCombinational() { return false; }                                 \
  void Op::getAsmResultNames(OpAsmSetValueNameFn setNameFn) {                  \
    getCellAsmResultNames(setNameFn, *this, portNames());                      \
  }

NEXIL_DEFINE_PIPE_CELL(MultPipeLibOp, multPorts)
NEXIL_DEFINE_PIPE_CELL(DivUPipeLibOp, quotientPorts)
NEXIL_DEFINE_PIPE_CELL(DivSPipeLibOp, quotientPorts)
NEXIL_DEFINE_PIPE_CELL(RemUPipeLibOp, remainderPorts)
NEXIL_DEFINE_PIPE_CELL(RemSPipeLibOp, remainderPorts)

#undef NEXIL_DEFINE_PIPE_CELL
