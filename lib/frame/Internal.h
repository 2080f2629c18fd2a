//===- Internal.h - Helpers shared inside the library -----------*- C++ -*-===//

#ifndef NEXIL_LIB_FRAME_INTERNAL_H
#define NEXIL_LIB_FRAME_INTERNAL_H

#include "mlir/IR/OpImplementation.h"
#include "mlir/IR/Operation.h"
#include "llvm/ADT/ArrayRef.h"
#include "llvm/ADT/STLFunctionalExtras.h"
#include "llvm/ADT/StringRef.h"

/// Names result i of `cell` "<instance>.<portNames[i]>"; results beyond the
/// list get no name.
void getCellAsmResultNames(
    llvm::function_ref<void(mlir::Value, llvm::StringRef)> setNameFn,
    mlir::Operation *cell, llvm::ArrayRef<llvm::StringRef> portNames);

/// Prints `name` in symbol-reference form. MLIR's printer writes an empty
/// name as text that does not read back, so that one prints as @"".
void printSymbolNameOrEmpty(mlir::OpAsmPrinter &printer, llvm::StringRef name);

/// The `custom<CellSymbolName>` directive of the declarative cells: the
/// instance name in symbol-reference form.
mlir::ParseResult parseCellSymbolName(mlir::OpAsmParser &parser,
                                      mlir::StringAttr &name);
void printCellSymbolName(mlir::OpAsmPrinter &printer, mlir::Operation *op,
                         mlir::StringAttr name);

/// The `custom<FlatSymbolRef>` directive: a flat symbol reference, read as
/// the declarative form reads one; an empty name prints as @"".
mlir::ParseResult parseFlatSymbolRef(mlir::OpAsmParser &parser,
                                     mlir::FlatSymbolRefAttr &ref);
void printFlatSymbolRef(mlir::OpAsmPrinter &printer, mlir::Operation *op,
                        mlir::FlatSymbolRefAttr ref);

/// The syntax of a cell that is its instance name, its attributes and its
/// port types: `@name attr-dict : types`. It reads as the declarative form
/// `custom<CellSymbolName>($sym_name) attr-dict : type(results)` does, with
/// the same checks of the inherent attributes that the dictionary names.
template <typename OpT>
mlir::ParseResult parseNamedCell(mlir::OpAsmParser &parser,
                                 mlir::OperationState &result) {
  mlir::StringAttr symName;
  if (parseCellSymbolName(parser, symName))
    return mlir::failure();
  result.getOrAddProperties<typename OpT::Properties>().sym_name = symName;
  llvm::SMLoc loc = parser.getCurrentLocation();
  if (parser.parseOptionalAttrDict(result.attributes))
    return mlir::failure();
  if (mlir::failed(
          OpT::verifyInherentAttrs(result.name, result.attributes, [&]() {
            return parser.emitError(loc)
                   << "'" << result.name.getStringRef() << "' op ";
          })))
    return mlir::failure();
  llvm::SmallVector<mlir::Type, 1> types;
  if (parser.parseColon() || parser.parseTypeList(types))
    return mlir::failure();
  result.addTypes(types);
  return mlir::success();
}

/// Prints a cell read by `parseNamedCell`. The instance name is the cell's
/// only inherent attribute and never appears in the dictionary, so the
/// discardable attributes alone give the text that the full attribute list
/// would, without building that list as a dictionary for every cell.
void printNamedCell(mlir::OpAsmPrinter &printer, mlir::Operation *op,
                    mlir::StringAttr symName);

#endif // NEXIL_LIB_FRAME_INTERNAL_H
