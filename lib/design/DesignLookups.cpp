//===- DesignLookups.cpp - Finding things around an operation -------------===//
//
// The enclosing component and its wires, group and module symbol lookup,
// the packed port directions, the sibling dialects by identity, and a
// value's name as its component prints it.
//
//===----------------------------------------------------------------------===//

#include "DesignLookups.h"

#include "orvex/comb/Comb.h"
#include "orvex/hw/HW.h"

#include "mlir/IR/AsmState.h"

using namespace mlir;
using namespace orvex::nexil;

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

ComponentOp design::getEnclosingComponent(Operation *op) {
  return op->getParentOfType<ComponentOp>();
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
  if (!wires || wires->getNumRegions() != 1 ||
      !llvm::hasSingleElement(wires->getRegion(0)))
    return nullptr;
  return tables.lookupSymbolIn(wires, name);
}

Operation *design::lookupModuleSymbol(ModuleOp module, StringAttr name) {
  Region &body = module->getRegion(0);
  if (body.empty())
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

bool design::isCombDialectOp(Operation *op) {
  return op && isa_and_nonnull<orvex::comb::CombDialect>(op->getDialect());
}

bool design::isHWDialectOp(Operation *op) {
  return op && isa_and_nonnull<orvex::hw::HWDialect>(op->getDialect());
}
