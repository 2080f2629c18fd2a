//===- HW.h - Stand-in `hw` dialect ------------------------------*- C++ -*-===//

#ifndef ORVEX_HW_HW_H
#define ORVEX_HW_HW_H

#include "mlir/Bytecode/BytecodeOpInterface.h"
#include "mlir/IR/BuiltinAttributes.h"
#include "mlir/IR/BuiltinTypes.h"
#include "mlir/IR/Dialect.h"
#include "mlir/IR/OpDefinition.h"
#include "mlir/IR/OpImplementation.h"
#include "mlir/IR/SymbolTable.h"

#include "orvex/hw/HWDialect.h.inc"

#define GET_OP_CLASSES
#include "orvex/hw/HW.h.inc"

#endif // ORVEX_HW_HW_H
