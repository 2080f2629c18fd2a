//===- FSM.h - Stand-in `fsm` dialect ---------------------------*- C++ -*-===//
//
// The stand-in finite-state-machine dialect: the machine operation.
//
//===----------------------------------------------------------------------===//

#ifndef ORVEX_FSM_FSM_H
#define ORVEX_FSM_FSM_H

#include "mlir/Bytecode/BytecodeOpInterface.h"
#include "mlir/IR/BuiltinAttributes.h"
#include "mlir/IR/BuiltinTypes.h"
#include "mlir/IR/Dialect.h"
#include "mlir/IR/OpDefinition.h"
#include "mlir/IR/OpImplementation.h"
#include "mlir/IR/SymbolTable.h"
#include "mlir/Interfaces/SideEffectInterfaces.h"

#include "orvex/fsm/FSMDialect.h.inc"

#define GET_OP_CLASSES
#include "orvex/fsm/FSM.h.inc"

#endif // ORVEX_FSM_FSM_H
