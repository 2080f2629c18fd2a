//===- Control.cpp - The control program ----------------------------------===//
//
// The control region, the control-like verifier, enables and the
// composition operators: builders and verifiers. Their patterns are in
// ControlCanonicalization.cpp.
//
// Checks that resolve a group name run in `verifySymbolUses`, so that the
// wires' symbol table is built once per control program rather than scanned
// per statement.
//
//===----------------------------------------------------------------------===//

#include "BodyRegions.h"
#include "ControlQueries.h"
#include "DesignLookups.h"
#include "GroupUseChecks.h"

#include "mlir/IR/Builders.h"
#include "llvm/ADT/SmallSet.h"

using namespace mlir;
using namespace orvex::nexil;

//===----------------------------------------------------------------------===//
// Builders
//===----------------------------------------------------------------------===//

void ControlOp::build(OpBuilder &, OperationState &state) {
  design::buildBodyRegion(state);
}
void SeqOp::build(OpBuilder &, OperationState &state) {
  design::buildBodyRegion(state);
}
void ParOp::build(OpBuilder &, OperationState &state) {
  design::buildBodyRegion(state);
}
void StaticSeqOp::build(OpBuilder &, OperationState &state) {
  design::buildBodyRegion(state);
}
void StaticParOp::build(OpBuilder &, OperationState &state) {
  design::buildBodyRegion(state);
}

void EnableOp::build(OpBuilder &builder, OperationState &state,
                     StringRef groupName) {
  state.addAttribute(getGroupNameAttrName(state.name),
                     FlatSymbolRefAttr::get(builder.getContext(), groupName));
}

//===----------------------------------------------------------------------===//
// Shared kinds
//===----------------------------------------------------------------------===//

/// The kinds a control-like operation may stand in, of which a region holds
/// at most one: the control region and the control-flow statements.
static bool isControlFlowOp(Operation *op) {
  return isa<ControlOp>(op) || design::isControlFlowStatement(op);
}

/// The kinds a control-like operation may hold directly.
static bool isControlStatement(Operation *op) {
  return isa<EnableOp, InvokeOp>(op) || design::isControlFlowStatement(op);
}

//===----------------------------------------------------------------------===//
// Control region
//===----------------------------------------------------------------------===//

/// How many statements stand side by side: no enable beside anything else,
/// and at most one control-flow operation per region. Composition operators
/// hold any number.
static LogicalResult verifyControlBody(Operation *op) {
  if (design::isCompositionOp(op))
    return success();
  for (Region &region : op->getRegions()) {
    if (region.empty())
      continue;
    size_t numOps = 0, numControlFlow = 0;
    for (Block &block : region)
      for (Operation &nested : block) {
        ++numOps;
        numControlFlow += isControlFlowOp(&nested);
      }
    if (numOps >= 2 && !region.front().getOps<EnableOp>().empty())
      return op->emitOpError()
             << "EnableOp is not a composition operator. It should be nested "
                "in a control flow operation, such as \""
             << SeqOp::getOperationName() << "\"";
    if (numControlFlow >= 2)
      return op->emitOpError()
             << "has an invalid control sequence. Multiple control flow "
                "operations must all be nested in a single "
             << SeqOp::getOperationName() << " or "
             << ParOp::getOperationName();
  }
  return success();
}

LogicalResult ControlOp::verify() { return verifyControlBody(*this); }

SmallVector<InvokeOp, 4> ControlOp::getInvokeOps() {
  SmallVector<InvokeOp, 4> invokes;
  getOperation()->walk<WalkOrder::PostOrder>(
      [&](InvokeOp invoke) { invokes.push_back(invoke); });
  return invokes;
}

//===----------------------------------------------------------------------===//
// Control-like verification
//===----------------------------------------------------------------------===//

LogicalResult orvex::nexil::verifyControlLikeOp(Operation *op) {
  Operation *parent = op->getParentOp();
  if (!parent)
    return op->emitOpError()
           << "has no parent, which is not allowed for a control-like "
              "operation.";

  // An enable may stand in an operation of another dialect, which sets its
  // own rules; an unregistered parent counts under its name's dialect.
  if (isa<EnableOp>(op) && !isa_and_nonnull<NexilDialect>(parent->getDialect()))
    return success();

  if (!isControlFlowOp(parent))
    return op->emitOpError() << "has parent: " << *parent
                             << ", which is not allowed for a control-like "
                                "operation.";

  if (op->getNumRegions() == 0)
    return success();

  if (Block *body = design::getBodyBlock(op))
    for (Operation &statement : *body)
      if (!isControlStatement(&statement))
        return op->emitOpError()
               << "has operation: " << statement.getName()
               << ", which is not allowed in this control-like operation";

  return verifyControlBody(op);
}

