//===- NexilOps.cpp - Generated operation definitions ---------------------===//
//
// The generated members of every operation, compiled once so that each
// shared constraint check exists once. Hand-written members live with their
// subsystem.
//
//===----------------------------------------------------------------------===//

#include "nexil/NexilOps.h"
#include "Internal.h"

#include "mlir/IR/Builders.h"
#include "mlir/IR/DialectImplementation.h"
#include "mlir/Interfaces/FunctionImplementation.h"

using namespace mlir;
using namespace orvex::nexil;

#define GET_OP_CLASSES
#include "nexil/defs/NexilOps.cpp.inc"
