//===- ConditionalsAndLoops.cpp - Conditionals, loops and repetitions -----===//
//
// The conditionals "nexil.if" and "nexil.static_if", the loop "nexil.while"
// and the repetitions "nexil.repeat" and "nexil.static_repeat": builders and
// the condition-group and static-body checks. Their patterns are in
// ControlCanonicalization.cpp.
//
//===----------------------------------------------------------------------===//

#include "BodyRegions.h"
#include "ControlQueries.h"
#include "DesignLookups.h"
#include "GroupUseChecks.h"

#include "mlir/IR/Builders.h"

using namespace mlir;
using namespace orvex::nexil;

//===----------------------------------------------------------------------===//
// Builders
//===----------------------------------------------------------------------===//

/// Adds a region; with `withBlock`, one empty block in it.
static void addBodyRegion(OperationState &state, bool withBlock = true) {
  Region *region = state.addRegion();
  if (withBlock)
    region->push_back(new Block());
}

void IfOp::build(OpBuilder &, OperationState &state, Value cond,
                 FlatSymbolRefAttr groupName, bool elseBlock) {
  state.addOperands(cond);
  if (groupName)
    state.addAttribute(getGroupNameAttrName(state.name), groupName);
  addBodyRegion(state);
  addBodyRegion(state, elseBlock);
}

void StaticIfOp::build(OpBuilder &, OperationState &state, Value cond,
                       bool elseBlock) {
  state.addOperands(cond);
  addBodyRegion(state);
  addBodyRegion(state, elseBlock);
}

void WhileOp::build(OpBuilder &, OperationState &state, Value cond,
                    FlatSymbolRefAttr groupName) {
  state.addOperands(cond);
  if (groupName)
    state.addAttribute(getGroupNameAttrName(state.name), groupName);
  addBodyRegion(state);
}

void RepeatOp::build(OpBuilder &builder, OperationState &state,
                     uint32_t count) {
  state.addAttribute(getCountAttrName(state.name),
                     builder.getI32IntegerAttr(count));
  addBodyRegion(state);
}

void StaticRepeatOp::build(OpBuilder &builder, OperationState &state,
                           uint32_t count) {
  state.addAttribute(getCountAttrName(state.name),
                     builder.getI32IntegerAttr(count));
  addBodyRegion(state);
}

//===----------------------------------------------------------------------===//
// Verification
//===----------------------------------------------------------------------===//

/// The condition-group check of a conditional or loop: the group named by
/// `groupName`, when set, is a combinational or static group of `wires`
/// that drives `cond`. `driverHead` begins the message for a group that
/// does not drive it.
static LogicalResult verifyConditionGroup(Operation *op, Value cond,
                                          FlatSymbolRefAttr groupName,
                                          StringRef driverHead, WiresOp wires,
                                          SymbolTableCollection &tables) {
  if (!groupName)
    return success();
  StringAttr name = groupName.getAttr();
  auto group = dyn_cast_or_null<GroupInterface>(
      design::lookupGroup(wires, name, tables));
  if (!group)
    return op->emitOpError()
           << "with group '" << name.getValue() << "', which does not exist.";
  if (isa<GroupOp>(group))
    return op->emitOpError() << "with group '" << name.getValue()
                             << "', which is not a combinational group.";
  if (group.drivesPort(cond))
    return success();
  return emitError(op->getLoc())
         << driverHead << design::printInComponent(op, cond)
         << "' expected to be driven from group: '" << name.getValue()
         << "' but no driver was found.";
}

/// Fails with `message`, on the statement itself, at the first statement of
/// `block` that is not statically timed control.
static LogicalResult verifyStaticStatements(Block *block, StringRef message,
                                            WiresOp wires,
                                            SymbolTableCollection &tables) {
  if (!block)
    return success();
  for (Operation &statement : *block)
    if (!design::isStaticControl(&statement, wires, tables))
      return statement.emitOpError(message);
  return success();
}

LogicalResult
design::verifyConditionalGroupUses(Operation *op, WiresOp wires,
                                   SymbolTableCollection &tables) {
  if (auto ifOp = dyn_cast<IfOp>(op))
    return verifyConditionGroup(op, ifOp.getCond(), ifOp.getGroupNameAttr(),
                                "with conditional op: '", wires, tables);
  if (auto loop = dyn_cast<WhileOp>(op))
    return verifyConditionGroup(op, loop.getCond(), loop.getGroupNameAttr(),
                                "conditional op: '", wires, tables);
  if (isa<StaticIfOp>(op)) {
    // The else branch is examined first.
    auto conditional = cast<IfInterface>(op);
    if (failed(verifyStaticStatements(
            conditional.getElseBody(),
            "static if's else branch has non static control within it", wires,
            tables)))
      return failure();
    return verifyStaticStatements(
        conditional.getThenBody(),
        "static if's then branch has non static control within it", wires,
        tables);
  }
  if (auto repeat = dyn_cast<StaticRepeatOp>(op))
    return verifyStaticStatements(
        design::getBodyBlock(repeat),
        "static repeat has non static control within it", wires, tables);
  return success();
}

LogicalResult IfOp::verifySymbolUses(SymbolTableCollection &tables) {
  return design::verifyOwnGroupUses(*this, tables);
}

LogicalResult WhileOp::verifySymbolUses(SymbolTableCollection &tables) {
  return design::verifyOwnGroupUses(*this, tables);
}

LogicalResult StaticIfOp::verifySymbolUses(SymbolTableCollection &tables) {
  return design::verifyOwnGroupUses(*this, tables);
}

LogicalResult StaticRepeatOp::verifySymbolUses(SymbolTableCollection &tables) {
  return design::verifyOwnGroupUses(*this, tables);
}
