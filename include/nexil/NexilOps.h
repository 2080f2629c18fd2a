//===- NexilOps.h - Operations of the nexil dialect -------------*- C++ -*-===//
//
// The generated operation classes of every subsystem. The per-subsystem
// headers include this one and add their hand-written helpers.
//
//===----------------------------------------------------------------------===//

#ifndef NEXIL_NEXILOPS_H
#define NEXIL_NEXILOPS_H

#include "nexil/NexilDialect.h"
#include "nexil/NexilInterfaces.h"
#include "nexil/PortModel.h"

#include "mlir/Bytecode/BytecodeOpInterface.h"
#include "mlir/IR/BuiltinOps.h"
#include "mlir/IR/BuiltinTypes.h"
#include "mlir/IR/OpImplementation.h"
#include "mlir/IR/PatternMatch.h"
#include "mlir/IR/RegionKindInterface.h"
#include "mlir/IR/SymbolTable.h"
#include "mlir/Interfaces/FunctionInterfaces.h"
#include "mlir/Interfaces/SideEffectInterfaces.h"

#include "orvex/hw/HW.h"

#define GET_OP_CLASSES
#include "nexil/defs/NexilOps.h.inc"

#endif // NEXIL_NEXILOPS_H
