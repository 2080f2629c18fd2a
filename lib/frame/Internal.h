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

/// The `custom<CellSymbolName>` directive of the declarative cells and
/// groups: the instance or group name in symbol-reference form.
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

/// The `custom<GuardedSource>` directive: `[%guard ? ]%src`, one operand or
/// a guard, "?" and the source.
mlir::ParseResult
parseGuardedSource(mlir::OpAsmParser &parser,
                   std::optional<mlir::OpAsmParser::UnresolvedOperand> &guard,
                   mlir::OpAsmParser::UnresolvedOperand &src);
void printGuardedSource(mlir::OpAsmPrinter &printer, mlir::Operation *op,
                        mlir::Value guard, mlir::Value src);

/// The `custom<AnyType>` directive: a type of any kind, so that a type the
/// constraint rejects is reported by the verifier rather than the parser.
mlir::ParseResult parseAnyType(mlir::OpAsmParser &parser, mlir::Type &type);
void printAnyType(mlir::OpAsmPrinter &printer, mlir::Operation *op,
                  mlir::Type type);

/// The `custom<PrimitiveReference>` directive of "nexil.primitive": the
/// external module's reference followed by its parameter list,
/// `@Module<name: type = value, ...>`.
mlir::ParseResult parsePrimitiveReference(mlir::OpAsmParser &parser,
                                          mlir::FlatSymbolRefAttr &module,
                                          mlir::ArrayAttr &parameters);
void printPrimitiveReference(mlir::OpAsmPrinter &printer, mlir::Operation *op,
                             mlir::FlatSymbolRefAttr module,
                             mlir::ArrayAttr parameters);

#endif // NEXIL_LIB_FRAME_INTERNAL_H
