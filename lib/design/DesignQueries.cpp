//===- DesignQueries.cpp - Questions shared by the design level -----------===//
//
// The enclosing component and its wires, group lookup, the symbols the
// control program refers to, and the sibling dialects by identity.
//
//===----------------------------------------------------------------------===//

#include "DesignQueries.h"

#include "orvex/comb/Comb.h"
#include "orvex/hw/HW.h"

#include "orvex/fsm/FSM.h"

#include "mlir/IR/AsmState.h"
#include "mlir/IR/AttrTypeSubElements.h"
#include "llvm/ADT/SmallPtrSet.h"

using namespace mlir;
using namespace orvex::nexil;

void design::buildBodyRegion(OperationState &state) {
  state.addRegion()->push_back(new Block());
}

Block *design::getBodyBlock(Operation *op) {
  if (!op || op->getNumRegions() == 0 || op->getRegion(0).empty())
    return nullptr;
  return &op->getRegion(0).front();
}

std::string design::printInComponent(Operation *op, Value value) {
  std::string text;
  llvm::raw_string_ostream os(text);
  OpPrintingFlags flags = OpPrintingFlags().assumeVerified();
  if (ComponentOp component = getEnclosingComponent(op)) {
    AsmState state(component, flags);
    value.printAsOperand(os, state);
  } else {
    value.printAsOperand(os, flags);
  }
  return text;
}

std::optional<Direction> design::getPackedPortDirection(Operation *component,
                                                        unsigned index) {
  IntegerAttr directions;
  if (auto op = dyn_cast_or_null<ComponentOp>(component))
    directions = op.getPortDirectionsAttr();
  else if (auto op = dyn_cast_or_null<CombComponentOp>(component))
    directions = op.getPortDirectionsAttr();
  if (!directions || index >= directions.getValue().getBitWidth())
    return std::nullopt;
  return direction::get(directions.getValue()[index]);
}

bool design::hasContinuousAssignment(WiresOp wires) {
  Block *body = getBodyBlock(wires);
  return body && !body->getOps<AssignOp>().empty();
}

bool design::doesSomething(ComponentOp component, ArrayRef<Operation *> gone) {
  if (hasContinuousAssignment(component.getWiresOp()))
    return true;
  // What a nested symbol table holds does not run in this component.
  llvm::SmallPtrSet<Operation *, 8> skipped(gone.begin(), gone.end());
  return walkControlScope(
             component.getControlOp(),
             [&](Operation *op) {
               if (skipped.contains(op))
                 return WalkResult::skip();
               return isa<EnableOp, InvokeOp, orvex::fsm::MachineOp>(op)
                          ? WalkResult::interrupt()
                          : WalkResult::advance();
             })
      .wasInterrupted();
}

bool design::isControlFlowStatement(Operation *op) {
  return isa<SeqOp, ParOp, IfOp, WhileOp, RepeatOp, StaticSeqOp, StaticParOp,
             StaticIfOp, StaticRepeatOp>(op);
}

ComponentOp design::getEnclosingComponent(Operation *op) {
  return op ? op->getParentOfType<ComponentOp>() : ComponentOp();
}

WiresOp design::getEnclosingWires(Operation *op) {
  ComponentOp component = getEnclosingComponent(op);
  if (!component)
    return {};
  // The component's verifier admits one wires operation, which usually
  // stands right beside the control operation: look there before scanning
  // past every cell, so that a lookup per statement stays cheap.
  if (Block *body = component.getBodyBlock())
    if (Operation *section = body->findAncestorOpInBlock(*op))
      for (Operation *beside : {section->getPrevNode(), section->getNextNode()})
        if (auto wires = dyn_cast_or_null<WiresOp>(beside))
          return wires;
  return component.getWiresOp();
}

