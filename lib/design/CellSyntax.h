//===- CellSyntax.h - Syntax pieces of the hand-parsed cells ----*- C++ -*-===//
//
// What the hand-written parsers of the design-level operations share with
// the declarative ones.
//
//===----------------------------------------------------------------------===//

#ifndef NEXIL_LIB_DESIGN_CELLSYNTAX_H
#define NEXIL_LIB_DESIGN_CELLSYNTAX_H

#include "mlir/IR/OpImplementation.h"

namespace orvex::nexil::design {

/// Reads the optional attribute dictionary of an `opName` operation into
/// `attrs` and checks the inherent attributes it names, reporting a failure
/// where the dictionary begins with the operation's prefix, as a declarative
/// parser does.
inline mlir::ParseResult parseCheckedAttrDict(mlir::OpAsmParser &parser,
                                              mlir::OperationName opName,
                                              mlir::NamedAttrList &attrs) {
  llvm::SMLoc loc = parser.getCurrentLocation();
  if (parser.parseOptionalAttrDict(attrs))
    return mlir::failure();
  return opName.verifyInherentAttrs(attrs, [&]() {
    return parser.emitError(loc) << "'" << opName.getStringRef() << "' op ";
  });
}

/// Reads and checks the optional attribute dictionary into `state`.
inline mlir::ParseResult parseCheckedAttrDict(mlir::OpAsmParser &parser,
                                              mlir::OperationState &state) {
  return parseCheckedAttrDict(parser, state.name, state.attributes);
}

} // namespace orvex::nexil::design

#endif // NEXIL_LIB_DESIGN_CELLSYNTAX_H
