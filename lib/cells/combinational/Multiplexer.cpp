//===- Multiplexer.cpp - The multiplexer cell -----------------------------===//
//
// Port table and result naming of "nexil.std_mux": the select input cond,
// the data inputs tru and fal, and the output out.
//
//===----------------------------------------------------------------------===//

#include "../../frame/CellPorts.h"
#include "nexil/CombinationalCells.h"

using namespace mlir;
using namespace orvex::nexil;

static constexpr CellPortSpec muxPorts[] = {
    {"cond", Input}, {"tru", Input}, {"fal", Input}, {"out", Output}};

NEXIL_DEFINE_TABLE_CELL(MuxLibOp, muxPorts, true)
