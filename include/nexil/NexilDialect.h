//===- NexilDialect.h - The nexil dialect -----------------------*- C++ -*-===//

#ifndef NEXIL_NEXILDIALECT_H
#define NEXIL_NEXILDIALECT_H

#include "mlir/IR/Dialect.h"

#include "nexil/defs/NexilDialect.h.inc"

#endif // NEXIL_NEXILDIALECT_H
