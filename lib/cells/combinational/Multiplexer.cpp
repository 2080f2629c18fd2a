//===- Multiplexer.cpp - The multiplexer cell -----------------------------===//
//
// Port table and result naming of "nexil.std_mux": the select input cond,
// the data inputs tru and fal, and the output out.
//
//===----------------------------------------------------------------------===//

#include "CombCellPorts.h"

using namespace mlir;
using namespace orvex::nexil;

static constexpr StringLiteral muxPortNames[] = {"cond", "tru", "fal", "out"};
static constexpr Direction muxPortDirections[] = {Input, Input, Input, Output};

NEXIL_DEFINE_COMB_CELL(MuxLibOp, muxPortNames, muxPortDirections)
