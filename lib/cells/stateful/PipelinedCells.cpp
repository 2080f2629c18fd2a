//===- PipelinedCells.cpp - Pipelined multiply, divide, remainder ---------===//
//
// Port tables and result naming of the five pipelined arithmetic cells. They
// share one layout and differ only in the name of the data output.
//
//===----------------------------------------------------------------------===//

#include "../../frame/CellPorts.h"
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

NEXIL_DEFINE_TABLE_CELL(MultPipeLibOp, multPorts, false)
NEXIL_DEFINE_TABLE_CELL(DivUPipeLibOp, quotientPorts, false)
NEXIL_DEFINE_TABLE_CELL(DivSPipeLibOp, quotientPorts, false)
NEXIL_DEFINE_TABLE_CELL(RemUPipeLibOp, remainderPorts, false)
NEXIL_DEFINE_TABLE_CELL(RemSPipeLibOp, remainderPorts, false)
