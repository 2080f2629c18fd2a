//===- Comb.h - Stand-in `comb` dialect -------------------------*- C++ -*-===//
//
// The stand-in combinational-logic dialect: a few bitwise operations.
//
//===----------------------------------------------------------------------===//

#ifndef ORVEX_COMB_COMB_H
#define ORVEX_COMB_COMB_H

#include "mlir/Bytecode/BytecodeOpInterface.h"
#include "mlir/IR/BuiltinAttributes.h"
#include "mlir/IR/BuiltinTypes.h"
#include "mlir/IR/Dialect.h"
#include "mlir/IR/OpDefinition.h"
#include "mlir/IR/OpImplementation.h"
#include "mlir/IR/SymbolTable.h"
#include "mlir/Interfaces/InferTypeOpInterface.h"
#include "mlir/Interfaces/SideEffectInterfaces.h"

#include "orvex/comb/CombDialect.h.inc"

#define GET_OP_CLASSES
#include "orvex/comb/Comb.h.inc"

#endif // ORVEX_COMB_COMB_H
