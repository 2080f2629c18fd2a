//===- CombinationalCells.h ------------------------------------------------------*- C++ -*-===//

#ifndef NEXIL_COMBINATIONALCELLS_H
#define NEXIL_COMBINATIONALCELLS_H

#include "nexil/NexilOps.h"

#endif // NEXIL_COMBINATIONALCELLS_H
