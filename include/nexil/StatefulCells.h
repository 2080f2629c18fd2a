//===- StatefulCells.h ------------------------------------------------------*- C++ -*-===//

#ifndef NEXIL_STATEFULCELLS_H
#define NEXIL_STATEFULCELLS_H

#include "nexil/NexilOps.h"

#endif // NEXIL_STATEFULCELLS_H
