//===- ConnectionChecks.h - Assignment and invocation checks ----*- C++ -*-===//
//
// The port-direction check shared by assignments and invocations, and the
// checks of both that need the definitions of instances and primitives,
// which the component runs with one table of the module.
//
//===----------------------------------------------------------------------===//

#ifndef NEXIL_LIB_DESIGN_CONNECTIONCHECKS_H
#define NEXIL_LIB_DESIGN_CONNECTIONCHECKS_H

#include "nexil/Design.h"

#include "mlir/IR/SymbolTable.h"

namespace orvex::nexil::design {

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

} // namespace orvex::nexil::design

#endif // NEXIL_LIB_DESIGN_CONNECTIONCHECKS_H
