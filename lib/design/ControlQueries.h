//===- ControlQueries.h - What the control program holds --------*- C++ -*-===//
//
// The kinds of control statement, the walk of a control program that stays
// out of nested symbol tables, the symbols it refers to, static timing, and
// whether a component does anything at all.
//
//===----------------------------------------------------------------------===//

#ifndef NEXIL_LIB_DESIGN_CONTROLQUERIES_H
#define NEXIL_LIB_DESIGN_CONTROLQUERIES_H

#include "nexil/Design.h"

#include "mlir/IR/SymbolTable.h"
#include "llvm/ADT/DenseSet.h"

namespace orvex::nexil::design {

/// The control-flow statements: the composition operators, conditionals,
/// loops and repetitions.
bool isControlFlowStatement(mlir::Operation *op);

/// The composition operators, which hold any number of statements:
/// "nexil.seq", "nexil.par" and their static variants.
bool isCompositionOp(mlir::Operation *op);

/// The root reference of an enable's group; null before verification when
/// the property is missing.
mlir::StringAttr getEnabledGroupName(EnableOp enable);

/// Whether the group checks of `op` belong to the walk of its control
/// program (`ControlOp::verifyRegions`), which finds the wires once, rather
/// than to `op`'s own symbol-use hook: it stands in a control operation of
/// this dialect with a body. A statement directly in "nexil.control" finds
/// the wires beside it and checks itself.
bool isCheckedWithControl(mlir::Operation *op);

/// Calls `fn` on every operation in the body of `control`, parents before
/// their bodies, without entering a nested symbol table: the references in
/// it resolve in that table, not in the component. The nested symbol table
/// operation itself is visited. `fn` may skip an operation's body or
/// interrupt the walk.
mlir::WalkResult
walkControlScope(ControlOp control,
                 llvm::function_ref<mlir::WalkResult(mlir::Operation *)> fn);

/// Adds to `names` the root reference of every symbol reference held by an
/// operation that `walkControlScope` visits, inherent attributes included.
/// One walk answers "is this group used" for all groups.
void collectControlScopeReferences(ControlOp control,
                                   llvm::DenseSet<mlir::StringAttr> &names);

/// Adds to `names` the root reference of every symbol reference held by `op`
/// or by an operation nested in it at any depth.
void collectAllNestedReferences(mlir::Operation *op,
                                llvm::DenseSet<mlir::StringAttr> &names);

/// Whether `op` is statically timed control: a static composition operator,
/// conditional or repetition, or an enable of a "nexil.static_group" of
/// `wires`. An enable whose group cannot be found is not static.
bool isStaticControl(mlir::Operation *op, WiresOp wires,
                     mlir::SymbolTableCollection &tables);

/// Whether the body of `wires` holds a continuous assignment. The wires
/// operation is verified after its component, so its body may still be
/// missing.
bool hasContinuousAssignment(WiresOp wires);

/// Whether `component` does something: it has a continuous assignment, or
/// its control program holds an enable, an invocation or a machine outside
/// a nested symbol table and outside the operations of `gone`.
bool doesSomething(ComponentOp component,
                   llvm::ArrayRef<mlir::Operation *> gone = {});

} // namespace orvex::nexil::design

#endif // NEXIL_LIB_DESIGN_CONTROLQUERIES_H
