//===- ControlQueries.cpp - What the control program holds ----------------===//
//
// The control statement kinds, the walk of a control program and the
// symbols it refers to, static timing, and a component's content.
//
//===----------------------------------------------------------------------===//

#include "ControlQueries.h"
#include "BodyRegions.h"
#include "DesignLookups.h"

#include "orvex/fsm/FSM.h"

#include "mlir/IR/AttrTypeSubElements.h"
#include "llvm/ADT/SmallPtrSet.h"

using namespace mlir;
using namespace orvex::nexil;

// Only operations directly in the wires body are looked at, so an assignment nested inside a group
// does not make this true.
bool design::hasContinuousAssignment(WiresOp wires) {
  Block *body = getBodyBlock(wires);
  return body && !body->getOps<AssignOp>().empty();
}

bool design::doesSomething(ComponentOp component, ArrayRef<Operation *> gone) {
  // A continuous assignment settles the answer before the control walk; `gone` has no influence on
  // it.
  if (hasContinuousAssignment(component.getWiresOp()))
    return true;
  // What a nested symbol table holds does not run in this component.
  llvm::SmallPtrSet<Operation *, 8> skipped(gone.begin(), gone.end());
  // A null control leaves the walk uninterrupted, so the result is then false.
  return walkControlScope(
             component.getControlOp(),
             [&](Operation *op) {
               // Skipping drops the operation together with its body: with a "nexil.seq" in
               // `gone`, the enables inside it no longer count.
               if (skipped.contains(op))
                 return WalkResult::skip();
               return isa<EnableOp, InvokeOp, orvex::fsm::MachineOp>(op)
                          ? WalkResult::interrupt()
                          : WalkResult::advance();
             })
      .wasInterrupted();
}

// `isCheckedWithControl` relies on this list, so adding a kind here also changes which statements
// leave their group checks to the control walk.
bool design::isControlFlowStatement(Operation *op) {
  return isa<SeqOp, ParOp, IfOp, WhileOp, RepeatOp, StaticSeqOp, StaticParOp,
             StaticIfOp, StaticRepeatOp>(op);
}

bool design::isCompositionOp(Operation *op) {
  return isa<SeqOp, ParOp, StaticSeqOp, StaticParOp>(op);
}

StringAttr design::getEnabledGroupName(EnableOp enable) {
  FlatSymbolRefAttr group = enable.getGroupNameAttr();
  return group ? group.getAttr() : StringAttr();
}

/// Calls `fn` with the root of every symbol reference `op` holds.
static void forEachReferencedRoot(Operation *op,
                                  function_ref<void(StringAttr)> fn) {
  // Enables are most of a control program; read their one reference without
  // building the attribute dictionary.
  if (auto enable = dyn_cast<EnableOp>(op)) {
    if (FlatSymbolRefAttr group = enable.getGroupNameAttr())
      fn(group.getRootReference());
    // Compiled groups are references too; without this step a group named only here would look
    // unreferenced.
    if (std::optional<ArrayAttr> compiled = enable.getCompiledGroups())
      compiled->walk([&](SymbolRefAttr ref) { fn(ref.getRootReference()); });
    // The discardable dictionary leaves out inherent attributes, which is why the two above are
    // read by name. An inherent attribute added to the enable that can hold symbols must be read
    // here as well.
    op->getDiscardableAttrDictionary().walk(
        [&](SymbolRefAttr ref) { fn(ref.getRootReference()); });
    return;
  }
  // For other operations this dictionary combines inherent and discardable attributes, so one walk
  // covers both.
  op->getAttrDictionary().walk(
      [&](SymbolRefAttr ref) { fn(ref.getRootReference()); });
}

WalkResult design::walkControlScope(ControlOp control,
                                    function_ref<WalkResult(Operation *)> fn) {
  // A missing control reads as an empty program: `fn` is not called and the walk counts as
  // uninterrupted.
  if (!control || control->getNumRegions() != 1)
    return WalkResult::advance();
  // Pre-order is required: in post-order the body would already have been visited when `fn` or the
  // symbol table test asks to skip it.
  return control->getRegion(0).walk<WalkOrder::PreOrder>(
      [&](Operation *op) -> WalkResult {
        // `fn` runs before the symbol table test, so the references on the table operation itself
        // are still seen.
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
  // Unlike `walkControlScope`, this walk enters nested symbol tables and includes `op` itself. The
  // visiting order does not matter, since the names go into a set.
  op->walk([&](Operation *nested) {
    forEachReferencedRoot(nested, [&](StringAttr root) { names.insert(root); });
  });
}

bool design::isStaticControl(Operation *op, WiresOp wires,
                             SymbolTableCollection &tables) {
  // An enable has no timing of its own and takes that of its group, so it must be handled before
  // the list of static kinds below. Enabling a group that is not a `StaticGroupOp` gives false.
  if (auto enable = dyn_cast<EnableOp>(op)) {
    FlatSymbolRefAttr group = enable.getGroupNameAttr();
    return group && isa_and_nonnull<StaticGroupOp>(
                        lookupGroup(wires, group.getRootReference(), tables));
  }
  return isa<StaticIfOp, StaticSeqOp, StaticRepeatOp, StaticParOp>(op);
}

bool design::isCheckedWithControl(Operation *op) {
  // Only the immediate parent counts, and an operation without a parent gives false.
  Operation *parent = op->getParentOp();
  return parent && isControlFlowStatement(parent);
}
