//===- WiresAndGroups.cpp - Wires and groups ------------------------------===//
//
// The wires region and the three groups: builders, region kinds, syntax,
// the group drive queries and the group verifier.
//
//===----------------------------------------------------------------------===//

#include "DesignQueries.h"

#include "mlir/IR/Builders.h"

using namespace mlir;
using namespace orvex::nexil;

//===----------------------------------------------------------------------===//
// Wires
//===----------------------------------------------------------------------===//

/// Adds the body region with its one empty block.
static void buildBodyRegion(OperationState &state) {
  state.addRegion()->push_back(new Block());
}

void WiresOp::build(OpBuilder &, OperationState &state) {
  buildBodyRegion(state);
}

//===----------------------------------------------------------------------===//
// Region kinds
//===----------------------------------------------------------------------===//

RegionKind WiresOp::getRegionKind(unsigned) { return RegionKind::Graph; }
RegionKind GroupOp::getRegionKind(unsigned) { return RegionKind::Graph; }
RegionKind CombGroupOp::getRegionKind(unsigned) { return RegionKind::Graph; }
RegionKind StaticGroupOp::getRegionKind(unsigned) { return RegionKind::Graph; }

//===----------------------------------------------------------------------===//
// Group drive queries
//===----------------------------------------------------------------------===//

/// The assignment of `use`, when it stands directly in `group`.
static AssignOp getGroupAssign(Operation *group, OpOperand &use) {
  auto assign = dyn_cast<AssignOp>(use.getOwner());
  if (!assign || assign->getParentOp() != group)
    return {};
  return assign;
}

/// Whether `value` is operand `operandNumber` of an assignment in `group`.
static bool isAssignOperandIn(Operation *group, Value value,
                              unsigned operandNumber) {
  for (OpOperand &use : value.getUses())
    if (use.getOperandNumber() == operandNumber && getGroupAssign(group, use))
      return true;
  return false;
}

static bool groupDrivesPort(Operation *group, Value port) {
  if (isAssignOperandIn(group, port, 0))
    return true;
  auto cell = port.getDefiningOp<CellInterface>();
  if (!cell || cell.direction(port) != Output)
    return false;
  return llvm::any_of(cell.getInputPorts(), [&](Value input) {
    return isAssignOperandIn(group, input, 0);
  });
}

static bool groupDrivesAllPorts(Operation *group, ValueRange ports) {
  return llvm::all_of(
      ports, [&](Value port) { return isAssignOperandIn(group, port, 0); });
}

static bool groupDrivesAnyPort(Operation *group, ValueRange ports) {
  return llvm::any_of(
      ports, [&](Value port) { return isAssignOperandIn(group, port, 0); });
}

static bool groupReadsAnyPort(Operation *group, ValueRange ports) {
  return llvm::any_of(
      ports, [&](Value port) { return isAssignOperandIn(group, port, 1); });
}

#define NEXIL_GROUP_DRIVE_QUERIES(OpClass)                                     \
  bool OpClass::drivesPort(Value port) {                                       \
    return groupDrivesPort(*this, port);                                       \
  }                                                                            \
  bool OpClass::drivesAllPorts(ValueRange ports) {                             \
    return groupDrivesAllPorts(*this, ports);                                  \
  }                                                                            \
  bool OpClass::drivesAnyPort(ValueRange ports) {                              \
    return groupDrivesAnyPort(*this, ports);                                   \
  }                                                                            \
  bool OpClass::readsAnyPort(ValueRange ports) {                               \
    return groupReadsAnyPort(*this, ports);                                    \
  }

NEXIL_GROUP_DRIVE_QUERIES(GroupOp)
NEXIL_GROUP_DRIVE_QUERIES(CombGroupOp)
NEXIL_GROUP_DRIVE_QUERIES(StaticGroupOp)

#undef NEXIL_GROUP_DRIVE_QUERIES

//===----------------------------------------------------------------------===//
// Holes
//===----------------------------------------------------------------------===//

void GroupGoOp::getAsmResultNames(OpAsmSetValueNameFn setNameFn) {
  auto group = (*this)->getParentOfType<GroupOp>();
  if (!group)
    return;
  auto name = group.getSymNameAttr();
  if (name)
    setNameFn(getResult(), (name.getValue() + ".go").str());
}

//===----------------------------------------------------------------------===//
// Group verification
//===----------------------------------------------------------------------===//

LogicalResult orvex::nexil::verifyGroupInterface(Operation *) {
  return success();
}
