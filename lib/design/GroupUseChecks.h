//===- GroupUseChecks.h - Group checks of control statements ----*- C++ -*-===//
//
// The group checks of the control statements, shared by the control
// region's walk and each statement's own symbol-use hook.
//
//===----------------------------------------------------------------------===//

#ifndef NEXIL_LIB_DESIGN_GROUPUSECHECKS_H
#define NEXIL_LIB_DESIGN_GROUPUSECHECKS_H

#include "nexil/Design.h"

#include "mlir/IR/SymbolTable.h"

namespace orvex::nexil::design {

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

} // namespace orvex::nexil::design

#endif // NEXIL_LIB_DESIGN_GROUPUSECHECKS_H
