//===- CellSyntax.h - Pieces of the hand-written parsers --------*- C++ -*-===//
//
// What the hand-written parsers of the design-level operations share with
// the declarative ones.
//
//===----------------------------------------------------------------------===//

#ifndef NEXIL_LIB_DESIGN_CELLSYNTAX_H
#define NEXIL_LIB_DESIGN_CELLSYNTAX_H

#include "mlir/IR/OpImplementation.h"

namespace orvex::nexil::design {

/// Reads the optional attribute dictionary into `state` and checks the
/// inherent attributes it names, reporting a failure where the dictionary
/// begins with the operation's prefix, as a declarative parser does.
inline mlir::ParseResult parseCheckedAttrDict(mlir::OpAsmParser &parser,
                                              mlir::OperationState &state) {
  llvm::SMLoc loc = parser.getCurrentLocation();
  if (parser.parseOptionalAttrDict(state.attributes))
    return mlir::failure();
  return state.name.verifyInherentAttrs(state.attributes, [&]() {
    return parser.emitError(loc) << "'" << state.name.getStringRef() << "' op ";
  });
}

} // namespace orvex::nexil::design

#endif // NEXIL_LIB_DESIGN_CELLSYNTAX_H