Operation *design::lookupGroup(WiresOp wires, StringAttr name,
                               SymbolTableCollection &tables) {
  // The control program may be verified before the wires that follow it, so
  // their region may not have its one block yet.
  if (!wires || !name || wires->getNumRegions() != 1 ||
      !llvm::hasSingleElement(wires->getRegion(0)))
    return nullptr;
  return tables.lookupSymbolIn(wires, name);
}

/// Calls `fn` with the root of every symbol reference `op` holds.
static void forEachReferencedRoot(Operation *op,
                                  function_ref<void(StringAttr)> fn) {
  // Enables are most of a control program; read their one reference without
  // building the attribute dictionary.
  if (auto enable = dyn_cast<EnableOp>(op)) {
    if (FlatSymbolRefAttr group = enable.getGroupNameAttr())
      fn(group.getRootReference());
    if (std::optional<ArrayAttr> compiled = enable.getCompiledGroups())
      compiled->walk([&](SymbolRefAttr ref) { fn(ref.getRootReference()); });
    op->getDiscardableAttrDictionary().walk(
        [&](SymbolRefAttr ref) { fn(ref.getRootReference()); });
    return;
  }
  op->getAttrDictionary().walk(
      [&](SymbolRefAttr ref) { fn(ref.getRootReference()); });
}

Operation *design::lookupModuleSymbol(ModuleOp module, StringAttr name) {
  Region &body = module->getRegion(0);
  if (!name || body.empty())
    return nullptr;
  StringAttr symName =
      StringAttr::get(module->getContext(), SymbolTable::getSymbolAttrName());
  for (Operation &op : body.front()) {
    // A component keeps its name among its discardable attributes: read it
    // there, past the inherent-attribute lookup that finds nothing.
    Attribute opName = isa<ComponentOp, CombComponentOp>(op)
                           ? op.getDiscardableAttr(symName)
                           : op.getAttr(symName);
    if (opName == name)
      return &op;
  }
  return nullptr;
}

WalkResult design::walkControlScope(ControlOp control,
                                    function_ref<WalkResult(Operation *)> fn) {
  if (!control || control->getNumRegions() != 1)
    return WalkResult::advance();
  return control->getRegion(0).walk<WalkOrder::PreOrder>(
      [&](Operation *op) -> WalkResult {
        WalkResult result = fn(op);
        if (result.wasInterrupted() || result.wasSkipped())
          return result;
        return op->hasTrait<OpTrait::SymbolTable>() ? WalkResult::skip()
                                                    : WalkResult::advance();
      });
}

void design::collectControlScopeReferences(ControlOp control,
                                           llvm::DenseSet<StringAttr> &names) {
  walkControlScope(control, [&](Operation *op) {
    forEachReferencedRoot(op, [&](StringAttr root) { names.insert(root); });
    return WalkResult::advance();
  });
}

void design::collectAllNestedReferences(Operation *op,
                                        llvm::DenseSet<StringAttr> &names) {
  if (!op)
    return;
  op->walk([&](Operation *nested) {
    forEachReferencedRoot(nested, [&](StringAttr root) { names.insert(root); });
  });
}

bool design::isCombDialectOp(Operation *op) {
  return op && isa_and_nonnull<orvex::comb::CombDialect>(op->getDialect());
}

bool design::isHWDialectOp(Operation *op) {
  return op && isa_and_nonnull<orvex::hw::HWDialect>(op->getDialect());
}

bool design::isStaticControl(Operation *op, WiresOp wires,
                             SymbolTableCollection &tables) {
  if (auto enable = dyn_cast<EnableOp>(op)) {
    FlatSymbolRefAttr group = enable.getGroupNameAttr();
    return group && isa_and_nonnull<StaticGroupOp>(
                        lookupGroup(wires, group.getRootReference(), tables));
  }
  return isa<StaticIfOp, StaticSeqOp, StaticRepeatOp, StaticParOp>(op);
}

bool design::isCheckedWithControl(Operation *op) {
  Operation *parent = op->getParentOp();
  return parent && isControlFlowStatement(parent);
}
