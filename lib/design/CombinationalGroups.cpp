//===- CombinationalGroups.cpp - The combinational group check ------------===//
//
// "nexil.comb_group" may only read and write combinational values: ports of
// the component, of combinational cells and of instances, and values of the
// comb and hw dialects, but no register or memory store.
//
//===----------------------------------------------------------------------===//

#include "DesignLookups.h"

using namespace mlir;
using namespace orvex::nexil;

/// Whether `value` may stand on either side of an assignment in `group`;
/// reports on `group` when it may not.
static bool isCombinational(Value value, GroupInterface group) {
  Operation *def = value.getDefiningOp();
  if (!def)
    return true;
  if (def->hasTrait<Combinational>() || isa<InstanceOp>(def) ||
      design::isCombDialectOp(def) || design::isHWDialectOp(def))
    return true;

  if (auto reg = dyn_cast<RegisterOp>(def)) {
    // A register read before its own verification may lack its out port.
    if (def->getNumResults() > 4 && value == reg.getOut())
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

  group->emitOpError() << "with port: "
                       << design::printInComponent(group, value)
                       << ". This operation is not combinational.";
  return false;
}

LogicalResult CombGroupOp::verify() {
  auto group = cast<GroupInterface>(getOperation());
  Block *body = group.getBody();
  if (!body)
    return success();
  // The assignments are verified after the group: read the destination and
  // the source by position, and only where they exist.
  for (auto assign : body->getOps<AssignOp>())
    for (Value value : assign->getOperands().take_front(2))
      if (!isCombinational(value, group))
        return failure();
  return success();
}
