//===- Register.cpp - The register cell -----------------------------------===//
//
// Port table, builders and result naming of "nexil.register".
//
//===----------------------------------------------------------------------===//

#include "../../frame/Internal.h"
#include "CellPorts.h"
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

void RegisterOp::build(OpBuilder &builder, OperationState &state,
                       StringRef instanceName, size_t width) {
  build(builder, state, instanceName,
        builder.getIntegerType(static_cast<unsigned>(width)));
}

void RegisterOp::build(OpBuilder &builder, OperationState &state,
                       StringRef instanceName, Type type) {
  state.addAttribute("sym_name", builder.getStringAttr(instanceName));
  Type i1 = builder.getI1Type();
  state.addTypes({type, i1, i1, i1, type, i1});
}

SmallVector<StringRef> RegisterOp::portNames() {
  return getTablePortNames(registerPorts);
}

SmallVector<Direction> RegisterOp::portDirections() {
  return getTablePortDirections(registerPorts);
}

SmallVector<DictionaryAttr> RegisterOp::portAttributes() {
  return getTablePortAttributes(getContext(), registerPorts);
}

bool RegisterOp::isCombinational() { return false; }

void RegisterOp::getAsmResultNames(OpAsmSetValueNameFn setNameFn) {
  getCellAsmResultNames(setNameFn, *this, portNames());
}
