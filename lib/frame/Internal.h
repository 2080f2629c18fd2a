//===- Internal.h - Helpers shared inside the library -----------*- C++ -*-===//

#ifndef NEXIL_LIB_FRAME_INTERNAL_H
#define NEXIL_LIB_FRAME_INTERNAL_H

#include "mlir/IR/Operation.h"
#include "llvm/ADT/ArrayRef.h"
#include "llvm/ADT/STLFunctionalExtras.h"
#include "llvm/ADT/StringRef.h"

/// Names result i of `cell` "<instance>.<portNames[i]>"; results beyond the
/// list get no name.
void getCellAsmResultNames(
    llvm::function_ref<void(mlir::Value, llvm::StringRef)> setNameFn,
    mlir::Operation *cell, llvm::ArrayRef<llvm::StringRef> portNames);

#endif // NEXIL_LIB_FRAME_INTERNAL_H
