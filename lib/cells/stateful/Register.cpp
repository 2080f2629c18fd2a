//===- Register.cpp - The register cell -----------------------------------===//
//
// Port table, builders and result naming of "nexil.register".
//
//===----------------------------------------------------------------------===//

#include "../../frame/CellPorts.h"
#include "nexil/StatefulCells.h"

#include "mlir/IR/Builders.h"

using namespace mlir;
using namespace orvex::nexil;

/// in, write_en (the go port), clk, reset, out, done.
static constexpr CellPortSpec registerPorts[] = {
    {"in", Input},         {"write_en", Input, "go"},
    {"clk", Input, "clk"}, {"reset", Input, "reset"},
    {"out", Output},       {"done", Output, "done"},
};

// Wraps `width` in a signless integer type and hands over to the overload below, so a width of 8
// builds a register of i8.
void RegisterOp::build(OpBuilder &builder, OperationState &state,
                       StringRef instanceName, size_t width) {
  build(builder, state, instanceName,
        builder.getIntegerType(static_cast<unsigned>(width)));
}

void RegisterOp::build(OpBuilder &builder, OperationState &state,
                       StringRef instanceName, Type type) {
  state.addAttribute("sym_name", builder.getStringAttr(instanceName));
  Type i1 = builder.getI1Type();
  // One result type per entry of `registerPorts`, in table order: i8 gives i8, i1, i1, i1, i8, i1.
  // A port added or moved there must change here too, and in the combinational group check, which
  // counts on `out` being result 4.
  state.addTypes({type, i1, i1, i1, type, i1});
}

NEXIL_DEFINE_TABLE_CELL(RegisterOp, registerPorts, false)
