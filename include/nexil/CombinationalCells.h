//===- CombinationalCells.h - Combinational library cells -------*- C++ -*-===//
//
// The 27 combinational library cells. Their classes are generated with the
// other operations; this header is the one that users of these cells include.
//
//===----------------------------------------------------------------------===//

#ifndef NEXIL_COMBINATIONALCELLS_H
#define NEXIL_COMBINATIONALCELLS_H

#include "nexil/NexilOps.h"

#endif // NEXIL_COMBINATIONALCELLS_H
