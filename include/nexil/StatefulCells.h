//===- StatefulCells.h - Stateful, pipelined and FP cells -------*- C++ -*-===//
//
// The register, the memories, the pipelined multiply, divide and remainder
// cells and the IEEE 754 cells. Their classes are generated with the other
// operations; this header is the one that users of these cells include.
//
//===----------------------------------------------------------------------===//

#ifndef NEXIL_STATEFULCELLS_H
#define NEXIL_STATEFULCELLS_H

#include "nexil/NexilOps.h"

#endif // NEXIL_STATEFULCELLS_H
