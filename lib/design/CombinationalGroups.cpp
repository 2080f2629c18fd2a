//===- CombinationalGroups.cpp - The combinational group check ------------===//
//
// "nexil.comb_group" may only read and write combinational values: ports of
// the component, of combinational cells and of instances, and values of the
// comb and hw dialects, but no register or memory store.
//
//===----------------------------------------------------------------------===//

#include "DesignQueries.h"

#include "mlir/IR/AsmState.h"

#include <optional>

using namespace mlir;
using namespace orvex::nexil;

/// Whether `value` may stand on either side of an assignment in `group`;
/// reports on `group` when it may not. `state` names values in the message
/// and is built on first use, once per group.
static bool isCombinational(Value value, GroupInterface group,
                            std::optional<AsmState> &state) {
  Operation *def = value.getDefiningOp();
  if (!def)
    return true;
  if (def->hasTrait<Combinational>() || isa<InstanceOp>(def) ||
      design::isCombDialectOp(def) || design::isHWDialectOp(def))
    return true;

  if (auto reg = dyn_cast<RegisterOp>(def)) {
    // The register's out port is result 4.
    if (def->getNumResults() > 4 && value == def->getResult(4))
      return true;
    group->emitOpError() << "with register: \"" << reg.instanceName()
                         << "\" is conducting a memory store. This is not "
                            "combinational.";
    return false;
  }
  if (auto memory = dyn_cast<MemoryOp>(def)) {
    if (value != memory.writeData() && value != memory.writeEn())
      return true;
    group->emitOpError() << "with memory: \"" << memory.instanceName()
                         << "\" is conducting a memory store. This is not "
                            "combinational.";
    return false;
  }

  // Name the value as the printer does in its component.
  std::string text;
  llvm::raw_string_ostream os(text);
  OpPrintingFlags flags = OpPrintingFlags().assumeVerified();
  ComponentOp component = design::getEnclosingComponent(group);
  if (component) {
    if (!state)
      state.emplace(component, flags);
    value.printAsOperand(os, *state);
  } else {
    value.printAsOperand(os, flags);
  }
  group->emitOpError() << "with port: " << text
                       << ". This operation is not combinational.";
  return false;
}

LogicalResult CombGroupOp::verify() {
  auto group = cast<GroupInterface>(getOperation());
  Block *body = group.getBody();
  if (!body)
    return success();
  std::optional<AsmState> state;
  // The assignments are verified after the group: read the destination and
  // the source by position, and only where they exist.
  for (auto assign : body->getOps<AssignOp>())
    for (Value value : assign->getOperands().take_front(2))
      if (!isCombinational(value, group, state))
        return failure();
  return success();
}
