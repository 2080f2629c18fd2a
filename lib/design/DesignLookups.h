//===- DesignLookups.h - Finding things around an operation -----*- C++ -*-===//
//
// The enclosing component and its wires, a group by name, the symbols of
// the builtin module and what instances and primitives refer to, the packed
// port directions of a component, the sibling dialects by identity, and a
// value's name as its component prints it.
//
//===----------------------------------------------------------------------===//

#ifndef NEXIL_LIB_DESIGN_DESIGNLOOKUPS_H
#define NEXIL_LIB_DESIGN_DESIGNLOOKUPS_H

#include "nexil/Design.h"

#include "mlir/IR/SymbolTable.h"

namespace orvex::nexil::design {

/// The nearest enclosing "nexil.component" of `op`; null when there is none.
ComponentOp getEnclosingComponent(mlir::Operation *op);

/// The first "nexil.wires" of the nearest enclosing component of `op`; null
/// when there is no component or it has no wires.
WiresOp getEnclosingWires(mlir::Operation *op);

/// The symbol named `name` (not null) directly in `wires`, through the
/// wires' table in `tables`; null when `wires` is null or has no such symbol.
mlir::Operation *lookupGroup(WiresOp wires, mlir::StringAttr name,
                             mlir::SymbolTableCollection &tables);

/// The first operation directly in the body of `module` whose "sym_name" is
/// `name` (not null), as MLIR's `SymbolTable::lookupSymbolIn` finds it, by
/// one scan that reads components' names directly; null when there is none.
mlir::Operation *lookupModuleSymbol(mlir::ModuleOp module,
                                    mlir::StringAttr name);

/// The symbol that an instance or a primitive refers to in the nearest
/// builtin module around it, through the module's table in `tables`. Null
/// for other operations, without a module, or when no symbol bears the name.
mlir::Operation *lookupReferencedSymbol(mlir::Operation *cell,
                                        mlir::SymbolTableCollection &tables);

/// The direction of port `index` of `component`, read from the packed
/// `portDirections` bit of a "nexil.component" or "nexil.comb_component";
/// none for another operation or past the last bit.
std::optional<Direction> getPackedPortDirection(mlir::Operation *component,
                                                unsigned index);

/// The direction of result `index` of an instance or primitive, read from
/// `definition`, the symbol the cell refers to: a component for an instance,
/// an `hw` external module for a primitive; none for a definition of another
/// kind or without such a port.
std::optional<Direction>
getReferencedPortDirection(mlir::Operation *cell, unsigned index,
                           mlir::Operation *definition);

/// Whether `op` belongs to the comb (hw) dialect: its registered dialect, or
/// for an unregistered operation the loaded dialect its name prefix names.
bool isCombDialectOp(mlir::Operation *op);
bool isHWDialectOp(mlir::Operation *op);

/// `value` printed as an operand under the name it has within the component
/// that `op` stands in (%lt.out for a cell port, %cond for a port).
std::string printInComponent(mlir::Operation *op, mlir::Value value);

} // namespace orvex::nexil::design

#endif // NEXIL_LIB_DESIGN_DESIGNLOOKUPS_H
