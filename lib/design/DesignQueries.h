//===- DesignQueries.h - Questions shared by the design level ---*- C++ -*-===//
//
// What the verifiers and patterns of wires, groups and the control program
// ask of the design around them: the enclosing component and its wires, a
// group by name, the symbols the control program refers to, the sibling
// dialects by identity, and the shared control patterns.
//
//===----------------------------------------------------------------------===//

#ifndef NEXIL_LIB_DESIGN_DESIGNQUERIES_H
#define NEXIL_LIB_DESIGN_DESIGNQUERIES_H

#include "nexil/Design.h"

#include "mlir/IR/PatternMatch.h"
#include "mlir/IR/SymbolTable.h"
#include "llvm/ADT/DenseSet.h"

namespace orvex::nexil::design {

/// The first block of region 0 of `op`; null for a null `op` and where `op`,
/// read before its own verification, has no region or an empty one.
mlir::Block *getBodyBlock(mlir::Operation *op);

/// `value` printed as an operand under the name it has within the component
/// that `op` stands in (%lt.out for a cell port, %cond for a port).
std::string printInComponent(mlir::Operation *op, mlir::Value value);

/// The direction of port `index` of `component`, read from the packed
/// `portDirections` bit of a "nexil.component" or "nexil.comb_component";
/// none for another operation or past the last bit.
std::optional<Direction> getPackedPortDirection(mlir::Operation *component,
                                                unsigned index);

/// Whether the body of `wires` holds a continuous assignment. The wires
/// operation is verified after its component, so its body may still be
/// missing.
bool hasContinuousAssignment(WiresOp wires);

/// Whether `component` does something: it has a continuous assignment, or
/// its control program holds an enable, an invocation or a machine outside
/// a nested symbol table and outside the operations of `gone`.
bool doesSomething(ComponentOp component,
                   llvm::ArrayRef<mlir::Operation *> gone = {});

/// The control-flow statements: the composition operators, conditionals,
/// loops and repetitions.
bool isControlFlowStatement(mlir::Operation *op);

/// The nearest enclosing "nexil.component" of `op`; null when there is none.
ComponentOp getEnclosingComponent(mlir::Operation *op);

/// The first "nexil.wires" of the nearest enclosing component of `op`; null
/// when there is no component or it has no wires.
WiresOp getEnclosingWires(mlir::Operation *op);

/// The symbol named `name` directly in `wires`, through the wires' table in
/// `tables`; null when `wires` is null or has no such symbol.
mlir::Operation *lookupGroup(WiresOp wires, mlir::StringAttr name,
                             mlir::SymbolTableCollection &tables);

/// Whether the group checks of `op` belong to the walk of its control
/// program (`ControlOp::verifyRegions`), which finds the wires once, rather
/// than to `op`'s own symbol-use hook: it stands in a control operation of
/// this dialect with a body. A statement directly in "nexil.control" finds
/// the wires beside it and checks itself.
bool isCheckedWithControl(mlir::Operation *op);

/// The group checks of a statement `op` from its own symbol-use hook: none
/// where `isCheckedWithControl` holds, otherwise with the wires found
/// through its ancestors.
mlir::LogicalResult verifyOwnGroupUses(mlir::Operation *op,
                                       mlir::SymbolTableCollection &tables);

/// The group checks of a conditional, loop or repetition `op`, with groups
/// looked up in `wires`; success for other operations.
mlir::LogicalResult
verifyConditionalGroupUses(mlir::Operation *op, WiresOp wires,
                           mlir::SymbolTableCollection &tables);

/// The first operation directly in the body of `module` whose "sym_name" is
/// `name`, as MLIR's `SymbolTable::lookupSymbolIn` finds it, by one scan
/// that reads components' names directly; null when there is none.
mlir::Operation *lookupModuleSymbol(mlir::ModuleOp module,
                                    mlir::StringAttr name);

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

/// Whether `op` belongs to the comb (hw) dialect: its registered dialect, or
/// for an unregistered operation the loaded dialect its name prefix names.
bool isCombDialectOp(mlir::Operation *op);
bool isHWDialectOp(mlir::Operation *op);

/// Whether `op` is statically timed control: a static composition operator,
/// conditional or repetition, or an enable of a "nexil.static_group" of
/// `wires`. An enable whose group cannot be found is not static.
bool isStaticControl(mlir::Operation *op, WiresOp wires,
                     mlir::SymbolTableCollection &tables);

/// The direction check shared by assignments and invocations: `port` (a
/// component body argument or a cell result) must be an output of the
/// component or an input of a cell as a destination, and the reverse as a
/// source. Reports on `op`. The ports of instances and primitives are read
/// from their definitions, found through `tables`.
mlir::LogicalResult verifyPortDirection(mlir::Operation *op, mlir::Value port,
                                        bool isDestination,
                                        mlir::SymbolTableCollection &tables);

/// Whether `assign` writes or reads a port of an instance or a primitive.
/// Such an assignment needs the cell's definition; it is checked by the
/// component's symbol-use verification, where the module's symbols are
/// looked up once for all components.
bool touchesReferenceCell(AssignOp assign);

/// The checks of an assignment, with the definitions of instances and
/// primitives looked up through `tables`.
mlir::LogicalResult verifyAssignment(AssignOp assign,
                                     mlir::SymbolTableCollection &tables);

/// The checks of an invocation that need the definition of an instance or
/// a primitive, which `InvokeOp::verifySymbolUses` leaves to the component:
/// the go and done ports and the connections, with the definitions and the
/// invoked cell looked up through `tables`. Succeeds for other invocations.
mlir::LogicalResult verifyInvocation(InvokeOp invoke,
                                     mlir::SymbolTableCollection &tables);

/// The direction of result `index` of an instance or primitive, read from
/// `definition`, the symbol the cell refers to: a component for an instance,
/// an `hw` external module for a primitive; none for a definition of another
/// kind or without such a port.
std::optional<Direction>
getReferencedPortDirection(mlir::Operation *cell, unsigned index,
                           mlir::Operation *definition);

/// The symbol that an instance or a primitive refers to in the nearest
/// builtin module around it, through the module's table in `tables`. Null
/// for other operations, without a module, or when no symbol bears the name.
mlir::Operation *lookupReferencedSymbol(mlir::Operation *cell,
                                        mlir::SymbolTableCollection &tables);

/// Adds a body region with its one empty block to `state`.
void buildBodyRegion(mlir::OperationState &state);

/// Erases a control operation whose body is empty.
template <typename OpTy>
mlir::LogicalResult emptyControl(OpTy op, mlir::PatternRewriter &rewriter) {
  mlir::Region &region = op->getRegion(0);
  if (region.empty() || !region.front().empty())
    return mlir::failure();
  rewriter.eraseOp(op);
  return mlir::success();
}

} // namespace orvex::nexil::design

#endif // NEXIL_LIB_DESIGN_DESIGNQUERIES_H