//===----------------------------------------------------------------------===//
// Enable
//===----------------------------------------------------------------------===//

/// The group of `enable`, looked up in `wires`, exists and is not
/// combinational.
static LogicalResult verifyEnabledGroup(EnableOp enable, WiresOp wires,
                                        SymbolTableCollection &tables) {
  StringAttr name = design::getEnabledGroupName(enable);
  if (!name)
    return success();
  Operation *group = design::lookupGroup(wires, name, tables);
  if (!isa_and_nonnull<GroupInterface>(group))
    return enable.emitOpError()
           << "with group '" << name.getValue() << "', which does not exist.";
  if (isa<CombGroupOp>(group))
    return enable.emitOpError() << "with group '" << name.getValue()
                                << "', which is a combinational group.";
  return success();
}

LogicalResult EnableOp::verifySymbolUses(SymbolTableCollection &tables) {
  return design::verifyOwnGroupUses(*this, tables);
}

//===----------------------------------------------------------------------===//
// Composition operators
//===----------------------------------------------------------------------===//

/// No group is enabled twice directly in the parallel block `op`.
static LogicalResult verifyUniqueEnables(Operation *op) {
  Block *body = design::getBodyBlock(op);
  if (!body)
    return success();
  llvm::SmallSet<StringRef, 8> names;
  for (EnableOp enable : body->getOps<EnableOp>()) {
    StringAttr name = design::getEnabledGroupName(enable);
    if (name && !names.insert(name.getValue()).second)
      return op->emitOpError() << "cannot enable the same group: \""
                               << name.getValue() << "\" more than once.";
  }
  return success();
}

LogicalResult ParOp::verify() { return verifyUniqueEnables(*this); }
LogicalResult StaticParOp::verify() { return verifyUniqueEnables(*this); }

/// The first statement of `op` that is not static control, with groups
/// looked up in `wires`; null when all are.
static Operation *findNonStaticStatement(Operation *op, WiresOp wires,
                                         SymbolTableCollection &tables) {
  Block *body = design::getBodyBlock(op);
  if (!body)
    return nullptr;
  for (Operation &statement : *body)
    if (!design::isStaticControl(&statement, wires, tables))
      return &statement;
  return nullptr;
}

/// The group checks of a statement of the control program, with groups
/// looked up in `wires`.
static LogicalResult verifyStatementGroupUses(Operation *op, WiresOp wires,
                                              SymbolTableCollection &tables) {
  if (auto enable = dyn_cast<EnableOp>(op))
    return verifyEnabledGroup(enable, wires, tables);
  if (isa<StaticSeqOp>(op)) {
    if (findNonStaticStatement(op, wires, tables))
      return op->emitOpError("StaticSeqOp has non static control within it");
    return success();
  }
  if (isa<StaticParOp>(op)) {
    if (Operation *statement = findNonStaticStatement(op, wires, tables))
      return statement->emitOpError(
          "StaticParOp has non static control within it");
    return success();
  }
  return design::verifyConditionalGroupUses(op, wires, tables);
}

LogicalResult design::verifyOwnGroupUses(Operation *op,
                                         SymbolTableCollection &tables) {
  if (design::isCheckedWithControl(op))
    return success();
  return verifyStatementGroupUses(op, design::getEnclosingWires(op), tables);
}

LogicalResult StaticSeqOp::verifySymbolUses(SymbolTableCollection &tables) {
  return design::verifyOwnGroupUses(*this, tables);
}

LogicalResult StaticParOp::verifySymbolUses(SymbolTableCollection &tables) {
  return design::verifyOwnGroupUses(*this, tables);
}

/// The group checks of every statement of the program, in the order in
/// which MLIR's walk of the symbol table visits them: finding the wires
/// once keeps this linear at any depth, where each statement looking for
/// them through its ancestors would cost depth times size.
LogicalResult ControlOp::verifyRegions() {
  WiresOp wires = design::getEnclosingWires(*this);
  SymbolTableCollection tables;
  SmallVector<Region *, 1> worklist(
      llvm::make_pointer_range(getOperation()->getRegions()));
  while (!worklist.empty()) {
    for (Operation &op : worklist.pop_back_val()->getOps()) {
      if (design::isCheckedWithControl(&op) &&
          failed(verifyStatementGroupUses(&op, wires, tables)))
        return failure();
      if (!op.hasTrait<OpTrait::SymbolTable>())
        for (Region &region : op.getRegions())
          worklist.push_back(&region);
    }
  }
  return success();
}
